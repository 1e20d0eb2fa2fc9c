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
  /// Redraws only `areas` like ReplayWithin, on an output whose layer 0 holds this frame's calls before
  /// `first` (the still ones underneath): each area is copied from the layer, then every call from `first`
  /// on that reaches into it is drawn, clipped to it.
  void ReplayWithinOverLayer(RenderDevice& device, const std::vector<Rect>& areas, std::size_t first) const;
  /// Draws this frame in full on an output whose layer 0 holds its calls before `under` (none: the clear
  /// instead) and layer 1 those from `over` on, composed on transparent (the end: none), laid over
  /// `overRects` only. Where layer 1 is opaque (`hidden`), nothing under it is drawn, and when the output
  /// already shows layer 1 there (`hiddenShown`), nothing at all.
  void ReplayOverLayers(RenderDevice& device, std::size_t under, std::size_t over, const std::vector<Rect>& overRects,
                        Rect hidden, bool hiddenShown) const;
  /// Sends calls [first, last) to `device`, after the clip in effect at `first`.
  void ReplayCalls(RenderDevice& device, std::size_t first, std::size_t last) const;
  /// The clear colour and output size recorded.
  Color ClearColour() const { return clear_; }
  Vec2 OutputSize() const { return size_; }
  /// Calls recorded (clips and draws).
  std::size_t Calls() const { return calls_.size(); }
  /// How many calls from the start `other` holds the same (none when the clear or output differ).
  std::size_t SameLeadingCalls(const FrameRecord& other) const;
  /// How many calls at the end, none before `first`, `other` holds the same at its end.
  std::size_t SameTrailingCalls(const FrameRecord& other, std::size_t first) const;
  /// The output pixels the draws among calls [first, last) cover, each within its clip, as a share of the
  /// output (overlaps counted as often as drawn).
  float FillShare(std::size_t first, std::size_t last) const;
  /// Where each draw among calls [first, last) reaches, within its clip and the output (none: left out).
  std::vector<Rect> ReachesOf(std::size_t first, std::size_t last) const;
  /// Keeps calls [first, last) in `into`, led by the clip in effect at `first`, on this frame's clear and
  /// output: a slice, to be replayed whole.
  void Slice(std::size_t first, std::size_t last, FrameRecord& into) const;
  /// True when `slice` (made by Slice) holds exactly this frame's calls from `at` to the end (`toEnd`) or
  /// to `at` plus its length, the clip in effect at `at` included, on the same clear and output.
  bool HoldsSlice(const FrameRecord& slice, std::size_t at, bool toEnd) const;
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
  /// True when `a` here and `b` in `other` are the same call with the same points, colours and indices.
  bool SameCall(const Call& a, const FrameRecord& other, const Call& b) const;
  /// The clip in effect before call `at`: the last clip call before it, or none.
  Call ClipBefore(std::size_t at) const;
  /// Redraws `areas` from calls [first, last), each area first cleared or copied from layer 0.
  void ReplayAreas(RenderDevice& device, const std::vector<Rect>& areas, std::size_t first, std::size_t last,
                   bool fromLayer) const;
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
