#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class AttributedString;
}
class VLDArchiveStore;

// What a file search index learns of a saved drawing or library: the text of its graphics (also inside
// groups and annotations), the font families of that text, the layer names, page facts, the document
// properties and a count of graphics. Plain functions without state; attributes is a dictionary that each
// call adds to under the neutral key names below.

inline constexpr std::string_view kMetadataLayerNamesKey = "layerNames";
inline constexpr std::string_view kMetadataTextContentKey = "textContent";
inline constexpr std::string_view kMetadataFontsKey = "fonts";
inline constexpr std::string_view kMetadataNumberOfPagesKey = "numberOfPages";
inline constexpr std::string_view kMetadataPageWidthKey = "pageWidth";
inline constexpr std::string_view kMetadataPageHeightKey = "pageHeight";
inline constexpr std::string_view kMetadataCountOfGraphicsKey = "countOfGraphics";
// Which of the two counts: "graphic" for the text forms, "binary" for the binary forms.
inline constexpr std::string_view kMetadataCountKindKey = "countKind";

// The content types handled, each with its reader.
inline constexpr std::string_view kGraphicContentType = "com.tobrenn.velonmar.graphic";
inline constexpr std::string_view kBinaryContentType = "com.tobrenn.velonmar.binary";
inline constexpr std::string_view kLibraryTextContentType = "com.tobrenn.velonmar.libtext";
inline constexpr std::string_view kLibraryBinaryContentType = "com.tobrenn.velonmar.libbinary";
// Drawings saved as a folder of layer files, read by path rather than from bytes.
inline constexpr std::string_view kBundleContentType = "Velonmar Bundle Format";

// Files shorter than this hold no drawing worth reading.
inline constexpr std::size_t kMinMetadataFileBytes = 51;

// The importer's entry: the file's bytes under a content type (one of the four above, or the MIME type the
// desktop gives the same files). False for a short file, an unknown type or bytes that do not decode.
bool getMetadataForFileData(platform::PlistValue* attributes, std::string_view contentType,
                            std::span<const std::uint8_t> data);
// The content type of a file from its extension; empty for other extensions.
std::string metadataContentTypeForPath(const std::string& path);
// Whether a content type (or its MIME type) is that of a drawing saved as a folder.
bool isBundleContentType(std::string_view contentType);
// The importer's entry for a drawing saved as a folder. False when the folder is no readable drawing.
bool getMetadataForBundleAtPath(platform::PlistValue* attributes, const std::string& path);

bool getMetadataForGraphicFile(platform::PlistValue* attributes, std::span<const std::uint8_t> data);
bool getMetadataForBinaryFile(platform::PlistValue* attributes, std::span<const std::uint8_t> data);
bool getMetadataForLibraryTextFile(platform::PlistValue* attributes, std::span<const std::uint8_t> data);
bool getMetadataForLibraryBinaryFile(platform::PlistValue* attributes, std::span<const std::uint8_t> data);

// counter receives the number of graphic dictionaries at every depth.
bool getMetadataForVelonmarDocumentDictionary(platform::PlistValue* attributes,
                                              const platform::PlistValue& dictionary, std::uint64_t* counter);
bool getMetadataForLibraryDictionary(platform::PlistValue* attributes,
                                     const platform::PlistValue& dictionary);

// The layer names but "Paper"; nothing for a list of fewer than two layers.
std::optional<platform::PlistArray>
getLayerNamesForVelonmarDocumentDictionary(const platform::PlistValue& layers);
// The text of every layer's graphics; nothing when it holds fewer than 3 characters. Sets counter first.
// With the drawing's archive store, texts stored in the listed form give their fonts too.
std::optional<std::u16string> getFileTextForVelonmarDocumentDictionary(const platform::PlistValue& layers,
                                                                       platform::PlistArray* fonts,
                                                                       std::uint64_t* counter,
                                                                       VLDArchiveStore* store = nullptr);
// Appends the texts of an array of graphic dictionaries, recursively, and counts the graphics.
void getFileTextForGraphics(const platform::PlistValue& graphics, std::u16string* text,
                            platform::PlistArray* fonts, std::uint64_t* counter,
                            VLDArchiveStore* store = nullptr);
// Appends the font family names of the text's runs not yet listed; nothing for texts under 4 characters.
void addFontsWithTextStor(const platform::AttributedString& text, platform::PlistArray* fonts);
void loadAttributesForPagesSpec(platform::PlistValue* attributes, const platform::PlistValue& pagesSpec,
                                const platform::PlistValue& printInfo);
void loadDocProperties(platform::PlistValue* attributes, const platform::PlistValue& properties);
