#include "platform/DraggingSession.h"

#include <utility>

namespace platform {

namespace {

DraggingSession::Starter& installedStarter() {
    static DraggingSession::Starter starter;
    return starter;
}

} // namespace

bool DraggingSession::beginDraggingSession(View& source, const DraggingItem& item, const Event& mouseDown,
                                           DragOperation withinApplication,
                                           DragOperation outsideApplication) {
    const Starter& starter = installedStarter();
    if (!starter)
        return false;
    starter(source, item, mouseDown, withinApplication, outsideApplication);
    return true;
}

bool DraggingSession::canBeginDraggingSession() {
    return static_cast<bool>(installedStarter());
}

void DraggingSession::setStarter(Starter starter) {
    installedStarter() = std::move(starter);
}

} // namespace platform
