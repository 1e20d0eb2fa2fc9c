// The UI preview: a friendly scene that exercises the UI layer (pictures, text in three scripts,
// buttons that answer, a drag, a paged view) and is what the game shows until the menu exists.
#pragma once

#include "engine/core/scene.h"

namespace ui {

/// Builds the preview into `scene`: one canvas with everything on it.
void BuildUiPreviewScene(engine::Scene& scene);

}  // namespace ui
