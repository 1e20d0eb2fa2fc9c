// Runs the bake tool on a copy of the fixture library (tests/tools/bake/fixtures) in a folder of the
// test's own, and reads what it wrote.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace bake_tests {

// exitCode stays -1 when the shell could not be started or the tool did not exit normally, for
// example when a signal ended it.
struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Each instance bakes from its own copy of the fixtures, so a test may overwrite pictures and
// level files without affecting other tests or the source tree.
class BakeRun {
 public:
  BakeRun() {
    std::filesystem::copy(std::filesystem::path(PLAYROOM_SOURCE_DIR) / "tests/tools/bake/fixtures", root_,
                          std::filesystem::copy_options::recursive);
  }
  BakeRun(const BakeRun&) = delete;
  BakeRun& operator=(const BakeRun&) = delete;

  std::filesystem::path Pictures() const { return root_ / "pictures"; }
  std::filesystem::path Levels() const { return root_ / "levels"; }
  std::filesystem::path Out(const char* name = "res") const { return root_ / name; }

  /// Runs the bake into Out(out) with `extra` options.
  RunResult Run(const std::string& extra = "", const char* out = "res") const {
    // Paths are quoted for the shell, while extra stays unquoted so that it can hold several
    // options.
    const std::string command = std::string("'") + PLAYROOM_BAKE_TOOL + "' --jobs 2 --pictures '" +
                                Pictures().string() + "' --levels '" + Levels().string() + "' --out '" +
                                Out(out).string() + "' " + extra + " 2>&1";
    RunResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    // The output is read to its end first, so the tool cannot block on a full pipe while pclose
    // waits for it.
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  nlohmann::json Json(const std::string& path, const char* out = "res") const {
    std::ifstream in(Out(out) / (path + ".json"));
    // With exceptions off, a missing or malformed file gives a discarded value, for which
    // is_object() is false.
    return nlohmann::json::parse(in, nullptr, false);
  }
  // A missing file reads as an empty string, so compare contents only after checking they are not
  // empty.
  std::string Bytes(const std::string& file, const char* out = "res") const {
    std::ifstream in(Out(out) / file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::filesystem::path& file, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next Run.
    std::ofstream(file, std::ios::trunc) << text;
  }
  std::string Read(const std::filesystem::path& file) const {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  // Must stay declared before root_, which is initialised from it.
  testing_support::TempFolder folder_{"bake"};
  const std::filesystem::path root_ = folder_.Path();
};

}  // namespace bake_tests
