/*
 * Flattens a frame's device calls into one list, with the points and indices of its draws in two
 * shared arrays, then compares such records and plays them back. Begin must come first: the
 * comparisons refuse a record that was not started. SetClip and Draw then append in call order,
 * and each draw keeps ranges into the shared arrays. Comparing two records tells how fast the
 * picture moves, which rectangles differ or which calls at either end are the same. The replay
 * methods send all the calls, a range of them or only what reaches given areas, working out the
 * clip in effect wherever they start in the middle.
 */
#include "engine/gfx/frame_record.h"

#include "engine/gfx/layer_areas.h"

#include <algorithm>
#include <span>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

// The clear colour and output size keep their old values here, so methods that compare records
// test started_ before they look at either.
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

// The rectangle is copied, so the caller's may go away after the call. The fields a clip has no
// use for get fixed values because SameAs compares calls field by field: two unclipped calls must
// come out equal.
void FrameRecord::SetClip(const Rect* pixels) {
  calls_.push_back({.kind = pixels ? Call::Kind::Clip : Call::Kind::NoClip, .clip = pixels ? *pixels : Rect{},
                    .texture = nullptr, .version = 0, .filter = FilterMode::Point, .firstVertex = 0,
                    .vertexCount = 0, .firstIndex = 0, .indexCount = 0});
}

void FrameRecord::Draw(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices,
                       std::span<const int> indices) {
  // Only the last texture held is looked at, which saves an entry for runs of draws with one
  // texture; the order A, B, A holds A twice, which costs a reference and nothing else.
  if (texture && (textures_.empty() || textures_.back() != texture)) textures_.push_back(texture);
  // The ranges are read before the points are appended, so the sizes are the start positions:
  // after a first draw of 4 vertices and 6 indices, the next starts at vertex 4 and index 6. The
  // version is that of this moment, so pixels changed later show up as a different version in the
  // next record.
  calls_.push_back({.kind = Call::Kind::Draw, .clip = {}, .texture = texture.get(),
                    .version = texture ? texture->Version() : 0,
                    .filter = texture ? texture->filter : FilterMode::Point,
                    .firstVertex = std::uint32_t(vertices_.size()), .vertexCount = std::uint32_t(vertices.size()),
                    .firstIndex = std::uint32_t(indices_.size()), .indexCount = std::uint32_t(indices.size())});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Index values stay relative to their own draw's first vertex. Replay hands over just that
  // draw's vertices, so they need no shifting.
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  ++draws_;
}

// Two records that were never started do not count as the same. The vertex counts are compared
// before the points because the comparison below reads as many points from `other` as this record
// has.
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

FrameMotion FrameRecord::MotionFrom(const FrameRecord& earlier, float slowPixels) const {
  if (SameAs(earlier)) return FrameMotion::Still;
  if (!started_ || !earlier.started_ || !(clear_ == earlier.clear_) || size_ != earlier.size_ ||
      calls_.size() != earlier.calls_.size() || indices_ != earlier.indices_)
    return FrameMotion::Fast;
  // The largest move along one axis, not the distance: a point going 2 right and 2 down counts as
  // 2.
  float moved = 0;
  // NaN is turned into infinity since std::max would drop it and keep the old value; infinity is
  // above a finite limit, so the frame comes out Fast.
  auto move = [&moved](Vec2 a, Vec2 b) {
    for (float d : {std::fabs(a.x - b.x), std::fabs(a.y - b.y)})
      moved = std::max(moved, std::isnan(d) ? std::numeric_limits<float>::infinity() : d);
  };
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call &a = calls_[i], &b = earlier.calls_[i];
    // Equal vertex ranges in every call also mean equally many vertices in total, which lets the
    // loop over the points below index both records with one number.
    if (a.kind != b.kind || a.texture != b.texture || a.version != b.version || a.filter != b.filter ||
        a.vertexCount != b.vertexCount || a.firstVertex != b.firstVertex)
      return FrameMotion::Fast;
    if (a.kind == Call::Kind::Clip) {
      move(a.clip.Min(), b.clip.Min());
      move(a.clip.Max(), b.clip.Max());
    }
  }
  auto channel = [](std::uint8_t x, std::uint8_t y) { return std::abs(int(x) - int(y)); };
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const RenderVertex &a = vertices_[i], &b = earlier.vertices_[i];
    // Texture coordinates that change mean new pictures (a flip-book, a scrolling texture): not slow.
    if (a.uv.x != b.uv.x || a.uv.y != b.uv.y) return FrameMotion::Fast;
    // The channel that changed most decides, and the limit itself still passes: a fade by 24
    // levels is slow, one by 25 is fast.
    if (std::max({channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
                  channel(a.color.a, b.color.a)}) > kSlowColourLevels)
      return FrameMotion::Fast;
    move(a.position, b.position);
  }
  // The limit is included. A move of 3 pixels is Slow against a limit of 4, which FramePacer gives
  // after a skipped frame, and Fast against its usual 2.
  return moved <= slowPixels ? FrameMotion::Slow : FrameMotion::Fast;
}

