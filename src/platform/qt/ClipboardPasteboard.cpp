/*
 * Puts the program's data on the system clipboard and reads back whatever is there, translating
 * between pasteboard types and MIME names both ways. Writes go into one PromisingMimeData, which
 * the clipboard owns; when the clipboard shows something else, a write first clears it and starts
 * a new item. Promised data is made when a reader asks for it or when resolvePromises runs. The
 * change count rises once for each clearing and once for each change by another program, while
 * adding types to the current item leaves it alone.
 */
#include "platform/qt/ClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cstdint>
#include <map>

namespace platform::qt {

namespace {

// One row of a table searched in both directions, so a type or MIME name listed twice would answer
// only with its first row.
struct MimeName {
    std::string_view type;
    const char* mime;
};
// Types other programs know, with their MIME names.
constexpr MimeName kKnownTypes[] = {
    {kPasteboardTypeString, "text/plain"},  {kPasteboardTypePDF, "application/pdf"},
    {kPasteboardTypeTIFF, "image/tiff"},    {kPasteboardTypePNG, "image/png"},
    {kPasteboardTypeRTF, "text/rtf"},       {kPasteboardTypeFileURL, "text/uri-list"},
    {kPasteboardTypeURL, "text/x-moz-url"}, {kPasteboardTypeEPS, "image/x-eps"},
};
// Types outside the table travel under this prefix: "foo" becomes "application/x-foo", and
// typeForMimeType cuts it back to "foo".
constexpr std::string_view kPrivatePrefix = "application/x-";

} // namespace

// The clipboard item this program writes: data set now and data promised, made when a reader asks.
class PromisingMimeData : public QMimeData {
public:
    // Data put earlier under this name stays stored, but retrieveData looks at promises first, so
    // the newer promise wins.
    void promise(const QString& mime, const Pasteboard::Provider& provider, const std::string& type) {
        promises[mime] = {provider, type};
        lastWrite[mime] = ++writes;
        if (!order.contains(mime))
            order << mime;
    }
    void put(const QString& mime, const QByteArray& bytes) {
        // Without this, the next read would run the old provider and overwrite the new bytes.
        promises.erase(mime);
        lastWrite[mime] = ++writes;
        if (!order.contains(mime))
            order << mime;
        setData(mime, bytes);
    }
    void resolveAll() {
        // The names are copied first because make erases from promises, and a provider may add to
        // it. Promises added meanwhile are not in this list.
        const QStringList pending = [this] {
            QStringList list;
            for (const auto& [mime, promise] : promises)
                list << mime;
            return list;
        }();
        for (const QString& mime : pending)
            make(mime);
    }
    // Promised types hold no data in QMimeData yet, so the names come from order; otherwise
    // readers would never see them.
    QStringList formats() const override { return order; }
    bool hasFormat(const QString& mime) const override { return order.contains(mime); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType preferred) const override {
        // Qt's hook is const, but the first read has to store the made data; later reads find it
        // in the base class.
        if (promises.count(mime))
            const_cast<PromisingMimeData*>(this)->make(mime);
        return QMimeData::retrieveData(mime, preferred);
    }

private:
    // Keeps the pasteboard type beside the provider, which is asked by that name and not by the
    // MIME name.
    struct Promise {
        Pasteboard::Provider provider;
        std::string type;
    };
    void make(const QString& mime) {
        auto it = promises.find(mime);
        if (it == promises.end())
            return;
        // Copied and erased before the provider runs: if it reads the same type again, make finds
        // no promise and returns instead of recursing.
        Promise promise = it->second;
        promises.erase(it);
        const std::uint64_t promised = lastWrite[mime];
        // Made once; a provider that cannot make it leaves the type empty. Whatever the provider wrote to
        // this type meanwhile is newer than the promise and stays.
        std::optional<Pasteboard::Data> data = promise.provider(promise.type);
        // If the promise was write 3 and the provider itself put data for this type as write 4,
        // the numbers differ and its returned data is dropped.
        if (lastWrite[mime] != promised)
            return;
        setData(mime, data ? QByteArray(reinterpret_cast<const char*>(data->data()),
                                        static_cast<qsizetype>(data->size()))
                           : QByteArray());
    }

