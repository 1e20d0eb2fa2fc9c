/*
 * Draws the baked pictures of each game into one large PNG, a labelled group of cells per level.
 * WriteAll reads the catalogue for the number of levels, builds a Sheet of resource paths per
 * game, and hands each to Write, which lays out the grid and calls DrawNumber and DrawPicture.
 * Each Write has its own cairo surface, so sheets can be drawn on separate threads. The list
 * entries themselves are not read, so a level with a null slot still gets its group.
 */
#include "tools/bake/contact_sheet.h"

#include <cairo.h>
#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace bake {
namespace {

constexpr int kCell = 160;
constexpr int kGap = 8;
constexpr int kLabel = 44;

// A missing file gives null and a malformed one a discarded value; callers catch both with
// is_object.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  return nlohmann::json::parse(in, nullptr, false);
}

// cellsPerLevel starts at 0 and grows to the longest level, which fixes the width of all groups in
// the sheet.
struct Sheet {
  int levelsPerRow, cellsPerLevel;
  std::vector<std::vector<std::string>> levels;  // per level: resource paths (.png), "" for a gap
};

// Level numbers as seven-segment digits: no font machinery (and its process-wide caches) for a label.
void DrawNumber(cairo_t* cr, int number, double x, double y) {
  // Segments a b c d e f g as bits; each digit its set.
  static constexpr unsigned kDigits[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  // End points in units of the digit's width and half its height, so a digit is 10 wide and 22
  // high.
  static constexpr double kSeg[7][4] = {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, 2}, {0, 2, 1, 2},
                                        {0, 1, 0, 2}, {0, 0, 0, 1}, {0, 1, 1, 1}};
  const std::string text = std::to_string(number);
  const double w = 10, h = 11;
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned bits = kDigits[text[i] - '0'];
    // Digits advance by 16, so three of them end at 2 * 16 + 10 = 42, just inside the 44 of
    // kLabel.
    const double ox = x + double(i) * (w + 6);
    for (int s = 0; s < 7; ++s)
      if (bits & (1u << s)) {
        cairo_move_to(cr, ox + kSeg[s][0] * w, y + kSeg[s][1] * h);
        cairo_line_to(cr, ox + kSeg[s][2] * w, y + kSeg[s][3] * h);
      }
  }
  cairo_stroke(cr);
}

