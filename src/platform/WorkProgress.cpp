#include "platform/WorkProgress.h"

#include "platform/RunLoop.h"

#include <algorithm>
#include <thread>

namespace platform {

namespace {

WorkProgressHooks* installedHooks = nullptr;
// Scopes open on the main thread, and the outermost one when it is shown.
int openScopes = 0;
WorkProgress* shownScope = nullptr;

std::chrono::milliseconds lookInterval = WorkProgress::kLookInterval;

// How long a wait sleeps between looks at whether the work it waits for is over.
constexpr std::chrono::milliseconds kWaitStep{1};

} // namespace

void installWorkProgressHooks(WorkProgressHooks* hooks) {
    installedHooks = hooks;
}

WorkProgressHooks* workProgressHooks() {
    return installedHooks;
}

WorkProgress::WorkProgress(const std::string& title) {
    if (!RunLoop::main().isMainThread())
        return;
    reporting = openScopes++ == 0 && installedHooks != nullptr;
    if (!reporting)
        return;
    shownScope = this;
    RunLoop::main().pushMode(RunLoopMode::modalPanelMode);
    lastLook = std::chrono::steady_clock::now();
    installedHooks->workStarted(title);
}

WorkProgress::~WorkProgress() {
    if (!RunLoop::main().isMainThread())
        return;
    --openScopes;
    if (!reporting)
        return;
    shownScope = nullptr;
    // Hooks uninstalled meanwhile (the application going) are not called again.
    if (installedHooks)
        installedHooks->workEnded();
    RunLoop::main().popMode();
}

void WorkProgress::setLookInterval(std::chrono::milliseconds interval) {
    lookInterval = interval;
}

bool WorkProgress::isShown() {
    return shownScope != nullptr;
}

void WorkProgress::reportShare(double share) {
    WorkProgress* scope = shownScope;
    if (scope == nullptr || !RunLoop::main().isMainThread())
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - scope->lastLook < lookInterval)
        return;
    scope->lastLook = now;
    scope->report(share);
}

void WorkProgress::beginStep(double upTo) {
    WorkProgress* scope = shownScope;
    if (scope == nullptr || !RunLoop::main().isMainThread())
        return;
    scope->stepFrom = scope->stepped ? scope->stepTo : 0;
    scope->stepTo = std::clamp(upTo, scope->stepFrom, 1.0);
    scope->stepped = true;
}

WorkProgress::Portion::Portion(double from, double to) {
    scope = shownScope;
    if (scope == nullptr || !RunLoop::main().isMainThread()) {
        scope = nullptr;
        return;
    }
    stepFrom = scope->stepFrom;
    stepTo = scope->stepTo;
    // A portion of nothing (a share of no total is negative) is the step's start.
    const double width = stepTo - stepFrom;
    const double start = std::clamp(from, 0.0, 1.0);
    scope->stepFrom = stepFrom + start * width;
    scope->stepTo = stepFrom + std::clamp(to, start, 1.0) * width;
}

WorkProgress::Portion::~Portion() {
    // The scope may have ended first (a portion outliving its work); it then holds nothing to restore.
    if (scope == nullptr || shownScope != scope)
        return;
    scope->stepFrom = stepFrom;
    scope->stepTo = stepTo;
}

void WorkProgress::waitFor(const std::function<bool()>& finished, const std::function<double()>& share) {
    if (shownScope == nullptr || !RunLoop::main().isMainThread())
        return;
    while (!finished()) {
        reportShare(share ? share() : -1);
        std::this_thread::sleep_for(kWaitStep);
    }
}

void WorkProgress::report(double share) {
    // Steps that tell no share leave the bar where it stood; it never goes back.
    if (share >= 0)
        lastShare = std::max(lastShare, stepFrom + std::min(share, 1.0) * (stepTo - stepFrom));
    if (installedHooks)
        installedHooks->workProgressed(lastShare);
}

} // namespace platform
