// JigsawSpritesChanger: puts one level's pictures on the Jigsaw board — the whole picture as the
// board's background and overlays, and the four quarters on the pieces.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/content/so_jigsaw.h"
#include "game/shell/device_controller.h"

namespace puzzles::jigsaw {

class JigsawSpritesChanger : public engine::Component {
 public:
  /// The board's background picture.
  engine::Ref<engine::Image> Background;
  /// The pictures of the four pieces.
  engine::Ref<engine::Image> TopLeft;
  engine::Ref<engine::Image> TopRight;
  engine::Ref<engine::Image> BottomLeft;
  engine::Ref<engine::Image> BottomRight;
  /// The whole picture laid over the board; faded in at completion.
  engine::Ref<engine::Image> AllImage;
  /// A second element showing the whole picture.
  engine::Ref<engine::Image> PreImage;
  /// From the service lookup; nothing here reads it.
  engine::Ref<shell::DeviceController> deviceController;

  /// Shows `level`'s pictures; the overlays stop taking touches so that they reach the pieces.
  void SetLevelSpriles(const content::SOJigsaw& level);

 protected:
  void Awake() override;
};

}  // namespace puzzles::jigsaw
