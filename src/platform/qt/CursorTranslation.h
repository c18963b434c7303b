#pragma once

#include <QCursor>
#include <QPixmap>

namespace platform {
class Cursor;
class Image;
} // namespace platform

namespace platform::qt {

// The Qt cursor showing one of ours: a system cursor by its name, or the cursor's image with its hot
// spot. No cursor, or an image without pixels, shows the arrow.
QCursor qtCursorFor(const Cursor* cursor);

// The image's bitmap for one device pixel per point; null when it has no pixels.
QPixmap pixmapForImage(const Image& image);

} // namespace platform::qt
