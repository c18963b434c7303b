#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The document type codes: one integer per kind of file the program reads or writes, mapped to and from
// the type names the system hands to documents, file extensions, display names and image type
// identifiers. Plain functions without state; any thread may call them. Texts compare ignoring the case of
// letters.

inline constexpr std::int32_t kDocumentTypeUnknown = 78546;
// The drawing as an XML property list, as our typed archive stream, and as a package.
inline constexpr std::int32_t kDocumentTypeGraphic = 78547;
inline constexpr std::int32_t kDocumentTypeBinary = 78548;
inline constexpr std::int32_t kDocumentTypeBundle = 78549;
inline constexpr std::int32_t kDocumentTypePDF = 78550;
inline constexpr std::int32_t kDocumentTypeEPS = 78551;
inline constexpr std::int32_t kDocumentTypeTIFF = 78552;
inline constexpr std::int32_t kDocumentTypeJPEG = 78553;
inline constexpr std::int32_t kDocumentTypePNG = 78554;
inline constexpr std::int32_t kDocumentTypeGIF = 78555;
inline constexpr std::int32_t kDocumentTypeBMP = 78556;
inline constexpr std::int32_t kDocumentTypeICO = 78557;
inline constexpr std::int32_t kDocumentTypeSVG = 78558;
inline constexpr std::int32_t kDocumentTypeSVGZ = 78559;
inline constexpr std::int32_t kDocumentTypeDXF = 78560;
inline constexpr std::int32_t kDocumentTypeCSV = 78561;
// Libraries as our typed archive stream and as an XML property list.
inline constexpr std::int32_t kDocumentTypeLibraryBinary = 78562;
inline constexpr std::int32_t kDocumentTypeLibraryText = 78563;

// The code of a type name; the extension, when given, tells compressed from plain SVG, refuses DWG files
// and identifies type names the table does not know. No type name gives the unknown code.
std::int32_t documentTypeFromTypeName(std::optional<std::string_view> typeName,
                                      std::optional<std::string_view> extension);
// Only the table's own extensions are known ("tif" and "jpeg" are not); anything else is unknown.
std::int32_t documentTypeFromExtension(std::optional<std::string_view> extension);
// The extension of a code (the localised "???" for the unknown code); none outside the codes.
std::optional<std::string> extensionForDocumentType(std::int32_t type);
// The type name of a code; none outside the codes.
std::optional<std::string> typeNameForDocumentType(std::int32_t type);
// The display name of a type name's code, looked up without an extension. Only the drawing formats and
// the unknown code are localised.
std::string displayNameForTypeName(std::optional<std::string_view> typeName);
// The system's image type identifier for an extension, when it names an image format the system reads;
// "jpg" is not among them (callers that place images handle it first).
std::optional<std::string_view> imageUTTypeForExtension(std::string_view extension);
