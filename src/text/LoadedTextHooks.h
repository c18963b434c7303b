#pragma once

#include "platform/Calendar.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>

class GraphicDocument;
class VLDTimeFormat;

// What stamps ask of the document that holds them, beyond what every graphic may ask: its file, its
// pages with graphics, its dates and its time format. The document floor installs an answer at start-up;
// tests install fakes. Main thread only.
class LoadedTextHooks {
public:
    virtual ~LoadedTextHooks() = default;
    // The POSIX path of the document's file; nothing while it has never been saved.
    virtual std::optional<std::string> documentFilePath(const GraphicDocument& document) const = 0;
    // The highest page number that holds a graphic, at least 1.
    virtual std::int64_t numberOfPagesWithGraphics(const GraphicDocument& document) const = 0;
    virtual std::optional<platform::Date> createTimeStamp(const GraphicDocument& document) const = 0;
    virtual std::optional<platform::Date> changeTimeStamp(const GraphicDocument& document) const = 0;
    // Nothing before the first save.
    virtual std::optional<platform::Date> saveTimeStamp(const GraphicDocument& document) const = 0;
    virtual bool saveWasAutosave(const GraphicDocument& document) const = 0;
    // The document's time format; null when it has none.
    virtual platform::Ref<const VLDTimeFormat> documentTimeFormat(const GraphicDocument& document) const = 0;
};

// Not owned; null removes the hooks.
void installLoadedTextHooks(LoadedTextHooks* hooks);
LoadedTextHooks* loadedTextHooks();
