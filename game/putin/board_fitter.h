// BoardFitter: keeps the Put-in board, designed `referenceWidth` units wide, filling the screen's safe
// area: it scales the board so its width fits (never so far that the board gets lower than
// `minHeight` units) and gives it the safe area's height at that scale. Wider screens thus get a
// larger board with less room in height, which the manager's spacing rows are made for.
#pragma once

#include "engine/core/component.h"

namespace putin {

class BoardFitter : public engine::Component {
 public:
  /// The board's width in its own units.
  float referenceWidth = 1440;
  /// The least height, in the board's units, that its rows need.
  float minHeight = 650;

  /// Fits the board to the current safe area now.
  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }
};

}  // namespace putin
