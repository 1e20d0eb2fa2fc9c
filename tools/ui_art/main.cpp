// The screen-art bake: one SVG of assets/ui at its manifest size into a PNG of the resources.
//   bake_ui --svg assets/ui/NAME.svg --manifest assets/ui/manifest.json --out build/res/UI/NAME.png
// Without --manifest the SVG's own width and height give the size (the dancing characters' parts);
// --size N renders it N pixels square (the desktop icon at each of its sizes).
#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/ui_art/ui_art_baker.h"

int main(int argc, char** argv) {
  std::string svg, manifest, out;
  int size = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view a = argv[i];
    if (a == "--svg") svg = argv[i + 1];
    else if (a == "--manifest") manifest = argv[i + 1];
    else if (a == "--out") out = argv[i + 1];
    else if (a == "--size") size = std::atoi(argv[i + 1]);
    else {
      fmt::print(stderr, "bake_ui: unknown option {}\n", a);
      return 2;
    }
  }
  if (svg.empty() || out.empty()) {
    fmt::print(stderr, "bake_ui: --svg and --out are required\n");
    return 2;
  }
  if (size > 0) return ui_art::UiArtBaker::BakeAtSize(svg, size, size, out) ? 0 : 1;
  if (manifest.empty()) return ui_art::UiArtBaker::BakeAtOwnSize(svg, out) ? 0 : 1;
  return ui_art::UiArtBaker::Bake(svg, manifest, out) ? 0 : 1;
}
