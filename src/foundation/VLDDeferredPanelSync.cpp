#include "foundation/VLDDeferredPanelSync.h"

#include "foundation/PanelSyncFlushHooks.h"

#include "platform/HookSlot.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <algorithm>

namespace {

HookSlot<PanelSyncFlushHooks> panelSyncFlushHooksSlot;

VLDDeferredPanelSync& sharedQueue() {
    static VLDDeferredPanelSync& queue = []() -> VLDDeferredPanelSync& {
        static VLDDeferredPanelSync made(platform::RunLoop::main());
        made.setAfterFlush([] {
            if (PanelSyncFlushHooks* hooks = panelSyncFlushHooksSlot.installed())
                hooks->panelSyncFlushed();
        });
        return made;
    }();
    return queue;
}

} // namespace

VLDDeferredPanelSync::VLDDeferredPanelSync(platform::RunLoop& runLoop) : runLoop(runLoop) {}

VLDDeferredPanelSync::~VLDDeferredPanelSync() {
    if (timer)
        timer->invalidate();
}

bool VLDDeferredPanelSync::sameRequest(const Request& a, const Request& b) {
    // Identity of the target, not its address: an address may be reused by a newer target.
    const bool sameTarget = !a.liveness.owner_before(b.liveness) && !b.liveness.owner_before(a.liveness);
    return sameTarget && a.selector == b.selector;
}

void VLDDeferredPanelSync::enqueue(VLDDeferredSyncTarget* target, std::string_view selector) {
    if (!target)
        return;
    Request request{target, target->liveness, std::string(selector)};
    if (!runLoop.isMainThread()) {
        // The lists belong to the run loop's thread; the request waits there and is dropped if its
        // target has gone by then.
        runLoop.performOnMainThread([this, request] {
            if (!request.liveness.expired())
                enqueue(request.target, request.selector);
        });
        return;
    }
    if (flushing) {
        request.target->performDeferredSync(request.selector);
        return;
    }
    pending.push_back(std::move(request));
    if (!timer) {
        timer =
            platform::Timer::timerWithTimeInterval(kSyncDelay, false, [this](platform::Timer&) { flush(); });
        runLoop.addTimer(timer);
    }
}

void VLDDeferredPanelSync::flush() {
    if (flushing)
        return; // a request being performed asked for a flush: the running one carries on
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
    if (!pending.empty()) {
        flushing = true;
        performed.clear();
        // Requests made from here on are performed at once, so the batch cannot grow under us.
        const std::vector<Request> batch = std::move(pending);
        pending.clear();
        for (const Request& request : batch) {
            if (request.liveness.expired())
                continue;
            const bool done = std::any_of(performed.begin(), performed.end(),
                                          [&](const Request& other) { return sameRequest(other, request); });
            if (done)
                continue;
            performed.push_back(request);
            request.target->performDeferredSync(request.selector);
        }
        performed.clear();
        flushing = false;
    }
    if (afterFlush) {
        const std::function<void()> hook = afterFlush;
        hook();
    }
}

void VLDDeferredPanelSync::setAfterFlush(std::function<void()> hook) {
    afterFlush = std::move(hook);
}

void installPanelSyncFlushHooks(PanelSyncFlushHooks* hooks) {
    panelSyncFlushHooksSlot.install(hooks);
}

void enqueueDeferredPanelSync(VLDDeferredSyncTarget* target, std::string_view selector) {
    sharedQueue().enqueue(target, selector);
}

void flushDeferredPanelSync() {
    sharedQueue().flush();
}
