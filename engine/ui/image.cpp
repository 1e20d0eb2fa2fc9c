#include "engine/ui/image.h"

#include "engine/core/ui_rect.h"

namespace engine {

void Image::SetNativeSize() {
  if (!sprite) return;
  UiRect& r = Rect();
  r.anchorMax = r.anchorMin;
  r.sizeDelta = sprite->Size();
}

}  // namespace engine