// The clip cuts off tiles that reach past the rectangle, and the restore lifts it again for later
// drawing.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 16 < h; ++j)
    for (int i = 0; i * 16 < w; ++i) {
      double v = (i + j) % 2 ? 0.80 : 0.92;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 16, y + j * 16, 16, 16);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void DrawPicture(cairo_t* cr, const std::filesystem::path& file, double x, double y) {
  Checker(cr, x, y, kCell, kCell);
  // On failure cairo returns a surface in an error state, not null, so it can be queried here and
  // destroyed below in either case.
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_set_source_rgb(cr, 0.9, 0.1, 0.1);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, x + 20, y + 20);
    cairo_line_to(cr, x + kCell - 20, y + kCell - 20);
    cairo_move_to(cr, x + kCell - 20, y + 20);
    cairo_line_to(cr, x + 20, y + kCell - 20);
    cairo_stroke(cr);
  } else {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // Fits the longer side and centres the other: a 1024 x 512 picture is drawn 160 x 80, moved
    // down by 40.
    const double k = double(kCell) / std::max(w, h);
    cairo_save(cr);
    // Translating before scaling keeps the offset in sheet pixels.
    cairo_translate(cr, x + (kCell - w * k) / 2, y + (kCell - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_destroy(s);
}

bool Write(const Sheet& sheet, const std::filesystem::path& res, const std::filesystem::path& file) {
  // With 4 cells a group is 44 + 4 * 168 + 16 = 732 pixels wide.
  const int groupWidth = kLabel + sheet.cellsPerLevel * (kCell + kGap) + 2 * kGap;
  // Rounds up so that a partly filled last row gets its space: 7 levels at 2 per row need 4 rows.
  const int rows = (int(sheet.levels.size()) + sheet.levelsPerRow - 1) / sheet.levelsPerRow;
  const int width = sheet.levelsPerRow * groupWidth + kGap, height = rows * (kCell + kGap) + kGap;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  for (std::size_t i = 0; i < sheet.levels.size(); ++i) {
    const double x = kGap + double(i % sheet.levelsPerRow) * groupWidth;
    const double y = kGap + double(i / sheet.levelsPerRow) * (kCell + kGap);
    // Set for each level, since the red cross of a missing picture leaves its colour behind.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
    // Half a digit's height, 11, is taken off to centre the label on the row.
    DrawNumber(cr, int(i) + 1, x, y + kCell / 2.0 - 11);
    for (std::size_t c = 0; c < sheet.levels[i].size(); ++c)
      if (!sheet.levels[i][c].empty())
        DrawPicture(cr, res / (sheet.levels[i][c] + ".png"), x + kLabel + double(c) * (kCell + kGap), y);
  }
  cairo_surface_flush(surface);
  bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

bool ContactSheet::WriteAll(const std::filesystem::path& res, const std::filesystem::path& folder) {
  const nlohmann::json catalogue = ReadJson(res / "Configs/SOLevelsContainer.json");
  if (!catalogue.is_object() || !catalogue["levels"].is_array() || catalogue["levels"].size() != 4) {
    fmt::print(stderr, "contact-sheet: no baked catalogue in {}\n", res.string());
    return false;
  }
  std::filesystem::create_directories(folder);
  Sheet mixup{2, 0, {}}, putin{3, 0, {}}, jigsaw{1, 0, {}}, painting{2, 0, {}};
  Sheet* sheets[4] = {&mixup, &putin, &jigsaw, &painting};
  for (int g = 0; g < 4; ++g) {
    const nlohmann::json& list = catalogue["levels"][std::size_t(g)]["levels"];
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The number comes from the position in the list, which works because unbaked levels keep
      // their slots.
      const std::string n = std::to_string(i + 1);
      std::vector<std::string> cells;
      if (g == 0) {
        cells = {"MixupPieces/" + n + "/whole", "MixupPieces/" + n + "/silhouette"};
        const nlohmann::json board = ReadJson(res / ("MixupBoards/m" + n + ".json"));
        if (board.is_object())
          for (const auto& piece : board["pieces"]) cells.push_back(piece["sprite"].get<std::string>());
        // Pads or cuts to 8 cells so that the icon lands in the same column for each level. A
        // board with 4 pieces has 6 cells, gets 2 gaps, and its icon becomes the ninth; pieces
        // after the sixth are not shown.
        cells.resize(std::max<std::size_t>(cells.size(), 8));
        cells.resize(8);
        cells.push_back("Icons/" + n);
      } else if (g == 1) {
        cells = {"PutinImages/" + n + "/1", "PutinImages/" + n + "/2", "PutinImages/" + n + "/3",
                 "PutinIcons/" + n + "/1"};
      } else if (g == 2) {
        const std::string f = "JigsawImages/" + n + "/";
        cells = {f + "all", f + "background", f + "top_left", f + "top_right", f + "bottom_left", f + "bottom_right",
                 fmt::format("JigsawSmall/{:02}", i + 1)};
      } else {
        cells = {"OutLines/p_" + n, "ColorZones/" + n + "_color", "SmallIcons/p" + n};
      }
      // The size has to be read before the next line moves the cells away.
      sheets[g]->cellsPerLevel = std::max(sheets[g]->cellsPerLevel, int(cells.size()));
      sheets[g]->levels.push_back(std::move(cells));
    }
  }
  // The four sheets are independent: draw them side by side. Painting last: it is the build's output.
  bool ok[3] = {false, false, false};
  {
    // Each thread writes its own element of ok, and both are joined before the results are read.
    std::thread a([&] { ok[0] = Write(mixup, res, folder / "mixup.png"); });
    std::thread b([&] { ok[1] = Write(putin, res, folder / "putin.png"); });
    ok[2] = Write(jigsaw, res, folder / "jigsaw.png");
    a.join();
    b.join();
  }
  // The chain stops at the first false, so painting.png is not written when another sheet failed.
  const bool written = ok[0] && ok[1] && ok[2] && Write(painting, res, folder / "painting.png");
  if (written) fmt::print("contact-sheet: wrote {}/{{mixup,putin,jigsaw,painting}}.png\n", folder.string());
  return written;
}

}  // namespace bake
