#pragma once

#include "platform/Pasteboard.h"

#include <QObject>
#include <QPointer>

class QMimeData;

namespace platform::qt {

class PromisingMimeData;

// The general pasteboard on the desktop clipboard. Types travel as MIME types: the common ones under
// their usual names, the program's own as "application/x-" followed by the type.
class ClipboardPasteboard : public Pasteboard {
public:
    ClipboardPasteboard();
    ~ClipboardPasteboard() override;

    int changeCount() const override { return changes; }
    int clearContents() override;
    bool setData(const Data& data, std::string_view type) override;
    bool setDataProvider(const Provider& provider, const std::vector<std::string>& types) override;
    std::vector<std::string> types() const override;
    std::optional<Data> dataForType(std::string_view type) override;
    void resolvePromises() override;

    static QString mimeTypeForType(std::string_view type);
    static std::string typeForMimeType(const QString& mimeType);

private:
    // The item this program wrote, while the clipboard still shows it.
    PromisingMimeData* ownItem() const;

    QObject watcher;
    QPointer<PromisingMimeData> item;
    int changes = 0;
};

} // namespace platform::qt
