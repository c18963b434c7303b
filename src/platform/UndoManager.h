#pragma once

#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class RunLoop;

// Names of the notifications an undo manager posts, with itself as the object. A group's close is posted
// only for an outermost group that recorded something outside undo and redo, so a document can count
// its changes from it.
inline constexpr std::string_view kUndoManagerDidOpenUndoGroupNotification = "UndoManagerDidOpenUndoGroup";
inline constexpr std::string_view kUndoManagerDidCloseUndoGroupNotification = "UndoManagerDidCloseUndoGroup";
inline constexpr std::string_view kUndoManagerWillUndoChangeNotification = "UndoManagerWillUndoChange";
inline constexpr std::string_view kUndoManagerDidUndoChangeNotification = "UndoManagerDidUndoChange";
inline constexpr std::string_view kUndoManagerWillRedoChangeNotification = "UndoManagerWillRedoChange";
inline constexpr std::string_view kUndoManagerDidRedoChangeNotification = "UndoManagerDidRedoChange";

// Undo and redo stacks of groups of closures. While grouping by event, the first registration of an
// event opens a group that closes when the event has been handled; inside a mouse-tracking loop that
// group stays open until the loop ends, so a whole drag is one step. Registrations made while undoing
// go to the redo stack, and those made while redoing go back to the undo stack.
class UndoManager : public Object {
public:
    using Action = std::function<void()>;

    // Attaches to the run loop's end-of-event signal (the main loop when null).
    explicit UndoManager(RunLoop* runLoop = nullptr);
    ~UndoManager() override;

    // target is not retained; it is only a key for removeAllActionsWithTarget.
    void registerUndo(const void* target, Action action);

    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const { return static_cast<int>(openGroups.size()); }
    bool groupsByEvent() const { return byEvent; }
    void setGroupsByEvent(bool value) { byEvent = value; }
    // Closes the group opened automatically for the current event, if it is the only open group.
    void endEventGroup();

    // Runs of small edits, typing above all, as one step: what the current event registers joins the
    // last step when that step was also made under key and nothing has come between (no other step, no
    // undo or redo, no break); otherwise it starts a step of its own that a later call may continue. A
    // continued step counts as one change, not one per event.
    void coalesceWithLastStep(const void* key);
    // The next step starts afresh, whatever its key (a pause in typing, a save).
    void breakCoalescing() { coalescingKey = nullptr; }

    // Names the open group, or the last closed one when not grouping by event. While grouping by event, a
    // name given before anything was registered waits for this event's first registration; if the event
    // registers nothing, the name is dropped instead of renaming the step before.
    void setActionName(std::string_view name);
    std::string undoActionName() const;
    std::string redoActionName() const;
    // The names of every step, the next to undo (or redo) first; the event's open step counts as the next
    // undo once it has recorded something.
    std::vector<std::string> undoActionNames() const;
    std::vector<std::string> redoActionNames() const;
    std::string undoMenuItemTitle() const;
    std::string redoMenuItemTitle() const;

    bool canUndo() const;
    bool canRedo() const { return !redoStack.empty(); }
    // Undo closes the event's automatic group first; with explicit groups still open it does nothing.
    bool undo();
    bool redo();
    bool isUndoing() const { return undoing; }
    bool isRedoing() const { return redoing; }
    // While a step is undone or redone, keeps held until the step's last action has run (what many of its
    // actions share, made once for all of them); at other times lets it go at once.
    void keepUntilStepEnds(std::shared_ptr<void> held);

    void disableUndoRegistration() { ++disableCount; }
    void enableUndoRegistration() {
        if (disableCount > 0)
            --disableCount;
    }
    bool isUndoRegistrationEnabled() const { return disableCount == 0; }

    // Clears both stacks and the open groups; from inside an undo or redo action, the running step
    // still ends, keeping only what it registers afterwards.
    void removeAllActions();
    void removeAllActionsWithTarget(const void* target);

    // 0 keeps every step.
    void setLevelsOfUndo(std::size_t levels);
    std::size_t levelsOfUndo() const { return levels; }

    std::size_t undoCount() const { return undoStack.size(); }
    std::size_t redoCount() const { return redoStack.size(); }

    // A number that changes with every registration and with every change of the groups or stacks. A
    // caller that reads it right after registering and finds it unchanged later knows its action is still
    // the newest of the open group, so it may add to what that action does instead of registering again.
    std::uint64_t changeStamp() const { return stamp; }

private:
    struct Entry {
        const void* target;
        Action action;
    };
    struct Group {
        std::vector<Entry> entries;
        std::string actionName;
        // The key a later step may continue this one under; null for none.
        const void* coalescingKey = nullptr;
        // Taken back from the undo stack to go on: its change was counted when it first closed.
        bool continued = false;
    };

    void openGroup();
    void openEventGroup();
    void closeGroup();
    void trimToLevels();
    bool runGroup(std::vector<Group>& from, bool asUndo);
    void post(std::string_view name);

    RunLoop* runLoop;
    std::vector<Group> undoStack;
    std::vector<Group> redoStack;
    std::vector<Group> openGroups;
    bool byEvent = true;
    bool eventGroupOpen = false;
    std::string pendingName;
    // The key of the last step closed, while a step under the same key may still join it.
    const void* coalescingKey = nullptr;
    bool undoing = false;
    bool redoing = false;
    // What the running step's actions keep until it ends, let go of in the opposite order.
    std::vector<std::shared_ptr<void>> keptForStep;
    int disableCount = 0;
    std::size_t levels = 0;
    std::uint64_t stamp = 0;
};

} // namespace platform
