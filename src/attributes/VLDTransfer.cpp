/*
 * Gives transfer instructions their code names, their stored form and their ready-made variants.
 * One field table ties the settings to their keys; reading, writing and the clearing of scopes all
 * walk it, so a setting added there joins all three. A new object copies the shared default kept
 * in the slot, while the default itself grows from the factory settings through the tagged
 * constructor. The one-attribute variants start from noneTransfer and switch scopes on. Names and
 * codes are converted through constant tables, and the menu lists are built from those tables on
 * first use.
 */
#include "attributes/VLDTransfer.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDStoredFields.h"

#include <span>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Reference and position codes share their numbers.
constexpr VLDCodeName kTransferReferenceNames[] = {{7321, "Screen"}, {7322, "Drawing"}, {7323, "Page"}};
// A code has a meaning only together with its table: 7321 is Center here and Screen among the
// references, so the two kinds must not be mixed.
constexpr VLDCodeName kPositionNames[] = {
    {7321, "Center"},      {7322, "Top Left"},      {7323, "Top Center"},
    {7324, "Top Right"},   {7325, "Center Left"},   {7326, "Center Right"},
    {7327, "Bottom Left"}, {7328, "Bottom Center"}, {7329, "Bottom Right"}};
// These English names are also what stored lists hold. Respelling one makes lists written earlier
// miss it, and they then read as the table's fallback.
constexpr VLDCodeName kSizeNames[] = {
    {7021, "Medium Screen"},  {7022, "Small Screen"},  {7023, "Large Screen"}, {7024, "Small Drawing"},
    {7025, "Medium Drawing"}, {7026, "Large Drawing"}, {7027, "Scaled"},       {7028, "As Drawn"}};
constexpr VLDCodeName kFormatNames[] = {{7221, "Native"}, {7222, "PDF"}, {7223, "TIF"}};
constexpr VLDCodeName kInteractionNames[] = {
    {7121, "Uniform Scale"}, {7122, "Frozen"}, {7123, "Scale"}, {7124, "Edit"}};

// Each kind's lowest code is what a name that matches none reads as.
constexpr VLDCodeNameTable kTransferReferenceTable(kTransferReferenceNames, 7321);
// Here, as in the other four tables, the fallback equals the initial value in Settings: an unknown
// position name gives 7321, Center, which is also what a factory object has.
constexpr VLDCodeNameTable kPositionTable(kPositionNames, 7321);
// An unknown size name such as "Huge" reads as 7021, Medium Screen, not as the smallest size,
// because the codes do not run in order of size.
constexpr VLDCodeNameTable kSizeTable(kSizeNames, 7021);
constexpr VLDCodeNameTable kFormatTable(kFormatNames, 7221);
constexpr VLDCodeNameTable kInteractionTable(kInteractionNames, 7121);

using Field = VLDStoredField<VLDTransfer::Settings>;
using Settings = VLDTransfer::Settings;

// In writing order; the gradient key keeps the spelling stored files have.
constexpr Field kFields[] = {
    Field::flag("UseInstructionsTransfer", &Settings::useInstructionsTransfer),
    Field::code<&Settings::referenceTransfer>("ReferenceTransfer", kTransferReferenceTable),
    Field::code<&Settings::positionTransfer>("PositionTransfer", kPositionTable),
    Field::code<&Settings::sizeTransfer>("SizeTransfer", kSizeTable),
    Field::code<&Settings::formatTransfer>("FormatTransfer", kFormatTable),
    Field::code<&Settings::interactionTransfer>("InteractionTransfer", kInteractionTable),
    Field::flag("GraphicScopeTransfer", &Settings::graphicScopeTransfer),
    Field::flag("FillColorScopeTransfer", &Settings::fillColorScopeTransfer),
    Field::flag("LineStyleScopeTransfer", &Settings::lineStyleScopeTransfer),
    Field::flag("ColorAndStyleScopeTransfer", &Settings::colorAndStyleScopeTransfer),
    Field::flag("GradientScoptTransfer", &Settings::gradientScopeTransfer),
    Field::flag("PatternScopeTransfer", &Settings::patternScopeTransfer),
    Field::flag("HatchScopeTransfer", &Settings::hatchScopeTransfer),
    Field::flag("DashesScopeTransfer", &Settings::dashesScopeTransfer),
    Field::flag("CrossOverScopeTransfer", &Settings::crossOverScopeTransfer),
    Field::flag("ArrowsScopeTransfer", &Settings::arrowsScopeTransfer),
    Field::flag("ShadowScopeTransfer", &Settings::shadowScopeTransfer),
    Field::flag("AnnotationScopeTransfer", &Settings::annotationScopeTransfer),
    Field::flag("DimensionScopeTransfer", &Settings::dimensionScopeTransfer),
    Field::flag("BrushScopeTransfer", &Settings::brushScopeTransfer),
};

