// The building blocks the screen builders lay their screens out with: the screen art as sprites, a
// placed rectangle, a picture, a button from the art, a panel fitted to the safe area. All sizes are
// layout units of the 1920 x 1080 reference canvas (its height is always 1080; its width follows the
// screen, from 1440 on 4:3 tablets to 2520 on 21:9 phones).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/gfx/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/base/game_type.h"

namespace puzzles {
class Hint;
}  // namespace puzzles

namespace scenes {

/// The baked screen art "UI/<name>" (null, with a log line, when it is missing).
std::shared_ptr<engine::Sprite> UiArt(std::string_view name);

/// A child whose pivot sits at `position` from the point `anchor` of its parent, `size` large.
engine::SceneObject& Place(engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size);
/// A child at the centre of its parent, `size` large, its pivot `position` from the centre.
engine::SceneObject& AtCentre(engine::SceneObject& parent, std::string name, engine::Vec2 size,
                              engine::Vec2 position = {});
/// A child covering its parent.
engine::SceneObject& Fill(engine::SceneObject& parent, std::string name);
/// A child covering its parent less `left`, `right`, `top` and `bottom` layout units.
engine::SceneObject& Inset(engine::SceneObject& parent, std::string name, float left, float right, float top,
                           float bottom);

/// An image of the art `art` on `o`; pictures do not take touches unless `touchable`.
engine::Image& Picture(engine::SceneObject& o, std::string_view art, bool touchable = false);
/// A tappable picture: the art, a button, and touches only on its visible pixels.
engine::Button& ArtButton(engine::SceneObject& parent, std::string name, std::string_view art, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size);
/// A background that covers every screen shape: 2520 x 1080 (21:9), centred, growing on wider screens.
engine::Image& Backdrop(engine::SceneObject& parent, std::string name, std::string_view art);
/// Text in the game's outline colour.
engine::Label& Text(engine::SceneObject& o, std::string text, float fontSize);
/// A panel covering its parent, narrowed to the screen's safe area (controls go inside it).
engine::SceneObject& SafePanel(engine::SceneObject& parent);

/// The pointing hand of the game `game` at the centre of `parent`; its position is the
/// fingertip (the art's hotspot).
puzzles::Hint& HintHand(engine::SceneObject& parent, shell::GameType game);
/// A game view's back button: `given` when the scene has one, else the art's button at the top left of
/// `parent`. A tap calls `back` (the game manager's own, while `owner` lives) and, on a button built
/// here, then `onBack`.
engine::Button& GameBackButton(engine::SceneObject& parent, engine::Button* given, engine::Component& owner,
                               std::function<void()> back, std::function<void()> onBack);

/// The outline colour of the screen art.
inline constexpr engine::Color kOutline{0.114f, 0.137f, 0.188f, 1};

}  // namespace scenes
