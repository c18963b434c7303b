// The tool records of the tool matrix: what a dragged tool carries, and the command tools.
#include "tools/VLDToolMatrix.h"

#include "foundation/VLDLocalization.h"
#include "tools/VLDToolPalettes.h"

#include "platform/ArchiveStream.h"
#include "platform/BinaryPropertyList.h"
#include "platform/Image.h"

#include <array>
#include <utility>

using platform::PlistData;
using platform::PlistDictionary;
using platform::PlistValue;

namespace {

// Maps the identifier stored in a record to the English name that toolNameWithIdentifier passes
// through localizedAppString. The left strings are compared whole and also end up in records as
// ToolAction, so they are data keys, while the right ones are display text. Keep the array size
// equal to the number of rows: too small does not compile, and too large leaves empty pairs at the
// end that an empty identifier would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 35> kActionToolNames = {{
    {"ArrowActionTool", "Arrow"},
    {"HandActionTool", "Hand"},
    {"RotateActionTool", "Rotate"},
    {"TapeActionTool", "Tape"},
    {"KnifeActionTool", "Knife"},
    {"InsertActionTool", "Insert"},
    {"ArrowIncludeActionTool", "Arrow Include"},
    {"NodeEditActionTool", "Node Edit"},
    {"ZoomDragActionTool", "Zoom Drag"},
    {"ZoomSelectActionTool", "Zoom Selection"},
    {"ZoomInActionTool", "Zoom In"},
    {"ZoomOutActionTool", "Zoom Out"},
    {"ZoomDocActionTool", "Zoom Drawing"},
    {"Zoom100ActionTool", "Zoom 100%"},
    {"ZoomCalibrateActionTool", "Zoom Calibrate"},
    {"ZoomInteractiveActionTool", "Zoom Interactive"},
    {"RectangleTouchActionTool", "Rectangle Touch Select"},
    {"RectangleIncludeActionTool", "Rectangle Include Select"},
    {"FreeTouchActionTool", "Free Touch Select"},
    {"FreeIncludeActionTool", "Free Include Select"},
    {"BottomPickActionTool", "Bottom Pick Select"},
    {"TopPickActionTool", "Top Pick Select"},
    {"AbstractFill", "Abstract Fill"},
    {"ClearColor", "Clear Color"},
    {"Numerate", "Numerate"},
    {"Union", "Union"},
    {"Difference", "Difference"},
    {"Intersection", "Intersection"},
    {"Fillet", "Fillet"},
    {"Chamfer", "Chamfer"},
    {"Weld", "Weld"},
    {"Join", "Join"},
    {"Unjoin", "Unjoin"},
    {"Filled Shape", "Filled Shape"},
    {"Bezier", "Bezier"},
}};

// Adds the icon, archived as our typed archive stream, and the tip; then serialises.
std::optional<PlistData> finishRecord(PlistDictionary record, const platform::Image* icon,
                                      std::string_view toolTip) {
    // The icon is optional. A null image or a failed archive only leaves ToolIcon out; the rest of
    // the record is still written.
    if (icon) {
        PlistData archived;
        if (platform::archivedDataWithObject(icon, &archived, nullptr))
            record.set("ToolIcon", PlistValue::data(std::move(archived)));
    }
    // An empty tip leaves the key absent instead of storing an empty string. The text is copied,
    // so the record doesn't depend on the caller's view staying alive.
    if (!toolTip.empty())
        record.set("ToolTip", PlistValue::string(std::string(toolTip)));
    // Filled by the writer and returned only on success, so a caller gets either a whole property
    // list or nullopt.
    PlistData data;
    if (!platform::writeBinaryPropertyList(PlistValue::dictionary(std::move(record)), &data, nullptr))
        return std::nullopt;
    return data;
}

// Builds the record of a command tool from its three fixed strings. The tip is localized here,
// before it is stored, so the record keeps the wording of the language in use when it was made.
std::optional<PlistData> commandRecord(std::string_view identifier, std::string_view image,
                                       std::string_view tip) {
    // The Ref keeps the image alive while the raw pointer is used below; if it is null, the record
    // simply has no icon.
    const platform::Ref<platform::Image> icon = VLDToolPalettes::current().imageNamed(image);
    return VLDToolMatrix::toolDataWithIdentifier(identifier, icon.get(), localizedAppString(tip));
}

} // namespace

