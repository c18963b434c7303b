#pragma once

#include "platform/Object.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

class Clock;
class Timer;

enum class RunLoopMode { defaultMode = 0, trackingMode = 1, modalPanelMode = 2 };

// Sets of modes a timer runs in.
using RunLoopModes = unsigned;
inline constexpr RunLoopModes modeBit(RunLoopMode mode) {
    return 1u << static_cast<unsigned>(mode);
}
inline constexpr RunLoopModes kDefaultRunLoopModes = modeBit(RunLoopMode::defaultMode);
// Timers that must keep running inside mouse-tracking loops and modal panels.
inline constexpr RunLoopModes kCommonRunLoopModes = modeBit(RunLoopMode::defaultMode) |
                                                    modeBit(RunLoopMode::trackingMode) |
                                                    modeBit(RunLoopMode::modalPanelMode);

// The main thread's timers, deferred calls and work handed back from other threads. The Qt application
// drives it from the Qt loop; tests drive it by hand with a TestClock.
class RunLoop {
public:
    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The main loop belongs to the thread that starts the program (the one that ran its static
    // initialisation), never to whichever thread asks for it first.
    static RunLoop& main();
    // Binds the main loop to the calling thread: the program does so first thing at start-up, and so must
    // code loaded into a host on some other thread.
    static void bindMainThread();
    bool isMainThread() const { return std::this_thread::get_id() == ownerThread.load(); }

    double now() const;
    Clock& clock() const { return *currentClock; }
    void setClock(const Ref<Clock>& clock);

    void addTimer(const Ref<Timer>& timer, RunLoopModes modes = kDefaultRunLoopModes);

    // Mouse-tracking loops and modal panels push their mode; timers not scheduled in it wait.
    RunLoopMode currentMode() const { return modes.empty() ? RunLoopMode::defaultMode : modes.back(); }
    void pushMode(RunLoopMode mode);
    void popMode();
    class ModeScope {
    public:
        ModeScope(RunLoop& loop, RunLoopMode mode) : loop(loop) { loop.pushMode(mode); }
        ~ModeScope() { loop.popMode(); }
        ModeScope(const ModeScope&) = delete;
        ModeScope& operator=(const ModeScope&) = delete;

    private:
        RunLoop& loop;
    };

    // Calls action after delay seconds unless target cancels it first; target is not retained, so an
    // object that goes away must cancel its requests.
    void performLater(const void* target, std::string_view actionName, std::function<void()> action,
                      double delay = 0, RunLoopModes modes = kDefaultRunLoopModes);
    void cancelPerformRequests(const void* target);
    void cancelPerformRequests(const void* target, std::string_view actionName);
    bool hasPerformRequest(const void* target, std::string_view actionName) const;

    // Safe from any thread: work runs on the main thread in the default mode, in the order handed in.
    void performOnMainThread(std::function<void()> work);

    // Runs work handed in and fires the timers due in the current mode; a timer added meanwhile (a request
    // that re-arms itself with no delay) waits for the next pass. Returns whether anything ran.
    bool runOnce();
    // When the next timer of the current mode is due; now() while handed-in work waits.
    std::optional<double> nextFireDate() const;
    // With a TestClock: moves the clock through every due date up to date, firing in order, then to date.
    void runUntil(double date);
    void advance(double seconds);

    // Called from any thread when the loop has something new to do (the Qt driver re-arms its timer).
    void setWakeUpHandler(std::function<void()> handler);

    // End-of-event observers (the undo manager's automatic groups) run when an event dispatched in the
    // default mode has been handled; inside a tracking loop they wait for its end.
    void addEventEndObserver(const void* owner, std::function<void()> observer);
    void removeEventEndObservers(const void* owner);
    void eventDidEnd();

    std::size_t timerCount() const;

private:
    friend class Timer;
    explicit RunLoop(std::thread::id owner);
    void wakeUp();
    // The earliest timer due at time among those added before the order addedBefore.
    Timer* nextDueTimer(double time, std::uint64_t addedBefore) const;
    // Every such timer, earliest first: the order nextDueTimer would choose them in while none moves.
    std::vector<Ref<Timer>> dueTimersInOrder(double time, std::uint64_t addedBefore) const;
    bool isDue(const Timer& timer, double time, std::uint64_t addedBefore) const;
    // The order due timers fire in: by date, then by the order they were added.
    static bool firesBefore(const Timer& a, const Timer& b);
    bool runsInCurrentMode(const Timer& timer) const;
    void purgeInvalidTimers();

    std::atomic<std::thread::id> ownerThread;
    Ref<Clock> currentClock;
    std::vector<Ref<Timer>> timers;
    // The perform-later requests by target, so that looking for or cancelling a target's requests does not
    // go over every timer: each text of a large drawing keeps a timer while it watches for typing. A
    // request that ran or was cancelled stays listed until its target asks again or the timers are purged.
    std::unordered_map<const void*, std::vector<Ref<Timer>>> performRequests;
    // Invalid timers are dropped as a timer is added once the list has doubled since the last purge.
    static constexpr std::size_t kTimersBeforePurge = 64;
    std::size_t timersAfterPurge = 0;
    std::vector<RunLoopMode> modes;
    std::uint64_t nextOrder = 1;
    // Counts the timers whose date moved or that gained a mode other than by firing: a pass that lists
    // its due timers at its start chooses anew once one has.
    std::uint64_t timerMoves = 0;

    mutable std::mutex workMutex;
    std::vector<std::function<void()>> work;
    std::function<void()> wakeUpHandler;

    struct EndObserver {
        const void* owner;
        std::uint64_t id;
        std::function<void()> observer;
    };
    std::vector<EndObserver> endObservers;
};

} // namespace platform
