#include "platform/RunLoop.h"

#include "platform/Clock.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Static initialisation runs on the thread that starts the program, before main() makes any other.
const std::thread::id programThread = std::this_thread::get_id();

} // namespace

RunLoop::RunLoop() : RunLoop(std::this_thread::get_id()) {}

RunLoop::RunLoop(std::thread::id owner) : ownerThread(owner), currentClock(make<SystemClock>()) {}

RunLoop::~RunLoop() {
    for (const Ref<Timer>& timer : timers)
        timer->runLoop = nullptr;
}

RunLoop& RunLoop::main() {
    // Asked for during static initialisation, before programThread is set, the caller is that thread.
    static RunLoop loop(programThread != std::thread::id() ? programThread : std::this_thread::get_id());
    return loop;
}

void RunLoop::bindMainThread() {
    main().ownerThread = std::this_thread::get_id();
}

double RunLoop::now() const {
    return currentClock->now();
}

void RunLoop::setClock(const Ref<Clock>& clock) {
    if (clock)
        currentClock = clock;
}

void RunLoop::addTimer(const Ref<Timer>& timer, RunLoopModes timerModes) {
    if (!timer || !timer->valid)
        return;
    if (timer->runLoop && timer->runLoop != this)
        return; // a timer belongs to one run loop
    if (!timer->runLoop) {
        // A long step that re-arms a timer for each of many graphics, the one before invalidated each time,
        // runs no pass until it ends: without a purge here the list, and each search of it, would grow
        // with the graphics.
        if (timers.size() >= std::max(kTimersBeforePurge, 2 * timersAfterPurge))
            purgeInvalidTimers();
        timer->runLoop = this;
        timer->date = now() + timer->interval;
        timer->order = nextOrder++;
        timers.push_back(timer);
    } else if ((timer->modes | timerModes) != timer->modes) {
        ++timerMoves;
    }
    timer->modes |= timerModes;
    wakeUp();
}

void RunLoop::pushMode(RunLoopMode mode) {
    modes.push_back(mode);
}

void RunLoop::popMode() {
    if (modes.empty())
        return;
    modes.pop_back();
    // Timers held back by the mode just left may be overdue now.
    wakeUp();
}

void RunLoop::performLater(const void* target, std::string_view actionName, std::function<void()> action,
                           double delay, RunLoopModes timerModes) {
    Ref<Timer> timer =
        Timer::timerWithTimeInterval(delay, false, [action = std::move(action)](Timer&) { action(); });
    timer->target = target;
    timer->actionName = std::string(actionName);
    addTimer(timer, timerModes);
    std::vector<Ref<Timer>>& requests = performRequests[target];
    std::erase_if(requests, [](const Ref<Timer>& request) { return !request->valid; });
    requests.push_back(std::move(timer));
}

void RunLoop::cancelPerformRequests(const void* target) {
    const auto found = performRequests.find(target);
    if (!target || found == performRequests.end())
        return;
    // Taken out first: dropping an action may free objects that schedule or cancel requests themselves.
    const std::vector<Ref<Timer>> requests = std::move(found->second);
    performRequests.erase(found);
    for (const Ref<Timer>& timer : requests)
        timer->invalidate();
}

void RunLoop::cancelPerformRequests(const void* target, std::string_view actionName) {
    const auto found = performRequests.find(target);
    if (!target || found == performRequests.end())
        return;
    std::vector<Ref<Timer>> cancelled;
    std::erase_if(found->second, [&](const Ref<Timer>& timer) {
        if (timer->valid && timer->actionName != actionName)
            return false;
        if (timer->valid)
            cancelled.push_back(timer);
        return true;
    });
    if (found->second.empty())
        performRequests.erase(found);
    for (const Ref<Timer>& timer : cancelled)
        timer->invalidate();
}

bool RunLoop::hasPerformRequest(const void* target, std::string_view actionName) const {
    const auto found = performRequests.find(target);
    return found != performRequests.end() &&
           std::any_of(found->second.begin(), found->second.end(), [&](const Ref<Timer>& timer) {
               return timer->valid && timer->actionName == actionName;
           });
}

void RunLoop::performOnMainThread(std::function<void()> item) {
    {
        std::lock_guard lock(workMutex);
        work.push_back(std::move(item));
    }
    wakeUp();
}

bool RunLoop::runsInCurrentMode(const Timer& timer) const {
    return timer.valid && (timer.modes & modeBit(currentMode())) != 0;
}

bool RunLoop::isDue(const Timer& timer, double time, std::uint64_t addedBefore) const {
    return timer.runLoop == this && runsInCurrentMode(timer) && timer.date <= time &&
           timer.order < addedBefore;
}

bool RunLoop::firesBefore(const Timer& a, const Timer& b) {
    return a.date < b.date || (a.date == b.date && a.order < b.order);
}

Timer* RunLoop::nextDueTimer(double time, std::uint64_t addedBefore) const {
    Timer* best = nullptr;
    for (const Ref<Timer>& timer : timers) {
        if (!isDue(*timer, time, addedBefore))
            continue;
        if (!best || firesBefore(*timer, *best))
            best = timer.get();
    }
    return best;
}

