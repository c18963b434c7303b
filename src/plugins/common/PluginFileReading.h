#pragma once

#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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
