#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<std::int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr const char* kFileName = "prefs.json";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::uint64_t kMaxFileSize = 4u << 20;  // far above any real store; guards against devices and junk

bool& ReadOnlyFlag() {
  static bool readOnly = false;
  return readOnly;
}

struct PrefsState {
  std::recursive_mutex mutex;
  bool loaded = false;
  std::filesystem::path file;  // where `values` came from
  Values values;
  bool dirty = false;  // changes not yet on disk
  int batchDepth = 0;
  bool readable = true;    // false: the file exists but cannot be read, so it is never written over
  bool keepAside = false;  // the file cannot be used at all: moved aside before the next write
};
PrefsState& PrefsStore() {
  static PrefsState state;
  return state;
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The temporary file of this process, beside the real one (rename only replaces atomically within a folder).
std::filesystem::path TempPath(const std::filesystem::path& file) {
  return file.parent_path() / (file.filename().string() + "." + std::to_string(::getpid()) + std::string(kTempSuffix));
}

// A writer killed between creating its temporary file and renaming it leaves the file behind; remove
// those of processes that no longer exist. Files of running processes (another instance) are left alone.
void RemoveStaleTempFiles(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".";
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(file.parent_path(), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + kTempSuffix.size() || !name.starts_with(prefix) || !name.ends_with(kTempSuffix))
      continue;
    const std::string pidText = name.substr(prefix.size(), name.size() - prefix.size() - kTempSuffix.size());
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos || pidText.size() > 9) continue;
    const pid_t pid = pid_t(std::stol(pidText));
    if (pid == ::getpid() || (::kill(pid, 0) == -1 && errno == ESRCH)) {
      std::error_code removeError;
      std::filesystem::remove(it->path(), removeError);
    }
  }
}

// Writes `text` to `file` so that the file is either the old one or the complete new one at any moment.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create the folder: " + ec.message();
    return false;
  }
  const std::filesystem::path temp = TempPath(file);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + ErrnoText(errno);
    return false;
  }
  const char* data = text.data();
  std::size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "cannot write " + temp.string() + ": " + ErrnoText(errno);
      ok = false;
      break;
    }
    data += n;
    left -= std::size_t(n);
  }
  if (ok && ::fsync(fd) != 0) {
    error = "cannot flush " + temp.string() + ": " + ErrnoText(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = "cannot close " + temp.string() + ": " + ErrnoText(errno);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    error = "cannot replace the file: " + ErrnoText(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself lives in the folder: flush it too, so the new file survives a power cut.
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::string Serialize(const Values& values) {
  Json ints = Json::object(), floats = Json::object(), strings = Json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) ints[key] = *i;
    if (const auto* f = std::get_if<float>(&value)) floats[key] = double(*f);
    if (const auto* s = std::get_if<std::string>(&value)) strings[key] = *s;
  }
  Json doc = {{"ints", std::move(ints)}, {"floats", std::move(floats)}, {"strings", std::move(strings)}};
  return doc.dump(2) + "\n";
}

// Reads one of the three members into `out`, entry by entry: an entry that cannot be used is skipped
// with one error line naming it, and the rest is kept.
void ParseMember(const Json& doc, const char* member, PrefKind kind, Values& out, const std::string& file) {
  auto it = doc.find(member);
  if (it == doc.end()) return;
  if (!it->is_object()) {
    Log::Error("prefs: {}: \"{}\" is not an object; it is skipped", file, member);
    return;
  }
  for (const auto& [key, value] : it->items()) {
    std::optional<Value> parsed;
    if (kind == PrefKind::Int && value.is_number_integer()) {
      if (value.is_number_unsigned()
              ? value.get<std::uint64_t>() <= std::uint64_t(INT32_MAX)
              : (value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX))
        parsed = std::int32_t(value.get<std::int64_t>());
    } else if (kind == PrefKind::Float && value.is_number()) {
      const double d = value.get<double>();
      if (std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max())) parsed = float(d);
    } else if (kind == PrefKind::String && value.is_string()) {
      parsed = value.get<std::string>();
    }
    if (!parsed) {
      Log::Error("prefs: {}: \"{}\" in \"{}\" is skipped: {} is of another kind or out of range", file, key, member,
                 value.dump(-1, ' ', true).substr(0, 40));
      continue;
    }
    if (!out.emplace(key, std::move(*parsed)).second)
      Log::Error("prefs: {}: \"{}\" in \"{}\" is skipped: the key is stored with another kind too", file, key, member);
  }
}

