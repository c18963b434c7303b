#pragma once

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <span>
#include <string_view>

// The file forms of a library of reusable graphics: the library's property list written as an XML
// property list for the text type and as a typed archive stream for the binary type. The type name
// decides; there is no version test.

// Any other type, or a list that cannot be written, gives the archive-preparation error.
bool libraryDataOfType(const platform::PlistValue& library, std::string_view typeName,
                       platform::PlistData* data, platform::Ref<const platform::ErrorInfo>* error);
// The library's property list read back; empty contents give the file-read error.
bool libraryFromData(std::span<const std::uint8_t> data, std::int32_t documentType,
                     platform::PlistValue* library, platform::Ref<const platform::ErrorInfo>* error);
