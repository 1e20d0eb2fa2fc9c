// TextInput: a text field, one line or several. A tap focuses it and turns on the platform's text
// input; typed text and editing keys (Backspace, Enter) change `text`, shown in `textComponent` (or the
// placeholder while empty). Enter ends the editing of a one-line field and starts a new line in a
// multi-line one; a tap elsewhere ends the editing of both.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class TextInput : public Component, public IPointerClickHandler {
 public:
  Ref<Label> textComponent;
  Ref<Label> placeholder;
  /// Code points at most; 0: no limit.
  int characterLimit = 0;
  bool interactable = true;
  /// Enter adds a line break ("\n") instead of ending the editing.
  bool multiLine = false;
  /// Lines at most in a multi-line field; 0: no limit.
  int lineLimit = 0;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  bool IsFocused() const { return focused_; }
  void Focus();
  void Unfocus();

  void OnPointerClick(PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override { Unfocus(); }

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
  bool focusedThisFrame_ = false;
};

}  // namespace engine
