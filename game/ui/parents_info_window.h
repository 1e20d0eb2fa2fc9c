// ParentsInfoWindow: the parents' corner behind the gate — how far the child has come in each game, a
// button that saves the paintings into the Pictures folder, and the ways out of the game (rate, write to
// us, the web site, the social page), each behind the gate again, and the privacy text. When the rate
// prompt is due, showing this window is when it appears.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/label.h"
#include "game/ui/paintings_export.h"
#include "game/ui/window.h"

namespace ui {

class RateController;

class ParentsInfoWindow : public Window {
 public:
  /// Fitted to the safe area when the window starts: the first two on the left, the third at the bottom.
  engine::Ref<engine::SceneObject> baseHolder;
  engine::Ref<engine::SceneObject> backgroundHolder;
  engine::Ref<engine::SceneObject> descriptionHolder;

  /// One row per game, in GameType order: the bar's fill and the row's numbers.
  struct ProgressRow {
    engine::Ref<engine::SceneObject> fill;
    engine::Ref<engine::Label> levels;
    engine::Ref<engine::Label> completions;
  };
  std::vector<ProgressRow> progressRows;
  /// The outcome of "save the paintings": the count written and the folder, or the "nothing to save" line.
  engine::Ref<engine::SceneObject> exportReport;
  engine::Ref<engine::Label> exportCount;
  engine::Ref<engine::Label> exportFolder;
  engine::Ref<engine::SceneObject> exportNothing;
  /// Where the paintings go; empty: the user's Pictures folder (PaintingsExport::DefaultDestination).
  std::filesystem::path exportDestination;
  /// Found through the service lookup when empty.
  engine::Ref<RateController> rateController;

  /// Shows the window with fresh progress, then the rate invitation when it is due.
  void Show(flow::ArgumentsPtr hashtable) override;
  /// The parents' button: asks for the gate; once passed, shows this window (at the bottom of the windows).
  static void OpenThroughGate(WindowManager* windows);

  void RateUs();
  void FacebookLink();
  /// Shows the contact window, where the parent writes the e-mail.
  void ContactUs();
  void OpenLink();
  void OpenPrivacyPolicy();
  /// Saves every painting into the Pictures folder and shows how many were written.
  PaintingsExport::Result SavePaintings();

 protected:
  void Start() override;

 private:
  void ShowProgress();
  WindowManager* Windows();
};

}  // namespace ui
