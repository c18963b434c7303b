/*
 * Finds a file name for a picture of an SVG export, writes the bytes there and hands the name back
 * as the link. urlForSavedImage tries the picture's own link, then a file remembered with equal
 * bytes, then the graphic's name, and last a name made from the SVG file's stem and the tag.
 * Writes go through writeInsideFolder, which notes the files that are new so that
 * removeCreatedFiles can delete them after a failed export. A failed write with no further name to
 * try sets firstFailure, and later calls then return nothing.
 */
#include "exchange/svg/writer/VLDSVGLinkedImages.h"

#include "exchange/svg/VLDSVGImageData.h"
#include "exchange/svg/writer/VLDPatternSVG.h"
#include "images/VLDImage.h"

#include "platform/FileReplacement.h"

#include <fmt/format.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Longest file name most Linux file systems take, in bytes.
constexpr std::size_t kLongestFileName = 255;

// Whether path, once the symbolic links that exist are followed, still lies below folder.
bool staysInside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    // weakly_canonical resolves the part of a path that exists and keeps the rest, so this also
    // works for a file that is yet to be written. An error on either side counts as outside.
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (error)
        return false;
    // The paths are compared part by part, so with the folder "/a/b" the path "/a/bc" is outside.
    // The whole base must match and at least one part must follow, which also refuses the folder
    // itself.
    const auto [baseEnd, at] = std::mismatch(base.begin(), base.end(), resolved.begin(), resolved.end());
    return baseEnd == base.end() && at != resolved.end();
}

bool fileExists(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the link and not at its target, so a link that points nowhere still
    // counts as present.
    return fs::exists(fs::symlink_status(path, error));
}

} // namespace

std::optional<fs::path> svgLinkInsideFolder(std::string_view link, const fs::path& folder) {
    // Characters that make a link something else than a plain file path: a scheme, a query or fragment,
    // escapes, and bytes no file name of ours holds.
    if (link.empty() || link.size() > 4 * kLongestFileName ||
        link.find_first_of(std::string_view(":?#%\\\0", 6)) != std::string_view::npos)
        return std::nullopt;
    const fs::path relative(link);
    if (relative.is_absolute() || !relative.has_filename())
        return std::nullopt;
    for (const fs::path& part : relative) {
        const std::string text = part.string();
        if (text == "." || text == ".." || text.size() > kLongestFileName)
            return std::nullopt;
    }
    const fs::path inside = folder / relative;
    if (!staysInside(inside, folder))
        return std::nullopt;
    return inside;
}

std::optional<std::string> svgImageFileStem(std::string_view name) {
    std::string stem;
    for (const char c : name)
        if (c != '/' && c != '\0')
            stem.push_back(c);
    // A name of dots alone has no other character to find, and erasing up to npos then empties the
    // stem. "../x" has lost its slash above and becomes "x" here.
    stem.erase(0, stem.find_first_not_of('.'));
    // Room for the extension.
    if (stem.empty() || stem.size() + 5 > kLongestFileName)
        return std::nullopt;
    return stem;
}

VLDSVGLinkedImages::VLDSVGLinkedImages(fs::path exportFile, bool overwrite, bool interlaced)
    : folder(exportFile.parent_path()), exportStem(exportFile.stem().string()), overwrite(overwrite),
      interlaced(interlaced) {
    // A bare "map.svg" has an empty parent path; "." gives staysInside a folder it can resolve.
    if (folder.empty())
        folder = ".";
}

std::optional<std::string> VLDSVGLinkedImages::sharedName(const std::vector<std::uint8_t>& bytes) const {
    for (std::size_t i = 0; i < linkedImageData.size(); ++i)
        if (linkedImageData[i] == bytes)
            return linkedImageNames[i];
    return std::nullopt;
}

void VLDSVGLinkedImages::remember(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    linkedImageNames.push_back(name);
    linkedImageData.push_back(bytes);
}

bool VLDSVGLinkedImages::mayWrite(const std::string& name) const {
    return overwrite || !fileExists(folder / name);
}

bool VLDSVGLinkedImages::writeInsideFolder(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const fs::path target = folder / name;
    std::error_code ignored;
    fs::create_directories(target.parent_path(), ignored);
    // A symbolic link standing under the name may not carry the file out of the folder.
    if (!staysInside(target, folder))
        return false;
    // This must be asked before the write: afterwards the file exists in either case, and the list
    // for removal could not tell a new file from a replaced one.
    const bool fresh = !fileExists(target);
    std::string reason;
    if (!platform::FileReplacement::replaceContents(target, bytes, &reason))
        return false;
    if (fresh)
        createdFiles.push_back(target);
    return true;
}

void VLDSVGLinkedImages::removeCreatedFiles() {
    std::error_code ignored;
    for (const fs::path& file : createdFiles)
        fs::remove(file, ignored);
    createdFiles.clear();
}

std::optional<std::string> VLDSVGLinkedImages::urlForSavedImage(const VLDImage& image, std::string_view tag) {
    if (firstFailure)
        return std::nullopt;
    const std::vector<std::uint8_t> bytes = svgImageLinkedData(image, interlaced);
    if (bytes.empty())
        return std::nullopt;
    const std::string extension = svgImageLinkedFileExtension(image);

    // The link the picture was read with keeps it in place, when that place is inside the folder.
    if (const std::optional<std::string>& link = image.xlinkReference())
        if (const std::optional<fs::path> inside = svgLinkInsideFolder(*link, folder)) {
            // With overwriting off, a file already standing at the link is left as it is, and the
            // link is returned without comparing contents.
            if ((overwrite || !fileExists(*inside)) && !writeInsideFolder(*link, bytes)) {
                platform::storeFirstError(
                    &firstFailure, platform::ErrorInfo::platform(
                                       platform::PlatformErrorCode::fileWrite,
                                       fmt::format("The picture file “{}” could not be written.", *link),
                                       "The SVG file was not written either."));
                return std::nullopt;
            }
            return *link;
        }

    if (std::optional<std::string> shared = sharedName(bytes))
        return shared;

    if (const std::optional<std::string>& name = image.nameGraphic())
        if (const std::optional<std::string> stem = svgImageFileStem(*name)) {
            const std::string fileName = fmt::format("{}.{}", *stem, extension);
            // A refusal or a failed write is no error yet: control falls through to the made name
            // below, and firstFailure stays unset.
            if (mayWrite(fileName) && writeInsideFolder(fileName, bytes)) {
                remember(fileName, bytes);
                return fileName;
            }
        }

    // mayWrite is not asked for this last name, so a file left under it by an earlier export is
    // replaced even with overwriting off.
    const std::string fileName =
        fmt::format("{}_svg_{}.{}", svgFileNamePart(exportStem), svgFileNamePart(tag), extension);
    if (!writeInsideFolder(fileName, bytes)) {
        platform::storeFirstError(
            &firstFailure,
            platform::ErrorInfo::platform(
                platform::PlatformErrorCode::fileWrite,
                fmt::format("The picture file “{}” could not be written beside the SVG file.", fileName),
                "The SVG file was not written either."));
        return std::nullopt;
    }
    remember(fileName, bytes);
    return fileName;
}
