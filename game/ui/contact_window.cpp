/*
 * Builds a mailto link from the typed text and hands it to the parental gate. The body template is
 * filled first; then subject and body are escaped separately, so a typed & or ? cannot break up
 * the link's query.
 */
#include "game/ui/contact_window.h"

#include <fmt/format.h>

#include "game/shell/const.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/gated_link.h"
#include "game/ui/window_manager.h"

namespace ui {

std::string ContactWindow::MailTemplate() {
  return "mailto:" + std::string(shell::Const::supportEmail) + "?subject={0}&body={1}";
}

std::string ContactWindow::MyEscapeURL(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size() * 3);
  for (char ch : url) {
    // As a signed char, a byte from 0x80 up would be negative and index outside kHex; 0xC3 becomes
    // %C3.
    const auto c = static_cast<unsigned char>(ch);
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_' || c == '.' || c == '~';
    if (keep) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string ContactWindow::ComposeMail(std::string_view message, std::string_view sender) {
  const std::string escapedBody = MyEscapeURL(fmt::format(fmt::runtime(bodyEscape), message, sender));
  return fmt::format(fmt::runtime(MailTemplate()), MyEscapeURL(subject), escapedBody);
}

void ContactWindow::Send() {
  const std::string link = ComposeMail(body ? body->Text() : "", mail ? mail->Text() : "");
  shell::GlobalDIHandler::Resolve(windowManager);
  // The callback may run after this window is gone, so it holds a Ref and checks it.
  engine::Ref<ContactWindow> self = this;
  GatedLink::Open(windowManager.Get(), link, [self] {
    if (!self) return;
    if (self->body) self->body->SetText("");
    if (self->mail) self->mail->SetText("");
    self->Hide();
  });
}

}  // namespace ui
