// The language chooser as the parents' window shows it: its caption over two rows of four buttons,
// each language named in itself.
#pragma once

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "game/localization/language_chooser.h"

namespace scenes {

/// Layout units the chooser takes: its caption and both rows.
inline constexpr engine::Vec2 kLanguageChooserSize{1072, 330};

/// Builds the chooser under `parent`, its centre at `position` from the point `anchor` of the parent.
/// Every table the language container holds gets a button, in the container's order.
localization::LanguageChooser& BuildLanguageChooser(engine::SceneObject& parent, engine::Vec2 anchor,
                                                    engine::Vec2 position);

}  // namespace scenes
