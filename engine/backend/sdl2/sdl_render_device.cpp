#include "engine/backend/sdl2/sdl_render_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/backend/sdl2/sdl_backends.h"
#include "engine/core/log.h"

namespace engine::sdl {
namespace {

// The device's copy of one CPU texture; freed with the texture unless the renderer went first.
struct TextureData : DeviceCopy {
  SDL_Texture* texture = nullptr;
  std::weak_ptr<int> owner;
  const void* device = nullptr;
  int width = 0, height = 0;
  int uploadWidth = 0, uploadHeight = 0;  // smaller than width x height for a picture kept at screen size
  std::unique_ptr<Texture::RowReader> rows;  // a picture going up from its file: the rows still to send
  int rowsSent = 0;                          // device rows sent
  std::vector<Color32> window;               // read file rows from windowTop on, for one kept smaller
  int windowTop = 0;
  ~TextureData() override {
    if (!owner.expired() && texture) SDL_DestroyTexture(texture);
  }
};

SDL_Color ToSdl(Color32 c) { return {c.r, c.g, c.b, c.a}; }

// Composed on transparent, a layer holds premultiplied colour (see EndTarget): it is laid over as such.
SDL_BlendMode LayerOverBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// SDL's software rasteriser interpolates texture coordinates in fixed point and draws garbage once a
// triangle spans a few hundred pixels or texels (a turned backdrop larger than the screen). Cutting every
// triangle of a draw into the same n x n grid keeps every edge short and the picture exact (the mapping is
// affine), and two triangles that share an edge share its cut points bit for bit, so no pixel falls
// between them (cutting each triangle on its own left T-junctions: cracks across a large sliced panel).
constexpr float kMaxEdge = 256;
constexpr int kMostCuts = 64;

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  auto mix8 = [t](Uint8 x, Uint8 y) { return Uint8(std::lround(float(x) + (float(y) - float(x)) * t)); };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b), mix8(a.color.a, b.color.a)},
          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// The point k / n of the way from p to q, the same bits whichever way round the edge is given.
SDL_Vertex EdgePoint(const SDL_Vertex& p, const SDL_Vertex& q, int k, int n) {
  if (k == 0) return p;
  if (k == n) return q;
  const bool forward = std::pair{p.position.x, p.position.y} < std::pair{q.position.x, q.position.y};
  return forward ? Lerp(p, q, float(k) / float(n)) : Lerp(q, p, float(n - k) / float(n));
}

// A picture from a file that is larger than the window both ways is never shown at full size (a 2520 x 1080
// backdrop on a 1280 x 720 window), so the device keeps it at the size that still covers the window instead:
// the scale up to the window is at most 1:1. Below a tenth smaller it keeps the full size.
struct UploadSize {
  int width, height;
};
UploadSize ScreenSizedUpload(const Texture& texture, Vec2 output) {
  const int w = texture.Width(), h = texture.Height();
  const bool fromFile = !texture.HasPixels() || texture.CanReleasePixels();
  if (!fromFile || w <= 0 || h <= 0 || output.x <= 0 || output.y <= 0) return {w, h};
  const float scale = std::max(output.x / float(w), output.y / float(h));
  if (scale > 0.9f) return {w, h};
  return {std::min(w, int(std::ceil(float(w) * scale))), std::min(h, int(std::ceil(float(h) * scale)))};
}

