// A fresh, empty data folder for one test: the preference store and saved pictures go there, never
// into a real user's folders. Restores the default folders and forgets the store when it ends.
#pragma once

#include <filesystem>

#include "engine/platform/application.h"
#include "engine/platform/prefs.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

class TempDataDir {
 public:
  TempDataDir() {
    engine::Application::SetDataDir(folder_.Path());
    engine::Prefs::Reload();
  }
  ~TempDataDir() {
    engine::Prefs::Reload();
    engine::Application::SetDataDir({});
  }
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  /// The folder (empty if it could not be made).
  const std::filesystem::path& Path() const { return folder_.Path(); }

 private:
  TempFolder folder_{"test"};
};

}  // namespace testing_support
