#include "game/save/warn_once.h"

#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/platform/prefs.h"

namespace save {

namespace {
std::mutex warnOnceMutex;
std::set<std::string> warnOnceWritten;
// Once per run: tests forget what was written between cases, so each case sees its own warnings.
const engine::RunState::Reset warnOnceRunState{[] {
  std::lock_guard lock(warnOnceMutex);
  warnOnceWritten.clear();
}};
}  // namespace

void WarnOnce(const std::string& line) {
  std::lock_guard lock(warnOnceMutex);
  std::set<std::string>& written = warnOnceWritten;
  if (written.insert(engine::Prefs::FilePath().string() + '\n' + line).second) engine::Log::Error("{}", line);
}

}  // namespace save
