// libFuzzer's entry for one target, chosen when the program is built (PLAYROOM_FUZZ_TARGET).
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz_targets::Run run = [] {
    engine::Log::SetEcho(false);  // broken inputs log by design; the fuzzer's own output is what counts
    for (const fuzz_targets::Target& target : fuzz_targets::All())
      if (std::strcmp(target.name, PLAYROOM_FUZZ_TARGET) == 0) return target.run;
    std::abort();
  }();
  run(data, size);
  return 0;
}