void FrameRecord::Replay(RenderDevice& device) const {
  device.Begin(clear_);
  ReplayCalls(device, 0, calls_.size());
}

// Reads this record's vertices, so a draw must be asked of the record that holds it. Points (2,
// 3), (10, 3) and (10, 8) give x 2, y 3, width 8, height 5. A NaN point gives a rectangle so large
// that cutting it to a clip leaves the whole clip.
Rect FrameRecord::BoundsOf(const Call& draw) const {
  Vec2 lo{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}, hi{-lo.x, -lo.y};
  for (std::uint32_t i = 0; i < draw.vertexCount; ++i) {
    const Vec2 p = vertices_[draw.firstVertex + i].position;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // A NaN point: no bounds can be trusted.
    if (std::isnan(p.x) || std::isnan(p.y)) return {-1e30f, -1e30f, 2e30f, 2e30f};
  }
  // Without points the corners are still infinite, so an empty rectangle is returned instead.
  if (draw.vertexCount == 0) return {};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Walks both call lists with an index each, pairing calls that match and stepping over a few draws
// found on one side only. When it returns false, `areas` may already have been given some
// rectangles and is not to be used.
bool FrameRecord::ChangedFrom(const FrameRecord& shown, ChangedAreas& areas) const {
  areas.Reset(size_);
  // The clear colour must be opaque because ReplayAreas lays it down as a drawn quad, which
  // replaces the old picture only when nothing shines through.
  if (!started_ || !shown.started_ || !(clear_ == shown.clear_) || size_ != shown.size_ || clear_.a < 1) return false;
  const Rect output{0, 0, size_.x, size_.y};
  Rect clip = output, shownClip = output;
  const std::vector<Call>&now = calls_, &then = shown.calls_;
  // The same kind of call, a draw of the same texture: most likely the same thing drawn again.
  auto matches = [](const Call& a, const Call& b) {
    return a.kind == b.kind && (a.kind != Call::Kind::Draw || a.texture == b.texture);
  };
  // How many draws from `from` on in `calls` come before one that matches `next` (a draw that appeared or
  // went, such as a glow under a piece picked up); 0: none within a few.
  constexpr std::size_t kMostSkipped = 8;
  // With a glow and then a piece in `calls`, and the piece as `next`, the answer is 1. A clip call
  // on the way gives 0, so clips are not stepped over and the two lists stay in step on them. With
  // `next` null the other list has ended, and up to 8 draws left at the end count as skipped.
  auto skippedBefore = [&matches](const std::vector<Call>& calls, std::size_t from, const Call* next) -> std::size_t {
    for (std::size_t k = 1; k <= kMostSkipped && from + k <= calls.size(); ++k) {
      if (calls[from + k - 1].kind != Call::Kind::Draw) return 0;
      if (from + k == calls.size() ? !next : next && matches(calls[from + k], *next)) return k;
    }
    return 0;
  };
  std::size_t i = 0, j = 0;
  while (i < now.size() || j < then.size()) {
    const Call* a = i < now.size() ? &now[i] : nullptr;
    const Call* b = j < then.size() ? &then[j] : nullptr;
    if (!(a && b && matches(*a, *b))) {
      const std::size_t added = a ? skippedBefore(now, i, b) : 0, gone = b ? skippedBefore(then, j, a) : 0;
      // When both sides could skip, the shorter run wins, and a tie goes to the added draws. The
      // indices then stand on a matching pair, or at the end of both lists, for the next turn.
      if (added && (!gone || added <= gone)) {
        for (; added > 0 && i < now.size() && !(b && matches(now[i], *b)); ++i)
          areas.Add(ChangedAreas::Intersect(BoundsOf(now[i]), clip));
        continue;
      }
      if (gone) {
        for (; j < then.size() && !(a && matches(*a, then[j])); ++j)
          areas.Add(ChangedAreas::Intersect(shown.BoundsOf(then[j]), shownClip));
        continue;
      }
      // Another picture in the same place of the order: drawn again, old and new.
      if (!(a && b && a->kind == b->kind)) return false;
    }
    ++i;
    ++j;
    // Both calls are of the same kind from here on, so looking at `a` alone is enough.
    if (a->kind != Call::Kind::Draw) {
      clip = a->kind == Call::Kind::Clip ? a->clip : output;
      shownClip = b->kind == Call::Kind::Clip ? b->clip : output;
      // What a moved clip lets through, or no longer does, lies within one of the two.
      if (!(clip == shownClip)) {
        areas.Add(ChangedAreas::Intersect(clip, output));
        areas.Add(ChangedAreas::Intersect(shownClip, output));
      }
      continue;
    }
    const auto points = std::span(vertices_).subspan(a->firstVertex, a->vertexCount);
    const auto shownPoints = std::span(shown.vertices_).subspan(b->firstVertex, b->vertexCount);
    // The start positions are left out on purpose: a draw of 4 vertices added earlier shifts all
    // later ones by 4 without changing them. The counts are tested before the indices, whose
    // comparison reads `b` as far as `a` goes.
    const bool same = a->texture == b->texture && a->version == b->version && a->filter == b->filter &&
                      a->indexCount == b->indexCount && a->vertexCount == b->vertexCount &&
                      std::equal(points.begin(), points.end(), shownPoints.begin(), shownPoints.end(),
                                 [](const RenderVertex& p, const RenderVertex& q) {
                                   return p.position.x == q.position.x && p.position.y == q.position.y &&
                                          p.color == q.color && p.uv.x == q.uv.x && p.uv.y == q.uv.y;
                                 }) &&
                      std::equal(indices_.begin() + a->firstIndex, indices_.begin() + a->firstIndex + a->indexCount,
                                 shown.indices_.begin() + b->firstIndex);
    if (same) continue;
    // The new place must be painted, and the old one too, so that what lay under the draw shows
    // again.
    areas.Add(ChangedAreas::Intersect(BoundsOf(*a), clip));
    areas.Add(ChangedAreas::Intersect(shown.BoundsOf(*b), shownClip));
  }
  return true;
}

// Guarantees that one vertex number means the same point of the same draw in both records, which
// HoldCreep relies on. Clip rectangles and vertex contents are not compared.
bool FrameRecord::LinesUpWith(const FrameRecord& other) const {
  if (!started_ || !other.started_ || !(clear_ == other.clear_) || size_ != other.size_ ||
      calls_.size() != other.calls_.size() || vertices_.size() != other.vertices_.size() || indices_ != other.indices_)
    return false;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call &a = calls_[i], &b = other.calls_[i];
    if (a.kind != b.kind || a.texture != b.texture || a.version != b.version || a.filter != b.filter ||
        a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount)
      return false;
  }
  return true;
}