std::vector<Ref<Timer>> RunLoop::dueTimersInOrder(double time, std::uint64_t addedBefore) const {
    std::vector<Ref<Timer>> due;
    for (const Ref<Timer>& timer : timers)
        if (isDue(*timer, time, addedBefore))
            due.push_back(timer);
    // Timers of one interval armed in turn (a text's watch each) are listed in order already.
    const auto before = [](const Ref<Timer>& a, const Ref<Timer>& b) { return firesBefore(*a, *b); };
    if (!std::is_sorted(due.begin(), due.end(), before))
        std::sort(due.begin(), due.end(), before);
    return due;
}

void RunLoop::purgeInvalidTimers() {
    auto end = std::remove_if(timers.begin(), timers.end(), [](const Ref<Timer>& timer) {
        if (timer->valid)
            return false;
        timer->runLoop = nullptr;
        return true;
    });
    timers.erase(end, timers.end());
    timersAfterPurge = timers.size();
    for (auto entry = performRequests.begin(); entry != performRequests.end();) {
        std::erase_if(entry->second, [](const Ref<Timer>& timer) { return !timer->valid; });
        entry = entry->second.empty() ? performRequests.erase(entry) : std::next(entry);
    }
}

bool RunLoop::runOnce() {
    // Timers added from here on, by work or by firing timers, belong to the next pass: a request that
    // re-arms itself with no delay would otherwise keep this pass going for ever.
    const std::uint64_t passStart = nextOrder;
    bool ran = false;
    if (currentMode() == RunLoopMode::defaultMode) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(workMutex);
            batch.swap(work);
        }
        for (auto& item : batch)
            item();
        ran = !batch.empty();
    }

    // Each timer fires at most once per pass, so a late repeating timer does not catch up in a burst.
    const double time = now();
    // The due timers are listed once, in the order they fire: choosing each among all the timers grew
    // with the square of the timers due together (a drawing of many texts arms one for each). A firing
    // that moves a timer or gives it a mode makes the rest of the pass choose each anew.
    const std::vector<Ref<Timer>> due = dueTimersInOrder(time, passStart);
    const std::uint64_t movesAtStart = timerMoves;
    std::size_t listed = 0;
    const auto nextTimer = [&]() -> Timer* {
        if (timerMoves != movesAtStart)
            return nextDueTimer(time, passStart);
        while (listed < due.size() && !isDue(*due[listed], time, passStart))
            ++listed;
        return listed < due.size() ? due[listed++].get() : nullptr;
    };
    while (Timer* timer = nextTimer()) {
        Ref<Timer> keep = Ref<Timer>::retaining(timer);
        if (timer->repeating) {
            const double missed = std::floor((time - timer->date) / timer->interval) + 1;
            timer->date += missed * timer->interval;
            while (timer->date <= time) // rounding may leave it a hair short
                timer->date += timer->interval;
        }
        timer->fire();
        ran = true;
    }
    purgeInvalidTimers();
    if (ran)
        eventDidEnd();
    return ran;
}

std::optional<double> RunLoop::nextFireDate() const {
    if (currentMode() == RunLoopMode::defaultMode) {
        std::lock_guard lock(workMutex);
        if (!work.empty())
            return now();
    }
    std::optional<double> best;
    for (const Ref<Timer>& timer : timers) {
        if (runsInCurrentMode(*timer) && (!best || timer->date < *best))
            best = timer->date;
    }
    return best;
}

void RunLoop::runUntil(double date) {
    auto* testClock = dynamic_cast<TestClock*>(currentClock.get());
    if (testClock) {
        while (true) {
            std::optional<double> next = nextFireDate();
            if (!next || *next > date)
                break;
            testClock->setNow(*next);
            runOnce();
        }
        testClock->setNow(date);
    }
    runOnce();
}

void RunLoop::advance(double seconds) {
    runUntil(now() + seconds);
}

void RunLoop::setWakeUpHandler(std::function<void()> handler) {
    std::lock_guard lock(workMutex);
    wakeUpHandler = std::move(handler);
}

void RunLoop::wakeUp() {
    std::function<void()> handler;
    {
        std::lock_guard lock(workMutex);
        handler = wakeUpHandler;
    }
    if (handler)
        handler();
}

void RunLoop::addEventEndObserver(const void* owner, std::function<void()> observer) {
    endObservers.push_back({owner, nextOrder++, std::move(observer)});
}

void RunLoop::removeEventEndObservers(const void* owner) {
    std::erase_if(endObservers, [owner](const EndObserver& entry) { return entry.owner == owner; });
}

void RunLoop::eventDidEnd() {
    if (currentMode() != RunLoopMode::defaultMode)
        return;
    // Observers may remove themselves (or others) while called.
    std::vector<std::uint64_t> ids;
    for (const EndObserver& entry : endObservers)
        ids.push_back(entry.id);
    for (std::uint64_t id : ids) {
        auto it = std::find_if(endObservers.begin(), endObservers.end(),
                               [id](const EndObserver& entry) { return entry.id == id; });
        if (it != endObservers.end()) {
            std::function<void()> observer = it->observer;
            observer();
        }
    }
}

std::size_t RunLoop::timerCount() const {
    return std::count_if(timers.begin(), timers.end(), [](const Ref<Timer>& timer) { return timer->valid; });
}

} // namespace platform
