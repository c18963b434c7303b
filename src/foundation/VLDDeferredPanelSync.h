#pragma once

#include "platform/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class RunLoop;
class Timer;
} // namespace platform

// Panels, drawers, palettes and menus re-read the model once after a burst of changes instead of at
// every change: code that changes the model asks for a later re-read of a target ("syncPanel",
// "syncLayersDrawer", …), and the queue performs each distinct request once, when a 0.01 s timer fires
// or when a command flushes it at its end.

// The request that has a panel re-read the main drawing.
inline constexpr std::string_view kSyncPanel = "syncPanel";

// A receiver of deferred sync requests. Its pending requests die with it: a target that goes away
// before the flush is never called.
class VLDDeferredSyncTarget {
public:
    VLDDeferredSyncTarget() = default;
    VLDDeferredSyncTarget(const VLDDeferredSyncTarget&) = delete;
    VLDDeferredSyncTarget& operator=(const VLDDeferredSyncTarget&) = delete;
    virtual ~VLDDeferredSyncTarget() = default;

    // Performs the request named selector; callers ask only for requests their target answers.
    virtual void performDeferredSync(std::string_view selector) = 0;

private:
    friend class VLDDeferredPanelSync;
    // Requests hold this weakly, so they notice the target has gone; its identity also tells requests
    // apart when a new target takes the address of one that went away during a flush.
    const std::shared_ptr<const int> liveness = std::make_shared<const int>(0);
};

// The queue itself, on one run loop's thread.
class VLDDeferredPanelSync {
public:
    // The delay between the first request and the flush the timer makes.
    static constexpr double kSyncDelay = 0.01;

    explicit VLDDeferredPanelSync(platform::RunLoop& runLoop);
    ~VLDDeferredPanelSync();
    VLDDeferredPanelSync(const VLDDeferredPanelSync&) = delete;
    VLDDeferredPanelSync& operator=(const VLDDeferredPanelSync&) = delete;

    // Queues (target, selector); a null target is ignored. During a flush the request is performed at
    // once instead. The first request arms the one-shot timer. A request from another thread is handed
    // to the queue's thread.
    void enqueue(VLDDeferredSyncTarget* target, std::string_view selector);
    // Performs each distinct pending (target, selector) once, in the order of its first request, and
    // disarms the timer; then runs the after-flush hook. Safe at any time, also from inside a request.
    void flush();

    // Runs after every flush, whether or not anything was pending (the page preview's redraw check).
    void setAfterFlush(std::function<void()> hook);

private:
    struct Request {
        VLDDeferredSyncTarget* target;
        std::weak_ptr<const int> liveness;
        std::string selector;
    };
    static bool sameRequest(const Request& a, const Request& b);

    platform::RunLoop& runLoop;
    std::vector<Request> pending;
    std::vector<Request> performed;
    platform::Ref<platform::Timer> timer;
    bool flushing = false;
    std::function<void()> afterFlush;
};

// The application's queue on the main run loop; after each of its flushes the installed
// PanelSyncFlushHooks run.
void enqueueDeferredPanelSync(VLDDeferredSyncTarget* target, std::string_view selector);
void flushDeferredPanelSync();
