/*
 * Puts a number on an answer button and binds its tap, so the same button can serve one question
 * after another.
 */
#include "game/ui/parent_control_answer_button.h"

#include <string>

#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/global_di_handler.h"

namespace ui {

void ParentControlAnswerButton::Initialize(int numeral, std::function<void(int)> onClick) {
  numeral_ = numeral;
  if (text) text->text = std::to_string(numeral);
  if (!button) return;
  // Otherwise a reused button would also report the previous question's number.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(*this, [this, numeral, onClick = std::move(onClick)] {
    shell::GlobalDIHandler::Resolve(soundsManager);
    if (soundsManager) soundsManager->PlaySound(audio::SoundsTitles::MenuBtnClick);
    if (onClick) onClick(numeral);
  });
}

}  // namespace ui
