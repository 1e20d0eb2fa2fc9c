// LocalizedImage: a picture that follows the language; an identifier without a picture in the
// current table leaves the picture as it is.
// Scene fields: image (default: the Image on this object), and those of LocalizedItem.
#pragma once

#include "engine/ui/image.h"
#include "game/localization/localized_item.h"

namespace localization {

class LocalizedImage : public LocalizedItem {
 public:
  engine::Ref<engine::Image> image;

  /// Shows the current table's picture for `id`, if it has one.
  void ChangeState() override;
};

}  // namespace localization
