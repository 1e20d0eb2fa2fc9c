// ContactWindow: a parent types a message and an e-mail address; Send prepares an e-mail to the maker's
// support mailbox in the device's mail program, behind the parental gate. The typed text stays in the
// fields until the gate is passed, so a wrong answer costs nothing.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/text_input.h"
#include "game/ui/window.h"

namespace ui {

class ContactWindow : public Window {
 public:
  /// The message (several lines) and the sender's e-mail address.
  engine::Ref<engine::TextInput> body;
  engine::Ref<engine::TextInput> mail;

  /// The message, a line break, then "E-mail:" and the address.
  static constexpr std::string_view bodyEscape = "{0}\r\nE-mail:{1}";
  /// The mail link with the subject {0} and the body {1}, both escaped.
  static std::string MailTemplate();
  /// The subject of every e-mail to the maker.
  static constexpr std::string_view subject = "Game report";

  /// `url` escaped for an address: letters, digits and "-_.~" stay, every other byte becomes %XX (a
  /// space %20, never "+").
  static std::string MyEscapeURL(std::string_view url);
  /// The mail link for `message` from `sender`.
  static std::string ComposeMail(std::string_view message, std::string_view sender);

  /// Asks for the gate; once passed, clears the fields, closes the window and opens the e-mail.
  void Send();
};

}  // namespace ui
