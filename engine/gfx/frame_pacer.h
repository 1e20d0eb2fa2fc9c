// FramePacer: how often a shown window draws. A frame that moves only slowly against the last one shown
// (drifting clouds, a gentle wobble) is drawn every other frame, 30 times a second, and a draw creeping
// by less than a pixel waits until it has moved one, while the simulation keeps its every-frame step; input, fast motion and anything new are drawn in the frame they happen.
// Once the picture has stood still for a while, the loop may wait for input or for the next thing due
// instead of running empty frames. Windows without a display (headless runs, screenshots) never use it.
#pragma once

#include "engine/gfx/frame_record.h"

namespace engine {

class FramePacer {
 public:
  /// A vertex moving at most this many pixels per 1/60 s moves slowly.
  static constexpr float kSlowPixelsPerFrame = 2;
  /// A draw whose points all moved less than this many pixels since it was shown waits to be drawn.
  static constexpr float kCreepPixels = 1;
  /// Frames the picture must stand still before the loop may wait between frames (half a second).
  static constexpr int kStillFramesBeforeWaiting = 30;
  /// The longest wait between frames of a still picture, in seconds: what changes with time alone
  /// outside routines and tweens (an idle hint that shows by itself) is at most this late, and music
  /// streamed a second ahead is topped up in time.
  static constexpr double kLongestWait = 0.5;

  /// Asked before a frame is drawn; `input`: the user touched, moved or held the pointer this frame.
  /// False: skip drawing it (slow motion, drawn the frame before).
  bool ShouldDraw(bool input);
  /// The pixels a vertex may have moved since the last shown frame and still count as slow (two frames'
  /// worth after a skipped frame).
  float SlowPixels() const;
  /// How far a draw may creep from where it was shown before it is drawn again: nothing waits in a
  /// frame the user touched.
  float CreepPixels() const { return input_ ? 0 : kCreepPixels; }
  /// Told after each drawn frame how it compared with the last one shown (Still: it was not sent).
  void Drawn(FrameMotion motion);
  /// Seconds the loop may wait for input before running the next frame, with the next scheduled thing
  /// `secondsUntilDue` away; 0 while anything moves or the picture has not stood still long enough.
  double WaitBeforeNextFrame(double secondsUntilDue) const;
  /// The shown picture was lost or overwritten: the next frame is drawn, whatever moved before.
  void PictureLost() { last_ = FrameMotion::Fast; stillFrames_ = 0; }
  /// Frames in a row whose picture did not change.
  int StillFrames() const { return stillFrames_; }

 private:
  FrameMotion last_ = FrameMotion::Fast;  // what the last frame shown did
  int framesSinceShown_ = 0;               // frames asked since the last one shown
  bool skipping_ = false;                  // this frame is not drawn
  bool lastSkipped_ = false;               // nor was the one before
  bool input_ = false;                     // the user touched, moved or held the pointer this frame
  int stillFrames_ = 0;
};

}  // namespace engine
