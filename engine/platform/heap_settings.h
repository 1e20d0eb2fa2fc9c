// HeapSettings: how the C library's allocator is asked to behave for a long-running game. Pictures,
// canvases and sound buffers are large blocks allocated and freed level after level; left to itself,
// glibc raises its mapping threshold after the first large block is freed and then serves the next ones
// from a heap that it rarely hands back, so resident memory steps up with the levels and never returns.
#pragma once

namespace engine {

class HeapSettings {
 public:
  /// Keeps blocks of 256 KiB and more in their own mappings, returned to the system when freed (glibc;
  /// elsewhere nothing). Call once, early in main.
  static void KeepLargeBlocksMapped();
};

}  // namespace engine
