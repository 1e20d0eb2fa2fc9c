/*
 * Takes an exclusive, non-blocking flock on a file in the folder and ties it to an object whose
 * destructor closes the descriptor. Acquire sets `outcome` on every path, but `why` only when it
 * returns null.
 */
#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, Outcome& outcome,
                                                        std::string& why) {
  std::error_code ec;
  // The error is not checked here: if the folder is still missing, the open below fails and
  // reports it.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / "playroom.lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    outcome = Outcome::Failed;
    why = "cannot open " + file.string() + ": " + std::error_code(errno, std::generic_category()).message();
    return nullptr;
  }
  // An open file description's flock is released when the process ends, however it ends.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved before close, which may change errno.
    const int error = errno;
    ::close(fd);
    outcome = error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Failed;
    why = error == EWOULDBLOCK ? "another game holds " + file.string()
                               : "cannot lock " + file.string() + ": " +
                                     std::error_code(error, std::generic_category()).message();
    return nullptr;
  }
  outcome = Outcome::Locked;
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor releases the lock; the lock file itself stays in the folder.
DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace engine
