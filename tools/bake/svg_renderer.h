// SvgRenderer: draws an SVG document with librsvg into a canvas (square unless a height is given), optionally with injected CSS
// (a fresh handle per call: a second stylesheet would add to the first), one layer only, or over a
// background picture. cairo's premultiplied output is converted to straight alpha.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/bake/image.h"

namespace bake {

struct RenderRequest {
  /// Injected CSS ("" for the file as drawn).
  std::string_view css = {};
  /// Width and height of the output in pixels.
  int canvas = 1024;
  /// Height of the output when it is not square (0: `canvas`).
  int height = 0;
  /// Margin around the drawing's view box, in output pixels.
  double inset = 0;
  /// "#part-body": draw only that element (at its place); empty: the whole document.
  std::string_view layer = {};
  /// Drawn first, scaled to the canvas.
  const Image* background = nullptr;
};

class SvgRenderer {
 public:
  /// The rendered picture; nothing (with `error`) when librsvg rejects the document, CSS or layer.
  static std::optional<Image> Render(const std::string& svg, const RenderRequest& request, std::string& error);
};

}  // namespace bake
