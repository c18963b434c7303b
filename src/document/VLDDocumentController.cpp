#include "document/VLDDocumentController.h"

#include "platform/RunLoop.h"
#include "platform/UndoManager.h"

namespace {

double now() {
    return platform::RunLoop::main().now();
}

} // namespace

VLDDocumentController::VLDDocumentController() {
    clearHoldOffSync();
}

std::int64_t VLDDocumentController::holdOffSync() const {
    HoldOff& top = holdOffLevels.back();
    if (top.level == kHoldOffNothing)
        return kHoldOffNothing;
    // A long operation lets the interface catch up once every period.
    const double current = now();
    if (current - top.pushed > kHoldOffExpiry) {
        top.pushed = current;
        return kHoldOffNothing;
    }
    return top.level;
}

bool VLDDocumentController::attributesHoldOffSync() const {
    const std::int64_t level = holdOffSync();
    return level == kHoldOffAttributes || level == kHoldOffBoth;
}

bool VLDDocumentController::sizeHoldOffSync() const {
    const std::int64_t level = holdOffSync();
    return level == kHoldOffSize || level == kHoldOffBoth;
}

bool VLDDocumentController::anyHoldOffSync() const {
    return holdOffSync() != kHoldOffNothing;
}

void VLDDocumentController::pushHoldOffSync(std::int64_t level) {
    holdOffLevels.push_back({level, now()});
}

void VLDDocumentController::popHoldOffSync() {
    if (holdOffLevels.size() > 1)
        holdOffLevels.pop_back();
}

void VLDDocumentController::pushWithUndoHoldOffSync(std::int64_t level) {
    bool registered = false;
    if (documentEdited())
        if (platform::UndoManager* undo = documentUndoManager()) {
            undo->registerUndo(this, [this] { popWithUndoHoldOffSync(); });
            registered = true;
        }
    pushHoldOffSync(level);
    holdOffLevels.back().undoable = registered;
}

void VLDDocumentController::popWithUndoHoldOffSync() {
    if (holdOffLevels.size() <= 1)
        return;
    // The two registrations go in pairs, whatever the edited state is by the pop: a bracket opened on a
    // drawing not yet edited (its first change) would otherwise leave a level on the stack at every undo,
    // holding off the selection's re-syncs long after.
    if (holdOffLevels.back().undoable)
        if (platform::UndoManager* undo = documentUndoManager()) {
            // Undo re-enters the bracket at attribute level whenever any level was held at the pop.
            const std::int64_t level = anyHoldOffSync() ? kHoldOffAttributes : kHoldOffNothing;
            undo->registerUndo(this, [this, level] { pushWithUndoHoldOffSync(level); });
        }
    holdOffLevels.pop_back();
}

void VLDDocumentController::clearHoldOffSync() {
    holdOffLevels.assign(1, {kHoldOffNothing, now()});
}
