#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <string>

namespace platform {

class Image;

// A mouse cursor: one of the system's by name, or an image with a hot spot.
class Cursor : public Object {
public:
    static Ref<const Cursor> arrowCursor();
    static Ref<const Cursor> IBeamCursor();
    static Ref<const Cursor> crosshairCursor();
    static Ref<const Cursor> openHandCursor();
    static Ref<const Cursor> closedHandCursor();
    static Ref<const Cursor> pointingHandCursor();
    static Ref<const Cursor> resizeLeftRightCursor();
    static Ref<const Cursor> resizeUpDownCursor();
    static Ref<const Cursor> operationNotAllowedCursor();
    // Work goes on in the background while the window stays usable (an arrow with a busy sign).
    static Ref<const Cursor> busyCursor();

    Cursor(Ref<Image> image, Point hotSpot, std::string name = {});
    ~Cursor() override;

    // The system cursor's name ("arrow", "IBeam", …), empty for an image cursor.
    const std::string& name() const { return cursorName; }
    const Ref<Image>& image() const { return cursorImage; }
    Point hotSpot() const { return spot; }

private:
    static Ref<const Cursor> named(const char* name);

    Ref<Image> cursorImage;
    Point spot;
    std::string cursorName;
};

} // namespace platform