// Sorts the draws into unchanged, creeping and changing, lets changes spread to creeping draws
// they overlap, then puts the remaining creeping draws back at their shown points. The record no
// longer holds the true positions afterwards, so a caller that needs them as the next `previous`
// must copy them first.
int FrameRecord::HoldCreep(const FrameRecord& shown, const FrameRecord& previous, float pixels) {
  if (!LinesUpWith(shown)) return 0;
  // If the frame before does not line up there is nothing to measure motion against, and every
  // draw is taken to be moving.
  const bool comparable = previous.LinesUpWith(*this);
  enum class Kind : std::uint8_t { Same, Creeps, Changes };
  std::vector<Kind> kinds(calls_.size(), Kind::Same);
  std::vector<Rect> changing;  // the old and new bounds of every draw that changes
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call &now = calls_[i], &then = shown.calls_[i];
    // The huge rectangle overlaps any draw whose bounds have an area, so one moved clip makes all
    // such creeping draws change too.
    if (now.kind != Call::Kind::Draw) {
      // A clip that moved is drawn as it is now; a hold never moves what it lets through.
      if (!(now.clip == then.clip)) changing.push_back({-1e30f, -1e30f, 2e30f, 2e30f});
      continue;
    }
    // With a limit of 1, a point shown at 10, at 10.3 a frame ago and at 10.4 now, creeps and is
    // held. Once it reaches 11 the difference is no longer under the limit and it is drawn. If it
    // stops at 10.4, `moving` stays false and it is drawn there. A limit of 0 holds nothing.
    bool same = true, creeps = true, moving = !comparable;
    for (std::uint32_t v = now.firstVertex; v < now.firstVertex + now.vertexCount; ++v) {
      const RenderVertex &a = vertices_[v], &b = shown.vertices_[v];
      const bool samePoint = a.position.x == b.position.x && a.position.y == b.position.y;
      same = same && samePoint && a.color == b.color && a.uv.x == b.uv.x && a.uv.y == b.uv.y;
      // NaN fails every comparison: never held.
      creeps = creeps && a.color == b.color && a.uv.x == b.uv.x && a.uv.y == b.uv.y &&
               std::fabs(a.position.x - b.position.x) < pixels && std::fabs(a.position.y - b.position.y) < pixels;
      if (comparable) {
        const Vec2 p = previous.vertices_[v].position;
        moving = moving || p.x != a.position.x || p.y != a.position.y;
      }
    }
    if (same) continue;
    // A draw that came to rest is drawn where it rests: no hold outlives the motion.
    kinds[i] = creeps && moving ? Kind::Creeps : Kind::Changes;
    if (kinds[i] == Kind::Changes) {
      changing.push_back(BoundsOf(now));
      changing.push_back(shown.BoundsOf(then));
    }
  }
  auto overlaps = [](const Rect& a, const Rect& b) {
    const Rect both = ChangedAreas::Intersect(a, b);
    return both.width > 0 && both.height > 0;
  };
  // What overlaps a change joins it, and may bring in more.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      if (kinds[i] != Kind::Creeps) continue;
      const Rect now = BoundsOf(calls_[i]), then = shown.BoundsOf(shown.calls_[i]);
      for (const Rect& c : changing) {
        if (!overlaps(now, c) && !overlaps(then, c)) continue;
        kinds[i] = Kind::Changes;
        changing.push_back(now);
        changing.push_back(then);
        joined = true;
        // Leaving the inner loop here is required: adding to `changing` may move its storage,
        // which leaves `c` and the loop's position invalid.
        break;
      }
    }
  }
  int held = 0;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    if (kinds[i] != Kind::Creeps) continue;
    const Call& c = calls_[i];
    // Colours and texture coordinates were equal already, so only the positions change. The draw
    // now equals the shown one exactly, and SameAs and ChangedFrom find no difference in it.
    std::copy_n(shown.vertices_.begin() + c.firstVertex, c.vertexCount, vertices_.begin() + c.firstVertex);
    ++held;
  }
  return held;
}

