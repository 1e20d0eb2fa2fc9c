// CancelToken: a flag shared between the main thread and a worker job. Copies share one flag, so the
// code that started a job keeps a copy and cancels it while the job polls IsCancelled().
#pragma once

#include <atomic>
#include <memory>

namespace engine {

class CancelToken {
 public:
  CancelToken() : flag_(std::make_shared<std::atomic<bool>>(false)) {}

  /// Asks the job to stop; safe from any thread, idempotent.
  void Cancel() const { flag_->store(true, std::memory_order_release); }
  /// Whether Cancel was called on this token or a copy of it.
  bool IsCancelled() const { return flag_->load(std::memory_order_acquire); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace engine
