/*
 * Translates between type codes, type names, extensions and display names by searching constant
 * tables. Going from a code, documentTypeRow indexes one table directly; going to a code,
 * lookUpTypeCode walks separate lists, because several names can lead to the same code. A type
 * name is tried first and the extension settles what the name leaves open. A new format needs its
 * row at the right position in kDocumentTypeRows as well as entries in the lists that should
 * recognise it.
 */
#include "document/DocumentTypes.h"

#include "foundation/VLDLocalization.h"

#include "platform/TextCompare.h"

#include <span>

using platform::equalsIgnoringCase;

namespace {

// Stands for the extension and display name of the unknown code; shown localised.
constexpr std::string_view kUnknownTypeText = "???";

struct DocumentTypeRow {
    std::int32_t code;
    std::string_view extension;
    std::string_view typeName;
    std::string_view displayName;
    // The drawing formats and the unknown code are shown in the user's language.
    bool localized;
};

// Rows in code order, so a code's row sits at code minus the first code.
constexpr DocumentTypeRow kDocumentTypeRows[] = {
    {kDocumentTypeUnknown, kUnknownTypeText, "com.tobrenn.velonmar.graphic", kUnknownTypeText, true},
    {kDocumentTypeGraphic, "vmdraw", "com.tobrenn.velonmar.graphic", "Velonmar Graphic Format", true},
    {kDocumentTypeBinary, "vmddata", "com.tobrenn.velonmar.binary", "Velonmar Binary Format", true},
    {kDocumentTypeBundle, "vmdbundle", "Velonmar Bundle Format", "Velonmar Bundle Format", true},
    {kDocumentTypePDF, "pdf", "com.adobe.pdf", "Portable Document (pdf)", false},
    {kDocumentTypeEPS, "eps", "com.adobe.encapsulated-postscript", "Encapsulated Postscript (eps)", false},
    {kDocumentTypeTIFF, "tiff", "public.tiff", "Tagged Image (tif)", false},
    {kDocumentTypeJPEG, "jpg", "public.jpeg", "Joint Photographic Group (jpg)", false},
    {kDocumentTypePNG, "png", "public.png", "Portable Network Graphics (png)", false},
    // Two blanks before the parenthesis, as files and menus have always shown it.
    {kDocumentTypeGIF, "gif", "com.compuserve.gif", "Graphics Interchange  (gif)", false},
    {kDocumentTypeBMP, "bmp", "com.microsoft.bmp", "Microsoft Bitmap (BMP)", false},
    {kDocumentTypeICO, "ico", "com.microsoft.ico", "Microsoft Icon (ICO)", false},
    {kDocumentTypeSVG, "svg", "public.svg-image", "Scalable Vector Graphics (svg)", false},
    {kDocumentTypeSVGZ, "svgz", "public.svg-image+compressed", "SVG Compressed", false},
    {kDocumentTypeDXF, "dxf", "com.solidworks.dwgdxf", "Drawing Interchange Format (dxf)", false},
    {kDocumentTypeCSV, "csv", "public.comma-separated-values-text", "Comma Separated Values (CSV)", false},
    {kDocumentTypeLibraryBinary, "vmdrawlibb", "com.tobrenn.velonmar.libbinary", "Velonmar Library (binary)",
     false},
    {kDocumentTypeLibraryText, "vmdrawlib", "com.tobrenn.velonmar.libtext", "Velonmar Library (text)", false},
};

// Null for a code outside the range, which the callers that take a code turn into an empty
// optional. The upper bound names the last code, so a code added after it must replace it here, or
// its row is not reached.
const DocumentTypeRow* documentTypeRow(std::int32_t type) {
    if (type < kDocumentTypeUnknown || type > kDocumentTypeLibraryText)
        return nullptr;
    // For example PDF, 78550, minus 78546 gives index 4, the fifth row; the last code, 78563,
    // gives 17.
    return &kDocumentTypeRows[type - kDocumentTypeUnknown];
}

// One entry of a search list. A code may occur in several entries, as EPS does among the type
// names, so these lists cannot be indexed by code.
struct TypeNameCode {
    std::string_view name;
    std::int32_t code;
};

// Type names that map to one code whatever the extension, in the order they are tried. The names older
// systems gave EPS and SVG files are recognised too.
constexpr TypeNameCode kPlainTypeNames[] = {
    {"com.tobrenn.velonmar.graphic", kDocumentTypeGraphic},
    {"com.tobrenn.velonmar.binary", kDocumentTypeBinary},
    {"Velonmar Bundle Format", kDocumentTypeBundle},
    {"com.adobe.pdf", kDocumentTypePDF},
    {"com.adobe.encapsulated-postscript", kDocumentTypeEPS},
    {"Encapsulated Postscript document", kDocumentTypeEPS},
    {"public.tiff", kDocumentTypeTIFF},
    {"public.jpeg", kDocumentTypeJPEG},
    {"com.compuserve.gif", kDocumentTypeGIF},
    {"com.microsoft.bmp", kDocumentTypeBMP},
    {"com.microsoft.ico", kDocumentTypeICO},
    {"public.png", kDocumentTypePNG},
    {"public.svg-image+compressed", kDocumentTypeSVGZ},
    {"com.tobrenn.velonmar.libbinary", kDocumentTypeLibraryBinary},
    {"com.tobrenn.velonmar.libtext", kDocumentTypeLibraryText},
    {"SVG Image", kDocumentTypeSVG},
    {"SVG Compressed Image", kDocumentTypeSVGZ},
    {"public.comma-separated-values-text", kDocumentTypeCSV},
};

// The extensions in the order they are tried; only these are known.
constexpr TypeNameCode kDocumentExtensions[] = {
    {"vmdraw", kDocumentTypeGraphic},
    {"vmddata", kDocumentTypeBinary},
    {"vmdbundle", kDocumentTypeBundle},
    {"pdf", kDocumentTypePDF},
    {"eps", kDocumentTypeEPS},
    {"tiff", kDocumentTypeTIFF},
    {"jpg", kDocumentTypeJPEG},
    {"png", kDocumentTypePNG},
    {"gif", kDocumentTypeGIF},
    {"bmp", kDocumentTypeBMP},
    {"ico", kDocumentTypeICO},
    {"svg", kDocumentTypeSVG},
    {"svgz", kDocumentTypeSVGZ},
    {"csv", kDocumentTypeCSV},
    {"dxf", kDocumentTypeDXF},
    {"vmdrawlib", kDocumentTypeLibraryText},
    {"vmdrawlibb", kDocumentTypeLibraryBinary},
};

// The first entry equal to the whole text wins, ignoring case: "PDF" finds "pdf", but ".pdf" finds
// nothing, so extensions must come without their dot.
std::optional<std::int32_t> lookUpTypeCode(std::span<const TypeNameCode> table, std::string_view text) {
    for (const TypeNameCode& entry : table)
        if (equalsIgnoringCase(entry.name, text))
            return entry.code;
    return std::nullopt;
}

// A missing extension equals nothing, so the callers then settle on their default: plain SVG, or
// DXF.
bool extensionEquals(std::optional<std::string_view> extension, std::string_view expected) {
    return extension && equalsIgnoringCase(*extension, expected);
}

struct ExtensionImageType {
    std::string_view extension;
    std::string_view imageType;
};

// Kept apart from kDocumentExtensions because the two accept different spellings: "tif" and "jpeg"
// are found here but have no type code, while "eps" and "svgz" have a code but no entry here.
constexpr ExtensionImageType kImageTypeIdentifiers[] = {
    {"tiff", "public.tiff"},       {"tif", "public.tiff"},       {"pdf", "com.adobe.pdf"},
    {"jpeg", "public.jpeg"},       {"png", "public.png"},        {"bmp", "com.microsoft.bmp"},
    {"gif", "com.compuserve.gif"}, {"ico", "com.microsoft.ico"}, {"svg", "public.svg-image"},
};

} // namespace

