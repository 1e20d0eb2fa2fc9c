// QualitySettings: how frames are paced. With vSyncCount 0 the frame loop paces itself to
// Application::TargetFrameRate(); with 1 or more it also waits for the display's refresh.
#pragma once

namespace engine {

class QualitySettings {
 public:
  /// Display refreshes per frame; 0: no vertical synchronisation.
  static int VSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }

 private:
  static inline int vSyncCount_ = 0;
};

}  // namespace engine
