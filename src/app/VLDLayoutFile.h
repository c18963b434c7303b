#pragma once

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <string>
#include <string_view>

// What the palette-layout and toolbar-layout files share: an XML property list whose root holds the
// program's version, the moment of saving and one record under a key of its kind, which alone is read
// back.
namespace VLDLayoutFile {

// One kind of layout file: the key of its record, the largest file it can be, and the texts of its errors.
struct Kind {
    std::string_view recordKey;
    std::size_t maxFileBytes;
    // "The … layout could not be read.", and the reasons for a file too large and for one without record.
    std::string_view unreadable;
    std::string_view tooLarge;
    std::string_view holdsNone;
    // Whether anything but a regular file (a folder) is refused as one that cannot be opened.
    bool regularFilesOnly;
};

// Writes the file as XML through a temporary renamed into place: a failure leaves any old file whole.
bool write(const std::string& path, const platform::PlistValue& file,
           platform::Ref<const platform::ErrorInfo>* error);
// The record dictionary of the file at path; null with an error when the file cannot be read, is too
// large, is no property list or holds no record dictionary.
platform::PlistValue read(const std::string& path, const Kind& kind,
                          platform::Ref<const platform::ErrorInfo>* error);
// The same for bytes already read.
platform::PlistValue recordFromData(std::string_view data, const Kind& kind,
                                    platform::Ref<const platform::ErrorInfo>* error);

} // namespace VLDLayoutFile
