// The parents' corner tests' scene: a window manager whose gate is a small real one (its sum, three
// answer buttons and its "Idle"/"Correct"/"Error" animations from the baked assets), sounds recorded,
// an empty data folder and the headless URL opener, whose record tells what would have been opened.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/backend/null_url_opener.h"
#include "engine/motion/animator.h"
#include "engine/platform/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/parent_control_window.h"
#include "game/ui/window_manager.h"
#include "tests/game/audio/sounds_test_fixture.h"

namespace parents_tests {

class ParentsTest : public audio_tests::SoundsUiTest {
 protected:
  ParentsTest() {
    engine::Application::UseUrlOpener(nullptr);
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    holder = &canvas.CreateChild("Windows");
    holder->Rect().Stretch();
    holder->SetActive(false);
    windows = &holder->AddComponent<ui::WindowManager>();
    windows->soundsManager = manager;
    windows->windows.push_back({typeid(ui::ParentControlWindow), [](engine::SceneObject& parent) -> ui::Window& {
                                  return BuildGate(parent);
                                }});
    holder->SetActive(true);
    Step();
  }
  ~ParentsTest() override { engine::Application::UseUrlOpener(nullptr); }

  /// A gate laid out as three buttons in a row at y = 300 px, 300 px apart.
  static ui::ParentControlWindow& BuildGate(engine::SceneObject& parent) {
    engine::SceneObject& root = parent.CreateChild("ParentControlWindow");
    root.Rect().Stretch();
    root.SetActive(false);
    auto& gate = root.AddComponent<ui::ParentControlWindow>();
    engine::SceneObject& dim = root.CreateChild("Dim");
    dim.Rect().Stretch();
    dim.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
    engine::SceneObject& panel = root.CreateChild("Panel");
    panel.Rect().Stretch();
    gate.equitionText = &panel.CreateChild("Equation").AddComponent<engine::Label>();
    gate.resultText = &panel.CreateChild("Result").AddComponent<engine::Label>();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& b = panel.CreateChild("Answer" + std::to_string(i + 1));
      b.Rect().anchorMin = b.Rect().anchorMax = {0, 0};
      b.Rect().anchoredPosition = {660 + 300 * float(i), 300};
      b.Rect().sizeDelta = {200, 150};
      b.AddComponent<engine::Image>();
      auto& answer = b.AddComponent<ui::ParentControlAnswerButton>();
      answer.button = &b.AddComponent<engine::Button>();
      answer.text = &b.CreateChild("Text").AddComponent<engine::Label>();
      gate.answerButtons.emplace_back(&answer);
    }
    auto& anim = root.AddComponent<engine::Animator>();
    anim.controllerPath = "Animations/Windows/ParentControlWindow";
    gate.anim = &anim;
    return gate;
  }

  /// The answer button showing the right answer (or, with `right` false, a wrong one).
  engine::SceneObject& AnswerButton(ui::ParentControlWindow& gate, bool right) {
    for (auto& b : gate.answerButtons)
      if ((b->Numeral() == gate.rightAnswer) == right) return b->Owner();
    ADD_FAILURE() << "no such answer";
    return gate.answerButtons[0]->Owner();
  }
  /// Taps an answer and lets its animation play out.
  void Answer(ui::ParentControlWindow& gate, bool right) {
    Tap(AnswerButton(gate, right));
    RunFor(1.5);
  }
  /// What the headless opener was asked to open.
  static const std::vector<std::string>& Opened() {
    return dynamic_cast<engine::NullUrlOpener&>(engine::Application::CurrentUrlOpener()).opened;
  }
  ui::ParentControlWindow* Gate() const {
    for (std::size_t i = 0; i < holder->ChildCount(); ++i)
      if (auto* g = holder->Child(i).GetComponent<ui::ParentControlWindow>()) return g;
    return nullptr;
  }

  engine::SceneObject* holder = nullptr;
  ui::WindowManager* windows = nullptr;
};

}  // namespace parents_tests