// The palette's menus.
constexpr std::int64_t kReferenceMenu[] = {7321, 7323, 7322};
// Row by row from the top left, with Center (7321) in fifth place although its code is the lowest.
// A row index is therefore not an offset from the first code.
constexpr std::int64_t kPositionMenu[] = {7322, 7323, 7324, 7325, 7321, 7326, 7327, 7328, 7329};
// Small Screen (7022) comes before Medium Screen (7021) and As Drawn (7028) before Scaled (7027),
// so a chosen row must be turned into a code by its name or through this list.
constexpr std::int64_t kSizeMenu[] = {7022, 7021, 7023, 7024, 7025, 7026, 7028, 7027};
constexpr std::int64_t kFormatMenu[] = {7221, 7222, 7223};
constexpr std::int64_t kInteractionMenu[] = {7124, 7123, 7121, 7122};

// The result has the length and order of codes. A code the table lacks leaves an empty entry
// instead of shifting the rows after it.
std::vector<std::string> menuNames(const VLDCodeNameTable& table, std::span<const std::int64_t> codes) {
    std::vector<std::string> names;
    for (std::int64_t code : codes)
        names.push_back(table.name(code, true).value_or(std::string()));
    return names;
}

// noneTransfer with the given scopes on.
Ref<VLDTransfer> transferWithScopes(std::initializer_list<bool VLDTransfer::Settings::*> scopes) {
    Ref<VLDTransfer> transfer = VLDTransfer::noneTransfer();
    VLDTransfer::Settings settings = transfer->settings();
    // Scopes are switched on in a copy, since settings() gives a const reference, and the copy is
    // set back whole. Scopes not listed stay off, as noneTransfer left them.
    for (bool VLDTransfer::Settings::*scope : scopes)
        settings.*scope = true;
    transfer->setSettings(settings);
    return transfer;
}

} // namespace

// Starts from the current default, so a later change of the default does not reach objects that
// already exist.
VLDTransfer::VLDTransfer() {
    copyTransferSettings(*this, *defaultTransfer());
}

// The tag skips the copy from defaultTransfer() and keeps the initial values in Settings. Building
// the default needs this way in, because the plain constructor asks for that very default.
Ref<VLDTransfer> VLDTransfer::initDefaultDefault() {
    return platform::make<VLDTransfer>(FactoryTag{});
}

// Anything but a dictionary, null included, gives the unchanged factory settings.
Ref<const VLDTransfer> VLDTransfer::defaultFromStoredDictionary(const PlistValue& stored) {
    Ref<VLDTransfer> transfer = initDefaultDefault();
    const PlistDictionary* list = stored.asDictionary();
    if (!list)
        return transfer;
    // A flag stored as anything but a string tells nothing of what was meant: the default keeps its
    // factory setting rather than reading it as NO, as the shared flag reader would.
    PlistDictionary readable = *list;
    // Dropping the key is enough, since a missing key leaves its setting. GraphicScopeTransfer
    // stored as the number 0 is dropped and stays on, its factory value, while the string "NO" is
    // passed on. Code fields are not filtered here.
    for (const Field& field : kFields) {
        const PlistValue* value = field.kind == VLDFieldKind::flag ? readable.find(field.key) : nullptr;
        if (value && !value->isString())
            readable.remove(field.key);
    }
    transfer->loadPropertyListRepresentation(PlistValue::dictionary(std::move(readable)));
    return transfer;
}