    std::map<QString, Promise> promises;
    // Which write last put each type's data or promise.
    std::map<QString, std::uint64_t> lastWrite;
    // Shared by all types of the item, so no two writes get the same number.
    std::uint64_t writes = 0;
    QStringList order;
};

ClipboardPasteboard::ClipboardPasteboard() : Pasteboard(std::string(kGeneralPasteboardName)) {
    // With watcher as the context object, the connection ends when watcher is destroyed.
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &watcher, [this] {
        // Our own writes were counted when they cleared the clipboard.
        if (!ownItem())
            ++changes;
    });
}

ClipboardPasteboard::~ClipboardPasteboard() = default;

QString ClipboardPasteboard::mimeTypeForType(std::string_view type) {
    for (const MimeName& known : kKnownTypes)
        if (known.type == type)
            return QString::fromLatin1(known.mime);
    return QString::fromUtf8(kPrivatePrefix.data(), static_cast<qsizetype>(kPrivatePrefix.size())) +
           QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size()));
}

std::string ClipboardPasteboard::typeForMimeType(const QString& mimeType) {
    for (const MimeName& known : kKnownTypes)
        if (mimeType == QLatin1String(known.mime))
            return std::string(known.type);
    // "text/plain;charset=utf-8" misses the table's exact comparison but is still plain text.
    if (mimeType.startsWith(QLatin1String("text/plain")))
        return std::string(kPasteboardTypeString);
    const std::string mime = mimeType.toStdString();
    if (mime.starts_with(kPrivatePrefix))
        return mime.substr(kPrivatePrefix.size());
    return mime;
}

// Null once another program has replaced the item, so callers ask again before each write.
PromisingMimeData* ClipboardPasteboard::ownItem() const {
    const QMimeData* shown = QGuiApplication::clipboard()->mimeData();
    return item && shown == item.data() ? item.data() : nullptr;
}

int ClipboardPasteboard::clearContents() {
    // Set before the clipboard is told, so that the dataChanged handler can recognise the item as
    // ours and not count it a second time.
    item = new PromisingMimeData();
    // The clipboard owns the item from now on and deletes it when another one replaces it.
    QGuiApplication::clipboard()->setMimeData(item.data());
    return ++changes;
}

bool ClipboardPasteboard::setData(const Data& data, std::string_view type) {
    if (type.empty())
        return false;
    PromisingMimeData* own = ownItem();
    if (!own) {
        clearContents();
        own = ownItem();
        // The clipboard may not have taken the new item; then there is nowhere to write.
        if (!own)
            return false;
    }
    own->put(mimeTypeForType(type),
             QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())));
    return true;
}

bool ClipboardPasteboard::setDataProvider(const Provider& provider, const std::vector<std::string>& types) {
    if (!provider)
        return false;
    PromisingMimeData* own = ownItem();
    if (!own) {
        clearContents();
        own = ownItem();
        if (!own)
            return false;
    }
    // One provider serves all the types and is called separately for each. Empty names are skipped
    // without failing the call.
    for (const std::string& type : types)
        if (!type.empty())
            own->promise(mimeTypeForType(type), provider, type);
    return true;
}

std::vector<std::string> ClipboardPasteboard::types() const {
    std::vector<std::string> result;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return result;
    for (const QString& mime : data->formats()) {
        std::string type = typeForMimeType(mime);
        // "text/plain" and "text/plain;charset=utf-8" both map to the string type, which is listed
        // once, at its first position.
        if (std::find(result.begin(), result.end(), type) == result.end())
            result.push_back(std::move(type));
    }
    return result;
}

std::optional<Pasteboard::Data> ClipboardPasteboard::dataForType(std::string_view type) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return std::nullopt;
    QString mime = mimeTypeForType(type);
    if (!data->hasFormat(mime)) {
        if (type != kPasteboardTypeString)
            return std::nullopt;
        // Other programs label text with a character set.
        mime.clear();
        // The loop does not stop at a match, so the last text format offered is used.
        for (const QString& offered : data->formats())
            if (offered.startsWith(QLatin1String("text/plain")))
                mime = offered;
        if (mime.isEmpty())
            return std::nullopt;
    }
    // For our own item this runs a pending provider before returning. A promise that could not be
    // made gives empty data, not nullopt.
    const QByteArray bytes = data->data(mime);
    return Data(bytes.begin(), bytes.end());
}

// Does nothing when another program's content is on the clipboard, since our promises can no
// longer be pasted.
void ClipboardPasteboard::resolvePromises() {
    if (PromisingMimeData* own = ownItem())
        own->resolveAll();
}

} // namespace platform::qt