// One row `ty` of an area-averaged resize of a w x h picture to dw x dh into `dst` (dw pixels), colour
// weighted by alpha so transparent pixels do not darken the edges; `row(sy)` gives source row sy counted
// from the top. `acc` and `weight` are scratch.
template <typename RowAt>
void ShrinkRow(RowAt row, int w, int h, Color32* dst, int dw, int dh, int ty, std::vector<double>& acc,
               std::vector<double>& weight) {
  const double fx = double(w) / dw, fy = double(h) / dh;
  acc.assign(std::size_t(dw) * 4, 0.0);
  weight.assign(std::size_t(dw), 0.0);
  const double y0 = ty * fy, y1 = (ty + 1) * fy;  // source rows counted from the top
  for (int sy = int(y0); sy < std::min(h, int(std::ceil(y1))); ++sy) {
    const double wy = std::min(y1, sy + 1.0) - std::max(y0, double(sy));
    const Color32* source = row(sy);
    for (int tx = 0; tx < dw; ++tx) {
      const double x0 = tx * fx, x1 = (tx + 1) * fx;
      for (int sx = int(x0); sx < std::min(w, int(std::ceil(x1))); ++sx) {
        const double cover = wy * (std::min(x1, sx + 1.0) - std::max(x0, double(sx)));
        const Color32 c = source[sx];
        const double a = cover * c.a;
        acc[std::size_t(tx) * 4 + 0] += a * c.r;
        acc[std::size_t(tx) * 4 + 1] += a * c.g;
        acc[std::size_t(tx) * 4 + 2] += a * c.b;
        acc[std::size_t(tx) * 4 + 3] += a;
        weight[std::size_t(tx)] += cover;
      }
    }
  }
  for (int tx = 0; tx < dw; ++tx) {
    const double a = acc[std::size_t(tx) * 4 + 3];
    dst[tx] = {};
    if (a <= 0 || weight[std::size_t(tx)] <= 0) continue;
    auto channel = [&](int i) { return Uint8(std::clamp(std::lround(acc[std::size_t(tx) * 4 + i] / a), 0L, 255L)); };
    dst[tx] = {channel(0), channel(1), channel(2), Uint8(std::clamp(std::lround(a / weight[std::size_t(tx)]), 0L, 255L))};
  }
}

// Area-averaged resize of bottom-up `src` (w x h) into top-down `dst` (dw x dh, smaller).
void ShrinkPicture(std::span<const Color32> src, int w, int h, std::vector<Color32>& dst, int dw, int dh) {
  dst.assign(std::size_t(dw) * std::size_t(dh), Color32{});
  std::vector<double> acc, weight;
  auto row = [&](int sy) { return &src[std::size_t(h - 1 - sy) * std::size_t(w)]; };
  for (int ty = 0; ty < dh; ++ty) ShrinkRow(row, w, h, &dst[std::size_t(ty) * std::size_t(dw)], dw, dh, ty, acc, weight);
}

// A large picture from a file goes up a band at a time, read from its file top row first (SDL's order), so
// its whole pixels are never in memory beside the device's copy; one kept smaller is shrunk as its rows
// come. Reads up to about `budget` file pixels a call; false when the file stopped decoding (the
// whole-pixel path then writes all of it).
bool SendPictureRows(TextureData& data, std::size_t budget, std::vector<Color32>& scratch) {
  constexpr std::size_t kRowBandPixels = 256 * 1024;
  const int w = data.width, h = data.height, dw = data.uploadWidth, dh = data.uploadHeight;
  const int band = std::max(1, int(kRowBandPixels / std::size_t(std::max(w, 1))));
  scratch.resize(std::size_t(dw) * std::size_t(std::min(band, dh)));
  std::vector<double> acc, weight;
  const double fy = double(h) / dh;
  for (std::size_t read = 0; data.rowsSent < dh && read < budget;) {
    const int first = data.rowsSent, count = std::min(band, dh - first);
    if (dw == w && dh == h) {
      if (!data.rows->Read(std::span(scratch).first(std::size_t(count) * std::size_t(w)))) return false;
      read += std::size_t(count) * std::size_t(w);
    } else {
      for (int ty = first; ty < first + count; ++ty) {
        // The file rows this device row covers, [top, bottom): the ones above it are done with.
        const int top = int(ty * fy), bottom = std::min(h, int(std::ceil((ty + 1) * fy)));
        const std::size_t done = std::size_t(std::max(0, top - data.windowTop)) * std::size_t(w);
        data.window.erase(data.window.begin(), data.window.begin() + std::ptrdiff_t(std::min(done, data.window.size())));
        data.windowTop = std::max(data.windowTop, top);
        const int held = data.windowTop + int(data.window.size() / std::size_t(w));
        if (held < bottom) {
          const std::size_t at = data.window.size(), more = std::size_t(bottom - held) * std::size_t(w);
          data.window.resize(at + more);
          if (!data.rows->Read(std::span(data.window).subspan(at))) return false;
          read += more;
        }
        auto row = [&](int sy) { return &data.window[std::size_t(sy - data.windowTop) * std::size_t(w)]; };
        ShrinkRow(row, w, h, &scratch[std::size_t(ty - first) * std::size_t(dw)], dw, dh, ty, acc, weight);
      }
    }
    SDL_Rect rect{0, first, dw, count};
    SDL_UpdateTexture(data.texture, &rect, scratch.data(), int(sizeof(Color32)) * dw);
    data.rowsSent += count;
  }
  if (data.rowsSent >= dh) {
    data.rows.reset();
    std::vector<Color32>().swap(data.window);
  }
  return true;
}