std::int32_t documentTypeFromTypeName(std::optional<std::string_view> typeName,
                                      std::optional<std::string_view> extension) {
    // Without a type name the extension is not consulted, even if it is a known one; callers
    // holding only an extension use documentTypeFromExtension.
    if (!typeName)
        return kDocumentTypeUnknown;
    // This name and the next are tested before the table and are not listed in it, since their
    // code depends on the extension. Left to the fallback below, "public.svg-image" without an
    // extension would come out unknown.
    if (equalsIgnoringCase(*typeName, "public.svg-image"))
        return extensionEquals(extension, "svgz") ? kDocumentTypeSVGZ : kDocumentTypeSVG;
    if (equalsIgnoringCase(*typeName, "com.solidworks.dwgdxf"))
        // DWG files share the type name but cannot be read.
        return extensionEquals(extension, "dwg") ? kDocumentTypeUnknown : kDocumentTypeDXF;
    if (const std::optional<std::int32_t> code = lookUpTypeCode(kPlainTypeNames, *typeName))
        return *code;
    // Reached only by names no test above recognised: an unlisted name with extension "csv" gives
    // 78561, and with "tif" or no extension the unknown code.
    return documentTypeFromExtension(extension);
}

std::int32_t documentTypeFromExtension(std::optional<std::string_view> extension) {
    if (!extension)
        return kDocumentTypeUnknown;
    return lookUpTypeCode(kDocumentExtensions, *extension).value_or(kDocumentTypeUnknown);
}

std::optional<std::string> extensionForDocumentType(std::int32_t type) {
    const DocumentTypeRow* row = documentTypeRow(type);
    if (!row)
        return std::nullopt;
    // Tests the code and not the row's localized flag: that flag is also set for the drawing
    // formats, whose extensions, such as "vmdraw", must stay literal.
    return row->code == kDocumentTypeUnknown ? localizedAppString(kUnknownTypeText)
                                             : std::string(row->extension);
}

// The unknown code's row carries the graphic format's type name, so the way there and back is not
// exact: 78546 gives "com.tobrenn.velonmar.graphic", which maps to 78547.
std::optional<std::string> typeNameForDocumentType(std::int32_t type) {
    const DocumentTypeRow* row = documentTypeRow(type);
    if (!row)
        return std::nullopt;
    return std::string(row->typeName);
}

std::string displayNameForTypeName(std::optional<std::string_view> typeName) {
    // The row can be dereferenced unchecked because documentTypeFromTypeName returns only codes
    // that have a row; a missing or unlisted name lands on the unknown row. With no extension
    // passed, "public.svg-image" shows as plain SVG.
    const DocumentTypeRow& row = *documentTypeRow(documentTypeFromTypeName(typeName, std::nullopt));
    return row.localized ? localizedAppString(row.displayName) : std::string(row.displayName);
}

// The returned view points at a string literal in the table, so it stays valid after the caller's
// extension text is gone.
std::optional<std::string_view> imageUTTypeForExtension(std::string_view extension) {
    for (const ExtensionImageType& entry : kImageTypeIdentifiers)
        if (equalsIgnoringCase(entry.extension, extension))
            return entry.imageType;
    return std::nullopt;
}
