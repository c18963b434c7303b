#pragma once

#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// What the thumbnail and metadata commands share: a file manager or a search index runs them on any file
// it meets, so every file is read whole under a size cap and every run ends within a time limit.

// A drawing larger than this is no file the commands make an image or an index entry of: decoding it would
// hold up the file manager for long, and the program's own saved drawings are far smaller.
inline constexpr std::size_t kMaxPluginFileBytes = std::size_t(256) << 20;
// A run that takes longer is ended, so a hostile or huge file cannot hold a thumbnail queue forever.
inline constexpr unsigned kPluginTimeLimitSeconds = 30;

// Reads a regular file whole. False with a message for a missing, unreadable or non-regular file (a pipe
// or a device would block) and for one larger than maxBytes.
bool readPluginFile(const std::string& path, platform::PlistData* bytes, std::string* message,
                    std::size_t maxBytes = kMaxPluginFileBytes);

// The extension of the drawings saved as a folder of layer files.
inline constexpr std::string_view kPluginBundleExtension = "vmdbundle";
// Whether path is a drawing saved as a folder: a directory with the bundle's extension.
bool isPluginBundle(const std::string& path);
// The document dictionary of a drawing saved as a folder, its layers read from their files in order, as
// the program opens it. False with a message when the folder is no drawing, or when its files together
// are larger than maxBytes.
bool bundleDictionaryFromPath(const std::string& path, platform::PlistValue* dictionary, std::string* message,
                              std::size_t maxBytes = kMaxPluginFileBytes);
// The file name inside the folder of a drawing folder read whole, when both stay inside it and the file
// is a regular one; false otherwise.
bool readBundleMember(const std::string& path, std::string_view folder, std::string_view name,
                      platform::PlistData* bytes);

// The document dictionary of a saved drawing, read the way the program opens it: documentType is the
// text or the binary drawing type. False with a message when the bytes are no drawing.
bool drawingDictionaryFromData(std::span<const std::uint8_t> bytes, std::int32_t documentType,
                               platform::PlistValue* dictionary, std::string* message);
// The dictionary of a library file: a property list, or our typed archive when binary.
bool libraryDictionaryFromData(std::span<const std::uint8_t> bytes, bool binary,
                               platform::PlistValue* dictionary, std::string* message);

// Ends the process with a non-zero status when the run takes longer than the limit.
void startPluginTimeLimit(unsigned seconds = kPluginTimeLimitSeconds);
// The last path component without its extension, and the extension alone (empty without one).
std::string fileNameWithoutExtension(const std::string& path);
std::string pathExtension(const std::string& path);
