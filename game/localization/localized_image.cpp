/*
 * Puts the identifier's picture on the image, and returns without a log line when the image or the
 * container is missing.
 */
#include "game/localization/localized_image.h"

namespace localization {

void LocalizedImage::ChangeState() {
  if (!image) image = GetComponent<engine::Image>();
  const localization::SOLanguageContainer* container = Container();
  if (!image || !container) return;
  if (auto sprite = container->GetSprite(id)) image->sprite = std::move(sprite);
}

}  // namespace localization
