/*
 * Switches the visible store texts when shown and, on Rate, saves the choice before leaving for
 * the gated store page.
 */
#include "game/ui/rate_window.h"

#include "game/save/save_manager.h"
#include "game/shell/const.h"
#include "game/shell/global_di_handler.h"
#include "game/ui/gated_link.h"
#include "game/ui/window_manager.h"

namespace ui {

void RateWindow::Show(flow::ArgumentsPtr hashtable) {
  Window::Show(std::move(hashtable));
  for (auto& t : m_iOSTexts)
    if (t) t->SetActive(false);
  for (auto& t : m_AndroidTexts)
    if (t) t->SetActive(true);
}

void RateWindow::Rate() {
  save::SaveManager::SetBool(save::SaveManager::SaveKeys::Rate, true);
  // The link below is opened through this manager, so it is resolved first.
  shell::GlobalDIHandler::Resolve(windowManager);
  Hide();
  GatedLink::Open(windowManager.Get(), shell::Const::StorePage());
}

}  // namespace ui
