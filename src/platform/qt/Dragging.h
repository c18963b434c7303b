#pragma once

#include "platform/DraggingSession.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Pasteboard.h"

#include <QMimeData>

class QWidget;

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::qt {

// Starts our views' drags as Qt drags. Installed by the application object.
void installDraggingStarter();

// Starts a drag of item from source, a widget that stands for a view shown without a host of its own
// (the starter drags only from views in a host); mouseDown in the view's coordinates, which are the
// widget's. Returns when the drag ends.
void startDragFromWidget(QWidget& source, const DraggingItem& item, Point mouseDown, DragOperation outside);

// Where a drag of this program holds its image: the pointer's place on the image, from the image's
// top-left corner, and the image's size, both in the source view's units. A drop target places what it
// takes where the image was let go.
struct DragImagePlacement {
    Point hotSpot;
    Size size;
};

// The data a drag of this program carries: every type for this program, the outside types for others,
// and, with an image, where the pointer held it (mouseDown in the source view's coordinates).
QMimeData* makeDragMimeData(const DraggingItem& item, Point mouseDown, bool offerOutside, bool withImage);

// The image placement of a drag of this program; none for other drags or a drag without an image.
std::optional<DragImagePlacement> localDragImagePlacement(const QMimeData* mimeData);

// The data of a type that a drag from this program carries, as a drop target of this program reads it;
// none for a drag from another program. Data offered within the program only is never shown to others.
std::optional<std::vector<std::uint8_t>> localDragData(const QMimeData* mimeData, std::string_view type);

// The drag's data as a pasteboard a drop target reads: a drag from this program with all its types, one
// from another program with its types, file and other URLs as lines of "public.file-url" and "public.url"
// and its text as "public.utf8-plain-text". A type whose data is larger than kMaxDropDataSize is left out,
// as are further types once kMaxDropTotalSize is reached; null for no data.
inline constexpr std::size_t kMaxDropDataSize = 64u << 20;
inline constexpr std::size_t kMaxDropTotalSize = 128u << 20;
Ref<Pasteboard> dragPasteboard(const QMimeData* mimeData);

} // namespace platform::qt
