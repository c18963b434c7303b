#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// What the application does while long work runs on the main thread (a save, a command over a whole
// drawing): it shows how far the work is and paints its windows. User input waits in its queue until the
// work ends, so no typed key is lost and nothing edits the drawing meanwhile.
class WorkProgressHooks {
public:
    virtual ~WorkProgressHooks() = default;
    // Work named title began; whether it is shown is the application's choice (a short one is not).
    virtual void workStarted(const std::string& title) = 0;
    // share of it done, 0 to 1, negative while unknown. The windows are painted here.
    virtual void workProgressed(double share) = 0;
    virtual void workEnded() = 0;
};

// Main thread only; null uninstalls.
void installWorkProgressHooks(WorkProgressHooks* hooks);
WorkProgressHooks* workProgressHooks();

// A scope around long work on the main thread. Only the outermost scope is shown (a save inside a command
// adds to the command's progress, not a dialog of its own); off the main thread, or with nothing
// installed, it does nothing. The main run loop holds its ordinary timers and handed-in work while the
// scope is shown: they would change the drawing the work is walking.
class WorkProgress {
public:
    explicit WorkProgress(const std::string& title);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // done of total items through. Cheap enough to call for every item: the application hears of it
    // only every kLookInterval.
    void advance(std::size_t done, std::size_t total) const { reportShare(shareOf(done, total)); }

    // For code deep in the work, which knows no scope: share of the current step of the shown work is
    // done (0 to 1, negative while unknown). Nothing while no scope is shown; cheap enough to call for
    // every item.
    static void reportShare(double share);
    // Work of several steps: the next step runs from where the last one ended (0 for the first) to upTo
    // of the whole. Without steps, the work is one step.
    static void beginStep(double upTo);

    // While it lives, the shares reported are those of a portion of the current step, from from to to of
    // it (a layer's graphics among the drawing's); the step is as it was afterwards.
    class Portion {
    public:
        Portion(double from, double to);
        ~Portion();
        Portion(const Portion&) = delete;
        Portion& operator=(const Portion&) = delete;

    private:
        WorkProgress* scope = nullptr;
        double stepFrom = 0;
        double stepTo = 1;
    };
    // While a scope is shown, waits until finished answers true (asked on the main thread, it never
    // waits), the windows painting meanwhile; share tells how far the awaited work is (null or negative
    // while unknown). Otherwise it returns at once, leaving the wait to the caller's own means.
    static void waitFor(const std::function<bool()>& finished, const std::function<double()>& share = nullptr);
    // Whether a scope is shown: views then keep the pixels they have, drawing again once the work is over,
    // as the drawing they show may be half changed or read by workers.
    static bool isShown();
    // done of total as a share, negative for no total.
    static double shareOf(std::size_t done, std::size_t total) {
        return total > 0 ? static_cast<double>(done) / static_cast<double>(total) : -1;
    }

    // How often the application hears of the work: the windows paint smoothly, the work barely slows.
    static constexpr std::chrono::milliseconds kLookInterval{40};
    // Tests hear of every report; the interval is kLookInterval otherwise.
    static void setLookInterval(std::chrono::milliseconds interval);

private:
    void report(double share);

    bool reporting = false;
    std::chrono::steady_clock::time_point lastLook;
    double lastShare = -1;
    double stepFrom = 0;
    double stepTo = 1;
    bool stepped = false;
};

} // namespace platform
