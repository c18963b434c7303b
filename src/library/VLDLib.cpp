/*
 * Keeps one library's layout, dates and element collection, and turns them into the library's
 * dictionary and back. A single table of stored fields drives both directions: writing walks it to
 * fill a dictionary, and reading walks it to set the members, so a key and its two conversions
 * stay side by side. The folder, title and file type are joined into a path when asked for and are
 * never read back from that dictionary. Numbers from setters and from stored lists pass through
 * the same holding functions. The name functions at the end clean a proposed element name and
 * number it against the names already in the collection.
 */
#include "library/VLDLib.h"

#include "document/DocumentTypes.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDNameChecks.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDStoredFields.h"
#include "foundation/VLDStoredTimeStamp.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibNameDataSource.h"
#include "library/VLDLibPalette.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <type_traits>

using platform::PlistValue;
using platform::Ref;

namespace {

// A new library's palette: its frame and the size of both its kinds of presentation.
const platform::Rect kDefaultPaletteFrame = platform::makeRect(300, 500, 150, 600);
constexpr double kDefaultNameGraphicViewHeight = 120;
// The digits every number of a library is written with, its graphics' included.
constexpr std::int32_t kLibraryNumberPrecision = 12;

// Written in the reverse-compatible form alone, but looked up on every load that finds a
// collection, so either form can be read without knowing which one it is.
constexpr std::string_view kArchiveMatchStoreKey = "ArchiveMatchStore";
constexpr std::string_view kLibCollectionKey = "LibCollection";
// The field table takes these by position, 0 for created, 1 for changed and 2 for saved, so
// reordering them would swap the dates.
constexpr std::string_view kTimeStampKeys[] = {"VLDCreateTimeStamp", "VLDChangeTimeStamp",
                                               "VLDSaveTimeStamp"};

constexpr VLDCodeName kPresentationNames[] = {
    {VLDLib::kPresentationElement, "Element"},
    {VLDLib::kPresentationName, "Name"},
    {VLDLib::kPresentationButton, "Button"},
};
// The second argument is the code for a name that matches no row: an unknown word reads as 1114,
// as "Name" does.
constexpr VLDCodeNameTable kPresentations(kPresentationNames, VLDLib::kPresentationName);

PlistValue text(std::string_view value) {
    return PlistValue::string(value);
}

// Numbers go into the dictionary as text, so the digits they keep are settled here.
PlistValue decimal(double value) {
    return text(decimalStringWithPrecision(kLibraryNumberPrecision, value));
}

} // namespace

VLDLib::VLDLib()
    : fileType(kDocumentTypeLibraryBinary), paletteFrame(kDefaultPaletteFrame),
      nonButtonSize(kDefaultPaletteFrame.size), buttonSize(kDefaultPaletteFrame.size),
      nameGraphicViewHeight(kDefaultNameGraphicViewHeight),
      collection(platform::make<VLDLibCollectionElement>()),
      nameDataSource(platform::make<VLDLibNameDataSource>()) {
    // The data source gets a plain pointer back to its library, which the destructor has to clear.
    nameDataSource->setHostLib(this);
}

VLDLib::~VLDLib() {
    // The data source is reference counted, so another holder may keep it after the library is
    // gone. Clearing the host leaves it no pointer to a destroyed library.
    nameDataSource->setHostLib(nullptr);
}

std::optional<std::string> VLDLib::presentationLibName(std::int32_t code, bool localize) {
    return kPresentations.name(code, localize);
}

std::int32_t VLDLib::presentationLibFromString(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kPresentations.fromString(name, localize));
}

const std::vector<std::string>& VLDLib::presentationLibStrings() {
    // Built on the first call and kept, so the returned reference stays valid and the names stay
    // in the language in use at that moment.
    static const std::vector<std::string> names = kPresentations.localizedNames();
    return names;
}

std::optional<std::string> VLDLib::returnLibPathWithConfigDict(const PlistValue& configuration) {
    // A "FilePath" that is not a string counts as missing.
    if (const std::string* file = configuration["FilePath"].asString())
        return *file;
    return std::nullopt;
}

// None comes back only when the library has neither a folder nor a title.
std::optional<std::string> VLDLib::libIDString() const {
    if (std::optional<std::string> file = fullFilePathLib())
        return file;
    return title;
}

std::optional<std::string> VLDLib::fullFilePathLib() const {
    if (!path)
        return std::nullopt;
    std::string name = title.value_or("");
    // With the folder "/Libs", the title "Arrows" and an extension "ext" the result is
    // "/Libs/Arrows.ext". A file type that has no extension leaves the title bare.
    if (const std::optional<std::string> extension = extensionForDocumentType(fileType))
        name += "." + *extension;
    return (std::filesystem::path(*path) / name).string();
}

