#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDImage;

// The picture files one SVG export writes beside its SVG file when pictures are not embedded. Every file
// lands in the SVG file's folder (or, for a link an image was read with, below it): the working
// directory is never changed, names taken from the drawing are cleaned, and a link that would lead
// out of the folder is not followed. Identical pictures share one file. One per export, main thread.
class VLDSVGLinkedImages {
public:
    // exportFile: the SVG file being written. overwrite: whether a named or linked file already there may
    // be replaced. interlaced: PNG files are written Adam7-interlaced.
    VLDSVGLinkedImages(std::filesystem::path exportFile, bool overwrite, bool interlaced);

    // The file name, relative to the SVG file's folder, under which the picture of image (written with id
    // stem tag) now lies: its own link when it has a safe one, else the file of an identical picture
    // written before, else "<name>.<ext>" for a named image (unless such a file exists and overwriting
    // is off), else "<svg name>_svg_<tag>.<ext>". Nothing for an image without picture bytes, and nothing
    // when the file could not be written: failure() then tells which.
    std::optional<std::string> urlForSavedImage(const VLDImage& image, std::string_view tag);

    // The first side file that could not be written in this export; null while every write succeeded.
    // After a failure nothing more is written.
    const platform::Ref<const platform::ErrorInfo>& failure() const { return firstFailure; }
    // Removes the files this export made that were not there before: a failed export leaves none behind.
    void removeCreatedFiles();

private:
    // Writes bytes to the file name inside the folder (nothing outside it); false when it cannot.
    bool writeInsideFolder(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // A name already written in this export for the same bytes.
    std::optional<std::string> sharedName(const std::vector<std::uint8_t>& bytes) const;
    void remember(const std::string& name, const std::vector<std::uint8_t>& bytes);
    bool mayWrite(const std::string& name) const;

    std::filesystem::path folder;
    std::string exportStem;
    bool overwrite;
    bool interlaced;
    std::vector<std::vector<std::uint8_t>> linkedImageData;
    std::vector<std::string> linkedImageNames;
    std::vector<std::filesystem::path> createdFiles;
    platform::Ref<const platform::ErrorInfo> firstFailure;
};

// link as a path below folder when it is a plain relative file link: no scheme, query or escapes, not
// absolute, no "." or ".." part, and not leading out of folder through a symbolic link already there.
// Nothing otherwise.
std::optional<std::filesystem::path> svgLinkInsideFolder(std::string_view link,
                                                         const std::filesystem::path& folder);
// A graphic's name as the stem of a file name: "/" and NUL taken out, leading dots dropped; nothing
// when nothing is left or it would make too long a name.
std::optional<std::string> svgImageFileStem(std::string_view name);
