// DataFolderLock: one running game per data folder. Two instances writing the same progress would
// each overwrite the other's, so the second one learns that the folder is taken and saves nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  enum class Outcome { Locked, HeldElsewhere, Failed };

  /// Locks `folder` (made if missing) through its "playroom.lock" file for as long as the result lives;
  /// the lock goes with the process, so a killed game never leaves the folder taken. `outcome` says why
  /// the result is empty: another process holds the lock, or the lock file could not be made (`why`).
  static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, Outcome& outcome,
                                                 std::string& why);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