// Linear search by exact, case-sensitive match. nullopt means the identifier has no row in the
// table, which toolDataWithIdentifier accepts.
std::optional<std::string> VLDToolMatrix::toolNameWithIdentifier(std::string_view identifier) {
    for (const auto& [id, name] : kActionToolNames)
        if (id == identifier)
            return localizedAppString(name);
    return std::nullopt;
}

// Record of a creation tool, keyed by ToolClass and without a Name. With an empty class, null icon
// and empty tip, an empty dictionary is still serialised.
std::optional<PlistData> VLDToolMatrix::toolDataWithClass(std::string_view graphicClass,
                                                          const platform::Image* icon,
                                                          std::string_view toolTip) {
    PlistDictionary record;
    if (!graphicClass.empty())
        record.set("ToolClass", PlistValue::string(std::string(graphicClass)));
    return finishRecord(std::move(record), icon, toolTip);
}

// Record of an action or command tool. For example, "RotateActionTool" gives Name "Rotate",
// localized, and ToolAction "RotateActionTool", unchanged.
std::optional<PlistData> VLDToolMatrix::toolDataWithIdentifier(std::string_view identifier,
                                                               const platform::Image* icon,
                                                               std::string_view toolTip) {
    PlistDictionary record;
    if (!identifier.empty()) {
        if (const std::optional<std::string> name = toolNameWithIdentifier(identifier))
            record.set("Name", PlistValue::string(*name));
        // Stored even when no name was found, so an unlisted identifier still yields a record with
        // its action.
        record.set("ToolAction", PlistValue::string(std::string(identifier)));
    }
    return finishRecord(std::move(record), icon, toolTip);
}

// As in the command records below, the first string must match a row of kActionToolNames exactly,
// or the record loses its Name.
std::optional<PlistData> VLDToolMatrix::abstractFillUserToolDictionaryData() {
    return commandRecord("AbstractFill", "VLDPaintBucket",
                         "Bucket-Fill, construct and color an abstract interior.");
}
std::optional<PlistData> VLDToolMatrix::clearColorUserToolDictionaryData() {
    return commandRecord("ClearColor", "VLDInstantAlpha", "Remove image background");
}
std::optional<PlistData> VLDToolMatrix::numerateUserToolDictionaryData() {
    return commandRecord("Numerate", "VLDNumerateButton", "Automatic sequential numbering.");
}
std::optional<PlistData> VLDToolMatrix::unionUserToolDictionaryData() {
    return commandRecord("Union", "VLDUnionButton", "Union of two paths.");
}
std::optional<PlistData> VLDToolMatrix::differenceUserToolDictionaryData() {
    return commandRecord("Difference", "VLDDifferenceButton", "Difference of two paths.");
}
std::optional<PlistData> VLDToolMatrix::intersectionUserToolDictionaryData() {
    return commandRecord("Intersection", "VLDIntersectionButton", "Intersection of two paths.");
}
std::optional<PlistData> VLDToolMatrix::filletUserToolDictionaryData() {
    return commandRecord("Fillet", "VLDFilletButton", "Fillet an intersection.");
}
std::optional<PlistData> VLDToolMatrix::chamferUserToolDictionaryData() {
    return commandRecord("Chamfer", "VLDChamferButton", "Chamfer an intersection.");
}
std::optional<PlistData> VLDToolMatrix::weldUserToolDictionaryData() {
    return commandRecord("Weld", "VLDConvert-WeldedBezierButton", "Weld two Beziers.");
}
std::optional<PlistData> VLDToolMatrix::joinUserToolDictionaryData() {
    return commandRecord("Join", "VLDConvert-JoinedBezierButton", "Join two Bezier.");
}
std::optional<PlistData> VLDToolMatrix::unjoinUserToolDictionaryData() {
    return commandRecord("Unjoin", "VLDConvert-UnJoinedBezierButton", "Separate joined Bezier.");
}
// The space belongs to the identifier; "FilledShape" would find no name and would store a
// different action.
std::optional<PlistData> VLDToolMatrix::filledShapeUserToolDictionaryData() {
    return commandRecord("Filled Shape", "VLDConvert-FilledShapeButton", "Convert to filled shapes.");
}
// "Bezier" is stored here as a ToolAction, not as a ToolClass, since it goes through the
// identifier route.
std::optional<PlistData> VLDToolMatrix::bezierUserToolDictionaryData() {
    return commandRecord("Bezier", "VLDConvert-BezierButton", "Convert to Bezier.");
}
