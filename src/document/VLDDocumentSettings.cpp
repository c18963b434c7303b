/*
 * Seeds a drawing's settings from the new-document settings and translates cursor modes to and
 * from their names. Both directions and the full name list go through one table, so a mode added
 * there reaches them together.
 */
#include "document/VLDDocumentSettings.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDupArrayValues.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDTimeFormat.h"

using platform::Ref;

namespace {

constexpr VLDCodeName kCursorModeNames[] = {
    {kCursorModeNothing, "Nothing"},
    {kCursorModeFullScreen, "Full Screen"},
    {kCursorModeRulerEdge, "Ruler Edge"},
    {kCursorModeToRuler, "To Ruler"},
};
constexpr VLDCodeNameTable kCursorModeTable(kCursorModeNames, kCursorModeNothing);

} // namespace

VLDDocumentSettings::VLDDocumentSettings() = default;
VLDDocumentSettings::~VLDDocumentSettings() = default;

void VLDDocumentSettings::takeNewDocumentSettings(const NewDocumentSettings& settings) {
    // Copied, not shared, so the drawing gets its own object; without one in the settings a fresh
    // one keeps the field from being null.
    timeFormat = settings.timeFormat ? settings.timeFormat->copy() : platform::make<VLDTimeFormat>();
    layersDrawerEdge = settings.layersDrawerEdgePreference;
    detailsDrawerEdge = settings.gDetailsDrawerEdgePreference;
    pinPosition = settings.pinGridRefPosition;
    details = settings.displayDetails ? settings.displayDetails->copy() : platform::make<VLDDisplayDetails>();
    cursor = settings.cursorMode;
}

// A null value is ignored and the format already held stays.
void VLDDocumentSettings::setVLDTimeFormat(Ref<VLDTimeFormat> value) {
    if (value)
        timeFormat = std::move(value);
}

std::string VLDDocumentSettings::nameFromCursorMode(std::int32_t mode, bool localize) {
    if (std::optional<std::string> name = kCursorModeTable.name(mode, localize))
        return *name;
    // A mode without a row takes the name of kCursorModeNothing, whose row must stay in the table
    // because this result is dereferenced unchecked.
    return *kCursorModeTable.name(kCursorModeNothing, localize);
}

std::int32_t VLDDocumentSettings::cursorModeFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kCursorModeTable.fromString(name, localize));
}

const std::vector<std::string>& VLDDocumentSettings::allCursorModeNames() {
    // Built on the first call and kept, so the returned reference stays valid but later language
    // changes don't show.
    static const std::vector<std::string> names = kCursorModeTable.localizedNames();
    return names;
}

VLDDupArrayValues& VLDDocumentSettings::dupArrayValues() {
    // Made on first request; later calls return the same object.
    if (!dupArray)
        dupArray = VLDDupArrayValues::init();
    return *dupArray;
}
