// BrushStamp: a brush precomputed as a size x size alpha mask, stamped into an RGBA8 canvas. Stamp
// pixel (i, j) lands on canvas pixel (cx + i - size / 2, cy + j - size / 2), so a 20-pixel brush
// covers offsets -10..9 and a 21-pixel one -10..10. A stamp writes only inside `clip` and where the
// filter allows, and returns the rectangle it wrote, which callers add to the canvas's dirty area.
// A stroke frame stamps up to 20 times along a line; StampPath writes them all in one pass over the
// rows they cover, with the pixels that stamping them one after another would give.
// Built at -O3 in every build type (its row loops vectorise).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/gfx/pixel_filter.h"
#include "engine/gfx/pixel_ops.h"
#include "engine/backend/pixel_view.h"

namespace engine {

/// Told about each row a stamp (or a path of stamps) writes, before and after the write, with the row's
/// written span [x0, x1); lets a caller keep a tally of the canvas up to date without rescanning.
class StampRowWatcher {
 public:
  virtual ~StampRowWatcher() = default;
  /// Row y of the canvas, pixels x0 <= x < x1, just before the stamp writes them.
  virtual void BeforeRow(const Color32* row, int x0, int x1) = 0;
  /// The same pixels just after.
  virtual void AfterRow(const Color32* row, int x0, int x1) = 0;
};

struct StampOptions {
  /// Paint: t = the stamp's alpha, every covered pixel becomes opaque (alpha-0 stamp pixels too).
  /// Over: the colour's alpha times the stamp's alpha, drawn over; alpha-0 stamp pixels write nothing.
  BlendMode blend = BlendMode::Paint;
  /// Which canvas pixels may be painted; null: all.
  const PixelFilter* filter = nullptr;
  /// Canvas pixels outside this rectangle are never written; unset: the whole canvas.
  std::optional<PixelRect> clip;
  /// Told about every written row; null: nobody.
  StampRowWatcher* watcher = nullptr;
};

/// Where a stamp is centred, in canvas pixels.
struct StampCentre {
  int x = 0, y = 0;
};

class BrushStamp {
 public:
  BrushStamp() = default;
  /// The mask resized to size x size by nearest sampling; its alpha channel is the brush.
  static BrushStamp FromMask(ConstPixelView mask, int size);
  /// A round brush `size` pixels across: opaque in the middle, fading linearly to 0 over the outer
  /// `softness` fraction (0..1) of its radius.
  static BrushStamp Disc(int size, float softness);

  int Size() const { return size_; }
  /// The alpha of stamp pixel (i, j), row j in the canvas's row order.
  std::uint8_t AlphaAt(int i, int j) const { return alpha_[std::size_t(j) * size_ + i]; }

  /// Writes the stamp centred on (cx, cy) with `color`; returns what it wrote (empty: nothing).
  PixelRect Stamp(PixelView canvas, int cx, int cy, Color32 color, const StampOptions& options = {}) const;
  /// Writes the stamp at each of `centres` in turn with `color`; the filter is asked once per pixel and
  /// the watcher once per row for the whole path. Returns what was written (empty: nothing).
  PixelRect StampPath(PixelView canvas, std::span<const StampCentre> centres, Color32 color,
                      const StampOptions& options = {}) const;

 private:
  // Per stamp row: where its alpha is non-zero [begin, end) and its longest fully opaque run.
  struct RowSpans {
    int begin = 0, end = 0, opaqueBegin = 0, opaqueEnd = 0;
  };
  void MeasureRows();
  PixelRect StampOver(PixelView canvas, int cx, int cy, Color32 color, const StampOptions& options) const;

  int size_ = 0;
  std::vector<std::uint8_t> alpha_;
  std::vector<RowSpans> rows_;
};

}  // namespace engine
