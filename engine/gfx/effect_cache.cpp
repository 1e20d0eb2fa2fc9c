#include "engine/gfx/effect_cache.h"

namespace engine {

const EffectOutput& EffectCache::Resolve(const Material& material, const Texture& source, Rect sourceRect) {
  Key key{&material, source.Uid(), sourceRect.x, sourceRect.y, sourceRect.width, sourceRect.height};
  auto [it, fresh] = entries_.try_emplace(key);
  Entry& e = it->second;
  SourceUse& use = sourcesRendered_[&source];
  if (use.texture.expired()) use.texture = source.weak_from_this();
  if (fresh || e.materialVersion != material.Version() || e.textureVersion != source.Version()) {
    e.output = material.Effect()->Render(source, sourceRect, material);
    e.materialVersion = material.Version();
    e.textureVersion = source.Version();
    ++renders_;
    use.rendered = true;
  }
  e.used = true;
  return e.output;
}

void EffectCache::EndFrame() {
  // A material or texture freed and another allocated at its address would otherwise hit a stale entry.
  std::erase_if(entries_, [](auto& kv) { return !kv.second.used; });
  for (auto& [key, e] : entries_) e.used = false;
  // A source no effect read this frame keeps no CPU copy.
  for (const auto& [address, use] : sourcesRendered_)
    if (auto source = use.texture.lock(); source && !use.rendered) source->ReleasePixels();
  sourcesRendered_.clear();
}

}  // namespace engine
