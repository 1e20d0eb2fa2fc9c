/*
 * Sends each log line to stderr, to an optional file and to every live capture. One process-wide
 * state holds the settings, the open file and the list of captures, and its mutex also guards the
 * lines stored inside each capture. A capture joins the list when constructed and leaves it when
 * destroyed, so it sees exactly the writes in between.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  bool echo = true;
  std::ofstream file;
  std::vector<Log::Capture*> captures;
};
// Built on the first call, which C++ makes thread-safe, so even a static initialiser elsewhere can
// log.
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string text) {
  LogState& s = State();
  // The mutex is not recursive: nothing called while it is held may log or query a capture.
  std::lock_guard lock(s.mutex);
  const char* tag = level == LogLevel::Error ? "[error] " : "[info] ";
  if (s.echo) std::fprintf(stderr, "%s%s\n", tag, text.c_str());
  // Flushed per line, so the lines before a crash are already out of the stream's buffer.
  if (s.file.is_open()) s.file << tag << text << '\n' << std::flush;
  for (Capture* c : s.captures) c->lines_.push_back({level, text});
}

bool Log::SetFile(const std::filesystem::path& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Opening a stream that is already open fails, so the previous file is closed first.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::app);
  return s.file.is_open();
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

Log::Capture::Capture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

Log::Capture::~Capture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

std::vector<LogLine> Log::Capture::Lines() const {
  std::lock_guard lock(State().mutex);
  return lines_;
}

void Log::Capture::Clear() {
  std::lock_guard lock(State().mutex);
  lines_.clear();
}

int Log::Capture::Count(std::string_view text) const {
  std::lock_guard lock(State().mutex);
  return int(std::count_if(lines_.begin(), lines_.end(),
                           [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

int Log::Capture::Count(std::string_view text, LogLevel level) const {
  std::lock_guard lock(State().mutex);
  return int(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  }));
}

int Log::Capture::Errors() const {
  std::lock_guard lock(State().mutex);
  return int(std::count_if(lines_.begin(), lines_.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

}  // namespace engine