void FrameRecord::ReplayWithin(RenderDevice& device, const std::vector<Rect>& areas) const {
  ReplayAreas(device, areas, 0, calls_.size(), false);
}

void FrameRecord::ReplayWithinOverLayer(RenderDevice& device, const std::vector<Rect>& areas, std::size_t first) const {
  ReplayAreas(device, areas, first, calls_.size(), true);
}

// Runs through the calls once per area, so a draw that spans two areas is sent twice, cut to a
// different one each time.
void FrameRecord::ReplayAreas(RenderDevice& device, const std::vector<Rect>& areas, std::size_t first,
                              std::size_t last, bool fromLayer) const {
  const Color32 clear = ToColor32(clear_);
  const int quadIndices[] = {0, 1, 2, 0, 2, 3};
  // Calls before `first` are not sent, so the clip they left behind is looked up once and each
  // area starts from it.
  const Call lead = ClipBefore(first);
  for (const Rect& area : areas) {
    device.SetClip(&area);
    if (fromLayer) {
      device.DrawLayer(0, false);
    } else {
      // An opaque fill of the clear colour is the clear, within the area.
      const RenderVertex quad[] = {{area.Min(), clear, {}},
                                   {{area.x, area.y + area.height}, clear, {}},
                                   {area.Max(), clear, {}},
                                   {{area.x + area.width, area.y}, clear, {}}};
      device.Draw(nullptr, quad, quadIndices);
    }
    Rect clip = lead.kind == Call::Kind::Clip ? ChangedAreas::Intersect(lead.clip, area) : area;
    device.SetClip(&clip);
    for (std::size_t i = first; i < std::min(last, calls_.size()); ++i) {
      const Call& c = calls_[i];
      switch (c.kind) {
        case Call::Kind::Clip:
          // Each recorded clip is narrowed to the area, and "no clip" becomes the area itself;
          // otherwise a call could paint over parts of the old picture that are meant to stay. A
          // clip of 0 to 100 both ways and an area from 80 to 130 leave 80 to 100.
          clip = ChangedAreas::Intersect(c.clip, area);
          device.SetClip(&clip);
          break;
        case Call::Kind::NoClip:
          clip = area;
          device.SetClip(&clip);
          break;
        case Call::Kind::Draw: {
          const Rect reach = ChangedAreas::Intersect(BoundsOf(c), clip);
          if (reach.width <= 0 || reach.height <= 0) break;  // nothing of it is in this area
          device.Draw(c.texture, std::span(vertices_).subspan(c.firstVertex, c.vertexCount),
                      std::span(indices_).subspan(c.firstIndex, c.indexCount));
          break;
        }
      }
    }
  }
  device.SetClip(nullptr);
}


