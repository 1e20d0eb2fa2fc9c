#include "game/save/warn_once.h"

#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"

namespace save {

void WarnOnce(const std::string& line) {
  static std::mutex mutex;
  static std::set<std::string> written;
  std::lock_guard lock(mutex);
  if (written.insert(engine::Prefs::FilePath().string() + '\n' + line).second) engine::Log::Error("{}", line);
}

}  // namespace save
