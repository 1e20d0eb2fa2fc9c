#include "engine/gfx/renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gfx/png_codec.h"

namespace engine {
namespace {

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Bounds {
  Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  void Add(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
};

}  // namespace

void Renderer::Begin(Color clear) {
  clips_.clear();
  drawCalls_ = 0;
  recording_ = false;
  device_->Begin(clear);
}

void Renderer::BeginRecorded(Color clear) {
  clips_.clear();
  drawCalls_ = 0;
  recording_ = true;
  record_.Begin(clear, device_->OutputSize());
}

bool Renderer::SubmitRecorded() {
  if (!recording_) return false;
  recording_ = false;
  // Sub-pixel creep (the tail of an easing, a slow drift) waits until it has moved a whole pixel.
  truth_ = record_;
  record_.HoldCreep(sent_, previous_, pacer_.CreepPixels());
  std::swap(previous_, truth_);
  const FrameMotion motion = record_.MotionFrom(sent_, pacer_.SlowPixels());
  pacer_.Drawn(motion);
  if (motion == FrameMotion::Still) return false;
  const Vec2 size = device_->OutputSize();
  // A partial redraw costs what it covers: only close to the whole screen is clearing and drawing it all
  // as cheap.
  if (device_->KeepsPicture() && record_.ChangedFrom(sent_, changed_) && changed_.ShareOfOutput() < 0.8f) {
    record_.ReplayWithin(*device_, changed_.Rects());
    pixelsSent_ = int(changed_.ShareOfOutput() * size.x * size.y);
  } else {
    record_.Replay(*device_);
    pixelsSent_ = int(size.x * size.y);
  }
  std::swap(record_, sent_);
  return true;
}

bool Renderer::RedrawSentInFull() {
  if (sent_.Draws() == 0) return false;
  sent_.Replay(*device_);
  return true;
}

void Renderer::SetDeviceClip(const Rect* pixels) {
  if (recording_) record_.SetClip(pixels);
  else device_->SetClip(pixels);
}

void Renderer::End() { effects_.EndFrame(); }

Rect Renderer::CurrentClip() const {
  if (!clips_.empty()) return clips_.back();
  return {-1e7f, -1e7f, 2e7f, 2e7f};  // everything: the device clips to its output anyway
}

void Renderer::PushClip(Rect pixels) {
  Bounds b;
  for (Vec2 corner : {pixels.Min(), pixels.Max(), Vec2{pixels.x, pixels.y + pixels.height},
                      Vec2{pixels.x + pixels.width, pixels.y}})
    b.Add(view_.Apply(corner));
  clips_.push_back(Intersect(CurrentClip(), {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y}));
  SetDeviceClip(&clips_.back());
}

void Renderer::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  SetDeviceClip(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::Draw(const UiMesh& mesh, const Affine& world, Color tint, const Material* material) {
  if (mesh.vertices.empty() || mesh.indices.empty()) return;
  if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
  Texture* texture = mesh.texture.get();
  const Affine place = view_ * world;
  vertices_.resize(mesh.vertices.size());

  const EffectOutput* effect = nullptr;
  Rect source;
  Bounds local, uv;
  if (texture && material && material->Effect()) {
    for (const UiVertex& v : mesh.vertices) {
      local.Add(v.position);
      uv.Add(v.uv);
    }
    const float tw = float(texture->Width()), th = float(texture->Height());
    source = {uv.min.x * tw, uv.min.y * th, (uv.max.x - uv.min.x) * tw, (uv.max.y - uv.min.y) * th};
    const EffectOutput& out = effects_.Resolve(*material, *texture, source);
    if (out.texture && source.width > 0 && source.height > 0) effect = &out;
  }

  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const UiVertex& v = mesh.vertices[i];
    Vec2 position = v.position, texel = v.uv;
    if (effect) {
      // The output covers the source grown by `padding` source pixels on every side: push the mesh's
      // outer vertices out by that much and map every vertex into the output's rectangle.
      const float tw = float(texture->Width()), th = float(texture->Height()), pad = effect->padding;
      Vec2 px{v.uv.x * tw, v.uv.y * th};
      Vec2 perPixel{(local.max.x - local.min.x) / source.width, (local.max.y - local.min.y) / source.height};
      auto grow = [&](float p, float lo, float hi, float& pos, float& pix, float unit) {
        if (p <= lo) pos -= pad * unit, pix -= pad;
        else if (p >= hi) pos += pad * unit, pix += pad;
      };
      grow(v.position.x, local.min.x, local.max.x, position.x, px.x, perPixel.x);
      grow(v.position.y, local.min.y, local.max.y, position.y, px.y, perPixel.y);
      const Rect& o = effect->sourceRect;
      const float ox = o.x + (px.x - (source.x - pad)) * o.width / (source.width + 2 * pad);
      const float oy = o.y + (px.y - (source.y - pad)) * o.height / (source.height + 2 * pad);
      texel = {ox / float(effect->texture->Width()), oy / float(effect->texture->Height())};
    }
    vertices_[i] = {place.Apply(position), ToColor32(v.color * tint), texel};
  }
  const std::shared_ptr<Texture>& drawn = effect ? effect->texture : mesh.texture;
  if (recording_) record_.Draw(drawn, vertices_, mesh.indices);
  else device_->Draw(drawn.get(), vertices_, mesh.indices);
  ++drawCalls_;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  auto pixels = device_->ReadPixels();
  if (!pixels) {
    Log::Error("renderer: no pixels to save to {}", file.string());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return PngCodec::Save(*pixels, file);
}

}  // namespace engine