// Edge length in pixels or in texels, whichever is longer.
float EdgeLength(const SDL_Vertex& a, const SDL_Vertex& b, float texW, float texH) {
  float px = std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
  float tx = std::hypot((a.tex_coord.x - b.tex_coord.x) * texW, (a.tex_coord.y - b.tex_coord.y) * texH);
  return std::max(px, tx);
}

// Triangle abc cut into n x n: the grid points of its edges come from EdgePoint, the inner ones from a.
void Split(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int n, std::vector<SDL_Vertex>& out) {
  auto point = [&](int i, int j) {  // i steps towards b, j towards c
    if (j == 0) return EdgePoint(a, b, i, n);
    if (i == 0) return EdgePoint(a, c, j, n);
    if (i + j == n) return EdgePoint(b, c, j, n);
    const SDL_Vertex ab = Lerp(a, b, float(i) / float(n)), ac = Lerp(a, c, float(j) / float(n));
    return SDL_Vertex{{ab.position.x + ac.position.x - a.position.x, ab.position.y + ac.position.y - a.position.y},
                      Lerp(ab, ac, float(j) / float(i + j)).color,
                      {ab.tex_coord.x + ac.tex_coord.x - a.tex_coord.x, ab.tex_coord.y + ac.tex_coord.y - a.tex_coord.y}};
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i + j < n; ++i) {
      out.insert(out.end(), {point(i, j), point(i + 1, j), point(i, j + 1)});
      if (i + j + 1 < n) out.insert(out.end(), {point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)});
    }
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, std::string name)
    : renderer_(renderer), surface_(surface), name_(std::move(name)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // SDL's software renderer shifts a scaled copy that a clip cuts by a pixel, so it always draws whole
  // frames; an accelerated window redraws only what changed when its driver copies the picture out,
  // which its first shown frames tell.
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
  probePending_ = !surface_ && !software;
}

std::vector<Color32> SdlRenderDevice::MiddleRow() {
  const Vec2 size = OutputSize();
  std::vector<Color32> row(std::size_t(std::max(0.0f, size.x)));
  const SDL_Rect middle{0, int(size.y) / 2, int(row.size()), 1};
  const int pitch = int(row.size() * sizeof(Color32));
  if (row.empty() || SDL_RenderReadPixels(renderer_, &middle, SDL_PIXELFORMAT_RGBA32, row.data(), pitch) != 0)
    row.clear();
  return row;
}

