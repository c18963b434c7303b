/*
 * Builds two kinds of cursor in one class: an image with its hot spot, or a bare name with a null
 * image for a system cursor. Each system accessor makes its cursor through named() on the first
 * call and keeps it in a function-local static, so later calls return the same object.
 */
#include "platform/Cursor.h"

#include "platform/BitmapImageRep.h"
#include "platform/Image.h"

namespace platform {

Cursor::Cursor(Ref<Image> image, Point hotSpot, std::string name)
    : cursorImage(std::move(image)), spot(hotSpot), cursorName(std::move(name)) {}

// Defined here because the header only forward-declares Image, and releasing the image reference
// can need the complete type.
Cursor::~Cursor() = default;

Ref<const Cursor> Cursor::named(const char* name) {
    // The null image tells a system cursor from an image one; the hot spot is then just a default.
    return make<Cursor>(nullptr, Point{}, name);
}

Ref<const Cursor> Cursor::arrowCursor() {
    static const Ref<const Cursor> cursor = named("arrow");
    return cursor;
}
Ref<const Cursor> Cursor::IBeamCursor() {
    static const Ref<const Cursor> cursor = named("IBeam");
    return cursor;
}
Ref<const Cursor> Cursor::crosshairCursor() {
    static const Ref<const Cursor> cursor = named("crosshair");
    return cursor;
}
Ref<const Cursor> Cursor::openHandCursor() {
    static const Ref<const Cursor> cursor = named("openHand");
    return cursor;
}
Ref<const Cursor> Cursor::closedHandCursor() {
    static const Ref<const Cursor> cursor = named("closedHand");
    return cursor;
}
Ref<const Cursor> Cursor::pointingHandCursor() {
    static const Ref<const Cursor> cursor = named("pointingHand");
    return cursor;
}
Ref<const Cursor> Cursor::resizeLeftRightCursor() {
    static const Ref<const Cursor> cursor = named("resizeLeftRight");
    return cursor;
}
Ref<const Cursor> Cursor::resizeUpDownCursor() {
    static const Ref<const Cursor> cursor = named("resizeUpDown");
    return cursor;
}
Ref<const Cursor> Cursor::operationNotAllowedCursor() {
    static const Ref<const Cursor> cursor = named("operationNotAllowed");
    return cursor;
}
Ref<const Cursor> Cursor::busyCursor() {
    static const Ref<const Cursor> cursor = named("busy");
    return cursor;
}

} // namespace platform
