// The parents' corner: the parental gate and the windows behind it — the parents' page (progress at a
// glance, saving the paintings, the ways out of the game, the language choice), the rate invitation,
// the contact form and the privacy text. Calm colours and words for adults; every text is an
// identifier of the language tables.
#pragma once

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "game/ui/contact_window.h"
#include "game/ui/parent_control_window.h"
#include "game/ui/parents_info_window.h"
#include "game/ui/privacy_policy_window.h"
#include "game/ui/rate_window.h"
#include "game/ui/window_manager.h"

namespace scenes {

/// The room the parents' page keeps at its bottom for the language chooser (layout units); the
/// page's "LanguageSlot" object has this size, and the chooser is built centred in it.
inline constexpr engine::Vec2 kLanguageSlotSize{1100, 360};

/// Adds the templates of the gate and the parents' windows to `windows`.
void RegisterParentsWindows(ui::WindowManager& windows);

/// Each builds its window under `parent` (the window manager's object), inactive, filling it.
ui::ParentControlWindow& BuildParentControlWindow(engine::SceneObject& parent);
ui::ParentsInfoWindow& BuildParentsInfoWindow(engine::SceneObject& parent);
ui::RateWindow& BuildRateWindow(engine::SceneObject& parent);
ui::ContactWindow& BuildContactWindow(engine::SceneObject& parent);
ui::PrivacyPolicyWindow& BuildPrivacyPolicyWindow(engine::SceneObject& parent);

}  // namespace scenes
