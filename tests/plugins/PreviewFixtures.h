#pragma once

#include "platform/PlistValue.h"

#include <string>
#include <vector>

// Saved drawings made in memory for the preview and metadata tests: document dictionaries with preview
// entries whose top band is red, so an image drawn upside down shows.
namespace preview_fixtures {

inline platform::PlistValue dict(platform::PlistDictionary entries) {
    return platform::PlistValue::dictionary(std::move(entries));
}
inline platform::PlistValue str(std::string_view text) {
    return platform::PlistValue::string(text);
}

// A PDF page of the size, white with its top fifth red.
platform::PlistData redTopPdf(double width, double height);
// The same picture as a PNG of the size in pixels.
platform::PlistData redTopPng(int width, int height);
// The document dictionary with the entries given (either may be empty), two layers and a title.
platform::PlistValue drawingWithPreviews(const platform::PlistData& pdf, const platform::PlistData& bitmap);
// The dictionary as the text or the binary form of a saved drawing.
platform::PlistData savedXml(const platform::PlistValue& dictionary);
platform::PlistData savedBinary(const platform::PlistValue& dictionary);
// Writes bytes to a file; false when it could not.
bool writeFile(const std::string& path, const platform::PlistData& bytes);

} // namespace preview_fixtures
