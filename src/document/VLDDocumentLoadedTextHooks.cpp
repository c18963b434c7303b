/*
 * Answers questions about a document's file, pages, time stamps and time format through the
 * LoadedTextHooks interface. Each answer first narrows the general document to a VLDDocument and
 * then asks that drawing; for another kind of document it falls back to a neutral value. One
 * shared object without state of its own is installed for the whole program.
 */
#include "document/VLDDocumentLoadedTextHooks.h"

#include "document/VLDDocument.h"
#include "foundation/VLDTimeFormat.h"
#include "text/LoadedTextHooks.h"

#include <string_view>

namespace {

const VLDDocument* drawingOf(const GraphicDocument& document) {
    // The pointer form of the cast yields null for another kind of document instead of throwing,
    // and the callers test for that.
    return dynamic_cast<const VLDDocument*>(&document);
}

// A file URL's path, or the path itself.
std::string posixPathOfURL(std::string_view url) {
    constexpr std::string_view scheme = "file://";
    if (url.starts_with(scheme))
        url.remove_prefix(scheme.size());
    return std::string(url);
}

class DocumentLoadedTextHooks final : public LoadedTextHooks {
public:
    std::optional<std::string> documentFilePath(const GraphicDocument& document) const override {
        const VLDDocument* drawing = drawingOf(document);
        // A drawing with an empty file URL gives no path, not an empty one.
        if (!drawing || drawing->fileURL().empty())
            return std::nullopt;
        return posixPathOfURL(drawing->fileURL());
    }
    std::int64_t numberOfPagesWithGraphics(const GraphicDocument& document) const override {
        const VLDDocument* drawing = drawingOf(document);
        // Another kind of document counts as one page, not zero.
        return drawing ? drawing->graphicBounds().numberOfPagesWithGraphics() : 1;
    }
    std::optional<platform::Date> createTimeStamp(const GraphicDocument& document) const override {
        const VLDDocument* drawing = drawingOf(document);
        return drawing ? std::optional(drawing->createTimeStamp()) : std::nullopt;
    }
    std::optional<platform::Date> changeTimeStamp(const GraphicDocument& document) const override {
        const VLDDocument* drawing = drawingOf(document);
        return drawing ? std::optional(drawing->changeTimeStamp()) : std::nullopt;
    }
    std::optional<platform::Date> saveTimeStamp(const GraphicDocument& document) const override {
        const VLDDocument* drawing = drawingOf(document);
        return drawing ? drawing->saveTimeStamp() : std::nullopt;
    }
    bool saveWasAutosave(const GraphicDocument& document) const override {
        const VLDDocument* drawing = drawingOf(document);
        return drawing && drawing->saveWasAutosave();
    }
    platform::Ref<const VLDTimeFormat> documentTimeFormat(const GraphicDocument& document) const override {
        const VLDDocument* drawing = drawingOf(document);
        return drawing ? platform::Ref<const VLDTimeFormat>(drawing->vldTimeFormat()) : nullptr;
    }
};

} // namespace

void installDocumentLoadedTextHooks() {
    // Static, because the installed pointer must stay valid after this function returns; a
    // repeated call installs the same object.
    static DocumentLoadedTextHooks hooks;
    installLoadedTextHooks(&hooks);
}