void SdlRenderDevice::PresentWindow() {
  if (!probePending_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // The window keeps its picture when, nothing drawn since a frame was shown, the output still reads as
  // that frame (swapped buffers hold another picture). A row of one colour proves nothing: the next
  // frame is asked instead.
  const std::vector<Color32> shown = MiddleRow();
  SDL_RenderPresent(renderer_);
  const bool telling =
      !shown.empty() && std::any_of(shown.begin(), shown.end(), [&](Color32 c) { return !(c == shown[0]); });
  if (!telling) return;
  probePending_ = false;
  keepsPicture_ = MiddleRow() == shown;
  Log::Info("renderer: the window {} its picture between frames: {}", keepsPicture_ ? "keeps" : "does not keep",
            keepsPicture_ ? "a frame redraws only what changed" : "every frame is drawn in full");
}

SdlRenderDevice::~SdlRenderDevice() {
  alive_.reset();  // textures still holding copies must not free them after the renderer
  if (target_) SDL_DestroyTexture(target_);
  for (Layer& layer : layers_)
    if (layer.texture) SDL_DestroyTexture(layer.texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Vec2 SdlRenderDevice::OutputSize() const {
  if (surface_) return {float(surface_->w), float(surface_->h)};
  if (logicalWidth_ > 0) return {float(logicalWidth_), float(logicalHeight_)};
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

void SdlRenderDevice::SetOutputSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (surface_) {
    if (surface_->w == width && surface_->h == height) return;
    SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = next ? SDL_CreateSoftwareRenderer(next) : nullptr;
    if (!renderer) {
      Log::Error("renderer: cannot resize the headless output to {}x{}: {}", width, height, SDL_GetError());
      if (next) SDL_FreeSurface(next);
      return;
    }
    // Textures belong to the old renderer: the new one makes its own copies.
    alive_ = std::make_shared<int>(0);
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    targetActive_ = false;
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = next;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return;
  }
  logicalWidth_ = width;
  logicalHeight_ = height;
  SDL_RenderSetLogicalSize(renderer_, width, height);
}

float SdlRenderDevice::TargetHeight() const {
  if (activeLayer_ >= 0) return float(layers_[activeLayer_].height);
  return targetActive_ ? float(targetHeight_) : OutputSize().y;
}

void SdlRenderDevice::Begin(Color clear) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  // A target holds premultiplied colour while it is drawn (see EndTarget): so does its clear colour.
  const bool offscreen = targetActive_ || activeLayer_ >= 0;
  Color32 c = ToColor32(offscreen ? Color{clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a} : clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (!surface_ && !offscreen) {
    // A window: the bars around the letterboxed picture are black, the picture itself the clear colour.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, nullptr);
  } else {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::SetClip(const Rect* pixels) {
  if (!pixels) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  float h = TargetHeight();
  int x0 = int(std::floor(pixels->x)), x1 = int(std::ceil(pixels->x + pixels->width));
  int top = int(std::floor(h - (pixels->y + pixels->height))), bottom = int(std::ceil(h - pixels->y));
  SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};  // SDL reads an empty rect as "no clip": clip everything
  SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlRenderDevice::Prepare(Texture& texture) {
  // A few bands a frame: a screen-sized picture decodes in about as many milliseconds as it has bands.
  constexpr std::size_t kPrepareRowPixels = 512 * 1024;
  if (!Upload(texture, kPrepareRowPixels)) return true;  // logged: nothing more to prepare
  auto data = std::dynamic_pointer_cast<TextureData>(texture.rendererData);
  return !data || !data->rows;
}

SDL_Texture* SdlRenderDevice::Upload(Texture& texture, std::size_t rowPixels) {
  auto data = std::dynamic_pointer_cast<TextureData>(texture.rendererData);
  // Only a window shrinks pictures: the headless output stays exact to the texel.
  const UploadSize size = surface_ ? UploadSize{texture.Width(), texture.Height()}
                                   : ScreenSizedUpload(texture, OutputSize());
  bool fresh = !data || data->device != this || data->owner.lock() != alive_ || data->width != texture.Width() ||
               data->height != texture.Height() || data->uploadWidth != size.width ||
               data->uploadHeight != size.height;
  if (fresh) {
    data = std::make_shared<TextureData>();
    data->texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    if (!data->texture) {
      Log::Error("renderer: cannot make a {}x{} texture: {}", size.width, size.height, SDL_GetError());
      return nullptr;
    }
    data->owner = alive_;
    data->device = this;
    data->width = texture.Width();
    data->height = texture.Height();
    data->uploadWidth = size.width;
    data->uploadHeight = size.height;
    SDL_SetTextureBlendMode(data->texture, SDL_BLENDMODE_BLEND);
    texture.rendererData = data;
  }
  UseScaleMode(data->texture, texture.filter == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  PixelRect area = texture.TakeUploadRect();
  if (fresh) area = {0, 0, texture.Width(), texture.Height()};
  if (fresh) data->rows = texture.ReadRows();
  if (data->rows) {
    // Pixels that came meanwhile (written, or read back for someone) go up whole instead.
    if (!texture.HasPixels() && SendPictureRows(*data, rowPixels, scratch_)) return data->texture;
    data->rows.reset();
    area = {0, 0, texture.Width(), texture.Height()};
  }
  if (!area.Empty() && (data->uploadWidth != texture.Width() || data->uploadHeight != texture.Height())) {
    // A picture from a file changes only by being replaced, which makes a fresh device copy: all of it.
    std::vector<Color32> shrunk;
    ShrinkPicture(std::as_const(texture).Pixels(), texture.Width(), texture.Height(), shrunk, data->uploadWidth,
                  data->uploadHeight);
    SDL_UpdateTexture(data->texture, nullptr, shrunk.data(), int(sizeof(Color32)) * data->uploadWidth);
    texture.ReleasePixels();
  } else if (!area.Empty()) {
    const int w = texture.Width(), h = texture.Height();
    auto pixels = std::as_const(texture).Pixels();  // read only: a picture from a file stays releasable
    // Our rows run bottom-up, SDL's top-down: the area's top row comes first. Sent in bands, so the
    // flipped copy stays small however large the picture.
    constexpr std::size_t kBandPixels = 256 * 1024;
    const int band = std::max(1, int(kBandPixels / std::size_t(area.width)));
    scratch_.resize(std::size_t(area.width) * std::size_t(std::min(band, area.height)));
    for (int first = 0; first < area.height; first += band) {
      const int rows = std::min(band, area.height - first);
      for (int i = 0; i < rows; ++i)
        std::memcpy(&scratch_[std::size_t(i) * area.width],
                    &pixels[std::size_t(area.Top() - 1 - first - i) * w + area.x],
                    sizeof(Color32) * std::size_t(area.width));
      SDL_Rect rect{area.x, h - area.Top() + first, area.width, rows};
      SDL_UpdateTexture(data->texture, &rect, scratch_.data(), int(sizeof(Color32)) * area.width);
    }
    // The device keeps its own copy: a picture read from a file needs no second one in memory.
    texture.ReleasePixels();
  }
  return data->texture;
}

bool SdlRenderDevice::DrawAsCopy(Texture* texture, SDL_Texture* tex, std::span<const RenderVertex> v,
                                 std::span<const int> indices) {
  // An upright quad (corners bottom-left, top-left, top-right, bottom-right) of one colour whose uvs
  // fall on whole texels: SDL's copy and fill paths are far faster than its triangle rasteriser.
  if (v.size() != 4 || indices.size() != 6) return false;
  auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  if (!same(v[0].position.x, v[1].position.x) || !same(v[2].position.x, v[3].position.x) ||
      !same(v[0].position.y, v[3].position.y) || !same(v[1].position.y, v[2].position.y))
    return false;
  if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
  if (v[2].position.x <= v[0].position.x || v[1].position.y <= v[0].position.y) return false;
  const float h = TargetHeight();
  SDL_FRect dst{v[0].position.x, h - v[1].position.y, v[2].position.x - v[0].position.x,
                v[1].position.y - v[0].position.y};
  const Color32 c = v[0].color;
  if (!tex) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    return SDL_RenderFillRectF(renderer_, &dst) == 0;
  }
  if (!same(v[0].uv.x, v[1].uv.x) || !same(v[2].uv.x, v[3].uv.x) || !same(v[0].uv.y, v[3].uv.y) ||
      !same(v[1].uv.y, v[2].uv.y) || v[2].uv.x <= v[0].uv.x || v[1].uv.y <= v[0].uv.y)
    return false;
  int texW = texture->Width(), texH = texture->Height();
  SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);  // the device's copy may be screen-sized
  const float tw = float(texW), th = float(texH);
  const float sx = v[0].uv.x * tw, sy = (1 - v[1].uv.y) * th, sw = (v[2].uv.x - v[0].uv.x) * tw,
              sh = (v[1].uv.y - v[0].uv.y) * th;
  auto whole = [](float f) { return std::fabs(f - std::round(f)) < 1e-2f; };
  if (!whole(sx) || !whole(sy) || !whole(sw) || !whole(sh)) return false;
  SDL_Rect src{int(std::lround(sx)), int(std::lround(sy)), int(std::lround(sw)), int(std::lround(sh))};
  // A copy that puts each texel on one pixel (a backdrop on a window of its height) looks the same sampled
  // nearest, and llvmpipe fills it in less than half the time of a smoothed one.
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  if (!surface_ && scaleX == 1 && scaleY == 1 && whole(dst.x) && whole(dst.y) &&
      std::fabs(dst.w - float(src.w)) < 1e-2f && std::fabs(dst.h - float(src.h)) < 1e-2f)
    UseScaleMode(tex, SDL_ScaleModeNearest);
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  bool ok = SDL_RenderCopyF(renderer_, tex, &src, &dst) == 0;
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return ok;
}

void SdlRenderDevice::UseScaleMode(SDL_Texture* tex, SDL_ScaleMode mode) {
  SDL_ScaleMode current = mode;
  if (SDL_GetTextureScaleMode(tex, &current) == 0 && current == mode) return;
  // SDL applies a texture's sampling when it draws its queue: the draws queued so far keep theirs.
  SDL_RenderFlush(renderer_);
  SDL_SetTextureScaleMode(tex, mode);
}

void SdlRenderDevice::Draw(Texture* texture, std::span<const RenderVertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
  if (texture && !tex) return;
  if (DrawAsCopy(texture, tex, vertices, indices)) return;
  const float h = TargetHeight();
  vertices_.resize(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const RenderVertex& v = vertices[i];
    vertices_[i] = {{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, 1.0f - v.uv.y}};
  }
  const float texW = texture ? float(texture->Width()) : 0, texH = texture ? float(texture->Height()) : 0;
  float longest = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const SDL_Vertex &a = vertices_[indices[i]], &b = vertices_[indices[i + 1]], &c = vertices_[indices[i + 2]];
    longest = std::max({longest, EdgeLength(a, b, texW, texH), EdgeLength(b, c, texW, texH), EdgeLength(c, a, texW, texH)});
  }
  int result;
  if (longest > kMaxEdge) {
    const int cuts = std::min(kMostCuts, int(std::ceil(longest / kMaxEdge)));
    split_.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
      Split(vertices_[indices[i]], vertices_[indices[i + 1]], vertices_[indices[i + 2]], cuts, split_);
    result = SDL_RenderGeometry(renderer_, tex, split_.data(), int(split_.size()), nullptr, 0);
  } else {
    result = SDL_RenderGeometry(renderer_, tex, vertices_.data(), int(vertices_.size()), indices.data(),
                                int(indices.size()));
  }
  if (result != 0) {
    static bool reported = false;
    if (!reported) Log::Error("renderer: drawing failed: {}", SDL_GetError());
    reported = true;
  }
}

void SdlRenderDevice::SetVSync(bool on) {
  if (!surface_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void SdlRenderDevice::Present() {
  if (surface_) {
    SDL_RenderFlush(renderer_);  // headless: the frame is finished in the surface
    return;
  }
  // The window opens hidden and shows with its first real frame, so nobody sees it black or half drawn.
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)) SDL_ShowWindow(window);
  PresentWindow();
}

std::shared_ptr<Texture> SdlRenderDevice::Read(int width, int height) {
  auto out = std::make_shared<Texture>(width, height);
  std::vector<Color32> rows(std::size_t(width) * height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(), width * int(sizeof(Color32))) != 0) {
    Log::Error("renderer: cannot read the pixels back: {}", SDL_GetError());
    return out;
  }
  auto pixels = out->Pixels();
  for (int y = 0; y < height; ++y)
    std::memcpy(&pixels[std::size_t(y) * width], &rows[std::size_t(height - 1 - y) * width], sizeof(Color32) * width);
  out->MarkRowsDirty(0, height - 1);
  out->Apply();
  return out;
}

std::shared_ptr<Texture> SdlRenderDevice::ReadPixels() {
  if (surface_) {
    SDL_RenderFlush(renderer_);
    return Read(surface_->w, surface_->h);
  }
  // A window reads the letterboxed picture only: the viewport, in the window's own pixels.
  SDL_Rect viewport{};
  float sx = 1, sy = 1;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderGetScale(renderer_, &sx, &sy);
  int w = int(std::floor(float(viewport.w) * sx)), h = int(std::floor(float(viewport.h) * sy));
  if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return Read(w, h);
}

bool SdlRenderDevice::BeginTarget(int width, int height) {
  if (!SDL_RenderTargetSupported(renderer_) || width <= 0 || height <= 0) return false;
  if (!target_ || targetWidth_ != width || targetHeight_ != height) {
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) return false;
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_BLEND);
    targetWidth_ = width;
    targetHeight_ = height;
  }
  targetActive_ = SDL_SetRenderTarget(renderer_, target_) == 0;
  return targetActive_;
}

