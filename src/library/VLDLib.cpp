#include "library/VLDLib.h"

#include "document/DocumentTypes.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNameChecks.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredTimeStamp.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibNameDataSource.h"
#include "library/VLDLibPalette.h"

#include <charconv>
#include <filesystem>

using platform::PlistValue;
using platform::Ref;

namespace {

// A new library's palette: its frame and the size of both its kinds of presentation.
const platform::Rect kDefaultPaletteFrame = platform::makeRect(300, 500, 150, 600);
constexpr double kDefaultNameGraphicViewHeight = 120;
// The digits every number of a library is written with, its graphics' included.
constexpr std::int32_t kLibraryNumberPrecision = 12;

constexpr std::string_view kArchiveMatchStoreKey = "ArchiveMatchStore";
constexpr std::string_view kLibCollectionKey = "LibCollection";
constexpr std::string_view kTimeStampKeys[] = {"VLDCreateTimeStamp", "VLDChangeTimeStamp",
                                               "VLDSaveTimeStamp"};

constexpr VLDCodeName kPresentationNames[] = {
    {VLDLib::kPresentationElement, "Element"},
    {VLDLib::kPresentationName, "Name"},
    {VLDLib::kPresentationButton, "Button"},
};
constexpr VLDCodeNameTable kPresentations(kPresentationNames, VLDLib::kPresentationName);

PlistValue text(std::string_view value) {
    return PlistValue::string(value);
}

PlistValue decimal(double value) {
    return text(decimalStringWithPrecision(kLibraryNumberPrecision, value));
}

// Both sizes of a palette are set only when both of their keys are there.
void readSize(const PlistValue& library, std::string_view widthKey, std::string_view heightKey,
              platform::Size* size) {
    const PlistValue width = library[widthKey];
    const PlistValue height = library[heightKey];
    if (!width.isNull() && !height.isNull())
        *size = platform::Size{width.doubleValue(), height.doubleValue()};
}

} // namespace

VLDLib::VLDLib()
    : fileType(kDocumentTypeLibraryBinary), paletteFrame(kDefaultPaletteFrame),
      nonButtonSize(kDefaultPaletteFrame.size), buttonSize(kDefaultPaletteFrame.size),
      nameGraphicViewHeight(kDefaultNameGraphicViewHeight),
      collection(platform::make<VLDLibCollectionElement>()),
      nameDataSource(platform::make<VLDLibNameDataSource>()) {
    nameDataSource->setHostLib(this);
}

VLDLib::~VLDLib() {
    nameDataSource->setHostLib(nullptr);
}

std::optional<std::string> VLDLib::presentationLibName(std::int32_t code, bool localize) {
    return kPresentations.name(code, localize);
}

std::int32_t VLDLib::presentationLibFromString(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kPresentations.fromString(name, localize));
}

const std::vector<std::string>& VLDLib::presentationLibStrings() {
    static const std::vector<std::string> names = kPresentations.localizedNames();
    return names;
}

std::optional<std::string> VLDLib::returnLibPathWithConfigDict(const PlistValue& configuration) {
    if (const std::string* file = configuration["FilePath"].asString())
        return *file;
    return std::nullopt;
}

std::optional<std::string> VLDLib::libIDString() const {
    if (std::optional<std::string> file = fullFilePathLib())
        return file;
    return title;
}

std::optional<std::string> VLDLib::fullFilePathLib() const {
    if (!path)
        return std::nullopt;
    std::string name = title.value_or("");
    if (const std::optional<std::string> extension = extensionForDocumentType(fileType))
        name += "." + *extension;
    return (std::filesystem::path(*path) / name).string();
}

PlistValue VLDLib::returnConfigDict() const {
    PlistValue configuration = PlistValue::dictionary();
    configuration.set("xFrame", text(sixDecimalString(paletteFrame.origin.x)));
    configuration.set("yFrame", text(sixDecimalString(paletteFrame.origin.y)));
    if (const std::optional<std::string> file = fullFilePathLib())
        configuration.set("FilePath", text(*file));
    return configuration;
}

