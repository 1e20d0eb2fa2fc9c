/*
 * Paints a square background in layers from back to front: sky gradient, two clouds, far hill,
 * near hill. A palette from a fixed table supplies the colours, while the shapes are the same for
 * each palette. Shapes are given in a 1024-unit square, and one scale on the cairo context fits
 * them to the requested size. `ForLevel` turns a level number into a palette name that `Draw`
 * accepts.
 */
#include "tools/bake/scenery.h"

#include <cairo.h>

#include <array>

namespace bake {
namespace {

struct Rgb {
  double r, g, b;
};
// Splits 0xRRGGBB into cairo's 0..1 channels: 0xbfe3fb gives 191/255, 227/255 and 251/255.
constexpr Rgb Hex(unsigned v) { return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0}; }

struct Palette {
  std::string_view name;
  Rgb skyTop, skyBottom, hillFar, hillNear, cloud;
};

// Pastels close in lightness: the gradient and the hills never compete with the picture.
constexpr std::array<Palette, 4> kPalettes{{
    {"sky", Hex(0xbfe3fb), Hex(0xeaf6ff), Hex(0xcdeccb), Hex(0xb9e2b4), Hex(0xffffff)},
    {"mint", Hex(0xc9f0e1), Hex(0xf0fbf6), Hex(0xd9f2c9), Hex(0xc5e8b5), Hex(0xfafffc)},
    {"peach", Hex(0xffd9c2), Hex(0xfff2e8), Hex(0xf9e3b8), Hex(0xf1d6a3), Hex(0xfffaf5)},
    {"lavender", Hex(0xdcd3f5), Hex(0xf4f0fd), Hex(0xd6e9d3), Hex(0xc6dfc2), Hex(0xfdfcff)},
}};

// Three circles and a bar joined in a single fill. Filled one by one, their overlaps would show
// through the translucent colour as denser patches. `cairo_new_sub_path` keeps cairo from drawing
// a line from the previous shape to the start of the next arc.
void Cloud(cairo_t* cr, double x, double y, double s) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 40 * s, 0, 6.2832);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 45 * s, y - 18 * s, 52 * s, 0, 6.2832);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 100 * s, y, 42 * s, 0, 6.2832);
  cairo_rectangle(cr, x, y - 10 * s, 100 * s, 50 * s);
  cairo_fill(cr);
}

// A hill from the left edge to the right one: its left height, two curves (control points and end
// point; the second ends on the right edge), then filled down to the bottom.
void Hill(cairo_t* cr, Rgb colour, std::array<double, 12> k) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_move_to(cr, 0, k[0]);
  cairo_curve_to(cr, k[1], k[2], k[3], k[4], k[5], k[6]);
  cairo_curve_to(cr, k[7], k[8], k[9], k[10], 1024, k[11]);
  cairo_line_to(cr, 1024, 1024);
  cairo_line_to(cr, 0, 1024);
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

std::string Scenery::ForLevel(int number) {
  // Level numbers start at 1: levels 1 to 4 take the table in order and level 5 is back at the
  // first. A 0 would give index -1, outside the table.
  return std::string(kPalettes[std::size_t((number - 1) % int(kPalettes.size()))].name);
}

Image Scenery::Draw(std::string_view name, int size) {
  const Palette* p = &kPalettes[0];
  for (const Palette& candidate : kPalettes)
    if (candidate.name == name) p = &candidate;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, size / 1024.0, size / 1024.0);

  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 1024);
  cairo_pattern_add_color_stop_rgb(sky, 0, p->skyTop.r, p->skyTop.g, p->skyTop.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, p->skyBottom.r, p->skyBottom.g, p->skyBottom.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);

  cairo_set_source_rgba(cr, p->cloud.r, p->cloud.g, p->cloud.b, 0.75);
  Cloud(cr, 90, 150, 1.0);
  Cloud(cr, 720, 110, 0.8);

  // The far hill goes first, so the near one covers its lower part.
  Hill(cr, p->hillFar, {820, 220, 700, 420, 720, 600, 800, 760, 870, 900, 760, 740});
  Hill(cr, p->hillNear, {900, 260, 830, 520, 880, 720, 930, 860, 965, 960, 900, 880});

  cairo_surface_flush(surface);
  // The pixels belong to the surface, so they are read after the flush and before the surface is
  // destroyed.
  Image image = Image::FromCairo(cairo_image_surface_get_data(surface), size, size, cairo_image_surface_get_stride(surface));
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace bake
