/*
 * Keeps undo and redo as stacks of groups of closures, with a third stack for the groups still
 * recording. A registration goes into the innermost open group; a nested group folds into its
 * parent when it ends, and the outermost one moves to the undo or redo stack as the undoing and
 * redoing flags direct. Running a step pops it and calls its closures from last to first while a
 * fresh group records their inverses for the opposite stack. The run loop's end-of-event observer
 * closes the group that was opened automatically.
 */
#include "platform/UndoManager.h"

#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <utility>

namespace platform {

UndoManager::UndoManager(RunLoop* loop) : runLoop(loop ? loop : &RunLoop::main()) {
    runLoop->addEventEndObserver(this, [this] { endEventGroup(); });
}

// The observer captured a bare this, so it has to go with the object; the run loop must therefore
// outlive the manager.
UndoManager::~UndoManager() {
    runLoop->removeEventEndObservers(this);
}

void UndoManager::post(std::string_view name) {
    NotificationCenter::defaultCenter().postNotificationName(name, this);
}

void UndoManager::openGroup() {
    ++stamp;
    openGroups.emplace_back();
    // Posted once the group is in place, so observers find it counted in groupingLevel.
    post(kUndoManagerDidOpenUndoGroupNotification);
}

void UndoManager::registerUndo(const void* target, Action action) {
    if (!isUndoRegistrationEnabled() || !action)
        return;
    bool single = false;
    if (openGroups.empty()) {
        if (byEvent && !undoing && !redoing) {
            openEventGroup();
        } else {
            // Without event grouping a lone registration is its own step.
            openGroup();
            single = true;
        }
    }
    openGroups.back().entries.push_back({target, std::move(action)});
    ++stamp;
    // A new change makes the undone steps stale, so they are dropped. Registrations from a running
    // redo must not do this: redoing one of three steps leaves two to redo.
    if (!undoing && !redoing)
        redoStack.clear();
    if (single)
        endUndoGrouping();
}

void UndoManager::beginUndoGrouping() {
    // The event's own group comes first, so that explicit brackets nest inside the event's step.
    if (openGroups.empty() && byEvent && !undoing && !redoing)
        openEventGroup();
    openGroup();
}

void UndoManager::openEventGroup() {
    openGroup();
    eventGroupOpen = true;
    // The exchange empties pendingName, so a waiting name is used for one step only.
    openGroups.back().actionName = std::exchange(pendingName, {});
}

void UndoManager::endUndoGrouping() {
    if (openGroups.empty())
        return;
    ++stamp;
    if (openGroups.size() == 1) {
        closeGroup();
        return;
    }
    // Nested groups are undone with their parent, so their actions join it in order.
    Group inner = std::move(openGroups.back());
    openGroups.pop_back();
    Group& outer = openGroups.back();
    // With a, b in the parent and c, d in the nested group, the parent ends as a, b, c, d, and
    // undo runs d, c, b, a. The nested group's own fields are discarded.
    for (Entry& entry : inner.entries)
        outer.entries.push_back(std::move(entry));
}

void UndoManager::closeGroup() {
    ++stamp;
    Group group = std::move(openGroups.back());
    openGroups.pop_back();
    eventGroupOpen = false;
    // An empty group leaves no step, and returning before coalescingKey is touched means that an
    // event which recorded nothing does not end a run of coalesced edits.
    if (group.entries.empty())
        return;
    // Worked out before continued is reset and the group is moved away.
    const bool fresh = !group.continued && !undoing && !redoing;
    // The key passes from the group to the manager; a step closed without one stores null here,
    // which ends the run.
    coalescingKey = undoing || redoing ? nullptr : std::exchange(group.coalescingKey, nullptr);
    group.continued = false;
    if (undoing) {
        redoStack.push_back(std::move(group));
    } else {
        undoStack.push_back(std::move(group));
        trimToLevels();
    }
    if (fresh)
        post(kUndoManagerDidCloseUndoGroupNotification);
}

void UndoManager::coalesceWithLastStep(const void* key) {
    if (undoing || redoing || !key || !isUndoRegistrationEnabled())
        return;
    if (openGroups.empty()) {
        // Without event grouping there is no step of this event to continue the last one with.
        if (!byEvent)
            return;
        openEventGroup();
    }
    ++stamp;
    Group& step = openGroups.front();
    // Nested groups are checked too, since the event's entries may sit there. The merge below
    // replaces the outermost group's entries, so it may happen only while nothing has been
    // recorded.
    const bool nothingYet = std::all_of(openGroups.begin(), openGroups.end(),
                                        [](const Group& group) { return group.entries.empty(); });
    if (nothingYet && !step.continued && key == coalescingKey && !undoStack.empty()) {
        // The last step goes on: its actions come first, so that undo takes them back last.
        Group last = std::move(undoStack.back());
        undoStack.pop_back();
        step.entries = std::move(last.entries);
        // A name already given in this event wins over that of the continued step.
        if (step.actionName.empty())
            step.actionName = std::move(last.actionName);
        step.continued = true;
    }
    // Stored even when nothing was merged, so that the next event can continue this step. Two
    // events under one key, registering a and then b, leave a single step holding a, b.
    step.coalescingKey = key;
}

void UndoManager::endEventGroup() {
    pendingName.clear();
    // With an explicit bracket still open inside it, the event's group stays open past the end of
    // the event.
    if (eventGroupOpen && openGroups.size() == 1)
        closeGroup();
}

void UndoManager::setActionName(std::string_view name) {
    if (!openGroups.empty()) {
        // The outermost group is named because it becomes the step; a name on a nested group would
        // be lost when that group folds.
        openGroups.front().actionName = std::string(name);
    } else if (byEvent) {
        if (!undoing && !redoing)
            pendingName = std::string(name);
    } else if (!undoStack.empty()) {
        undoStack.back().actionName = std::string(name);
    }
}

std::string UndoManager::undoActionName() const {
    // The open event group counts as the newest step once it has entries, because undo closes it
    // and takes it back first.
    if (eventGroupOpen && openGroups.size() == 1 && !openGroups.front().entries.empty())
        return openGroups.front().actionName;
    return undoStack.empty() ? std::string() : undoStack.back().actionName;
}

std::string UndoManager::redoActionName() const {
    return redoStack.empty() ? std::string() : redoStack.back().actionName;
}

std::vector<std::string> UndoManager::undoActionNames() const {
    std::vector<std::string> names;
    names.reserve(undoStack.size() + 1);
    if (eventGroupOpen && openGroups.size() == 1 && !openGroups.front().entries.empty())
        names.push_back(openGroups.front().actionName);
    // Steps are pushed at the back, so reading backwards lists the newest first.
    for (auto step = undoStack.rbegin(); step != undoStack.rend(); ++step)
        names.push_back(step->actionName);
    return names;
}

std::vector<std::string> UndoManager::redoActionNames() const {
    std::vector<std::string> names;
    names.reserve(redoStack.size());
    for (auto step = redoStack.rbegin(); step != redoStack.rend(); ++step)
        names.push_back(step->actionName);
    return names;
}

std::string UndoManager::undoMenuItemTitle() const {
    const std::string name = undoActionName();
    return name.empty() ? "Undo" : "Undo " + name;
}

std::string UndoManager::redoMenuItemTitle() const {
    const std::string name = redoActionName();
    return name.empty() ? "Redo" : "Redo " + name;
}

bool UndoManager::canUndo() const {
    if (eventGroupOpen && openGroups.size() == 1 && !openGroups.front().entries.empty())
        return true;
    return !undoStack.empty();
}

bool UndoManager::runGroup(std::vector<Group>& from, bool asUndo) {
    if (eventGroupOpen && openGroups.size() == 1)
        endEventGroup();
    // Refuses while explicit brackets are open, when there is nothing to run, and when an action
    // calls undo or redo from inside a running step.
    if (!openGroups.empty() || from.empty() || undoing || redoing)
        return false;
    coalescingKey = nullptr;
    // Taking back or redoing a step over a large drawing is long work, named as the menu names it.
    const WorkProgress work(asUndo ? undoMenuItemTitle() : redoMenuItemTitle());
    ++stamp;
    post(asUndo ? kUndoManagerWillUndoChangeNotification : kUndoManagerWillRedoChangeNotification);
    // Moved out of the stack before any action runs, so that an action which clears or strips the
    // stacks cannot destroy the closures being called.
    Group group = std::move(from.back());
    from.pop_back();
    (asUndo ? undoing : redoing) = true;
    // The group recording the inverse starts with this step's name; actions may rename it.
    openGroups.emplace_back();
    openGroups.back().actionName = group.actionName;
    const std::size_t total = group.entries.size();
    // Later actions build on earlier ones and are taken back first: with three entries the indexes
    // run 2, 1, 0.
    for (std::size_t done = 0; done < total; ++done) {
        work.advance(done, total);
        group.entries[total - 1 - done].action();
    }
    // Popped one by one to fix the order of release. The running flag and the recording group are
    // still in place, so whatever a release registers belongs to this step.
    while (!keptForStep.empty())
        keptForStep.pop_back();
    while (openGroups.size() > 1)
        endUndoGrouping();   // brackets an action left open
    // closeGroup picks the stack by the undoing and redoing flags, so they may be lowered only
    // after it.
    if (!openGroups.empty()) // an action may have closed more groups than it opened
        closeGroup();
    (asUndo ? undoing : redoing) = false;
    ++stamp;
    post(asUndo ? kUndoManagerDidUndoChangeNotification : kUndoManagerDidRedoChangeNotification);
    return true;
}

void UndoManager::keepUntilStepEnds(std::shared_ptr<void> held) {
    if (undoing || redoing)
        keptForStep.push_back(std::move(held));
}

bool UndoManager::undo() {
    return runGroup(undoStack, true);
}

bool UndoManager::redo() {
    return runGroup(redoStack, false);
}

void UndoManager::removeAllActions() {
    ++stamp;
    undoStack.clear();
    redoStack.clear();
    // A step being undone or redone (a revert does this) keeps its recording group, emptied, so that
    // it still ends cleanly and whatever it registers afterwards stays one step.
    if (undoing || redoing) {
        // Drops the nested brackets, and makes a new empty group if an action had already closed
        // the recording one.
        openGroups.resize(1);
        openGroups.front().entries.clear();
    } else {
        openGroups.clear();
    }
    eventGroupOpen = false;
    pendingName.clear();
    coalescingKey = nullptr;
}

void UndoManager::removeAllActionsWithTarget(const void* target) {
    ++stamp;
    coalescingKey = nullptr;
    auto strip = [target](Group& group) {
        std::erase_if(group.entries, [target](const Entry& entry) { return entry.target == target; });
    };
    for (std::vector<Group>* stack : {&undoStack, &redoStack}) {
        for (Group& group : *stack)
            strip(group);
        // A step left without entries would otherwise still be offered by canUndo or canRedo and
        // do nothing when run.
        std::erase_if(*stack, [](const Group& group) { return group.entries.empty(); });
    }
    // Open groups stay even when emptied, since their ends are still to come; closeGroup discards
    // an empty one.
    for (Group& group : openGroups)
        strip(group);
}

void UndoManager::setLevelsOfUndo(std::size_t value) {
    levels = value;
    trimToLevels();
}

void UndoManager::trimToLevels() {
    ++stamp;
    // The oldest steps are at the front: with 3 levels and five steps, the first two are erased.
    if (levels > 0 && undoStack.size() > levels)
        undoStack.erase(undoStack.begin(),
                        undoStack.begin() + static_cast<std::ptrdiff_t>(undoStack.size() - levels));
}

} // namespace platform