// The values of a whole file, or nothing (with `why`) when the file cannot be used at all.
std::optional<Values> Parse(const std::string& text, const std::string& file, std::string& why) {
  Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    why = text.empty() ? "it is empty" : "it is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "it is not a JSON object";
    return std::nullopt;
  }
  Values values;
  ParseMember(doc, "ints", PrefKind::Int, values, file);
  ParseMember(doc, "floats", PrefKind::Float, values, file);
  ParseMember(doc, "strings", PrefKind::String, values, file);
  return values;
}

// Where a write goes: a symlinked file keeps its link, and the new file replaces the link's target.
std::filesystem::path WriteTarget(const std::filesystem::path& file) {
  std::filesystem::path target = file;
  for (int hops = 0; hops < 16; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(target, ec) || ec) break;
    std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target.lexically_normal();
}

void LogUnreadable(const std::string& name, const std::string& why) {
  Log::Error("prefs: cannot read {} ({}); playing with default settings, and the file is left as it is: "
             "nothing is saved this run", name, why);
}

void ReadFileInto(PrefsState& s) {
  const std::string name = s.file.string();
  const int fd = ::open(s.file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return;  // first run: nothing saved yet
    s.readable = false;
    LogUnreadable(name, ErrnoText(error));
    return;
  }
  struct stat info {};
  std::string why;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    s.readable = false;
    LogUnreadable(name, "it is not a regular file");
  } else if (std::uint64_t(info.st_size) > kMaxFileSize) {
    why = fmt::format("it is larger than {} bytes", kMaxFileSize);
  } else {
    std::string text;
    char buffer[65536];
    int error = 0;
    for (ssize_t n; text.size() <= kMaxFileSize && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n < 0) {
        error = errno;
        break;
      }
      text.append(buffer, std::size_t(n));
    }
    if (error != 0) {
      s.readable = false;
      LogUnreadable(name, ErrnoText(error));
    } else if (text.size() > kMaxFileSize) {
      why = fmt::format("it is larger than {} bytes", kMaxFileSize);
    } else if (std::optional<Values> values = Parse(text, name, why)) {
      s.values = std::move(*values);
    }
  }
  ::close(fd);
  if (!why.empty()) {
    s.keepAside = true;
    Log::Error("prefs: {} is unusable ({}); starting with empty preferences, the file is kept aside at the next save",
               name, why);
  }
}

// Moves an unusable file out of the way (never deleting it) so that the next write cannot destroy it.
bool KeepAside(const std::filesystem::path& file, std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  std::filesystem::path aside = file.string() + ".broken-" + stamp;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)) && n < 100; ++n)
    aside = file.string() + ".broken-" + stamp + "-" + std::to_string(n);
  if (::rename(file.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
    error = "cannot keep the unusable file aside: " + ErrnoText(errno);
    return false;
  }
  Log::Info("prefs: the unusable file is kept as {}", aside.string());
  return true;
}

bool WriteNow(PrefsState& s) {
  if (!s.readable || ReadOnlyFlag()) {
    s.dirty = true;  // kept for the run; the file (or another instance's) is not written over
    return false;
  }
  const std::filesystem::path target = WriteTarget(s.file);
  std::string error;
  if (s.keepAside && !KeepAside(target, error)) {
    Log::Error("prefs: cannot save {}: {}", s.file.string(), error);
    s.dirty = true;
    return false;
  }
  s.keepAside = false;
  if (!WriteAtomically(target, Serialize(s.values), error)) {
    Log::Error("prefs: cannot save {}: {}", s.file.string(), error);
    s.dirty = true;
    return false;
  }
  s.dirty = false;
  return true;
}

