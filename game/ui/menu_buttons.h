// MenuButtons: the main menu's game buttons, in the order they are listed in the scene.
#pragma once

namespace ui {

enum MenuButtons { Matchem = 0, MixUp = 1, Jigsaw = 2, Drawing = 3 };

}  // namespace ui
