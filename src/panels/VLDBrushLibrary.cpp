/*
 * Moves brushes between property lists, in files or in memory, and an ordered list that the caller
 * owns; no list is kept here between calls. Stored and imported lists both end in brushesOfRoot,
 * which drops entries that give no usable brush, but imports must first pass isBrushList. Factory
 * brushes are taken from graphics rebuilt out of a bundled drawing. Inserting and deleting change
 * the caller's list alone, so writeLibrary has to follow for the change to reach the file.
 */
#include "panels/VLDBrushLibrary.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "panels/VLDAttributePanelHooks.h"
#include "panels/VLDNamedListFiles.h"
#include "shapes/VLDBezier.h"

#include "platform/PropertyListSerialization.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

using platform::PlistArray;
using platform::PlistData;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr std::string_view kBrushTypeKey = "BrushType";

// Empty when no hooks are set; reading then answers an empty library and writing answers false.
std::optional<std::filesystem::path> libraryPath() {
    const VLDAttributePanelHooks* hooks = attributePanelHooks();
    return hooks ? hooks->applicationSupportFilePath(VLDBrushLibrary::kLibraryFileName) : std::nullopt;
}

// Keeps an unreadable file under a name no earlier kept copy has.
void keepDamagedFile(const std::filesystem::path& path) {
    std::error_code failed;
    std::filesystem::path kept = path.string() + std::string(VLDBrushLibrary::kDamagedSuffix);
    // Tries "Brushes.plist.damaged", then "Brushes.plist.damaged-1", "-2" and so on. The
    // error_code overloads keep a failing file system from throwing; a rename that fails leaves
    // the file where it was.
    for (int n = 1; std::filesystem::exists(kept, failed) && n < 1000; ++n)
        kept = path.string() + std::string(VLDBrushLibrary::kDamagedSuffix) + "-" + std::to_string(n);
    std::filesystem::rename(path, kept, failed);
}

// A brush of a type this program does not know lays nothing and could not be written back with its type.
bool usableBrush(const VLDBrush& brush) {
    return brush.brushType() != kBrushTypeNone && VLDBrush::brushTypeName(brush.brushType(), false).has_value();
}

// Bad entries are skipped one by one, so a single one does not cost the rest of the list, and the
// order of the others is kept. A root that is no array gives an empty list.
VLDBrushLibrary::Brushes brushesOfRoot(const PlistValue& root) {
    VLDBrushLibrary::Brushes brushes;
    if (const PlistArray* entries = root.asArray())
        for (const PlistValue& entry : *entries)
            if (entry.isDictionary())
                if (Ref<const VLDBrush> brush = VLDBrush::withImmutablePropertyList(entry); brush && usableBrush(*brush))
                    brushes.push_back(std::move(brush));
    return brushes;
}

// A brush list as import and drops take it: a non-empty array whose first entry names a brush type.
bool isBrushList(const PlistValue& root) {
    // The first entry alone is looked at; the others are left to brushesOfRoot. A list can
    // therefore be accepted here and still give no brushes, for instance when its types are
    // unknown.
    const PlistArray* entries = root.asArray();
    return entries && !entries->empty() && entries->front().isDictionary() &&
           !entries->front()[kBrushTypeKey].isNull();
}

bool hasImportExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".plist" || extension == ".txt";
}

std::optional<PlistData> importableData(const std::filesystem::path& path) {
    std::error_code failed;
    if (!hasImportExtension(path) || !std::filesystem::is_regular_file(path, failed))
        return std::nullopt;
    // The size is asked for before reading, so that a file above the limit is not loaded into
    // memory.
    const std::uintmax_t size = std::filesystem::file_size(path, failed);
    if (failed || size < VLDBrushLibrary::kImportMinBytes || size > VLDBrushLibrary::kImportMaxBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    PlistData data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked again on what was really read: a file that could not be opened gives no bytes, and
    // one may have shrunk since its size was taken.
    if (data.size() < VLDBrushLibrary::kImportMinBytes)
        return std::nullopt;
    return data;
}

} // namespace

