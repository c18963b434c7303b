/*
 * Runs drags out of the program and reads drops coming in. An outgoing drag wraps its item in a
 * LocalMimeData, which keeps the typed data beside what Qt publishes to other programs. When such
 * a drag is dropped back here, the readers recognise the object by dynamic_cast and take the typed
 * data directly. A drop from elsewhere fails that cast, and dragPasteboard rebuilds its URLs,
 * text, colour and remaining formats under the platform's type names.
 */
#include "platform/qt/Dragging.h"

#include "platform/ArchiveStream.h"
#include "platform/DragStartHooks.h"
#include "platform/DraggingSession.h"
#include "platform/Event.h"
#include "platform/Image.h"
#include "platform/View.h"
#include "platform/qt/ClipboardPasteboard.h"
#include "platform/qt/ColorBridge.h"
#include "platform/qt/CursorTranslation.h"
#include "platform/qt/ViewHost.h"

#include <QColor>
#include <QDrag>
#include <QPixmap>
#include <QUrl>

#include <string>

namespace platform::qt {

namespace {

// The data of one drag: every type readable within the program; to other programs only the types
// offered outside it, which is none for a drag kept within the program.
class LocalMimeData : public QMimeData {
public:
    // The loop reads the member typed, since items has already been moved from. With offerOutside
    // false no format is set, so Qt has nothing to show other programs while items() still holds
    // everything.
    LocalMimeData(std::vector<DraggingItem::TypedData> items, bool offerOutside,
                  std::optional<DragImagePlacement> image)
        : typed(std::move(items)), outside(offerOutside), placement(image) {
        if (outside)
            for (const DraggingItem::TypedData& item : typed)
                setData(QString::fromStdString(item.type),
                        QByteArray(reinterpret_cast<const char*>(item.data.data()),
                                   static_cast<qsizetype>(item.data.size())));
    }
    const std::vector<DraggingItem::TypedData>& items() const { return typed; }
    const std::optional<DragImagePlacement>& imagePlacement() const { return placement; }

private:
    std::vector<DraggingItem::TypedData> typed;
    bool outside;
    std::optional<DragImagePlacement> placement;
};

// Only the operation allowed within the program can stop the drag here; outside is passed on and
// decides whether the data is published to others. A view whose root has no ViewHost behind it
// starts no drag.
void startDrag(View& source, const DraggingItem& item, const Event& mouseDown, DragOperation within,
               DragOperation outside) {
    auto* host = dynamic_cast<ViewHost*>(source.rootView()->viewPort());
    if (!host || within == DragOperation::none)
        return;
    startDragFromWidget(*host, item, source.convertPointFromView(mouseDown.locationInWindow(), nullptr),
                        outside);
}

} // namespace

void startDragFromWidget(QWidget& source, const DraggingItem& item, Point down, DragOperation outside) {
    // The drag has to live on the heap, because Qt disposes of it once it has ended. It also takes
    // ownership of the MIME data set below.
    auto* drag = new QDrag(&source);
    const QPixmap pixmap = item.image ? pixmapForImage(*item.image) : QPixmap();
    // The pixmap is made before the data because an image placement is recorded only if there is
    // an image to show.
    drag->setMimeData(makeDragMimeData(item, down, outside != DragOperation::none, !pixmap.isNull()));
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
        // The pointer keeps its place on the image.
        // The frame is in the view's units, the pixmap's pixels may be denser.
        const double sx = item.frame.size.width > 0 ? pixmap.width() / item.frame.size.width : 1;
        const double sy = item.frame.size.height > 0 ? pixmap.height() / item.frame.size.height : 1;
        // With a frame 100 units wide and a 200 pixel pixmap, sx is 2, so a press 30 units from
        // the frame's left edge holds the pixmap at pixel 60.
        drag->setHotSpot(QPoint(static_cast<int>((down.x - item.frame.origin.x) * sx),
                                static_cast<int>((down.y - item.frame.origin.y) * sy)));
    }
    // Blocks in a nested event loop until the drop or cancel. Copy is the only action offered, so
    // no target can ask for a move.
    drag->exec(Qt::CopyAction);
}

QMimeData* makeDragMimeData(const DraggingItem& item, Point mouseDown, bool offerOutside, bool withImage) {
    std::optional<DragImagePlacement> placement;
    // A frame without area gives no placement, even when a pixmap is shown.
    if (withImage && item.frame.size.width > 0 && item.frame.size.height > 0)
        placement = DragImagePlacement{{mouseDown.x - item.frame.origin.x, mouseDown.y - item.frame.origin.y},
                                       item.frame.size};
    return new LocalMimeData(item.data, offerOutside, placement);
}

