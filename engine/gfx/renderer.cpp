#include "engine/gfx/renderer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/gfx/layer_areas.h"
#include "engine/gfx/png_codec.h"

namespace engine {
namespace {
// Layers are composed at most this often, so a part that keeps changing costs one extra drawing in so many
// frames at worst.
constexpr int kFramesBetweenLayers = 10;
// A layer is made when it saves at least this share of the output's pixels a frame.
constexpr float kLayerSaving = 0.25f;
// The least share of the output an opaque top must hide for what is under it to be cut round it.
constexpr float kLeastHidden = 0.05f;
// Still frames, and frames redrawn in parts, in a row after which the layers are let go.
constexpr int kStillFramesKeepingLayers = 30;
constexpr int kPartialFramesKeepingLayers = 60;
// Frames drawn in full in a row before layers are made.
constexpr int kFullFramesBeforeLayers = 45;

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
  if (motion == FrameMotion::Still) {
    // A picture that stays still needs no layers: their memory goes until something moves again.
    if (++stillFrames_ >= kStillFramesKeepingLayers) DropLayers();
    return false;
  }
  stillFrames_ = 0;
  const Vec2 size = device_->OutputSize();
  // A partial redraw costs what it covers: only close to the whole screen is clearing and drawing it all
  // as cheap.
  const bool partial =
      device_->KeepsPicture() && record_.ChangedFrom(sent_, changed_) && changed_.ShareOfOutput() < 0.8f;
  // The still parts under and over what moves are drawn once into layers and copied from there.
  // Redrawn in small parts for a second, a screen gains little from its layers: their memory goes.
  partialFrames_ = partial ? partialFrames_ + 1 : 0;
  fullFrames_ = partial ? 0 : fullFrames_ + 1;
  if (device_->KeepsPicture() && device_->LayersUsable() && partialFrames_ < kPartialFramesKeepingLayers)
    ComposeLayers(!partial);
  else
    DropLayers();
  underSent_ = record_.HoldsSlice(under_, 0, false) ? under_.Calls() - 1 : 0;
  overSent_ = 0;
  if (partial) {
    overShown_ = -1;  // drawn from the calls, the picture under layer 1's opaque part may differ in rounding
    if (underSent_ > 0) record_.ReplayWithinOverLayer(*device_, changed_.Rects(), underSent_);
    else record_.ReplayWithin(*device_, changed_.Rects());
    pixelsSent_ = int(changed_.ShareOfOutput() * size.x * size.y);
  } else {
    const std::size_t calls = record_.Calls(), over = over_.Calls() > 0 ? over_.Calls() - 1 : 0;
    if (over > 0 && over <= calls && calls - over >= underSent_ && record_.HoldsSlice(over_, calls - over, true))
      overSent_ = over;
    record_.ReplayOverLayers(*device_, underSent_, calls - overSent_, overRects_, overSent_ > 0 ? overHidden_ : Rect{},
                             overSent_ > 0 && overShown_ == overComposed_);
    pixelsSent_ = int(size.x * size.y);
    overShown_ = overSent_ > 0 ? overComposed_ : -1;
  }
  std::swap(record_, sent_);
  return true;
}


void Renderer::ComposeLayers(bool drawnInFull) {
  const std::size_t calls = record_.Calls();
  if (!record_.HoldsSlice(under_, 0, false)) {
    under_.Clear();
    device_->DropLayer(0);
  }
  const std::size_t heldOver = over_.Calls() > 0 ? over_.Calls() - 1 : 0;
  if (heldOver > 0 && (heldOver > calls || !record_.HoldsSlice(over_, calls - heldOver, true))) {
    over_.Clear();
    device_->DropLayer(1);
  }
  // Layers are made only for motion across the screen that lasts (a celebration, not a screen's entry):
  // a frame redrawn in small parts costs little either way, and a layer is a screenful of memory.
  if (++framesSinceLayers_ < kFramesBetweenLayers || !drawnInFull || fullFrames_ < kFullFramesBeforeLayers) return;
  // The bottom: what has not changed since the frame shown, copied in one screenful instead of drawn.
  const std::size_t still = record_.SameLeadingCalls(sent_);
  const std::size_t heldUnder = under_.Calls() > 0 ? under_.Calls() - 1 : 0;
  if (still > heldUnder && still < calls) {
    // Copying the layer costs what the clear (or the shorter layer's copy) cost: it saves the draws it holds.
    if (record_.FillShare(heldUnder, still) >= kLayerSaving) {
      framesSinceLayers_ = 0;
      if (device_->BeginLayer(0)) {
        device_->Begin(record_.ClearColour());
        record_.ReplayCalls(*device_, 0, still);
        device_->EndLayer();
        record_.Slice(0, still, under_);
      } else {
        under_.Clear();
      }
    }
  }
  // The top: what has not changed over what moves, laid over only where it reaches.
  const std::size_t bottom = under_.Calls() > 0 ? under_.Calls() - 1 : 0;
  const std::size_t top = record_.SameTrailingCalls(sent_, bottom + 1);
  const std::size_t heldTop = over_.Calls() > 0 ? over_.Calls() - 1 : 0;
  if (top <= heldTop) return;
  auto area = [](const std::vector<Rect>& rects) {
    float sum = 0;
    for (const Rect& r : rects) sum += r.width * r.height;
    return sum;
  };
  const std::vector<Rect> rects = LayerAreas::Disjoint(record_.ReachesOf(calls - top, calls));
  const float output = std::max(1.0f, record_.OutputSize().x * record_.OutputSize().y);
  const float now = (heldTop > 0 ? area(overRects_) / output : 0.0f) + record_.FillShare(calls - top, calls - heldTop);
  if (now - area(rects) / output < kLayerSaving) return;
  framesSinceLayers_ = 0;
  if (!device_->BeginLayer(1)) {
    over_.Clear();
    return;
  }
  device_->Begin(Color{0, 0, 0, 0});
  record_.ReplayCalls(*device_, calls - top, calls);
  device_->EndLayer();
  record_.Slice(calls - top, calls, over_);
  ++overComposed_;
  overRects_ = rects;
  // Where the top is opaque, what lies under it need not be drawn at all; a sliver is not worth the cuts.
  overHidden_ = {};
  const LayerAreas::RowReader read = [this](int x, int y, int width, int rows, std::vector<Color32>& out) {
    return device_->ReadLayerRows(1, x, y, width, rows, out);
  };
  for (const Rect& r : rects) {
    const Rect hidden = LayerAreas::LargestOpaque(read, record_.OutputSize(), r);
    if (hidden.width * hidden.height >= std::max(kLeastHidden * output, overHidden_.width * overHidden_.height))
      overHidden_ = hidden;
  }
}

void Renderer::DropLayers() {
  if (under_.Calls() > 0) device_->DropLayer(0);
  if (over_.Calls() > 0) device_->DropLayer(1);
  under_.Clear();
  over_.Clear();
}

bool Renderer::RedrawSentInFull() {
  if (sent_.Draws() == 0) return false;
  sent_.Replay(*device_);
  overShown_ = -1;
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