void SdlRenderDevice::EndTarget(Texture& into) {
  if (!targetActive_) return;
  SDL_RenderFlush(renderer_);
  auto pixels = Read(targetWidth_, targetHeight_);
  SDL_SetRenderTarget(renderer_, nullptr);
  targetActive_ = false;
  // SDL's blending (rgb = src·a + dst·(1 − a), alpha = a + dst·(1 − a)) leaves premultiplied colour in
  // a target that started transparent; textures are straight alpha, so divide it out.
  for (Color32& p : pixels->Pixels()) {
    if (p.a == 0 || p.a == 255) continue;
    auto straight = [a = int(p.a)](int v) { return std::uint8_t(std::min(255, (v * 255 + a / 2) / a)); };
    p = {straight(p.r), straight(p.g), straight(p.b), p.a};
  }
  if (into.Width() == pixels->Width() && into.Height() == pixels->Height()) {
    into.SetPixels(pixels->Pixels());
    into.Apply();
  }
}

bool SdlRenderDevice::LayersUsable() const {
  // A layer is copied back texel for texel: only onto an unscaled window (the headless output draws whole
  // frames anyway).
  if (surface_ || targetActive_ || activeLayer_ >= 0 || !SDL_RenderTargetSupported(renderer_)) return false;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  return scaleX == 1 && scaleY == 1;
}

