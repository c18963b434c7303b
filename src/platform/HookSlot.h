#pragma once

#include <atomic>

// Where a lower floor keeps the answer to one of its hook interfaces, installed by the floor above that
// gives it. Until that floor installs one, installed() is null: the asking code takes that as "not
// installed" and skips or disables the step, so tests can run a floor with no hooks at all.
// Installing publishes with release order, so a reader on a background queue sees a finished object.
template <class Hooks> class HookSlot {
public:
    constexpr HookSlot() = default;
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;

    // Null uninstalls.
    void install(Hooks* hooks) { current.store(hooks, std::memory_order_release); }
    Hooks* installed() const { return current.load(std::memory_order_acquire); }

private:
    std::atomic<Hooks*> current{nullptr};
};