// Start positions are not compared, since one draw may sit at vertex 40 in a frame and at vertex 0
// in a slice of it. The counts are, and first, because the point and index comparisons take their
// length from `a` alone.
bool FrameRecord::SameCall(const Call& a, const FrameRecord& other, const Call& b) const {
  if (a.kind != b.kind) return false;
  if (a.kind != Call::Kind::Draw) return a.kind == Call::Kind::NoClip || a.clip == b.clip;
  if (a.texture != b.texture || a.version != b.version || a.filter != b.filter || a.vertexCount != b.vertexCount ||
      a.indexCount != b.indexCount)
    return false;
  const auto points = std::span(vertices_).subspan(a.firstVertex, a.vertexCount);
  const auto otherPoints = std::span(other.vertices_).subspan(b.firstVertex, b.vertexCount);
  return std::equal(points.begin(), points.end(), otherPoints.begin(),
                    [](const RenderVertex& p, const RenderVertex& q) {
                      return p.position.x == q.position.x && p.position.y == q.position.y && p.color == q.color &&
                             p.uv.x == q.uv.x && p.uv.y == q.uv.y;
                    }) &&
         std::equal(indices_.begin() + a.firstIndex, indices_.begin() + a.firstIndex + a.indexCount,
                    other.indices_.begin() + b.firstIndex);
}

