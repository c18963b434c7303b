/*
 * Picks the QCursor that stands for a platform cursor. The cursor's image is tried first and its
 * name is used when there is no image, so a cursor with both shows its image. Images are rendered
 * through pixmapForImage, whose null pixmap means there was nothing to draw and leads back to the
 * arrow.
 */
#include "platform/qt/CursorTranslation.h"

#include "platform/BitmapImageRep.h"
#include "platform/Cursor.h"
#include "platform/Image.h"

#include <QImage>
#include <QPixmap>

#include <cmath>
#include <string>

namespace platform::qt {

namespace {

Qt::CursorShape shapeForName(const std::string& name) {
    if (name == "IBeam")
        return Qt::IBeamCursor;
    if (name == "crosshair")
        return Qt::CrossCursor;
    if (name == "openHand")
        return Qt::OpenHandCursor;
    if (name == "closedHand")
        return Qt::ClosedHandCursor;
    if (name == "pointingHand")
        return Qt::PointingHandCursor;
    if (name == "resizeLeftRight")
        return Qt::SizeHorCursor;
    if (name == "resizeUpDown")
        return Qt::SizeVerCursor;
    if (name == "operationNotAllowed")
        return Qt::ForbiddenCursor;
    if (name == "busy")
        return Qt::BusyCursor;
    return Qt::ArrowCursor;
}

// The image's bitmap for one device pixel per point; the hot spot is given in points.
QCursor cursorFromImage(const Image& image, Point hotSpot) {
    const Size points = image.size();
    const QPixmap pixmap = pixmapForImage(image);
    if (pixmap.isNull())
        return QCursor(Qt::ArrowCursor);
    // QCursor wants the hot spot in pixmap pixels. A 16 point wide image with a 32 pixel bitmap
    // has scale 2, so a hot spot at x = 5 lands on pixel 10. An empty size takes scale 1, which
    // avoids dividing by zero.
    const double scaleX = points.width > 0 ? pixmap.width() / points.width : 1;
    const double scaleY = points.height > 0 ? pixmap.height() / points.height : 1;
    return QCursor(pixmap, static_cast<int>(std::lround(hotSpot.x * scaleX)),
                   static_cast<int>(std::lround(hotSpot.y * scaleY)));
}

} // namespace

QPixmap pixmapForImage(const Image& image) {
    const Ref<BitmapImageRep> rep = image.bestRepresentation(image.size(), 1);
    if (!rep || rep->pixelsWide() <= 0 || rep->pixelsHigh() <= 0)
        return {};
    QImage pixels(rep->pixelsWide(), rep->pixelsHigh(), QImage::Format_ARGB32_Premultiplied);
    rep->copyToPremultipliedARGB32(pixels.bits(), static_cast<int>(pixels.bytesPerLine()));
    return QPixmap::fromImage(pixels);
}

QCursor qtCursorFor(const Cursor* cursor) {
    if (!cursor)
        return QCursor(Qt::ArrowCursor);
    if (cursor->image())
        return cursorFromImage(*cursor->image(), cursor->hotSpot());
    return QCursor(shapeForName(cursor->name()));
}

} // namespace platform::qt
