#pragma once

#include "platform/DraggingSession.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <functional>
#include <optional>
#include <string>

class VLDPanel;
namespace platform {
class Image;
}

// The icon beside the units icon from which a panel's current value is dragged into a user library. It is
// active only while an open library window accepts such drags; the drag stays within this program.
class VLDPropertyDragView : public platform::View {
public:
    // How far the pointer moves before a press becomes a drag.
    static constexpr double kDragStartDistance = 5;

    VLDPropertyDragView(const platform::Rect& frame, VLDPanel* panel);

    // Whether an open library accepts property drags, as the installed LibraryPropertyDragHooks answered
    // when last read; no while the library layer has installed none.
    bool libraryAcceptingPropertyDragIsAvailable() const { return libraryAccepts; }
    // Re-reads the library's answer.
    void libAcceptPropertyDragChange();
    const platform::Ref<platform::Image>& image() const { return shown; }
    const std::string& toolTip() const { return tip; }
    void invalidate();
    // What a drag of the panel's value carries, in this view's coordinates, for the face's widget to drag
    // (the drag stays within this program); nothing while no library accepts it or the panel has no value.
    std::optional<platform::DraggingItem> propertyDraggingItem() const;

private:
    VLDPanel* panel;
    platform::Ref<platform::Image> shown;
    std::string tip;
    bool libraryAccepts = false;
};
