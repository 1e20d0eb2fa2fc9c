/*
 * Runs a posted job at once or queues it until the caller drains the queue, oldest first.
 */
#include "engine/core/inline_executor.h"

namespace engine {

void InlineExecutor::Post(std::function<void()> job) {
  if (!job) return;
  if (mode_ == Mode::Immediate) job();
  else queue_.push_back(std::move(job));
}

bool InlineExecutor::RunNext() {
  if (queue_.empty()) return false;
  // Taken off the queue before it runs, since the job may itself post.
  std::function<void()> job = std::move(queue_.front());
  queue_.pop_front();
  job();
  return true;
}

int InlineExecutor::RunPending() {
  int ran = 0;
  while (RunNext()) ++ran;
  return ran;
}

}  // namespace engine
