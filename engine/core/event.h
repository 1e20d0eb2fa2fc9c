// Event<Args...>: a multicast event. Listeners run synchronously in subscription order; listeners
// added while it runs wait for the next Invoke, removed ones are skipped at once, and a listener bound
// to an owner is skipped once that owner has been destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct ListenerId {
  std::uint64_t value = 0;
  bool operator==(const ListenerId&) const = default;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener fn) { return Add(nullptr, std::move(fn)); }
  /// A listener that lives as long as `owner`.
  ListenerId AddListener(const Object& owner, Listener fn) { return Add(owner.Handle(), std::move(fn)); }
  void RemoveListener(ListenerId id) {
    for (auto& e : entries_)
      if (e.id == id.value) e.fn.reset();
    Prune();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.fn.reset();
    Prune();
  }

  void Invoke(Args... args) {
    ++invoking_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!Live(entries_[i])) continue;
      std::shared_ptr<Listener> fn = entries_[i].fn;  // the list may grow during the call
      (*fn)(args...);
    }
    --invoking_;
    Prune();
  }

  /// Listeners that would run now.
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += Live(e) ? 1 : 0;
    return n;
  }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<ObjectHandle> owner;  // null: unbound
    bool bound;
    std::shared_ptr<Listener> fn;
  };
  static bool Live(const Entry& e) { return e.fn && (!e.bound || (e.owner && e.owner->object)); }
  ListenerId Add(std::shared_ptr<ObjectHandle> owner, Listener fn) {
    bool bound = owner != nullptr;
    entries_.push_back({nextId_, std::move(owner), bound, std::make_shared<Listener>(std::move(fn))});
    return {nextId_++};
  }
  void Prune() {
    if (invoking_ == 0) std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
  }

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int invoking_ = 0;
};

}  // namespace engine
