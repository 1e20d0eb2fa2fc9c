/*
 * Edits one UTF-8 string from the frame's text edits while the field has the focus. Update decodes
 * the string to code points, applies the edits in order and hands the result to SetText, which
 * refreshes the labels and raises onValueChanged. Focus and Unfocus switch the window's text input
 * along with focused_.
 */
#include "engine/ui/text_input.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/gfx/text_layout.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

void TextInput::SetText(std::string text) {
  std::u32string codepoints = TextLayout::DecodeUtf8(text);
  // Cut by code points, not bytes, so a multi-byte character is never split.
  if (characterLimit > 0 && int(codepoints.size()) > characterLimit) codepoints.resize(std::size_t(characterLimit));
  std::string clean = TextLayout::EncodeUtf8(codepoints);
  // Update calls this on focused frames even without typing; equal text must not raise
  // onValueChanged.
  if (clean == text_) return;
  text_ = std::move(clean);
  Refresh();
  onValueChanged.Invoke(text_);
}

void TextInput::Focus() {
  if (focused_ || !interactable) return;
  // focusedThisFrame_ makes the next Update skip the outside-press test.
  focused_ = focusedThisFrame_ = true;
  UiSystem::Get().GetWindow().SetTextInput(true);
  Refresh();
}

void TextInput::Unfocus() {
  if (!focused_) return;
  focused_ = false;
  // Find, unlike Get, creates nothing, which matters when OnDisable leads here without a UI
  // system.
  if (UiSystem* ui = UiSystem::Find()) ui->GetWindow().SetTextInput(false);
  Refresh();
  onEndEdit.Invoke(text_);
}

void TextInput::OnPointerClick(PointerEventData&) { Focus(); }

void TextInput::Update() {
  if (!focused_) return;
  const bool justFocused = focusedThisFrame_;
  focusedThisFrame_ = false;
  // A press that went anywhere else ends the editing.
  if (!justFocused && Input::GetMouseButtonDown(0)) {
    SceneObject* hit = EventSystem::Current().LastPressedRaycast();
    if (!hit || !(hit == &Owner() || hit->IsChildOf(Owner()))) {
      Unfocus();
      return;
    }
  }
  std::u32string codepoints = TextLayout::DecodeUtf8(text_);
  bool enter = false;
  for (const TextEdit& edit : Input::TextEdits()) {
    for (char32_t c : TextLayout::DecodeUtf8(edit.text))
      if (c >= 0x20 && (characterLimit <= 0 || int(codepoints.size()) < characterLimit)) codepoints.push_back(c);
    if (edit.key == EditKey::Backspace && !codepoints.empty()) codepoints.pop_back();
    if (edit.key == EditKey::Enter && multiLine) {
      // With lineLimit 3, two breaks already make 3 lines, so another Enter adds nothing.
      const auto lines = 1 + std::count(codepoints.begin(), codepoints.end(), U'\n');
      if ((characterLimit <= 0 || int(codepoints.size()) < characterLimit) && (lineLimit <= 0 || lines < lineLimit))
        codepoints.push_back(U'\n');
    } else if (edit.key == EditKey::Enter) {
      enter = true;
      break;  // what follows Enter belongs to whatever has the focus next
    }
  }
  SetText(TextLayout::EncodeUtf8(codepoints));
  // After SetText, so that onEndEdit carries the final text.
  if (enter) Unfocus();
}

void TextInput::Refresh() {
  if (Label* l = textComponent.Get()) l->text = text_ + (focused_ ? "|" : "");
  if (Label* p = placeholder.Get()) p->Owner().SetActive(text_.empty() && !focused_);
}

}  // namespace engine