PlistValue VLDLib::propertyListRepresentation() const {
    PlistValue library = returnConfigDict();
    const NumberStringPrecisionScope precision(kLibraryNumberPrecision);
    library.set("NonButtonPresentationLib", text(presentationLibName(nonButtonPresentation).value_or("")));
    library.set("DisplayMode", text(presentationLibName(presentation).value_or("")));
    library.set("widthFrame", decimal(paletteFrame.size.width));
    library.set("heightFrame", decimal(paletteFrame.size.height));
    if (reverseCompatible() != kReverseCompatibleDefault) {
        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        collection->setArchiveStoreRef(store.get());
        library.set(platform::PlistKey::constant(kLibCollectionKey),
                    collection->propertyListRepresentation());
        library.set(platform::PlistKey::constant(kArchiveMatchStoreKey), store->propertyListRepresentation());
        collection->setArchiveStoreRef(nullptr);
    } else {
        library.set(platform::PlistKey::constant(kLibCollectionKey),
                    collection->propertyListRepresentation());
    }
    library.set("NonButtonPaletteWidth", decimal(nonButtonSize.width));
    library.set("NonButtonPaletteHeight", decimal(nonButtonSize.height));
    library.set("ButtonPaletteWidth", decimal(buttonSize.width));
    library.set("ButtonPaletteHeight", decimal(buttonSize.height));
    library.set("NameGraphicViewHeightLib", decimal(nameGraphicViewHeight));
    library.set("NByLibButtons", text(std::to_string(buttonsAcross)));
    library.set("VerticalLibButtons", text(verticalButtons ? "YES" : "NO"));
    const std::optional<platform::Date>* stamps[] = {&created, &changed, &saved};
    for (std::size_t i = 0; i < std::size(stamps); ++i)
        if (*stamps[i])
            library.set(std::string(kTimeStampKeys[i]), text(storedTimeStampString(**stamps[i])));
    return library;
}

void VLDLib::loadPropertyListRepresentation(const PlistValue& library) {
    platform::Rect frame = paletteFrame;
    const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    if (const PlistValue kept = library[kArchiveMatchStoreKey]; kept.isDictionary())
        store->loadPropertyListRepresentation(kept);
    readSize(library, "NonButtonPaletteWidth", "NonButtonPaletteHeight", &nonButtonSize);
    readSize(library, "ButtonPaletteWidth", "ButtonPaletteHeight", &buttonSize);
    if (const PlistValue height = library["NameGraphicViewHeightLib"]; !height.isNull())
        nameGraphicViewHeight = height.doubleValue();
    if (const PlistValue across = library["NByLibButtons"]; !across.isNull())
        buttonsAcross = static_cast<std::uint64_t>(std::max<std::int64_t>(0, across.integerValue()));
    if (const PlistValue vertical = library["VerticalLibButtons"]; !vertical.isNull())
        verticalButtons = vertical.stringValue() == "YES";
    if (const PlistValue mode = library["DisplayMode"]; !mode.isNull())
        presentation = presentationLibFromString(mode.stringValue());
    if (const PlistValue mode = library["NonButtonPresentationLib"]; !mode.isNull())
        nonButtonPresentation = presentationLibFromString(mode.stringValue());
    const struct {
        std::string_view key;
        double* part;
    } frameParts[] = {{"xFrame", &frame.origin.x},
                      {"yFrame", &frame.origin.y},
                      {"widthFrame", &frame.size.width},
                      {"heightFrame", &frame.size.height}};
    for (const auto& [key, part] : frameParts)
        if (const PlistValue value = library[key]; !value.isNull())
            *part = value.doubleValue();
    if (const PlistValue stored = library[kLibCollectionKey]; stored.isDictionary()) {
        // A root that names no collection leaves an empty one: the library always has its list.
        const Ref<VLDLibElement> root =
            VLDLibElement::elementLibWithPropertyListRepresentation(stored, store.get());
        Ref<VLDLibCollectionElement> read = platform::refCast<VLDLibCollectionElement>(root);
        collection = read ? std::move(read) : platform::make<VLDLibCollectionElement>();
    }
    std::optional<platform::Date>* stamps[] = {&created, &changed, &saved};
    for (std::size_t i = 0; i < std::size(stamps); ++i)
        if (const PlistValue stamp = library[kTimeStampKeys[i]]; !stamp.isNull())
            *stamps[i] = storedTimeStampFromString(stamp.stringValue());
    paletteFrame = frame;
}

std::string VLDLib::acceptableLibraryElementName(std::string_view name) {
    // One character at a time: a lead byte tells how many bytes it has.
    const auto characterLength = [](char byte) -> std::size_t {
        const auto lead = static_cast<unsigned char>(byte);
        return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    };
    std::string kept;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = characterLength(name[i]);
        const std::string_view character = name.substr(i, length);
        if (!nameHasControlCharacter(character) && !nameHasIllegalCharacter(character))
            kept += character;
        i += length;
    }
    std::size_t start = 0;
    while (start < kept.size() && nameBeginsWithWhiteSpace(std::string_view(kept).substr(start)))
        start += characterLength(kept[start]);
    kept.erase(0, std::min(start, kept.size()));
    return kept.empty() ? localizedAppString("Graphic") : kept;
}

std::string VLDLib::acceptableElementNameWithinNameStr(std::string_view name) const {
    std::string reason;
    std::string accepted(name);
    if (!validateName(name, &reason)) {
        if (palette)
            palette->showInvalidNameAlert(reason);
        accepted = acceptableLibraryElementName(name);
    }
    std::vector<std::string> names;
    collection->loadElementNames(&names);
    return uniqueNameWithNumericSuffix(accepted, names);
}