bool SdlRenderDevice::BeginLayer(int slot) {
  if (slot < 0 || slot > 1 || !LayersUsable()) return false;
  const Vec2 size = OutputSize();
  const int w = int(size.x), h = int(size.y);
  Layer& layer = layers_[slot];
  if (!layer.texture || layer.width != w || layer.height != h) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer = {};
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!texture) return false;
    // A renderer without the blend a layer is laid over with keeps no layers.
    if (SDL_SetTextureBlendMode(texture, LayerOverBlend()) != 0 || SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest) != 0) {
      SDL_DestroyTexture(texture);
      return false;
    }
    layer = {texture, w, h};
  }
  if (SDL_SetRenderTarget(renderer_, layer.texture) != 0) return false;
  activeLayer_ = slot;
  return true;
}

void SdlRenderDevice::EndLayer() {
  if (activeLayer_ < 0) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  activeLayer_ = -1;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderDevice::DrawLayer(int slot, bool over) {
  if (slot < 0 || slot > 1 || activeLayer_ >= 0 || !layers_[slot].texture) return;
  SDL_Texture* texture = layers_[slot].texture;
  // Each copy takes the blend mode the texture has when it is queued.
  SDL_SetTextureBlendMode(texture, over ? LayerOverBlend() : SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
}

bool SdlRenderDevice::ReadLayerRows(int slot, int x, int y, int width, int rows, std::vector<Color32>& out) {
  if (slot < 0 || slot > 1 || activeLayer_ >= 0 || !layers_[slot].texture) return false;
  const Layer& layer = layers_[slot];
  if (x < 0 || y < 0 || width <= 0 || rows <= 0 || x + width > layer.width || y + rows > layer.height) return false;
  if (SDL_SetRenderTarget(renderer_, layer.texture) != 0) return false;
  scratch_.resize(std::size_t(width) * std::size_t(rows));
  const SDL_Rect area{x, layer.height - (y + rows), width, rows};  // SDL counts rows from the top
  const bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, scratch_.data(),
                                         width * int(sizeof(Color32))) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!read) return false;
  out.resize(scratch_.size());
  for (int r = 0; r < rows; ++r)
    std::memcpy(&out[std::size_t(r) * std::size_t(width)], &scratch_[std::size_t(rows - 1 - r) * std::size_t(width)],
                sizeof(Color32) * std::size_t(width));
  return true;
}

void SdlRenderDevice::DropLayer(int slot) {
  if (slot < 0 || slot > 1 || slot == activeLayer_ || !layers_[slot].texture) return;
  SDL_DestroyTexture(layers_[slot].texture);
  layers_[slot] = {};
}

std::unique_ptr<RenderDevice> CreateSoftwareDevice(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Error("renderer: cannot make a {}x{} software renderer: {}", width, height, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderDevice>(renderer, surface, "SDL software");
}

}  // namespace engine::sdl
