#include "platform/qt/Dragging.h"

#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/View.h"
#include "platform/qt/CursorTranslation.h"
#include "platform/qt/ViewHost.h"

#include <QDrag>
#include <QPixmap>

#include <string>

namespace platform::qt {

namespace {

// The data of one drag: every type readable within the program; to other programs only the types
// offered outside it, which is none for a drag kept within the program.
class LocalMimeData : public QMimeData {
public:
    LocalMimeData(std::vector<DraggingItem::TypedData> items, bool offerOutside)
        : typed(std::move(items)), outside(offerOutside) {
        if (outside)
            for (const DraggingItem::TypedData& item : typed)
                setData(QString::fromStdString(item.type),
                        QByteArray(reinterpret_cast<const char*>(item.data.data()),
                                   static_cast<qsizetype>(item.data.size())));
    }
    const std::vector<DraggingItem::TypedData>& items() const { return typed; }

private:
    std::vector<DraggingItem::TypedData> typed;
    bool outside;
};

void startDrag(View& source, const DraggingItem& item, const Event& mouseDown, DragOperation within,
               DragOperation outside) {
    auto* host = dynamic_cast<ViewHost*>(source.rootView()->viewPort());
    if (!host || within == DragOperation::none)
        return;
    auto* drag = new QDrag(host);
    drag->setMimeData(new LocalMimeData(item.data, outside != DragOperation::none));
    if (const QPixmap pixmap = item.image ? pixmapForImage(*item.image) : QPixmap(); !pixmap.isNull()) {
        drag->setPixmap(pixmap);
        // The pointer keeps its place on the image.
        const Point down = source.convertPointFromView(mouseDown.locationInWindow(), nullptr);
        drag->setHotSpot(QPoint(static_cast<int>(down.x - item.frame.origin.x),
                                static_cast<int>(down.y - item.frame.origin.y)));
    }
    drag->exec(Qt::CopyAction);
}

} // namespace

void installDraggingStarter() {
    DraggingSession::setStarter(startDrag);
}

std::optional<std::vector<std::uint8_t>> localDragData(const QMimeData* mimeData, std::string_view type) {
    const auto* local = dynamic_cast<const LocalMimeData*>(mimeData);
    if (!local)
        return std::nullopt;
    for (const DraggingItem::TypedData& item : local->items())
        if (item.type == type)
            return item.data;
    return std::nullopt;
}

} // namespace platform::qt
