// Texture: CPU-side RGBA8 pixels, row-major from the bottom-left corner, straight (not premultiplied) alpha.
// Writes mark a dirty rectangle; Apply() publishes it so the renderer uploads only what changed.
// A texture read from a file may give its CPU pixels up once a renderer holds its own copy (ReleasePixels):
// its pixel source gives them back to any later reader, and hit tests read a compact alpha mask instead.
// Thread contract: main thread only. A worker gets a copy of the pixels (or a view of a buffer it
// owns), never the Texture itself.
#pragma once

#include <memory>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/backend/pixel_view.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

/// What a render device keeps of a texture (its GPU copy). Each device finds its own kind with a
/// dynamic cast: a copy made by another device (a window's renderer replaced by another) is never
/// read as its own, only replaced.
struct DeviceCopy {
  virtual ~DeviceCopy() = default;
};

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// Gives the pixels of a texture back (exactly width x height of them, or empty when they cannot be had).
  using PixelSource = std::function<std::vector<Color32>(int width, int height)>;

  Texture(int width, int height, Color32 fill = {});
  /// A texture whose pixels come from `source` when first read (a picture still being decoded).
  Texture(int width, int height, std::shared_ptr<const PixelSource> source);

  int Width() const { return width_; }
  int Height() const { return height_; }
  FilterMode filter = FilterMode::Bilinear;
  std::string name;

  /// The pixel at (x, y), y up from the bottom row; outside the texture: transparent black.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  /// The alpha at (x, y) (0 outside); a texture without its CPU pixels answers from an 8-bit mask.
  std::uint8_t AlphaAt(int x, int y) const;
  /// Bilinear sample at normalised (u, v) in [0, 1], clamped at the edges.
  Color GetPixelBilinear(float u, float v) const;
  /// Writable pixels: the texture no longer matches its source, so it keeps them from now on.
  std::span<Color32> Pixels();
  std::span<const Color32> Pixels() const;
  /// Replaces every pixel; `pixels` must hold Width() * Height() values.
  void SetPixels(std::span<const Color32> pixels);
  /// The pixels as a view for PixelOps and brush stamps (mark what you write with MarkDirty).
  PixelView View();
  ConstPixelView View() const;
  /// Marks whole rows [first, last] as written (for writes through Pixels()).
  void MarkRowsDirty(int first, int last);
  /// Marks a rectangle as written (clipped to the texture).
  void MarkDirty(PixelRect area);
  /// What was written since the last Apply.
  PixelRect PendingDirty() const { return pending_; }

  /// Publishes what was written since the last Apply for upload.
  void Apply();
  /// Incremented by every Apply that published something.
  std::uint64_t Version() const { return version_; }
  /// This texture's number, never given to another in the run: caches key on it rather than on the
  /// address, which a texture made after this one is freed may take (with the same version).
  std::uint64_t Uid() const { return uid_.value; }
  /// The published area not yet uploaded (empty: none; a new texture: all of it); clears it.
  PixelRect TakeUploadRect();

  /// Whether the CPU pixels are in memory now.
  bool HasPixels() const { return !pixels_.empty() || width_ == 0 || height_ == 0; }
  /// Whether ReleasePixels would drop them: they are unchanged since they came from the source.
  bool CanReleasePixels() const { return source_ && !pixels_.empty() && pending_.Empty(); }
  /// Drops the CPU pixels when the source can give them back (a renderer calls it once it holds a copy);
  /// true when they were dropped. Const: what the texture shows does not change.
  bool ReleasePixels() const;
  /// Takes pixels decoded elsewhere (a worker's result) if none are in memory; ignored otherwise or when
  /// the count is wrong.
  void AdoptPixels(std::vector<Color32> pixels);
  /// How many times a reader needed dropped pixels back (all textures, this run).
  static std::uint64_t RestoreCount();

  /// Reads a picture's rows from the top down a band at a time (a file's order), never holding it whole.
  class RowReader {
   public:
    virtual ~RowReader() = default;
    /// Fills `rows` with the next whole rows (Width() pixels each), top row first; false (logged) when
    /// the file no longer decodes.
    virtual bool Read(std::span<Color32> rows) = 0;
  };
  using RowSource = std::function<std::unique_ptr<RowReader>()>;
  /// Lets a device upload the picture from its file a band at a time, so its whole pixels are never in
  /// memory beside the device's copy (a large picture from a file; dropped once the texture is written).
  void SetRowSource(std::shared_ptr<const RowSource> rows) { rows_ = std::move(rows); }
  /// Whether ReadRows would give a reader: the CPU pixels are not in memory and the file can stream them.
  bool CanReadRows() const { return rows_ && pixels_.empty(); }
  /// A reader of the rows from the top (null when CanReadRows is false or the file cannot be opened).
  std::unique_ptr<RowReader> ReadRows() const;

  /// Where dropped pixels come back from (null: the texture keeps its own). The pictures images show
  /// are read back on a worker ahead of their showing: their sources touch nothing the main thread owns.
  const std::shared_ptr<const PixelSource>& Source() const { return source_; }

  /// Per-texture state of the renderer (its GPU copy); the renderer owns its meaning. Resetting it
  /// frees that copy: the next draw uploads the pixels again (from the source when they were dropped).
  std::shared_ptr<DeviceCopy> rendererData;

 private:
  void EnsurePixels() const;
  /// A write is coming: the pixels are this texture's own from now on.
  void Own();

  // A copy is another texture: it takes a number of its own.
  struct UniqueNumber {
    UniqueNumber() : value(Next()) {}
    UniqueNumber(const UniqueNumber&) : value(Next()) {}
    UniqueNumber& operator=(const UniqueNumber&) { return *this; }
    static std::uint64_t Next();
    std::uint64_t value;
  };

  UniqueNumber uid_;
  int width_, height_;
  mutable std::vector<Color32> pixels_;
  mutable std::vector<std::uint8_t> alphaMask_;
  std::shared_ptr<const PixelSource> source_;
  std::shared_ptr<const RowSource> rows_;
  mutable bool released_ = false;
  PixelRect pending_;
  PixelRect upload_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
