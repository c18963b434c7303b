#include "attributes/VLDTransfer.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDCodeNameTable.h"

#include <string>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

// Reference and position codes share their numbers.
constexpr VLDCodeName kReferenceNames[] = {{7321, "Screen"}, {7322, "Drawing"}, {7323, "Page"}};
constexpr VLDCodeName kPositionNames[] = {
    {7321, "Center"},      {7322, "Top Left"},      {7323, "Top Center"},
    {7324, "Top Right"},   {7325, "Center Left"},   {7326, "Center Right"},
    {7327, "Bottom Left"}, {7328, "Bottom Center"}, {7329, "Bottom Right"}};
constexpr VLDCodeName kSizeNames[] = {
    {7021, "Medium Screen"},  {7022, "Small Screen"},  {7023, "Large Screen"}, {7024, "Small Drawing"},
    {7025, "Medium Drawing"}, {7026, "Large Drawing"}, {7027, "Scaled"},       {7028, "As Drawn"}};
constexpr VLDCodeName kFormatNames[] = {{7221, "Native"}, {7222, "PDF"}, {7223, "TIF"}};
constexpr VLDCodeName kInteractionNames[] = {
    {7121, "Uniform Scale"}, {7122, "Frozen"}, {7123, "Scale"}, {7124, "Edit"}};

// Each kind's lowest code is what a name that matches none reads as.
constexpr VLDCodeNameTable kReferenceTable(kReferenceNames, 7321);
constexpr VLDCodeNameTable kPositionTable(kPositionNames, 7321);
constexpr VLDCodeNameTable kSizeTable(kSizeNames, 7021);
constexpr VLDCodeNameTable kFormatTable(kFormatNames, 7221);
constexpr VLDCodeNameTable kInteractionTable(kInteractionNames, 7121);

struct CodeKey {
    std::string_view key;
    std::int32_t VLDTransfer::Settings::*code;
    const VLDCodeNameTable* table;
};

constexpr CodeKey kCodeKeys[] = {
    {"ReferenceTransfer", &VLDTransfer::Settings::referenceTransfer, &kReferenceTable},
    {"PositionTransfer", &VLDTransfer::Settings::positionTransfer, &kPositionTable},
    {"SizeTransfer", &VLDTransfer::Settings::sizeTransfer, &kSizeTable},
    {"FormatTransfer", &VLDTransfer::Settings::formatTransfer, &kFormatTable},
    {"InteractionTransfer", &VLDTransfer::Settings::interactionTransfer, &kInteractionTable},
};

struct FlagKey {
    std::string_view key;
    bool VLDTransfer::Settings::*flag;
};

// In writing order; the gradient key keeps the spelling stored files have.
constexpr FlagKey kScopeKeys[] = {
    {"GraphicScopeTransfer", &VLDTransfer::Settings::graphicScopeTransfer},
    {"FillColorScopeTransfer", &VLDTransfer::Settings::fillColorScopeTransfer},
    {"LineStyleScopeTransfer", &VLDTransfer::Settings::lineStyleScopeTransfer},
    {"ColorAndStyleScopeTransfer", &VLDTransfer::Settings::colorAndStyleScopeTransfer},
    {"GradientScoptTransfer", &VLDTransfer::Settings::gradientScopeTransfer},
    {"PatternScopeTransfer", &VLDTransfer::Settings::patternScopeTransfer},
    {"HatchScopeTransfer", &VLDTransfer::Settings::hatchScopeTransfer},
    {"DashesScopeTransfer", &VLDTransfer::Settings::dashesScopeTransfer},
    {"CrossOverScopeTransfer", &VLDTransfer::Settings::crossOverScopeTransfer},
    {"ArrowsScopeTransfer", &VLDTransfer::Settings::arrowsScopeTransfer},
    {"ShadowScopeTransfer", &VLDTransfer::Settings::shadowScopeTransfer},
    {"AnnotationScopeTransfer", &VLDTransfer::Settings::annotationScopeTransfer},
    {"DimensionScopeTransfer", &VLDTransfer::Settings::dimensionScopeTransfer},
    {"BrushScopeTransfer", &VLDTransfer::Settings::brushScopeTransfer},
};

constexpr std::string_view kUseInstructionsKey = "UseInstructionsTransfer";

} // namespace

PlistValue VLDTransfer::propertyListRepresentation() const {
    PlistDictionary list;
    list.set(std::string(kUseInstructionsKey), yesNoPropertyValue(values.useInstructionsTransfer));
    for (const CodeKey& entry : kCodeKeys) {
        if (std::optional<std::string> name = entry.table->name(values.*entry.code, false))
            list.set(std::string(entry.key), PlistValue::string(*name));
    }
    for (const FlagKey& entry : kScopeKeys)
        list.set(std::string(entry.key), yesNoPropertyValue(values.*entry.flag));
    return PlistValue::dictionary(std::move(list));
}

void VLDTransfer::loadPropertyListRepresentation(const PlistValue& list) {
    readYesNo(list, kUseInstructionsKey, &values.useInstructionsTransfer);
    for (const CodeKey& entry : kCodeKeys) {
        const PlistValue name = list[entry.key];
        if (!name.isNull())
            values.*entry.code =
                static_cast<std::int32_t>(entry.table->fromString(name.stringValue(), false));
    }
    for (const FlagKey& entry : kScopeKeys)
        readYesNo(list, entry.key, &(values.*entry.flag));
}