// Holds the origin without the size: the sides are written only in the library's own dictionary.
// returnLibPathWithConfigDict reads the path back from the key set here.
PlistValue VLDLib::returnConfigDict() const {
    PlistValue configuration = PlistValue::dictionary();
    configuration.set("xFrame", text(sixDecimalString(paletteFrame.origin.x)));
    configuration.set("yFrame", text(sixDecimalString(paletteFrame.origin.y)));
    if (const std::optional<std::string> file = fullFilePathLib())
        configuration.set("FilePath", text(*file));
    return configuration;
}

namespace {

using LibField = VLDStoredField<VLDLib>;

// Named arrays rather than literals, because paletteWidthField takes the keys as template
// arguments and a string literal cannot be one.
constexpr char kNonButtonWidthKey[] = "NonButtonPaletteWidth";
constexpr char kNonButtonHeightKey[] = "NonButtonPaletteHeight";
constexpr char kButtonWidthKey[] = "ButtonPaletteWidth";
constexpr char kButtonHeightKey[] = "ButtonPaletteHeight";

// This pair of overloads lets sideField write a side of either kind of member, a whole frame or a
// bare size.
platform::Size sidesOf(const platform::Rect& frame) {
    return frame.size;
}
platform::Size sidesOf(platform::Size size) {
    return size;
}

// A stored number that is finite; none for a missing key or any other value.
std::optional<double> storedLibNumber(const PlistValue& library, std::string_view key) {
    const PlistValue value = library[key];
    if (value.isNull())
        return std::nullopt;
    const double number = value.doubleValue();
    // For an origin or a frame side the caller takes none as "leave the member alone", so an
    // infinite or undefined number cannot replace a good one.
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// A part of the palette's origin, written with six decimals as the configuration the application keeps
// has it.
template <auto Frame, double platform::Point::*Part> constexpr LibField originField(std::string_view key) {
    // The member pointers are template arguments, so the functions below need no captures and the
    // whole field can be a compile-time constant.
    return LibField::custom(
               key,
               [](const VLDLib& lib, platform::PlistDictionary& list, std::string_view name) {
                   list.set(std::string(name), text(sixDecimalString((lib.*Frame).origin.*Part)));
               },
               [](VLDLib& lib, const PlistValue& list, std::string_view name) {
                   if (const std::optional<double> value = storedLibNumber(list, name))
                       (lib.*Frame).origin.*Part = vld_stored::heldReal(*value, 0);
               })
        .asFiniteReal();
}

// A length at the library's precision: a side of the palette's frame or of one of its sizes.
template <auto Member, double platform::Size::*Part> constexpr LibField sideField(std::string_view key) {
    return LibField::custom(
               key,
               [](const VLDLib& lib, platform::PlistDictionary& list, std::string_view name) {
                   list.set(std::string(name), decimal(sidesOf(lib.*Member).*Part));
               },
               [](VLDLib& lib, const PlistValue& list, std::string_view name) {
                   // Only a frame's side is read here. For a bare size this reader does nothing,
                   // since the width's field has its own reader that sets both sides together.
                   if constexpr (std::is_same_v<decltype(Member), platform::Rect VLDLib::*>) {
                       if (const std::optional<double> value = storedLibNumber(list, name))
                           (lib.*Member).size.*Part = vld_stored::heldLength(*value, 0);
                   }
               })
        .asLength();
}

// A palette size, set only when both of its keys are there: the width's field reads the pair.
template <platform::Size VLDLib::*Member, const char* WidthKey, const char* HeightKey>
constexpr LibField paletteWidthField() {
    // The writer of sideField stays in use and only the reader is replaced, so each side is still
    // written under its own key.
    return sideField<Member, &platform::Size::width>(WidthKey).readWith(
        [](VLDLib& lib, const PlistValue& list, std::string_view) {
            // A width of 200 without a height changes neither side. With both keys there but an
            // infinite height, a held 150 by 600 becomes 200 by 600.
            if (list[WidthKey].isNull() || list[HeightKey].isNull())
                return;
            // A side that is no finite number keeps the one held.
            constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
            lib.*Member = VLDLib::heldPaletteSize({storedLibNumber(list, WidthKey).value_or(kNone),
                                                   storedLibNumber(list, HeightKey).value_or(kNone)},
                                                  lib.*Member);
        });
}

template <std::int32_t VLDLib::*Member> constexpr LibField presentationField(std::string_view key) {
    // An unknown code is written as an empty name; any stored text reads, one not in the table as the
    // name presentation.
    return LibField::custom(
        key,
        [](const VLDLib& lib, platform::PlistDictionary& list, std::string_view name) {
            // The name is written unlocalised, and read back the same way below, so a library
            // saved in one language opens in another.
            list.set(std::string(name), text(VLDLib::presentationLibName(lib.*Member).value_or("")));
        },
        [](VLDLib& lib, const PlistValue& list, std::string_view name) {
            if (const PlistValue mode = list[name]; !mode.isNull())
                lib.*Member = VLDLib::presentationLibFromString(mode.stringValue());
        });
}

template <std::optional<platform::Date> VLDLib::*Member> constexpr LibField stampField(std::string_view key) {
    return LibField::custom(
        key,
        [](const VLDLib& lib, platform::PlistDictionary& list, std::string_view name) {
            // A date that is not set writes no key at all, and a missing key leaves the member as
            // it is on loading.
            if (lib.*Member)
                list.set(std::string(name), text(storedTimeStampString(*(lib.*Member))));
        },
        [](VLDLib& lib, const PlistValue& list, std::string_view name) {
            if (const PlistValue stamp = list[name]; !stamp.isNull())
                lib.*Member = storedTimeStampFromString(stamp.stringValue());
        });
}

} // namespace

std::span<const VLDStoredField<VLDLib>> VLDLib::storedFields() {
    using V = VLDLib;
    using platform::Point;
    using platform::Size;
    // Static, so the span handed out stays valid after the function returns.
    static constexpr LibField fields[] = {
        originField<&V::paletteFrame, &Point::x>("xFrame"),
        originField<&V::paletteFrame, &Point::y>("yFrame"),
        // Derived from the folder, the title and the file type; read from the configuration, not here.
        LibField::custom(
            "FilePath",
            [](const V& lib, platform::PlistDictionary& list, std::string_view name) {
                if (const std::optional<std::string> file = lib.fullFilePathLib())
                    list.set(std::string(name), text(*file));
            },
            nullptr),
        presentationField<&V::nonButtonPresentation>("NonButtonPresentationLib"),
        presentationField<&V::presentation>("DisplayMode"),
        sideField<&V::paletteFrame, &Size::width>("widthFrame"),
        sideField<&V::paletteFrame, &Size::height>("heightFrame"),
        // The collection, and with the reverse-compatible form the store of the values it shares, written
        // after it and read before it, as the collection refers into it.
        LibField::custom(
            kLibCollectionKey,
            [](const V& lib, platform::PlistDictionary& library, std::string_view name) {
                // The default form needs no store: it writes the collection and returns early,
                // leaving the store's key out of the dictionary.
                if (reverseCompatible() == kReverseCompatibleDefault) {
                    library.set(std::string(name), lib.collection->propertyListRepresentation());
                    return;
                }
                const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
                // The collection must have the store before it is written, as that is when shared
                // values are put there. The store's own list is therefore taken only afterwards.
                lib.collection->setArchiveStoreRef(store.get());
                library.set(std::string(name), lib.collection->propertyListRepresentation());
                library.set(platform::PlistKey::constant(kArchiveMatchStoreKey),
                            store->propertyListRepresentation());
                // The store is made for this one call while the collection lives on, so it is
                // detached before it goes out of scope.
                lib.collection->setArchiveStoreRef(nullptr);
            },
            [](V& lib, const PlistValue& library, std::string_view name) {
                const PlistValue stored = library[name];
                // A missing collection, or one that is not a dictionary, leaves the present
                // collection in place.
                if (!stored.isDictionary())
                    return;
                // Made even when the dictionary holds no store, so the element reader gets an
                // empty one instead of a null pointer.
                const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
                if (const PlistValue kept = library[kArchiveMatchStoreKey]; kept.isDictionary())
                    store->loadPropertyListRepresentation(kept);
                // A root that names no collection leaves an empty one: the library always has its list.
                const Ref<VLDLibElement> root =
                    VLDLibElement::elementLibWithPropertyListRepresentation(stored, store.get());
                Ref<VLDLibCollectionElement> read = platform::refCast<VLDLibCollectionElement>(root);
                // The library lets go of its former collection here, so a reference taken from
                // libCollectionElement() before loading must not be used afterwards.
                lib.collection = read ? std::move(read) : platform::make<VLDLibCollectionElement>();
            }),
        paletteWidthField<&V::nonButtonSize, kNonButtonWidthKey, kNonButtonHeightKey>(),
        sideField<&V::nonButtonSize, &Size::height>(kNonButtonHeightKey),
        paletteWidthField<&V::buttonSize, kButtonWidthKey, kButtonHeightKey>(),
        sideField<&V::buttonSize, &Size::height>(kButtonHeightKey),
        LibField::real("NameGraphicViewHeightLib", &V::nameGraphicViewHeight)
            .asLength()
            .withPrecision(kLibraryNumberPrecision),
        // A count taken as a whole number, a negative one as none.
        LibField::custom(
            "NByLibButtons",
            [](const V& lib, platform::PlistDictionary& list, std::string_view name) {
                list.set(std::string(name), text(std::to_string(lib.buttonsAcross)));
            },
            [](V& lib, const PlistValue& list, std::string_view name) {
                // The limit is applied while the number is still signed. Cast directly, -3 would
                // become 18446744073709551613; this way it becomes 0.
                if (const PlistValue across = list[name]; !across.isNull())
                    lib.buttonsAcross =
                        static_cast<std::uint64_t>(std::max<std::int64_t>(0, across.integerValue()));
            }),
        LibField::flag("VerticalLibButtons", &V::verticalButtons),
        stampField<&V::created>(kTimeStampKeys[0]),
        stampField<&V::changed>(kTimeStampKeys[1]),
        stampField<&V::saved>(kTimeStampKeys[2]),
    };
    return fields;
}

PlistValue VLDLib::propertyListRepresentation() const {
    // It has to be a named object that lives until the return, because the graphics nested in the
    // collection are written while it is in force.
    const NumberStringPrecisionScope precision(kLibraryNumberPrecision);
    platform::PlistDictionary library;
    writeStoredFields(storedFields(), *this, library);
    return PlistValue::dictionary(std::move(library));
}

// Loads over the present values and resets nothing first, so a library that is loaded twice keeps
// whatever the second dictionary leaves out. The folder and title have to be set separately.
void VLDLib::loadPropertyListRepresentation(const PlistValue& library) {
    readStoredFields(storedFields(), library, *this);
}

void VLDLib::setPaletteFrameLib(const platform::Rect& frame) {
    // Each number falls back on its own present value, so one bad side does not discard the other
    // three. The two presentation sizes are not touched by a change of frame.
    const platform::Size size = heldPaletteSize(frame.size, paletteFrame.size);
    paletteFrame = platform::makeRect(vld_stored::heldReal(frame.origin.x, paletteFrame.origin.x),
                                      vld_stored::heldReal(frame.origin.y, paletteFrame.origin.y), size.width,
                                      size.height);
}

platform::Size VLDLib::heldPaletteSize(platform::Size size, platform::Size current) {
    return platform::Size{vld_stored::heldLength(size.width, current.width),
                          vld_stored::heldLength(size.height, current.height)};
}

std::string VLDLib::acceptableLibraryElementName(std::string_view name) {
    // One character at a time: a lead byte tells how many bytes it has.
    const auto characterLength = [](char byte) -> std::size_t {
        // A plain char may be signed, and a lead byte such as 0xC3 would then be negative and
        // count as a single byte. Unsigned, it gives 2, the length of "é" in UTF-8.
        const auto lead = static_cast<unsigned char>(byte);
        return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    };
    std::string kept;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = characterLength(name[i]);
        // substr stops at the end of the text, so a character cut short there is passed on with
        // the bytes it has, and the step after it ends the loop.
        const std::string_view character = name.substr(i, length);
        if (!nameHasControlCharacter(character) && !nameHasIllegalCharacter(character))
            kept += character;
        i += length;
    }
    std::size_t start = 0;
    // Runs on the filtered text, so a space that stood behind a removed control character is
    // dropped too. The size test has to come first, because substr throws for a start past the
    // end.
    while (start < kept.size() && nameBeginsWithWhiteSpace(std::string_view(kept).substr(start)))
        start += characterLength(kept[start]);
    kept.erase(0, std::min(start, kept.size()));
    // White space inside or after the name is kept. A name of spaces alone ends up empty and takes
    // the default.
    return kept.empty() ? localizedAppString("Graphic") : kept;
}

std::string VLDLib::acceptableElementNameWithinNameStr(std::string_view name) const {
    std::string reason;
    std::string accepted(name);
    if (!validateName(name, &reason)) {
        // Without a palette the name is corrected silently; the result is the same.
        if (palette)
            palette->showInvalidNameAlert(reason);
        accepted = acceptableLibraryElementName(name);
    }
    std::vector<std::string> names;
    collection->loadElementNames(&names);
    // Valid names are numbered as well, since a name can be well formed and already taken.
    // Numbering comes last because cleaning may itself produce a name in use.
    return uniqueNameWithNumericSuffix(accepted, names);
}
