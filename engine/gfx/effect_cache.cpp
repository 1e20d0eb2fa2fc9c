#include "engine/gfx/effect_cache.h"

namespace engine {
namespace {
// An output no longer drawn frees its device copy now: the frame shown last still names it (to tell
// what changed), and would otherwise keep it on the renderer a frame longer, beside its successor.
void LetOutputGo(const EffectOutput& output) {
  if (output.texture) output.texture->rendererData.reset();
}
}  // namespace

const EffectOutput& EffectCache::Resolve(const Material& material, const Texture& source, Rect sourceRect) {
  Key key{&material, source.Uid(), sourceRect.x, sourceRect.y, sourceRect.width, sourceRect.height};
  auto [it, fresh] = entries_.try_emplace(key);
  Entry& e = it->second;
  SourceUse& use = sourcesRendered_[&source];
  if (use.texture.expired()) use.texture = source.weak_from_this();
  if (fresh) {
    // A material showing another picture (the next level's piece in the same place) lets the outputs it
    // has not drawn this frame go before the new one is made, so two levels' outputs are never held together.
    std::erase_if(entries_, [&](auto& kv) {
      if (std::get<0>(kv.first) != &material || kv.second.used || &kv.second == &e) return false;
      LetOutputGo(kv.second.output);
      return true;
    });
  }
  if (fresh || e.materialVersion != material.Version() || e.textureVersion != source.Version()) {
    LetOutputGo(e.output);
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
  std::erase_if(entries_, [](auto& kv) {
    if (kv.second.used) return false;
    LetOutputGo(kv.second.output);
    return true;
  });
  for (auto& [key, e] : entries_) e.used = false;
  // A source no effect read this frame keeps no CPU copy.
  for (const auto& [address, use] : sourcesRendered_)
    if (auto source = use.texture.lock(); source && !use.rendered) source->ReleasePixels();
  sourcesRendered_.clear();
}

}  // namespace engine
