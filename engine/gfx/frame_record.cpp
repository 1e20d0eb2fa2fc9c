#include "engine/gfx/frame_record.h"

#include <algorithm>

namespace engine {

void FrameRecord::Clear() {
  started_ = false;
  calls_.clear();
  vertices_.clear();
  indices_.clear();
  textures_.clear();
  draws_ = 0;
}

void FrameRecord::Begin(Color clear, Vec2 outputSize) {
  Clear();
  started_ = true;
  clear_ = clear;
  size_ = outputSize;
}

void FrameRecord::SetClip(const Rect* pixels) {
  calls_.push_back({.kind = pixels ? Call::Kind::Clip : Call::Kind::NoClip, .clip = pixels ? *pixels : Rect{},
                    .texture = nullptr, .version = 0, .filter = FilterMode::Point, .firstVertex = 0,
                    .vertexCount = 0, .firstIndex = 0, .indexCount = 0});
}

void FrameRecord::Draw(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) {
  if (texture && (textures_.empty() || textures_.back() != texture)) textures_.push_back(texture);
  calls_.push_back({.kind = Call::Kind::Draw, .clip = {}, .texture = texture.get(),
                    .version = texture ? texture->Version() : 0,
                    .filter = texture ? texture->filter : FilterMode::Point,
                    .firstVertex = std::uint32_t(vertices_.size()), .vertexCount = std::uint32_t(vertices.size()),
                    .firstIndex = std::uint32_t(indices_.size()), .indexCount = std::uint32_t(indices.size())});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  ++draws_;
}

bool FrameRecord::SameAs(const FrameRecord& other) const {
  if (!started_ || !other.started_) return false;
  if (!(clear_ == other.clear_) || size_ != other.size_ || calls_ != other.calls_) return false;
  if (indices_ != other.indices_ || vertices_.size() != other.vertices_.size()) return false;
  // Exact: a float that moved by any amount, or a NaN, counts as a change and the frame is drawn.
  return std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(), [](const RenderVertex& a, const RenderVertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color == b.color && a.uv.x == b.uv.x &&
           a.uv.y == b.uv.y;
  });
}

void FrameRecord::Replay(RenderDevice& device) const {
  device.Begin(clear_);
  for (const Call& c : calls_) {
    switch (c.kind) {
      case Call::Kind::Clip: device.SetClip(&c.clip); break;
      case Call::Kind::NoClip: device.SetClip(nullptr); break;
      case Call::Kind::Draw:
        device.Draw(c.texture, std::span(vertices_).subspan(c.firstVertex, c.vertexCount),
                    std::span(indices_).subspan(c.firstIndex, c.indexCount));
        break;
    }
  }
}

}  // namespace engine
