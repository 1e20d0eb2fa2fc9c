// FitmentType: the edge of the screen an element is fitted against.
#pragma once

namespace ui {

enum class FitmentType { Left = 0, Right = 1, Top = 2, Bottom = 3 };

}  // namespace ui
