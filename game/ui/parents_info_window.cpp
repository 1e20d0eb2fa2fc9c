/*
 * Fills the parents' window and carries out its buttons. Show redraws the progress rows from a
 * fresh ProgressSummary and then offers the rate invitation; a language change redraws the rows as
 * well. The store, web and social links go through GatedLink, while the contact and privacy
 * windows are opened directly over this one. SavePaintings leaves the copying to PaintingsExport
 * and only turns its result into labels.
 */
#include "game/ui/parents_info_window.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/content/so_levels_container.h"
#include "game/localization/localization_manager.h"
#include "game/shell/const.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/contact_window.h"
#include "game/ui/gated_link.h"
#include "game/ui/parent_control_window.h"
#include "game/ui/privacy_policy_window.h"
#include "game/ui/progress_summary.h"
#include "game/ui/rate_controller.h"
#include "game/ui/ui_safe_area_fitter.h"
#include "game/ui/window_manager.h"

namespace ui {

void ParentsInfoWindow::Start() {
  if (baseHolder) UISafeAreaFitter::FitInSafeArea(baseHolder->Rect(), FitmentType::Left, 0);
  if (backgroundHolder) UISafeAreaFitter::FitInSafeArea(backgroundHolder->Rect(), FitmentType::Left, 0);
  if (descriptionHolder) UISafeAreaFitter::FitInSafeArea(descriptionHolder->Rect(), FitmentType::Bottom, 0);
  // The language can change on this window (its language choice): the bars then fill from the other end.
  if (auto* languages = shell::GlobalDIHandler::GetItem<localization::LocalizationManager>())
    languages->LanguageChanged.AddListener(*this, [this] { ShowProgress(); });
}

// Can return null when the lookup finds nothing.
WindowManager* ParentsInfoWindow::Windows() {
  shell::GlobalDIHandler::Resolve(windowManager);
  return windowManager.Get();
}

void ParentsInfoWindow::OpenThroughGate(WindowManager* windows) {
  ParentControlWindow* gate = windows ? windows->ShowParentZone() : nullptr;
  if (!gate) return;
  engine::Ref<WindowManager> manager = windows;
  // Added after the gate is shown, because ParentControlWindow::Show clears OnComplete and an
  // earlier listener would be lost. The manager is tested again inside, as the answer comes well
  // after this call has returned.
  gate->OnComplete.AddListener(*gate, [manager] {
    if (manager) manager->ShowWindow<ParentsInfoWindow>(nullptr, WindowManager::Lower);
  });
}

void ParentsInfoWindow::Show(flow::ArgumentsPtr hashtable) {
  Window::Show(std::move(hashtable));
  ShowProgress();
  shell::GlobalDIHandler::Resolve(rateController);
  if (rateController) rateController->ShowInvitation();
}

void ParentsInfoWindow::ShowProgress() {
  const auto games = ProgressSummary::Read(content::SOLevelsContainer::Instance().get());
  const bool fromRight = localization::IsRightToLeft();
  // Stops at the shorter list, so spare rows keep what they showed.
  for (std::size_t i = 0; i < progressRows.size() && i < games.size(); ++i) {
    const ProgressRow& row = progressRows[i];
    const ProgressSummary::Game& g = games[i];
    // A game without levels counts as no progress instead of dividing by zero.
    const float share = g.levels > 0 ? float(g.completed) / float(g.levels) : 0;
    if (row.fill) {
      // With nothing completed the fill is hidden, so the minimum width below is not seen.
      row.fill->SetActive(share > 0);
      // At least the bar's rounded ends, so one level done still shows; right to left it fills from the right.
      const float shown = std::max(share, 0.08f);
      engine::UiRect& bar = row.fill->Rect();
      // With 3 of 12 levels done the bar spans 0 to 0.25, or 0.75 to 1 from the right. With 1 of
      // 50 the share of 0.02 is raised to 0.08.
      bar.anchorMin.x = fromRight ? 1 - shown : 0;
      bar.anchorMax.x = fromRight ? 1 : shown;
    }
    if (row.levels) row.levels->text = fmt::format("{} / {}", g.completed, g.levels);
    if (row.completions) row.completions->text = fmt::format("{}", g.completions);
  }
}

void ParentsInfoWindow::RateUs() { GatedLink::Open(Windows(), shell::Const::StorePage()); }

void ParentsInfoWindow::FacebookLink() { GatedLink::Open(Windows(), std::string(shell::Const::fbLink)); }

void ParentsInfoWindow::ContactUs() {
  if (WindowManager* w = Windows()) w->ShowWindow<ContactWindow>(nullptr, WindowManager::OpenOverOther);
}

void ParentsInfoWindow::OpenLink() { GatedLink::Open(Windows(), std::string(shell::Const::link)); }

void ParentsInfoWindow::OpenPrivacyPolicy() {
  if (WindowManager* w = Windows()) w->ShowWindow<PrivacyPolicyWindow>(nullptr, WindowManager::OpenOverOther);
}

PaintingsExport::Result ParentsInfoWindow::SavePaintings() {
  const auto result =
      PaintingsExport::ExportAll(exportDestination.empty() ? PaintingsExport::DefaultDestination() : exportDestination);
  // Pictures already in the folder count as success: saving twice shows the report with a count of
  // 0, not the "nothing" line.
  const bool any = !result.written.empty() || result.alreadyThere > 0;
  if (exportReport) exportReport->SetActive(any);
  if (exportNothing) exportNothing->SetActive(!any);
  // Counts new files only, leaving out those already there and those that failed.
  if (exportCount) exportCount->text = fmt::format("{}", result.written.size());
  if (exportFolder) exportFolder->text = result.folder.string();
  return result;
}

}  // namespace ui