// Searches backwards from the call just before `at`; the call at `at` itself does not count. A
// position past the end is taken as the end. The answer is a copy, so it stays valid when the call
// list changes.
FrameRecord::Call FrameRecord::ClipBefore(std::size_t at) const {
  for (std::size_t i = std::min(at, calls_.size()); i > 0; --i)
    if (calls_[i - 1].kind != Call::Kind::Draw) return calls_[i - 1];
  return {.kind = Call::Kind::NoClip, .clip = {}, .texture = nullptr, .version = 0, .filter = FilterMode::Point,
          .firstVertex = 0, .vertexCount = 0, .firstIndex = 0, .indexCount = 0};
}

// No clip check is needed: calls that are equal from the very start also leave equal clips behind.
std::size_t FrameRecord::SameLeadingCalls(const FrameRecord& other) const {
  if (!started_ || !other.started_ || !(clear_ == other.clear_) || size_ != other.size_) return 0;
  std::size_t n = 0;
  while (n < calls_.size() && n < other.calls_.size() && SameCall(calls_[n], other, other.calls_[n])) ++n;
  return n;
}

std::size_t FrameRecord::SameTrailingCalls(const FrameRecord& other, std::size_t first) const {
  if (!started_ || !other.started_ || !(clear_ == other.clear_) || size_ != other.size_) return 0;
  // Counts equal calls from the end without reaching below `first`: with 10 calls and `first` 7,
  // at most 3. The count then shrinks until the clips before the kept calls agree. A tail of draw,
  // clip, draw under two different earlier clips goes from 3 to 1, as only the last draw sees a
  // clip both records share.
  std::size_t n = 0;
  while (n < calls_.size() && calls_.size() - n > first && n < other.calls_.size() &&
         SameCall(calls_[calls_.size() - 1 - n], other, other.calls_[other.calls_.size() - 1 - n]))
    ++n;
  // The first call kept must see the clip it sees in `other`.
  while (n > 0 && !SameCall(ClipBefore(calls_.size() - n), other, other.ClipBefore(other.calls_.size() - n))) --n;
  return n;
}

// Measured by bounds, not by the triangles' true area, and it can pass 1: three draws that each
// cover the whole output give 3. An output without area gives 0 rather than a division by zero.
float FrameRecord::FillShare(std::size_t first, std::size_t last) const {
  if (size_.x <= 0 || size_.y <= 0) return 0;
  float pixels = 0;
  for (const Rect& r : ReachesOf(first, last)) pixels += r.width * r.height;
  return pixels / (size_.x * size_.y);
}

// The rectangles come in draw order, but draws that reach nothing are left out, so a position in
// the result is not a call number.
std::vector<Rect> FrameRecord::ReachesOf(std::size_t first, std::size_t last) const {
  const Rect output{0, 0, size_.x, size_.y};
  Call clip = ClipBefore(first);
  std::vector<Rect> reaches;
  for (std::size_t i = first; i < std::min(last, calls_.size()); ++i) {
    const Call& c = calls_[i];
    if (c.kind != Call::Kind::Draw) {
      clip = c;
      continue;
    }
    const Rect within = clip.kind == Call::Kind::Clip ? ChangedAreas::Intersect(clip.clip, output) : output;
    const Rect reach = ChangedAreas::Intersect(BoundsOf(c), within);
    if (reach.width > 0 && reach.height > 0) reaches.push_back(reach);
  }
  return reaches;
}

// `into` must be another record than this one, since Begin empties it before anything is copied.
void FrameRecord::Slice(std::size_t first, std::size_t last, FrameRecord& into) const {
  into.Begin(clear_, size_);
  last = std::min(last, calls_.size());
  const Call lead = ClipBefore(first);
  // Added even when there is no clip, so a slice holds one call more than its range. HoldsSlice
  // counts on that first call.
  into.calls_.push_back(lead);
  for (std::size_t i = first; i < last; ++i) {
    Call c = calls_[i];
    if (c.kind == Call::Kind::Draw) {
      const auto points = std::span(vertices_).subspan(c.firstVertex, c.vertexCount);
      // The slice has its own arrays, so the ranges are moved to where the points will land there.
      // From here on the old index position has to be read from calls_[i], as `c` no longer has
      // it.
      c.firstVertex = std::uint32_t(into.vertices_.size());
      c.firstIndex = std::uint32_t(into.indices_.size());
      into.vertices_.insert(into.vertices_.end(), points.begin(), points.end());
      into.indices_.insert(into.indices_.end(), indices_.begin() + calls_[i].firstIndex,
                           indices_.begin() + calls_[i].firstIndex + c.indexCount);
      ++into.draws_;
    }
    into.calls_.push_back(c);
  }
  // It holds the textures it names, as every record does.
  for (const auto& texture : textures_)
    for (std::size_t i = first; i < last; ++i)
      if (calls_[i].texture == texture.get()) {
        into.textures_.push_back(texture);
        break;
      }
}

