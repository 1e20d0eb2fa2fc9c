// LevelLoadRequest: a level record being loaded in the background. The engine loads on its main
// thread, so a request completes at the start of the next frame (or at once when no engine runs):
// `isDone` turns true, `asset` holds the record (null if missing), then `completed` is raised.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/content/so_level.h"

namespace content {

class LevelLoadRequest : public std::enable_shared_from_this<LevelLoadRequest> {
 public:
  explicit LevelLoadRequest(std::string path) : path_(std::move(path)) {}

  bool isDone = false;
  std::shared_ptr<SOLevel> asset;
  /// Raised once, when the load has finished, with the request itself.
  engine::Event<LevelLoadRequest&> completed;
  /// For routines: `co_await engine::WaitUntil(request->Done())`.
  std::function<bool()> Done() const {
    return [weak = weak_from_this()] {
      auto self = weak.lock();
      return !self || self->isDone;
    };
  }

  const std::string& Path() const { return path_; }

  /// Starts loading the record at `path`.
  static std::shared_ptr<LevelLoadRequest> Start(std::string path);
  /// Loads the record now and raises `completed` (the frame hook calls it).
  void Complete();

 private:
  std::string path_;
};

}  // namespace content
