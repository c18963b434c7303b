#pragma once

#include "app/VLDLayoutFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The palette-layout file: an XML property list whose root holds the program's version, the moment of
// saving, the layout dictionary and the open library palettes. Only the layout is read back.
namespace VLDPaletteLayoutFile {

inline constexpr std::string_view kVersionKey = "PaletteLayoutVersion";
inline constexpr std::string_view kSaveDateKey = "PaletteLayoutSaveDate";
inline constexpr std::string_view kInformationKey = "PaletteLayoutInformation";
inline constexpr std::string_view kLibraryPalettesKey = "LibraryPalettes";
// The program's short version, written for the reader's information.
inline constexpr std::string_view kProgramVersion = "8.0";
// A layout of every panel takes a few tens of kilobytes; a larger file is not one.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;
// The file types offered, the first given to new files.
inline constexpr std::string_view kFileTypes[] = {"plist", "txt"};

// The file's root dictionary; libraries is left out when it is not an array.
platform::PlistValue fileDictionary(const platform::PlistValue& layout, const platform::PlistValue& libraries,
                                    std::string_view saveDate);
// The moment as the date description files carry ("2026-12-15 18:30:00 +0000").
std::string dateDescription(std::int64_t secondsSinceEpoch);
// Reading and writing as every layout file is read and written.
inline constexpr VLDLayoutFile::Kind kKind{kInformationKey,
                                           kMaxFileBytes,
                                           "The palette layout could not be read.",
                                           "The file is too large to be a palette layout.",
                                           "The file holds no palette layout.",
                                           false};
using VLDLayoutFile::write;
// The layout dictionary of the file at path; null with an error when the file cannot be read, is too
// large, is no property list, or holds no layout dictionary.
inline platform::PlistValue read(const std::string& path, platform::Ref<const platform::ErrorInfo>* error) {
    return VLDLayoutFile::read(path, kKind, error);
}
// The same for bytes already read.
inline platform::PlistValue layoutFromData(std::string_view data,
                                           platform::Ref<const platform::ErrorInfo>* error) {
    return VLDLayoutFile::recordFromData(data, kKind, error);
}

} // namespace VLDPaletteLayoutFile
