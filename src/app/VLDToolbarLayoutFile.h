#pragma once

#include "app/VLDLayoutFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The toolbar-layout file: an XML property list whose root holds the program's version, the moment of
// saving and the toolbar's configuration record. Only the configuration is read back.
namespace VLDToolbarLayoutFile {

inline constexpr std::string_view kVersionKey = "ToolbarVersion";
inline constexpr std::string_view kSaveDateKey = "ToolbarSaveDate";
inline constexpr std::string_view kConfigKey = "ToolbarConfig";
// A toolbar's configuration takes a few kilobytes; a larger file is not one.
inline constexpr std::size_t kMaxFileBytes = 256 * 1024;

// The configuration as saved: unchanged when its item identifiers count as many as the items shown,
// else with the identifiers of the items shown, in order.
platform::PlistValue configurationWithItems(const platform::PlistValue& configuration,
                                            const std::vector<std::string>& itemIdentifiers);
platform::PlistValue fileDictionary(const platform::PlistValue& configuration, std::string_view version,
                                    std::string_view saveDate);
// Reading and writing as every layout file is read and written; a folder cannot be read.
inline constexpr VLDLayoutFile::Kind kKind{kConfigKey,
                                           kMaxFileBytes,
                                           "The toolbar layout could not be read.",
                                           "The file is too large to be a toolbar layout.",
                                           "The file holds no toolbar layout.",
                                           true};
using VLDLayoutFile::write;
// The configuration dictionary of the file at path; null with an error when the file cannot be read (a
// folder cannot), is too large, is no property list or holds no configuration dictionary.
inline platform::PlistValue read(const std::string& path, platform::Ref<const platform::ErrorInfo>* error) {
    return VLDLayoutFile::read(path, kKind, error);
}
// The same for bytes already read.
inline platform::PlistValue configurationFromData(std::string_view data,
                                                  platform::Ref<const platform::ErrorInfo>* error) {
    return VLDLayoutFile::recordFromData(data, kKind, error);
}
// The identifiers a configuration asks for, entries that are not text left out; empty when it names none.
std::vector<std::string> requestedIdentifiers(const platform::PlistValue& configuration);

} // namespace VLDToolbarLayoutFile