// The store of the current config folder, read on first use (and again when the folder changed).
PrefsState& Loaded() {
  PrefsState& s = PrefsStore();
  const std::filesystem::path file = Prefs::FilePath();
  if (s.loaded && s.file == file) return s;
  if (s.loaded && s.dirty) WriteNow(s);  // the old folder keeps what was changed in it
  s.file = file;
  s.values.clear();
  s.readable = true;
  s.keepAside = false;
  ReadFileInto(s);  // a failed read is remembered: the file is not read again this run
  s.dirty = false;
  s.loaded = true;
  if (s.readable) RemoveStaleTempFiles(WriteTarget(file));
  return s;
}

void Changed(PrefsState& s) {
  s.dirty = true;
  if (s.batchDepth == 0) WriteNow(s);
}

bool IsUtf8(std::string_view text) {
  try {
    (void)Json(std::string(text)).dump();
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

bool Store(std::string_view key, Value value) {
  if (!IsUtf8(key)) {
    Log::Error("prefs: a key that is not UTF-8 text was not saved");
    return false;
  }
  std::lock_guard lock(PrefsStore().mutex);
  PrefsState& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value) return true;  // unchanged: no write
  s.values.insert_or_assign(std::string(key), std::move(value));
  Changed(s);
  return true;
}

template <class T>
const T* Find(PrefsState& s, std::string_view key) {
  auto it = s.values.find(key);
  return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

std::filesystem::path Prefs::FilePath() { return Application::ConfigPath() / kFileName; }

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  std::lock_guard lock(PrefsStore().mutex);
  const auto* v = Find<std::int32_t>(Loaded(), key);
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
  std::lock_guard lock(PrefsStore().mutex);
  const auto* v = Find<float>(Loaded(), key);
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::lock_guard lock(PrefsStore().mutex);
  const auto* v = Find<std::string>(Loaded(), key);
  return v ? *v : std::string(defaultValue);
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) { return Store(key, value); }

bool Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("prefs: \"{}\" was not saved: {} is not a finite number", key, value);
    return false;
  }
  return Store(key, value);
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  if (!IsUtf8(value)) {
    Log::Error("prefs: \"{}\" was not saved: its text is not UTF-8", key);
    return false;
  }
  return Store(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) { return KindOf(key) != PrefKind::None; }

PrefKind Prefs::KindOf(std::string_view key) {
  std::lock_guard lock(PrefsStore().mutex);
  PrefsState& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return PrefKind::None;
  if (std::holds_alternative<std::int32_t>(it->second)) return PrefKind::Int;
  if (std::holds_alternative<float>(it->second)) return PrefKind::Float;
  return PrefKind::String;
}

void Prefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(PrefsStore().mutex);
  PrefsState& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  Changed(s);
}

void Prefs::DeleteAll() {
  std::lock_guard lock(PrefsStore().mutex);
  PrefsState& s = Loaded();
  s.values.clear();
  Changed(s);
}

bool Prefs::Save() {
  std::lock_guard lock(PrefsStore().mutex);
  PrefsState& s = Loaded();
  return !s.dirty || WriteNow(s);
}

void Prefs::SetReadOnly(bool readOnly) {
  std::lock_guard lock(PrefsStore().mutex);
  ReadOnlyFlag() = readOnly;
}

bool Prefs::IsReadOnly() {
  std::lock_guard lock(PrefsStore().mutex);
  return ReadOnlyFlag();
}

void Prefs::Reload() {
  std::lock_guard lock(PrefsStore().mutex);
  PrefsStore().loaded = false;
  PrefsStore().values.clear();
  PrefsStore().dirty = false;
}

// A batch holds the store's lock for its lifetime, so other threads see (and write) the group whole.
Prefs::Batch::Batch() {
  PrefsStore().mutex.lock();
  ++PrefsStore().batchDepth;
}

Prefs::Batch::~Batch() {
  PrefsState& s = PrefsStore();
  if (--s.batchDepth == 0 && s.loaded && s.dirty) WriteNow(s);
  s.mutex.unlock();
}

}  // namespace engine