bool FrameRecord::HoldsSlice(const FrameRecord& slice, std::size_t at, bool toEnd) const {
  if (!started_ || !slice.started_ || !(clear_ == slice.clear_) || size_ != slice.size_ || slice.calls_.empty())
    return false;
  // Leaves out the leading clip. A slice of calls 5 to 7 holds 4 calls, so n is 3: with `at` 5
  // this frame needs at least 8 calls, and exactly 8 with `toEnd`. The test for an empty slice
  // above keeps the subtraction from wrapping around.
  const std::size_t n = slice.calls_.size() - 1;
  if (at + n > calls_.size() || (toEnd && at + n != calls_.size())) return false;
  if (!SameCall(ClipBefore(at), slice, slice.calls_[0])) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (!SameCall(calls_[at + i], slice, slice.calls_[i + 1])) return false;
  return true;
}

// Works from the bottom up: layer 0 or the clear, then the calls from `under` to `over`, then
// layer 1. The order matters because each step paints over the one before.
void FrameRecord::ReplayOverLayers(RenderDevice& device, std::size_t under, std::size_t over,
                                   const std::vector<Rect>& overRects, Rect hidden, bool hiddenShown) const {
  const bool cut = hidden.width > 0 && hidden.height > 0;
  if (cut) {
    // Only the pieces around `hidden` are redrawn, each starting from layer 0, or from the clear
    // colour when no calls lie under.
    ReplayAreas(device, LayerAreas::Around({0, 0, size_.x, size_.y}, hidden), under, over, under > 0);
  } else {
    if (under > 0) {
      device.SetClip(nullptr);
      device.DrawLayer(0, false);
    } else {
      device.Begin(clear_);
    }
    ReplayCalls(device, under, over);
  }
  if (over < calls_.size())
    for (const Rect& r : overRects)
      for (const Rect& part : cut && hiddenShown ? LayerAreas::Around(r, hidden) : std::vector<Rect>{r}) {
        // `hidden` is left out of layer 1's rectangles only when the output shows it already.
        // Otherwise the whole rectangle is laid, as the step above painted nothing there.
        device.SetClip(&part);
        device.DrawLayer(1, true);
      }
  device.SetClip(nullptr);
}

// The clip of the last clip call stays set on the device afterwards; ReplayOverLayers resets it
// itself.
void FrameRecord::ReplayCalls(RenderDevice& device, std::size_t first, std::size_t last) const {
  const Call lead = ClipBefore(first);
  device.SetClip(lead.kind == Call::Kind::Clip ? &lead.clip : nullptr);
  for (std::size_t i = first; i < std::min(last, calls_.size()); ++i) {
    const Call& c = calls_[i];
    switch (c.kind) {
      case Call::Kind::Clip: device.SetClip(&c.clip); break;
      case Call::Kind::NoClip: device.SetClip(nullptr); break;
      case Call::Kind::Draw:
        // The call keeps a bare pointer to its texture. It stays valid because textures_ holds a
        // share of each texture for as long as the record keeps its calls.
        device.Draw(c.texture, std::span(vertices_).subspan(c.firstVertex, c.vertexCount),
                    std::span(indices_).subspan(c.firstIndex, c.indexCount));
        break;
    }
  }
}

}  // namespace engine
