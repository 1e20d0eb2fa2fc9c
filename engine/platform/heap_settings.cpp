#include "engine/platform/heap_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/log.h"

namespace engine {

void HeapSettings::KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
  // A fixed threshold also turns off glibc's raising of it.
  constexpr int kThresholdBytes = 256 * 1024;
  if (mallopt(M_MMAP_THRESHOLD, kThresholdBytes) != 1)
    Log::Info("memory: the allocator kept its own threshold for large blocks");
#endif
}

}  // namespace engine