VLDBrushLibrary::Read VLDBrushLibrary::readLibrary() {
    Read read;
    const std::optional<std::filesystem::path> path = libraryPath();
    std::error_code failed;
    // No file is the normal first state, not damage: the answer is an empty list with damaged
    // false.
    if (!path || !std::filesystem::is_regular_file(*path, failed))
        return read;
    PlistValue root;
    if (!platform::PropertyListSerialization::readFile(path->string(), &root, nullptr, nullptr) ||
        !root.isArray()) {
        // The library is about to be written anew: what was there stays for the user.
        keepDamagedFile(*path);
        read.damaged = true;
        return read;
    }
    read.brushes = brushesOfRoot(root);
    // Changes the list in memory; the file keeps the old names until writeLibrary is called.
    makeBrushNamesUnique(read.brushes);
    return read;
}

bool VLDBrushLibrary::writeLibrary(Brushes& brushes) {
    // Tested before the renaming, so without a place to write to the caller's list stays as it
    // was.
    if (!libraryPath())
        return false;
    // Works on the caller's own list, which therefore shows the same names as the file afterwards.
    makeBrushNamesUnique(brushes);
    PlistArray entries;
    for (const Ref<const VLDBrush>& brush : brushes)
        if (PlistValue entry = brush->immutablePropertyList(); entry.isDictionary())
            entries.push_back(std::move(entry));
    return writeNamedListFile(kLibraryFileName, entries);
}

VLDBrushLibrary::Brushes VLDBrushLibrary::factoryBrushes() {
    const std::optional<PlistValue> drawing = readSeedDrawing(kFactoryResourceName);
    if (!drawing || !drawing->isDictionary())
        return {};
    const PlistArray* layers = (*drawing)["VLDLayersList"].asArray();
    if (!layers || layers->empty())
        return {};
    // The store has to be loaded before the graphics are rebuilt, as each of them is given it. A
    // drawing without one passes null.
    Ref<VLDArchiveStore> store;
    if (const PlistValue& kept = (*drawing)["ArchiveMatchStore"]; kept.isDictionary()) {
        store = platform::make<VLDArchiveStore>();
        store->loadPropertyListRepresentation(kept);
    }
    const auto paper = std::find_if(layers->begin(), layers->end(), [](const PlistValue& layer) {
        const std::string* name = layer["LayerName"].asString();
        return name && *name == kFactoryLayerName;
    });
    if (paper == layers->end())
        return {};
    const PlistArray* graphics = (*paper)["GraphicsList"].asArray();
    Brushes brushes;
    if (!graphics)
        return brushes;
    for (const PlistValue& entry : *graphics) {
        if (!entry.isDictionary())
            continue;
        const Ref<VLDGraphic> graphic = VLDGraphic::graphicWithPropertyListRepresentation(entry, store.get());
        const auto* path = dynamic_cast<const VLDBezier*>(graphic.get());
        if (!path || !path->acceptsBrush())
            continue;
        const auto* brush = dynamic_cast<const VLDBrush*>(path->brush().get());
        // The graphic is released at the end of each pass, so the brush needs a reference of its
        // own to outlive it.
        if (brush && brush->brushType() != kBrushTypeNone)
            brushes.push_back(Ref<const VLDBrush>::retaining(brush));
    }
    return brushes;
}

// Reads the drawing anew on each call. Equal factory brushes would both be answered; insertBrushes
// then adds one and reports the other as a duplicate.
VLDBrushLibrary::Brushes VLDBrushLibrary::missingFactoryBrushes(const Brushes& library) {
    Brushes missing;
    for (const Ref<const VLDBrush>& factory : factoryBrushes())
        if (std::none_of(library.begin(), library.end(),
                         [&](const Ref<const VLDBrush>& own) { return own->targetMatches(*factory, true, false); }))
            missing.push_back(factory);
    return missing;
}

