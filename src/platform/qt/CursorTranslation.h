#pragma once

#include <QCursor>

namespace platform {
class Cursor;
}

namespace platform::qt {

// The Qt cursor showing one of ours: a system cursor by its name, or the cursor's image with its hot
// spot. No cursor, or an image without pixels, shows the arrow.
QCursor qtCursorFor(const Cursor* cursor);

} // namespace platform::qt
