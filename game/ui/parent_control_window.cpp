#include "game/ui/parent_control_window.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "game/audio/sounds_manager.h"
#include "game/audio/sounds_titles.h"
#include "game/shell/const.h"
#include "game/shell/extensions.h"
#include "game/shell/global_di_handler.h"

namespace ui {
namespace {

/// Two different numbers from 1 to ParentControlWindow::kWrongAnswerSpread.
std::array<int, 2> TwoGateOffsets() {
  const int spread = ParentControlWindow::kWrongAnswerSpread;
  const int first = engine::Random::Range(1, spread + 1);
  int second = engine::Random::Range(1, spread);
  if (second >= first) ++second;
  return {first, second};
}

}  // namespace

void ParentControlWindow::OnCreate() {
  OnMessage("ErrorSound", [this] { ErrorSound(); });
  OnMessage("CompleteError", [this] { CompleteError(); });
  OnMessage("CompleteCorrect", [this] { CompleteCorrect(); });
  OnMessage("Complete", [this] { Complete(); });
}

void ParentControlWindow::OnDisable() {
  OnComplete.RemoveAllListeners();
  choose = false;
}

ParentControlWindow::Question ParentControlWindow::DrawQuestion() {
  Question q;
  q.a = engine::Random::Range(3, 10);
  q.b = engine::Random::Range(3, 10);
  const int right = q.a + q.b;
  // How many wrong answers lie below the right one (0, 1 or 2, equally often), so that its rank among
  // the three says nothing; the sums start at 6, so every wrong answer stays positive.
  const int below = engine::Random::Range(0, 3);
  const std::array<int, 2> offsets = TwoGateOffsets();
  std::vector<int> answers{right};
  if (below == 0) answers = {right, right + offsets[0], right + offsets[1]};
  if (below == 1) answers = {right, right - offsets[0], right + engine::Random::Range(1, kWrongAnswerSpread + 1)};
  if (below == 2) answers = {right, right - offsets[0], right - offsets[1]};
  shell::Extensions::ShuffleList(answers);
  for (std::size_t i = 0; i < 3; ++i) q.answers[i] = answers[i];
  return q;
}

void ParentControlWindow::Show(flow::ArgumentsPtr hashtable) {
  shell::GlobalDIHandler::Resolve(soundsManager);
  if (anim) anim->Play("Idle");
  choose = false;
  completed_ = false;
  // A new request: whoever asked before has lost the gate.
  OnComplete.RemoveAllListeners();
  if (resultText) {
    resultText->color = shell::Const::whiteWithoutAlpha;
    engine::Tween::KillTarget(*resultText);
  }
  Window::Show(std::move(hashtable));
  question_ = DrawQuestion();
  rightAnswer = question_.a + question_.b;
  if (resultText) resultText->text = fmt::format(fmt::runtime(rightAnswerTemplate), rightAnswer);
  if (equitionText) equitionText->text = fmt::format(fmt::runtime(equitionTemplate), question_.a, question_.b);
  for (std::size_t i = 0; i < answerButtons.size() && i < question_.answers.size(); ++i)
    if (answerButtons[i]) answerButtons[i]->Initialize(question_.answers[i], [this](int answer) { ValidateAnswer(answer); });
}

void ParentControlWindow::Hide() {
  choose = false;
  Window::Hide();
}

void ParentControlWindow::ValidateAnswer(int answer) {
  if (choose) return;
  choose = true;
  if (resultText) resultText->text = fmt::format(fmt::runtime(rightAnswerTemplate), answer);
  const bool right = answer == rightAnswer;
  if (anim) {
    anim->Play(right ? "Correct" : "Error");
  } else if (right) {  // without its animation the gate still answers
    CompleteCorrect();
  } else {
    ErrorSound();
    CompleteError();
  }
}

void ParentControlWindow::ErrorSound() {
  if (soundsManager) soundsManager->PlaySound(audio::SoundsTitles::BannerIncorrect);
}

void ParentControlWindow::CompleteError() { Hide(); }

void ParentControlWindow::CompleteCorrect() { Complete(); }

// The opener hears of a pass once, then the gate makes way for what it opened.
void ParentControlWindow::Complete() {
  if (completed_ || !choose) return;
  completed_ = true;
  OnComplete.Invoke();
  if (Owner().ActiveSelf()) Hide();
}

}  // namespace ui