std::optional<DragImagePlacement> localDragImagePlacement(const QMimeData* mimeData) {
    // A null pointer fails the cast just as another program's data does, so both give no
    // placement.
    const auto* local = dynamic_cast<const LocalMimeData*>(mimeData);
    return local ? local->imagePlacement() : std::nullopt;
}

void installDraggingStarter() {
    struct QtDragStart : DragStartHooks {
        void startDrag(View& source, const DraggingItem& item, const Event& mouseDown, DragOperation within,
                       DragOperation outside) override {
            qt::startDrag(source, item, mouseDown, within, outside);
        }
    };
    // Static because the hooks are installed by address and are used long after this function has
    // returned.
    static QtDragStart dragStart;
    installDragStartHooks(&dragStart);
}

std::optional<std::vector<std::uint8_t>> localDragData(const QMimeData* mimeData, std::string_view type) {
    const auto* local = dynamic_cast<const LocalMimeData*>(mimeData);
    if (!local)
        return std::nullopt;
    // If a type occurs twice, the first entry wins.
    for (const DraggingItem::TypedData& item : local->items())
        if (item.type == type)
            return item.data;
    return std::nullopt;
}

Ref<Pasteboard> dragPasteboard(const QMimeData* mimeData) {
    if (mimeData == nullptr)
        return nullptr;
    const Ref<Pasteboard> pasteboard = make<MemoryPasteboard>(std::string(kDragPasteboardName));
    pasteboard->clearContents();
    std::size_t total = 0;
    // Adds one type within the size limits. A type that is too large is skipped without counting:
    // with 100 MiB taken, a 40 MiB type would make 140 and is left out, but a later one of 20 MiB
    // still fits. Testing size first also keeps the sum from overflowing.
    const auto put = [&pasteboard, &total](const std::string& type, const char* bytes, std::size_t size) {
        if (size > kMaxDropDataSize || total + size > kMaxDropTotalSize)
            return;
        total += size;
        pasteboard->setData(Pasteboard::Data(reinterpret_cast<const std::uint8_t*>(bytes),
                                             reinterpret_cast<const std::uint8_t*>(bytes) + size),
                            type);
    };
    // Reads the item itself rather than formats(), so types kept within the program arrive too.
    if (const auto* local = dynamic_cast<const LocalMimeData*>(mimeData)) {
        for (const DraggingItem::TypedData& item : local->items())
            put(item.type, reinterpret_cast<const char*>(item.data.data()), item.data.size());
        return pasteboard;
    }
    if (mimeData->hasUrls()) {
        std::string files;
        std::string others;
        // One drag may carry both kinds of URL. Each goes on a line of its own, ended by a
        // newline, in the order Qt lists them.
        for (const QUrl& url : mimeData->urls())
            (url.isLocalFile() ? files : others) += url.toString().toStdString() + "\n";
        if (!files.empty())
            put(std::string(kPasteboardTypeFileURL), files.data(), files.size());
        if (!others.empty())
            put(std::string(kPasteboardTypeURL), others.data(), others.size());
    }
    if (mimeData->hasText()) {
        const std::string text = mimeData->text().toStdString();
        put(std::string(kPasteboardTypeString), text.data(), text.size());
    }
    // A colour dragged from the desktop's colour wells (the colour panel's among them), in the platform's
    // colour type.
    if (mimeData->hasColor()) {
        PlistData archived;
        if (archivedDataWithObject(colorFromQColor(qvariant_cast<QColor>(mimeData->colorData())).get(),
                                   &archived, nullptr))
            put(std::string(kPasteboardTypeColor), reinterpret_cast<const char*>(archived.data()),
                archived.size());
    }
    for (const QString& format : mimeData->formats()) {
        const std::string type = format.toStdString();
        // Both were taken above as URLs and text. The prefix test also catches variants with
        // parameters, such as "text/plain;charset=utf-8".
        if (type == "text/uri-list" || type.rfind("text/plain", 0) == 0)
            continue;
        const QByteArray bytes = mimeData->data(format);
        // The desktop's names for the image and PDF types, as the drop targets know them.
        static const std::pair<const char*, const char*> kDesktopTypes[] = {
            {"application/pdf", "com.adobe.pdf"},
            {"image/png", "public.png"},
            {"image/tiff", "public.tiff"},
            {"image/jpeg", "public.jpeg"},
            {"image/gif", "com.compuserve.gif"}};
        // The program's own types travel under private names between its windows.
        std::string named = ClipboardPasteboard::typeForMimeType(format);
        // A match replaces the name from typeForMimeType, so "image/png" is stored as
        // "public.png"; other formats keep the name they were given.
        for (const auto& [desktop, ours] : kDesktopTypes)
            if (type == desktop)
                named = ours;
        put(named, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return pasteboard;
}

} // namespace platform::qt