// Starts from the factory object rather than the default, as every setting is overwritten on the
// next line anyway.
Ref<VLDTransfer> VLDTransfer::copy() const {
    Ref<VLDTransfer> copied = initDefaultDefault();
    copyTransferSettings(*copied, *this);
    return copied;
}

// The five codes come from the current default, so two calls can differ in them if the default was
// replaced in between.
Ref<VLDTransfer> VLDTransfer::noneTransfer() {
    Ref<VLDTransfer> transfer = platform::make<VLDTransfer>();
    Settings settings = transfer->settings();
    // Every flag but the instructions one is a scope.
    for (const Field& field : kFields) {
        // Going through the field table means a new scope flag is cleared here without a change to
        // this method.
        if (field.kind == VLDFieldKind::flag)
            settings.*field.flagMember = false;
    }
    // The loop has cleared this flag as well, so it must be set after it; otherwise
    // activeTransfer() and propertiesOnlyTransfer() would be false for every variant built on this
    // one.
    settings.useInstructionsTransfer = true;
    transfer->setSettings(settings);
    return transfer;
}

// Sets all five codes itself, so nothing of the user's default shows through. Interaction is Edit
// here, where the factory settings have Uniform Scale.
Ref<VLDTransfer> VLDTransfer::defaultGraphicTransfer() {
    Ref<VLDTransfer> transfer = noneTransfer();
    Settings settings = transfer->settings();
    settings.useInstructionsTransfer = true;
    settings.graphicScopeTransfer = true;
    settings.referenceTransfer = kTransferReferenceScreen;
    settings.positionTransfer = kTransferPositionCenter;
    settings.sizeTransfer = kTransferSizeMediumScreen;
    settings.formatTransfer = kTransferFormatNative;
    settings.interactionTransfer = kTransferInteractionEdit;
    transfer->setSettings(settings);
    return transfer;
}

