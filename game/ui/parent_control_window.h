// ParentControlWindow: the parental gate. A sum of two numbers from 3 to 9 and three answer buttons; the
// right answer plays "Correct", which ends by telling the opener (OnComplete) and closing the gate, a
// wrong one plays "Error", which sounds the error and closes it. One answer per question: later taps
// are ignored. Each showing asks a new question and drops the listeners of earlier requests, and
// closing the gate drops them too, so an opener is only ever told about its own request.
// The answers sit on the buttons in a random order, and the wrong ones lie a few above or below the
// right one, so neither the first button nor the largest or smallest number gives the answer away.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/label.h"
#include "game/ui/parent_control_answer_button.h"
#include "game/ui/window.h"

namespace engine {
class Animator;
}
namespace audio {
class SoundsManager;
}

namespace ui {

class ParentControlWindow : public Window {
 public:
  /// A question: the sum a + b and the answers in button order (one of them a + b).
  struct Question {
    int a = 0, b = 0;
    std::array<int, 3> answers{};
  };
  /// The wrong answers lie at most this far from the right one.
  static constexpr int kWrongAnswerSpread = 4;
  static constexpr std::string_view rightAnswerTemplate = " {0}";
  static constexpr std::string_view equitionTemplate = "{0} + {1} =";

  /// Called once when the gate is passed; cleared whenever the gate is shown again or closes.
  engine::Event<> OnComplete;
  /// The chosen answer (invisible until an answer animation shows it) and the sum.
  engine::Ref<engine::Label> resultText;
  engine::Ref<engine::Label> equitionText;
  /// The three answer buttons, in screen order.
  std::vector<engine::Ref<ParentControlAnswerButton>> answerButtons;
  /// States "Idle", "Correct" (ends in CompleteCorrect) and "Error" (calls ErrorSound, ends in CompleteError).
  engine::Ref<engine::Animator> anim;
  /// Looked up when empty.
  engine::Ref<audio::SoundsManager> soundsManager;
  /// An answer was taken since the gate was shown.
  bool choose = false;
  /// The expected sum; -1 before the first showing.
  int rightAnswer = -1;

  /// Draws a new question from the engine's random numbers.
  static Question DrawQuestion();
  /// A new question on the buttons.
  void Show(flow::ArgumentsPtr hashtable) override;
  void Hide() override;
  /// Judges a tapped answer (the first one only).
  void ValidateAnswer(int answer);
  /// The question on screen.
  const Question& Current() const { return question_; }

  // Animation events.
  void ErrorSound();
  void CompleteError();
  void CompleteCorrect();
  void Complete();

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  Question question_;
  bool completed_ = false;
};

}  // namespace ui
