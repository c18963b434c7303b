/*
 * Maps colour-list names to files and reads, writes and deletes those files, and on top of that
 * sorts lists into pattern and non-pattern ones and installs the default pattern lists. Lists from
 * user and resource files pass through readListFile, which drops entries the program does not
 * offer before a caller sees them. User files get their path from userColorListFilePath, so
 * saving, loading and deleting agree on one file per name. Two function-local statics hold the
 * run's state: the resource folder, which must be set before resource images or lists can be
 * found, and the flag that the defaults were installed.
 */
#include "attributes/VLDColorListExt.h"

#include "attributes/VLDColorList.h"
#include "foundation/VLDErrorCatalogue.h"

#include "platform/Alert.h"
#include "platform/FileLocations.h"
#include "platform/Image.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

using platform::Color;
using platform::ColorList;
using platform::ErrorInfo;
using platform::Ref;

namespace {

constexpr std::string_view kColorsFolderName = "Colors";
constexpr std::string_view kListFileExtension = ".clr";
constexpr std::string_view kResourceImageExtension = ".png";
constexpr char kNameReplacement = '_';

// The list names of the defaults, in installation order; "DXF_HATCHES" stands first and last.
const std::vector<std::string> kDefaultListNames = {
    "DXF_HATCHES",         "Brick.vmdraw",      "Metal.vmdraw",   "Shimmer.vmdraw",
    "Stone.vmdraw",        "Texture.vmdraw",    "Wood.vmdraw",    "Blocks.vmdraw",
    "Checker.vmdraw",      "Cross.vmdraw",      "Dot.vmdraw",     "Lines.vmdraw",
    "Ripples.vmdraw",      "Slants.vmdraw",     "Squares.vmdraw", "MacDrawII.vmdraw",
    "MacDrawOrig.vmdraw",  "ClarisDraw.vmdraw", "Toolbar.vmdraw", "ToolbarTextures.vmdraw",
    "AW_Wallpaper.vmdraw", "DXF.vmdraw",        "DXF_HATCHES",
};

// Only builds the path; the folder may not exist yet, and saveColorListToUserFolder makes it when
// a first write fails.
std::filesystem::path colorsFolder() {
    return platform::FileLocations::applicationSupportFolder() / std::string(kColorsFolderName);
}

// Answers a reference so that setResourceFolder can assign through it. An empty path means that no
// folder has been set, which the resource lookups test first.
std::filesystem::path& resourceFolder() {
    static std::filesystem::path folder;
    return folder;
}

// "Wood.CLR" passes as well as "Wood.clr". A file called just ".clr" does not, since the standard
// library takes a leading-dot name as all stem and no extension.
bool hasListExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == kListFileExtension;
}

std::optional<std::vector<unsigned char>> fileBytes(const std::filesystem::path& path) {
    std::error_code code;
    // With an error code, file_size answers the largest possible value on failure, so a file whose
    // size cannot be read is refused along with the oversized ones.
    if (!std::filesystem::is_regular_file(path, code) ||
        std::filesystem::file_size(path, code) > ColorList::kMaxFileSize)
        return std::nullopt;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(stream), {});
}

// A list file as the program offers it: without the entries it does not offer, and none at all when
// nothing was left of a list that held entries.
Ref<ColorList> readListFile(const std::filesystem::path& path, std::string name) {
    Ref<ColorList> list = ColorList::colorListWithContentsOfFile(path, std::move(name));
    // The removal has to run before the count is looked at. A file that held no entries to begin
    // with removes nothing and so still comes back as an empty list, not null.
    if (list && VLDColorListExt::removeColorsNotOffered(*list) > 0 && list->count() == 0)
        return nullptr;
    return list;
}

bool writeListFile(const ColorList& list, const std::filesystem::path& path, Ref<const ErrorInfo>* error) {
    return list.writeToFile(path, error);
}

} // namespace

// "Brick.vmdraw" gives "Brick.clr", "a/b.c" gives "a_b.clr" and ".hidden" gives "_hidden.clr".
// Names that differ only in their last extension share one file.
std::optional<std::filesystem::path> userColorListFilePath(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    std::string stem(name);
    // The last extension goes; a name that is only a leading-dot word keeps it, as a file name would.
    const std::size_t dot = stem.rfind('.');
    // A dot at position 0 is left alone, so at least one character remains and the calls to
    // front() below are valid.
    if (dot != std::string::npos && dot > 0)
        stem.erase(dot);
    for (char& c : stem) {
        // Compared as unsigned, the bytes of a UTF-8 character (0x80 and up) are not mistaken for
        // control characters, as negative chars would be.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7f)
            c = kNameReplacement;
    }
    if (stem.front() == '.')
        stem.front() = kNameReplacement;
    return colorsFolder() / (stem + std::string(kListFileExtension));
}

std::vector<Ref<ColorList>> availableColorListsWithUserFiles() {
    std::vector<Ref<ColorList>> lists = ColorList::availableColorLists();
    std::error_code code;
    std::vector<std::filesystem::path> files;
    // The error-code forms keep a missing or unreadable folder from throwing: the loop ends and
    // the lists gathered so far are used.
    for (std::filesystem::directory_iterator it(colorsFolder(), code), end; !code && it != end;
         it.increment(code))
        if (hasListExtension(it->path()))
            files.push_back(it->path());
    // The folder's own order differs between file systems; sorted, the lists show the same way everywhere.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files)
        if (Ref<ColorList> list = readListFile(file, file.stem().string()))
            lists.push_back(std::move(list));
    return lists;
}