VLDBrushLibrary::Inserted VLDBrushLibrary::insertBrushes(Brushes& library, const Brushes& brushes,
                                                         std::size_t index) {
    Inserted inserted;
    for (const Ref<const VLDBrush>& brush : brushes) {
        if (!brush)
            continue;
        // Searches the library as it grows, so a brush given twice is added once, and its second
        // copy is answered as a duplicate of the first.
        const auto twin = std::find_if(library.begin(), library.end(), [&](const Ref<const VLDBrush>& own) {
            return own->targetMatches(*brush, true, false);
        });
        if (twin != library.end()) {
            inserted.duplicates.push_back(*twin);
            continue;
        }
        if (index == kAppend || index > library.size()) {
            library.push_back(brush);
        } else {
            library.insert(library.begin() + static_cast<std::ptrdiff_t>(index), brush);
            // Moving on keeps the group in order: X and Y inserted at 1 into A, B give A, X, Y, B.
            // Without it Y would land before X.
            ++index;
        }
        ++inserted.added;
    }
    return inserted;
}

// Each brush given removes at most one entry, so equal entries need one request each. Unlike
// insertBrushes this does not skip null references; the caller must pass none.
bool VLDBrushLibrary::deleteBrushes(Brushes& library, const Brushes& brushes) {
    bool removed = false;
    for (const Ref<const VLDBrush>& brush : brushes) {
        const auto match = std::find_if(library.begin(), library.end(),
                                        [&](const Ref<const VLDBrush>& own) { return own->targetMatches(*brush); });
        if (match != library.end()) {
            library.erase(match);
            removed = true;
        }
    }
    return removed;
}

std::string VLDBrushLibrary::duplicateWarningText(const Brushes& duplicates) {
    std::vector<std::string> names;
    for (const Ref<const VLDBrush>& brush : duplicates) {
        std::optional<std::string> name = brush->nameBrush();
        // An unnamed brush is listed by its type's name, and left out when that is missing too.
        if (!name)
            name = VLDBrush::brushTypeName(brush->brushType(), true);
        if (name)
            names.push_back(*name);
    }
    // Besides answering empty for no duplicates, this guards front() and back() below, which need
    // at least one name.
    if (names.empty())
        return {};
    const std::string present = localizedAppString("already present in your Use table");
    if (duplicates.size() == 1)
        return localizedAppString("Brush") + ": " + names.front() + " " + present;
    std::string text = localizedAppString("Brushes: ");
    // The last name is added after the loop, without a comma: "Brushes: A, B, C already present in
    // your Use table" in English.
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
        text += names[i] + ", ";
    return text + names.back() + " " + present;
}

// Reads and parses the whole file, and brushesOfFile does so again.
bool VLDBrushLibrary::importAcceptsFile(const std::filesystem::path& path) {
    const std::optional<PlistData> data = importableData(path);
    PlistValue root;
    return data && platform::PropertyListSerialization::propertyListFromData(*data, &root, nullptr, nullptr) &&
           isBrushList(root);
}

VLDBrushLibrary::Brushes VLDBrushLibrary::brushesOfFile(const std::filesystem::path& path) {
    const std::optional<PlistData> data = importableData(path);
    return data ? brushesOfData(*data) : Brushes{};
}

VLDBrushLibrary::Brushes VLDBrushLibrary::brushesOfData(const PlistData& data) {
    PlistValue root;
    // The parse has to come first, since isBrushList looks at the root it fills. Neither the
    // extension nor the size limits of files apply to data passed in directly.
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, nullptr) ||
        !isBrushList(root))
        return {};
    return brushesOfRoot(root);
}

std::optional<PlistData> VLDBrushLibrary::exportData(const Brushes& brushes) {
    PlistArray entries;
    for (const Ref<const VLDBrush>& brush : brushes)
        if (PlistValue entry = brush->propertyListRepresentation(); entry.isDictionary())
            entries.push_back(std::move(entry));
    // Without this an empty array would still be serialized and could pass the size test below, as
    // the XML wrapping alone exceeds that limit.
    if (entries.empty())
        return std::nullopt;
    PlistData data;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            PlistValue::array(std::move(entries)), platform::PropertyListFormat::xml, &data, nullptr) ||
        data.size() <= kExportMinBytes)
        return std::nullopt;
    return data;
}
