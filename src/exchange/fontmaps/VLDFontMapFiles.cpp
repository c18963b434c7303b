#include "exchange/fontmaps/VLDFontMapFiles.h"

#include "exchange/fontmaps/VLDCharacterMapSet.h"
#include "exchange/fontmaps/VLDFontMapSet.h"

#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDProgramFonts.h"

#include "platform/Alert.h"
#include "platform/FileLocations.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Utf8Check.h"

#include <algorithm>
#include <array>
#include <mutex>

using platform::ErrorInfo;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kFontMapsFolderName = "FontMaps";
constexpr std::string_view kSetFileExtension = ".plist";
// Longest file name most file systems take.
constexpr std::size_t kMaxFileNameBytes = 255;

// The system font the factory sets map their symbol fonts to, by the family name the panel lists, with
// the set's character map converting
// the codes into characters that font has.
constexpr std::string_view kFactorySystemFont = "DejaVu Sans";

struct FactorySet {
    std::string_view name;
    std::string_view characterMap;
    std::string_view mappedName;
    // The SVG map's rows, where the fonts are written under other names.
    std::array<std::string_view, 2> svgMappedNames;
};

constexpr FactorySet kSymbolSet{"Symbol Font Map", kSymbolCharacterMapName, "Symbol", {"Symbol", ""}};
constexpr FactorySet kMathematicaSet{"Wolfram Mathematica",
                                     kMathematicaCharacterMapName,
                                     "Mathematica",
                                     {"SVGMathematica2Mono", "SVGMathematica5Mono"}};
constexpr FactorySet kWingdingsSet{"Wingdings", kWingdingsCharacterMapName, "Wingdings", {"Wingdings", ""}};

// Writes of set files are one at a time, so two writers of one set never interleave their renames.
std::mutex& fileWrites() {
    static std::mutex writes;
    return writes;
}

void addFactoryRow(VLDFontMap& map, std::string_view mappedName, std::string_view characterMap) {
    Ref<VLDFontMapRecord> row = platform::make<VLDFontMapRecord>();
    row->setOSXNameFontMap(std::string(kFactorySystemFont));
    row->setMappedNameFontMap(std::string(mappedName));
    row->setCharacterMapName(std::string(characterMap));
    row->setUseEmbeddedGlyphs(false);
    map.fontMapRecords().push_back(std::move(row));
}

Ref<VLDFontMapSet> factorySet(const FactorySet& factory) {
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    set->setNameFontMapSet(localizedAppString(factory.name));
    set->setFileTypeFontMapSet(kDocumentTypePDF);
    set->setDirectionFontMapSet(kFontMapDirectionImport);
    for (std::int32_t type : {kDocumentTypeGraphic, kDocumentTypeSVG, kDocumentTypeEPS, kDocumentTypePDF}) {
        const Ref<VLDFontMap> map = set->fontMapAddingFileType(type, kFontMapDirectionImport);
        if (type != kDocumentTypeSVG) {
            addFactoryRow(*map, factory.mappedName, factory.characterMap);
            continue;
        }
        for (std::string_view name : factory.svgMappedNames)
            if (!name.empty())
                addFactoryRow(*map, name, factory.characterMap);
    }
    return set;
}

bool failWrite(Ref<const ErrorInfo> failure, Ref<const ErrorInfo>* error) {
    platform::Alert::alertWithError(*failure)->runModal();
    if (error)
        *error = std::move(failure);
    return false;
}

Ref<const ErrorInfo> folderError(const std::string& reason) {
    return ErrorInfo::make("VLDFontMaps", 1, localizedAppString("The font maps folder could not be created."),
                           reason, {});
}

} // namespace

std::filesystem::path fontMapsFolderPath() {
    return platform::FileLocations::applicationSupportFolder() / std::string(kFontMapsFolderName);
}

std::optional<std::string> fontMapSetFileName(const std::optional<std::string>& setName) {
    const std::string name = setName.value_or(std::string(kDefaultFontMapSetName));
    const bool unsafe = name.empty() || name.front() == '.' || !platform::isValidUtf8(name) ||
                        name.size() + kSetFileExtension.size() > kMaxFileNameBytes ||
                        std::any_of(name.begin(), name.end(), [](char c) {
                            const auto byte = static_cast<unsigned char>(c);
                            return c == '/' || byte < 0x20 || byte == 0x7f;
                        });
    if (unsafe)
        return std::nullopt;
    return name + std::string(kSetFileExtension);
}

Ref<VLDFontMapSet> loadFontMapSetNamed(const std::optional<std::string>& name) {
    if (!name)
        return nullptr;
    const std::optional<std::string> fileName = fontMapSetFileName(name);
    if (!fileName)
        return nullptr;
    Ref<VLDFontMapSet> set = platform::make<VLDFontMapSet>();
    PlistValue stored;
    const std::filesystem::path path = fontMapsFolderPath() / *fileName;
    std::error_code code;
    if (std::filesystem::is_regular_file(path, code) &&
        platform::PropertyListSerialization::readFile(path.string(), &stored, nullptr, nullptr) &&
        stored.isDictionary())
        set->loadPropertyListRepresentation(stored);
    // The file name wins over the name the file records, so a renamed file is found again by its name.
    set->setNameFontMapSet(*name);
    return set;
}

bool writeFontMapSetToFolder(const VLDFontMapSet& set, const std::optional<std::filesystem::path>& folder,
                             Ref<const ErrorInfo>* error) {
    const std::unique_lock<std::recursive_mutex> editing = set.lockForEditing();
    const std::optional<std::string> fileName = fontMapSetFileName(set.nameFontMapSet());
    if (!fileName)
        return failWrite(fileNameError(), error);
    const std::filesystem::path into = folder.value_or(fontMapsFolderPath());
    const std::string path = (into / *fileName).string();
    const PlistValue list = set.propertyListRepresentation();
    const std::lock_guard<std::mutex> writing(fileWrites());
    // The usual failure is a folder that does not exist yet: make it and try once more.
    Ref<const ErrorInfo> failure;
    if (platform::PropertyListSerialization::writeFile(path, list, platform::PropertyListFormat::xml,
                                                       &failure))
        return true;
    std::string reason;
    if (!platform::FileLocations::createFolder(into, &reason))
        return failWrite(folderError(reason), error);
    if (platform::PropertyListSerialization::writeFile(path, list, platform::PropertyListFormat::xml,
                                                       &failure))
        return true;
    return failWrite(failure ? failure : fileSaveError(), error);
}

void installFactoryFontMapSets() {
    const std::filesystem::path folder = fontMapsFolderPath();
    std::error_code code;
    const std::optional<std::string> lastSet = fontMapSetFileName(localizedAppString(kMathematicaSet.name));
    if (lastSet && std::filesystem::exists(folder / *lastSet, code))
        return;
    // A folder that exists may hold the user's own edit of the first set; only a new folder gets it.
    if (!std::filesystem::exists(folder, code))
        writeFontMapSetToFolder(*factorySet(kSymbolSet), folder);
    for (const FactorySet* factory : {&kMathematicaSet, &kWingdingsSet})
        writeFontMapSetToFolder(*factorySet(*factory), folder);
}

Ref<VLDFontMapSet> activeFontMapSet() {
    return platform::refCast<VLDFontMapSet>(fontMapSet());
}

void setActiveFontMapSet(Ref<VLDFontMapSet> set) {
    setFontMapSet(std::move(set));
}
