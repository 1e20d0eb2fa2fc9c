// FrameRecord: one frame's device calls kept in order (the clear colour, the clips, every draw with the
// texture, its version and filter as drawn), so a frame exactly like the last one shown is recognised and
// not drawn again. It holds the textures it names: none can be freed and another take its address.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/backend/render_device.h"
#include "engine/gfx/changed_areas.h"

namespace engine {

/// How a frame differs from an earlier one: not at all, only by small moves and fades, or otherwise
/// (fast motion, something new, changed pixels or texture coordinates).
enum class FrameMotion { Still, Slow, Fast };

class FrameRecord {
 public:
  /// Forgets what was recorded and starts a frame cleared to `clear` on an output of `outputSize`.
  void Begin(Color clear, Vec2 outputSize);
  /// Records a clip change (null: no clip).
  void SetClip(const Rect* pixels);
  /// Records a draw of `texture` (null: solid colours).
  void Draw(const std::shared_ptr<Texture>& texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
  /// True when both hold the same calls with the same textures at the same versions and filters.
  bool SameAs(const FrameRecord& other) const;
  /// Still when SameAs(earlier); Slow when the same calls only moved their points (and clips' edges) by at
  /// most `slowPixels` and changed no colour channel by more than kSlowColourLevels; Fast otherwise.
  FrameMotion MotionFrom(const FrameRecord& earlier, float slowPixels) const;
  /// The largest colour change (0-255 per channel) that still counts as a slow fade.
  static constexpr int kSlowColourLevels = 24;
  /// Keeps where `shown` drew every draw that only creeps: the same draw (texture, colours, texture
  /// coordinates, shape) whose every point lies under `pixels` from where it was shown and that still
  /// moves against `previous` (the frame recorded before this one, before any hold). Such a draw is
  /// recorded at its shown points again, so it is not drawn until it has moved a whole step, or stops.
  /// A creeping draw that overlaps one that changes is drawn with it, so what moves together stays
  /// together. Does nothing when the frames do not line up call for call. Returns the draws kept.
  int HoldCreep(const FrameRecord& shown, const FrameRecord& previous, float pixels);
  /// Sends the recorded calls to `device`, the clear first.
  void Replay(RenderDevice& device) const;
  /// Collects where this frame differs from `shown` (a changed draw's old and new bounds within their
  /// clips, both of a changed clip, a draw that appeared or went); false when the frames do not line up
  /// call for call but for a few draws more or fewer, or the clear colour is not opaque: such a frame is
  /// drawn in full.
  bool ChangedFrom(const FrameRecord& shown, ChangedAreas& areas) const;
  /// Redraws only `areas` on an output that still holds the frame shown before: each area cleared,
  /// then every call that reaches into it, clipped to it.
  void ReplayWithin(RenderDevice& device, const std::vector<Rect>& areas) const;
  /// Empties the record: it matches no frame.
  void Clear();
  /// Draw calls recorded.
  int Draws() const { return draws_; }

 private:
  struct Call {
    enum class Kind : std::uint8_t { Clip, NoClip, Draw } kind;
    Rect clip;
    Texture* texture;
    std::uint64_t version;
    FilterMode filter;
    std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    bool operator==(const Call&) const = default;
  };
  /// The bounds of a draw's points (pixels).
  Rect BoundsOf(const Call& draw) const;
  /// True when the calls line up one for one with `other`'s (same kinds, textures, versions, filters,
  /// vertex and index ranges, the same clear and output): only points, colours and clips may differ.
  bool LinesUpWith(const FrameRecord& other) const;
  bool started_ = false;
  Color clear_;
  Vec2 size_;
  std::vector<Call> calls_;
  std::vector<RenderVertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::shared_ptr<Texture>> textures_;
  int draws_ = 0;
};

}  // namespace engine
