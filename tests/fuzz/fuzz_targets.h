// The parsers of outside input, each as a function of raw bytes: libFuzzer drives them in the fuzz
// build, and the replay test runs every saved input through them in the normal one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz_targets {

using Run = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // also the folder of its inputs under tests/fuzz/corpus and tests/fuzz/crashes
  Run run;
};

/// Every target: the preference file, PNG pictures, animation clips and controllers, skeletons, level
/// records, Mixup templates and language tables.
const std::vector<Target>& All();

}  // namespace fuzz_targets
