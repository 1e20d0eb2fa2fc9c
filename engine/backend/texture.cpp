/*
 * Keeps a picture's pixels in memory and tracks which rectangle of them the renderer has yet to
 * take. Const readers fetch missing pixels from the source on demand; writers first cut the
 * texture off from its source, since fetching again would bring back the unedited picture. A
 * written area moves from pending_ through Apply() to upload_, which TakeUploadRect() empties.
 * Writes through Pixels() or View() mark nothing by themselves, so the caller marks the area and
 * then calls Apply().
 */
#include "engine/backend/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> gTexturePixelRestores{0};
std::atomic<std::uint64_t> gTextureNumbers{0};
}  // namespace

std::uint64_t Texture::UniqueNumber::Next() { return ++gTextureNumbers; }

// The sizes are declared before pixels_, so they are already clamped when the count is computed: a
// negative size gives an empty texture, not a huge allocation. upload_ starts as the whole area,
// so the first upload needs no Apply().
Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill),
      upload_{0, 0, width_, height_} {}

Texture::Texture(int width, int height, std::shared_ptr<const PixelSource> source)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), source_(std::move(source)), upload_{0, 0, width_, height_} {}

void Texture::EnsurePixels() const {
  if (HasPixels()) return;
  const std::size_t count = std::size_t(width_) * std::size_t(height_);
  std::vector<Color32> got = source_ ? (*source_)(width_, height_) : std::vector<Color32>{};
  if (got.size() != count) {
    // The file changed or went away since it was first read: a clear picture rather than a crash.
    Log::Error("texture \"{}\": its pixels cannot be read again; it shows as transparent", name);
    got.assign(count, Color32{});
  }
  pixels_ = std::move(got);
  alphaMask_.clear();
  // Only a texture that once dropped its pixels counts here; the first read of a lazily loaded one
  // does not.
  if (released_) ++gTexturePixelRestores;
}

void Texture::Own() {
  // Must come before the source is reset, or dropped pixels could no longer be fetched.
  EnsurePixels();
  source_.reset();
  rows_.reset();
  alphaMask_.clear();
}

std::span<Color32> Texture::Pixels() {
  Own();
  return pixels_;
}

std::span<const Color32> Texture::Pixels() const {
  EnsurePixels();
  return pixels_;
}

PixelView Texture::View() {
  Own();
  return {pixels_.data(), width_, height_};
}

ConstPixelView Texture::View() const {
  EnsurePixels();
  return {pixels_.data(), width_, height_};
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  EnsurePixels();
  return pixels_[std::size_t(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Own();
  pixels_[std::size_t(y) * width_ + x] = c;
  pending_ = PixelRect::Union(pending_, {x, y, 1, 1});
}

std::uint8_t Texture::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::size_t at = std::size_t(y) * width_ + x;
  if (!pixels_.empty()) return pixels_[at].a;
  if (alphaMask_.empty()) {
    // A quarter of the pixels' size, built once: taps on a released picture keep it released.
    const std::size_t count = std::size_t(width_) * std::size_t(height_);
    std::vector<Color32> got = source_ ? (*source_)(width_, height_) : std::vector<Color32>{};
    // Sized before the result is checked: after a failed read the mask is all zeros but not empty,
    // so later calls do not ask the source again.
    alphaMask_.resize(count, 0);
    if (got.size() == count)
      std::transform(got.begin(), got.end(), alphaMask_.begin(), [](Color32 c) { return c.a; });
    else
      Log::Error("texture \"{}\": its alpha cannot be read again; it takes no touches", name);
  }
  return alphaMask_[at];
}

Color Texture::GetPixelBilinear(float u, float v) const {
  if (width_ == 0 || height_ == 0) return Color::Clear();
  // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5: columns
  // 1 and 2 are mixed half and half. At u = 0 the -0.5 is clamped to column 0.
  float fx = std::clamp(u * width_ - 0.5f, 0.0f, float(width_ - 1));
  float fy = std::clamp(v * height_ - 0.5f, 0.0f, float(height_ - 1));
  int x0 = int(fx), y0 = int(fy);
  int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  float tx = fx - x0, ty = fy - y0;
  Color a = ToColor(GetPixel(x0, y0)), b = ToColor(GetPixel(x1, y0));
  Color c = ToColor(GetPixel(x0, y1)), d = ToColor(GetPixel(x1, y1));
  return Color::Lerp(Color::Lerp(a, b, tx), Color::Lerp(c, d, tx), ty);
}

void Texture::SetPixels(std::span<const Color32> pixels) {
  PLAYROOM_ASSERT(pixels.size() == std::size_t(width_) * std::size_t(height_),
                  "SetPixels needs exactly Width() * Height() pixels");
  // Every pixel is replaced, so the source is dropped without being read first.
  source_.reset();
  rows_.reset();
  alphaMask_.clear();
  pixels_.assign(pixels.begin(), pixels.end());
  MarkRowsDirty(0, height_ - 1);
}

// Both ends are included: rows 2 to 4 give a height of 3.
void Texture::MarkRowsDirty(int first, int last) { MarkDirty({0, first, width_, last - first + 1}); }

void Texture::MarkDirty(PixelRect area) {
  pending_ = PixelRect::Union(pending_, PixelRect::Intersect(area, {0, 0, width_, height_}));
}

void Texture::Apply() {
  if (pending_.Empty()) return;
  // Joined with what is still waiting, so two Apply() calls before one upload lose nothing.
  upload_ = PixelRect::Union(upload_, pending_);
  pending_ = {};
  ++version_;
}

PixelRect Texture::TakeUploadRect() {
  const PixelRect area = upload_;
  upload_ = {};
  return area;
}

bool Texture::ReleasePixels() const {
  if (!CanReleasePixels()) return false;
  // Swapping with an empty vector frees the memory; clear() would keep the capacity.
  std::vector<Color32>().swap(pixels_);
  released_ = true;
  return true;
}

void Texture::AdoptPixels(std::vector<Color32> pixels) {
  // Pixels already in memory win, so a late result cannot overwrite edits.
  if (!pixels_.empty() || pixels.size() != std::size_t(width_) * std::size_t(height_)) return;
  pixels_ = std::move(pixels);
}

std::unique_ptr<Texture::RowReader> Texture::ReadRows() const {
  if (!CanReadRows()) return nullptr;
  return (*rows_)();
}

std::uint64_t Texture::RestoreCount() { return gTexturePixelRestores; }

}  // namespace engine