bool saveColorListToUserFolder(const ColorList& list) {
    const std::optional<std::filesystem::path> path = userColorListFilePath(list.name());
    // An unnamed list ends here without an alert.
    if (!path)
        return false;
    Ref<const ErrorInfo> error;
    if (writeListFile(list, *path, &error))
        return true;
    // The usual failure is a folder that does not exist yet: make it and write once more.
    std::string reason;
    if (platform::FileLocations::createFolder(path->parent_path(), &reason)) {
        // Cleared so that the alert cannot show the first attempt's error for the second one.
        error = nullptr;
        if (writeListFile(list, *path, &error))
            return true;
    } else {
        error = ErrorInfo::platform(platform::PlatformErrorCode::fileWrite,
                                    "The colour list could not be written.", reason);
    }
    // A write may fail without filling in an error; the alert below dereferences it, so a general
    // one stands in.
    if (!error)
        error = applicationSupportFileCreateError();
    platform::Alert::alertWithError(*error)->runModal();
    return false;
}

Ref<ColorList> userColorListNamed(std::string_view name) {
    for (const Ref<ColorList>& shared : ColorList::availableColorLists())
        if (shared->name() == name && shared->count() > 0)
            return shared;
    const std::optional<std::filesystem::path> path = userColorListFilePath(name);
    if (!path)
        return nullptr;
    Ref<ColorList> list = readListFile(*path, std::string(name));
    return list && list->count() > 0 ? list : nullptr;
}

Ref<ColorList> emptyColorListNamed(std::string_view name) {
    return platform::make<ColorList>(std::string(name));
}

void removeUserColorListFile(std::string_view name) {
    if (const std::optional<std::filesystem::path> path = userColorListFilePath(name)) {
        std::error_code ignored;
        std::filesystem::remove(*path, ignored);
    }
}

// One pattern colour is enough, and an empty list counts as a pattern list too. The two listing
// methods below filter by this same test, so a list lands in exactly one of them.
bool VLDColorListExt::potentialPatternList(const ColorList& list) {
    if (list.count() == 0)
        return true;
    for (const std::string& key : list.allKeys())
        if (const Ref<const Color> color = list.colorWithKey(key);
            color && color->colorSpaceModel() == platform::ColorSpaceModel::pattern)
            return true;
    return false;
}

std::vector<Ref<ColorList>> VLDColorListExt::availablePatternColorLists() {
    std::vector<Ref<ColorList>> lists = availableColorListsWithUserFiles();
    std::erase_if(lists, [](const Ref<ColorList>& list) { return !potentialPatternList(*list); });
    return lists;
}

std::vector<Ref<ColorList>> VLDColorListExt::availableNonPatternColorLists() {
    std::vector<Ref<ColorList>> lists = availableColorListsWithUserFiles();
    std::erase_if(lists, [](const Ref<ColorList>& list) { return potentialPatternList(*list); });
    return lists;
}

void VLDColorListExt::installDefaultPatternColorListWithName(std::string_view name) {
    for (const Ref<ColorList>& list : availablePatternColorLists())
        if (list->name() == name)
            return;
    if (const Ref<ColorList> list = defaultPatternColorListWithName(name))
        saveColorListToUserFolder(*list);
}

namespace {
bool& defaultsInstalled() {
    static bool installed = false;
    return installed;
}
} // namespace

void VLDColorListExt::installDefaultPatternColorList() {
    if (defaultsInstalled())
        return;
    for (const std::string& name : defaultColorListNames())
        installDefaultPatternColorListWithName(name);
    // Set after the loop whatever the saves answered, so a failed save is not tried again, nor its
    // alert repeated, until forgetRunState.
    defaultsInstalled() = true;
}

const std::vector<std::string>& VLDColorListExt::defaultColorListNames() {
    return kDefaultListNames;
}

const std::string& VLDColorListExt::defaultColorListName() {
    return kDefaultListNames.front();
}

Ref<const Color> VLDColorListExt::patternColorFromName(std::string_view imageName) {
    Ref<platform::Image> image;
    // A name with "/" could point outside the resource folder and is treated as not found.
    if (!resourceFolder().empty() && imageName.find('/') == std::string_view::npos)
        if (const auto bytes =
                fileBytes(resourceFolder() / (std::string(imageName) + std::string(kResourceImageExtension))))
            image = platform::Image::imageWithData(bytes->data(), bytes->size());
    // A missing resource still gives a pattern colour, one without a tile.
    return Color::patternWithImage(image ? image : platform::make<platform::Image>());
}

// Colours of other models are offered without further checks. For a pattern the image pointer is
// tested before isValid is called on it.
bool VLDColorListExt::offersColor(const Color& color) {
    return color.colorSpaceModel() != platform::ColorSpaceModel::pattern ||
           (color.patternImage() && color.patternImage()->isValid());
}

std::size_t VLDColorListExt::removeColorsNotOffered(ColorList& list) {
    std::size_t removed = 0;
    for (const std::string& key : list.allKeys()) {
        const Ref<const Color> color = list.colorWithKey(key);
        // A key without a colour is dropped and counted just like a colour that is not offered.
        if (color && offersColor(*color))
            continue;
        list.removeColorWithKey(key);
        ++removed;
    }
    return removed;
}

void VLDColorListExt::setResourceFolder(std::filesystem::path folder) {
    resourceFolder() = std::move(folder);
}

// The resource folder is kept, since it is set by the application and not gathered during the run.
void VLDColorListExt::forgetRunState() {
    defaultsInstalled() = false;
    VLDColorList::forgetBuiltInLists();
    forgetRememberedLists();
}

Ref<ColorList> VLDColorListExt::resourceColorListNamed(std::string_view name) {
    if (resourceFolder().empty() || name.find('/') != std::string_view::npos)
        return nullptr;
    return readListFile(resourceFolder() / (std::string(name) + std::string(kListFileExtension)),
                        std::string(name));
}
