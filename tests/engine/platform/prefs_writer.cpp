// prefs_writer DIR: saves a growing counter into the preference store of DIR in an endless loop, until
// it is killed. Each round writes four related values in one batch and then prints the round's number
// on stdout, so the test that kills it knows which rounds were complete on disk.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/prefs.h"

namespace {

// A long text tied to n, so that a write takes long enough to be interrupted in the middle.
std::string Payload(int n) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += std::to_string(n) + ",";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer DIR\n");
    return 2;
  }
  engine::Log::SetEcho(false);
  engine::Application::SetDataDir(argv[1]);
  for (int n = engine::Prefs::GetInt("counter", 0) + 1;; ++n) {
    {
      engine::Prefs::Batch batch;
      engine::Prefs::SetInt("counter", n);
      engine::Prefs::SetFloat("counterFloat", float(n));
      engine::Prefs::SetString("counterText", std::to_string(n));
      engine::Prefs::SetString("payload", Payload(n));
    }
    const std::string line = std::to_string(n) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  }
}
