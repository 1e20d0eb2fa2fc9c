// A fresh, empty data folder for one test: the preference store and saved pictures go there, never
// into a real user's folders. Restores the default folders and forgets the store when it ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/prefs.h"

namespace testing_support {

class TempDataDir {
 public:
  TempDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "playroom-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    engine::Application::SetDataDir(path_);
    engine::Prefs::Reload();
  }
  ~TempDataDir() {
    engine::Prefs::Reload();
    engine::Application::SetDataDir({});
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  /// The folder (empty if it could not be made).
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
