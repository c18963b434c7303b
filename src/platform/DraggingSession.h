#pragma once

#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Event;
class Pasteboard;
class View;

// What a drag may do where it is dropped.
enum class DragOperation : unsigned { none = 0, copy = 1 };

// Where a dragged item is offered: inside this program, or to other programs.
enum class DraggingContext { withinApplication, outsideApplication };

// One dragged item: its data by type, and the image that follows the pointer over frame (in the
// source view's coordinates).
struct DraggingItem {
    struct TypedData {
        std::string type;
        std::vector<std::uint8_t> data;
    };
    std::vector<TypedData> data;
    Ref<Image> image;
    Rect frame;
};

// A drag over a view that takes drops: its data (decoded once per drag), where the pointer and the drag
// image's bottom-left corner are in the window, the image's size (zero without one), whether it comes from
// the window it is over, and whether its source lets the data be copied.
struct DraggingInfo {
    Ref<Pasteboard> pasteboard;
    Point locationInWindow;
    Point imageLocationInWindow;
    Size imageSize;
    bool fromSameWindow = false;
    bool sourceAllowsCopy = true;
};

// Starts a drag from a view through DragStartHooks, which the window layer installs.
class DraggingSession {
public:
    // False when no DragStartHooks is installed (the drag does not happen).
    static bool beginDraggingSession(View& source, const DraggingItem& item, const Event& mouseDown,
                                     DragOperation withinApplication, DragOperation outsideApplication);
    // Whether DragStartHooks is installed, so that a drag would happen.
    static bool canBeginDraggingSession();
};

} // namespace platform
