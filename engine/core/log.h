// The engine log: plain and error lines to stderr and optionally to a file; tests capture lines.
// Thread-safe: workers may write lines while the main thread writes or reads a capture.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }
  static void Write(LogLevel level, std::string text);

  /// Also appends every line to this file (empty path: stop). Returns false if it cannot be opened.
  static bool SetFile(const std::filesystem::path& path);
  /// Echo to stderr (on by default).
  static void SetEcho(bool echo);

  /// Records every line written while it lives (captures nest).
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    /// A copy of the lines so far (workers may be adding more).
    std::vector<LogLine> Lines() const;
    /// Number of lines containing `text` (at `level`, or any level).
    int Count(std::string_view text) const;
    int Count(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    int Errors() const;
    void Clear();

   private:
    friend class Log;
    std::vector<LogLine> lines_;
  };
};

}  // namespace engine
