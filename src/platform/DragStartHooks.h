#pragma once

namespace platform {

class Event;
class View;
struct DraggingItem;
enum class DragOperation : unsigned;

// Starts a drag from a view as the window layer runs one; an item offered only within the application is
// never handed to another program. While none is installed no drag happens.
class DragStartHooks {
public:
    virtual ~DragStartHooks() = default;
    virtual void startDrag(View& source, const DraggingItem& item, const Event& mouseDown,
                           DragOperation withinApplication, DragOperation outsideApplication) = 0;
};

// Main thread only; null uninstalls.
void installDragStartHooks(DragStartHooks* hooks);

} // namespace platform
