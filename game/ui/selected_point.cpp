/*
 * Swaps the dot's sprite, looking up its image when none is set.
 */
#include "game/ui/selected_point.h"

namespace ui {

void SelectedPoint::SetSelection(bool value) {
  if (!MyImage) MyImage = GetComponent<engine::Image>();
  if (MyImage) MyImage->sprite = value ? selected : deselected;
}

}  // namespace ui