// Gradient, pattern and hatch go along with the fill colour, so an element made from a fill
// carries whichever of them the fill uses.
Ref<VLDTransfer> VLDTransfer::fillColorTransfer() {
    return transferWithScopes({&Settings::fillColorScopeTransfer, &Settings::gradientScopeTransfer,
                               &Settings::patternScopeTransfer, &Settings::hatchScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::lineStyleTransfer() {
    return transferWithScopes({&Settings::lineStyleScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::colorAndStyleTransfer() {
    return transferWithScopes({&Settings::colorAndStyleScopeTransfer, &Settings::gradientScopeTransfer,
                               &Settings::patternScopeTransfer, &Settings::hatchScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::gradientTransfer() {
    return transferWithScopes(
        {&Settings::gradientScopeTransfer, &Settings::patternScopeTransfer, &Settings::hatchScopeTransfer});
}
// Pattern and hatch each bring the gradient scope but not one another, unlike gradientTransfer,
// which switches on all three.
Ref<VLDTransfer> VLDTransfer::patternTransfer() {
    return transferWithScopes({&Settings::patternScopeTransfer, &Settings::gradientScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::hatchTransfer() {
    return transferWithScopes({&Settings::hatchScopeTransfer, &Settings::gradientScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::dashesTransfer() {
    return transferWithScopes({&Settings::dashesScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::crossOverTransfer() {
    return transferWithScopes({&Settings::crossOverScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::arrowsTransfer() {
    return transferWithScopes({&Settings::arrowsScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::brushTransfer() {
    return transferWithScopes({&Settings::brushScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::shadowTransfer() {
    return transferWithScopes({&Settings::shadowScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::annotationTransfer() {
    return transferWithScopes({&Settings::annotationScopeTransfer});
}
Ref<VLDTransfer> VLDTransfer::dimensionTransfer() {
    return transferWithScopes({&Settings::dimensionScopeTransfer});
}

// The factory settings give false because the graphic scope is on, and noneTransfer gives false
// because no scope is. hatchTransfer gives true, but through its gradient flag.
bool VLDTransfer::propertiesOnlyTransfer() const {
    const Settings& s = values;
    if (!s.useInstructionsTransfer || s.graphicScopeTransfer)
        return false;
    return s.colorAndStyleScopeTransfer || s.gradientScopeTransfer || s.patternScopeTransfer ||
           s.dashesScopeTransfer || s.crossOverScopeTransfer || s.arrowsScopeTransfer ||
           s.shadowScopeTransfer || s.annotationScopeTransfer || s.dimensionScopeTransfer ||
           s.fillColorScopeTransfer || s.lineStyleScopeTransfer || s.brushScopeTransfer;
}

std::optional<std::string> VLDTransfer::nameFromReferenceTransfer(std::int32_t code, bool localize) {
    return kTransferReferenceTable.name(code, localize);
}
// The table works in 64-bit codes; its entries and fallback are all small enough for the narrowing
// to lose nothing.
std::int32_t VLDTransfer::referenceTransferFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kTransferReferenceTable.fromString(name, localize));
}
// The list is built once, on the first call, and shared by reference afterwards. Its names stay in
// the language in use at that moment.
const std::vector<std::string>& VLDTransfer::referenceTransfers() {
    static const std::vector<std::string> names = menuNames(kTransferReferenceTable, kReferenceMenu);
    return names;
}
std::optional<std::string> VLDTransfer::nameFromPositionTransfer(std::int32_t code, bool localize) {
    return kPositionTable.name(code, localize);
}
std::int32_t VLDTransfer::positionTransferFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kPositionTable.fromString(name, localize));
}
const std::vector<std::string>& VLDTransfer::positionTransfers() {
    static const std::vector<std::string> names = menuNames(kPositionTable, kPositionMenu);
    return names;
}
std::optional<std::string> VLDTransfer::nameFromSizeTransfer(std::int32_t code, bool localize) {
    return kSizeTable.name(code, localize);
}
std::int32_t VLDTransfer::sizeTransferFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kSizeTable.fromString(name, localize));
}
const std::vector<std::string>& VLDTransfer::sizeTransfers() {
    static const std::vector<std::string> names = menuNames(kSizeTable, kSizeMenu);
    return names;
}
std::optional<std::string> VLDTransfer::nameFromFormatTransfer(std::int32_t code, bool localize) {
    return kFormatTable.name(code, localize);
}
std::int32_t VLDTransfer::formatTransferFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kFormatTable.fromString(name, localize));
}
const std::vector<std::string>& VLDTransfer::formatTransfers() {
    static const std::vector<std::string> names = menuNames(kFormatTable, kFormatMenu);
    return names;
}
std::optional<std::string> VLDTransfer::nameFromInteractionTransfer(std::int32_t code, bool localize) {
    return kInteractionTable.name(code, localize);
}
std::int32_t VLDTransfer::interactionTransferFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kInteractionTable.fromString(name, localize));
}
// Rows run Edit, Scale, Uniform Scale, Frozen, so the first row is 7124, the highest code of its
// kind.
const std::vector<std::string>& VLDTransfer::interactionTransfers() {
    static const std::vector<std::string> names = menuNames(kInteractionTable, kInteractionMenu);
    return names;
}

// Every field is handed to the writer, whether or not it differs from the default, so a later
// change of the default does not alter what was stored.
PlistValue VLDTransfer::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields<Settings>(kFields, values, list);
    return PlistValue::dictionary(std::move(list));
}

// Reads over the present values without resetting them first. The outcome for a partial list
// therefore depends on what the object held before.
void VLDTransfer::loadPropertyListRepresentation(const PlistValue& list) {
    readStoredFields<Settings>(kFields, list, values);
}

void copyTransferSettings(VLDTransfer& target, const VLDTransfer& source) {
    target.setSettings(source.settings());
}

// Created on first use, so code running during static initialisation can ask for it too. Every
// caller gets the same slot, which is how a replaced default reaches new objects.
VLDDefaultValueSlot<VLDTransfer, VLDSettingsDefaultReader<VLDTransfer>>& defaultTransferSlot() {
    static VLDDefaultValueSlot<VLDTransfer, VLDSettingsDefaultReader<VLDTransfer>> slot(kTransferDefaultsKey);
    return slot;
}

// The returned object is shared and const; a caller that wants to change it takes a copy() first.
Ref<const VLDTransfer> defaultTransfer() {
    return defaultTransferSlot().value();
}
