#include "document/DocumentFileKind.h"

#include "document/DocumentTypes.h"

#include "platform/TextCompare.h"

#include <array>
#include <fstream>

using platform::equalsIgnoringCase;

namespace {

struct ExtensionAlias {
    std::string_view extension;
    std::int32_t code;
};

// Spellings other programs and cameras write for kinds the program reads under another extension.
constexpr ExtensionAlias kExtensionAliases[] = {
    {"jpeg", kDocumentTypeJPEG}, {"jpe", kDocumentTypeJPEG}, {"jfif", kDocumentTypeJPEG},
    {"tif", kDocumentTypeTIFF},
};

// Enough of a file to find an XML root element after a prologue, a comment or a doctype.
constexpr std::size_t kSniffedBytes = 4096;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view withoutLeadingSpace(std::string_view text) {
    if (startsWith(text, "\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n'))
        text.remove_prefix(1);
    return text;
}

struct Signature {
    std::string_view bytes;
    std::int32_t code;
};

// Binary signatures at the first byte. A gzip stream is read as compressed SVG, the one gzipped kind
// the program opens.
const std::array<Signature, 12> kSignatures = {{
    {"VLAR", kDocumentTypeBinary},
    {"bplist", kDocumentTypeGraphic},
    {"%PDF-", kDocumentTypePDF},
    {std::string_view("\xC5\xD0\xD3\xC6", 4), kDocumentTypeEPS},
    {"\x89PNG\r\n\x1A\n", kDocumentTypePNG},
    {"\xFF\xD8\xFF", kDocumentTypeJPEG},
    {std::string_view("II*\0", 4), kDocumentTypeTIFF},
    {std::string_view("MM\0*", 4), kDocumentTypeTIFF},
    {"GIF87a", kDocumentTypeGIF},
    {"GIF89a", kDocumentTypeGIF},
    {std::string_view("\0\0\1\0", 4), kDocumentTypeICO},
    {"\x1F\x8B", kDocumentTypeSVGZ},
}};

// An XML file is a drawing when its root is a property list and an SVG picture when it is svg.
std::int32_t xmlDocumentType(std::string_view text) {
    if (text.find("<plist") != std::string_view::npos)
        return kDocumentTypeGraphic;
    if (text.find("<svg") != std::string_view::npos)
        return kDocumentTypeSVG;
    return kDocumentTypeUnknown;
}

// A text DXF file opens with group code 0 and a SECTION; a binary one with its sentinel.
bool looksLikeDXF(std::string_view text) {
    if (startsWith(text, "AutoCAD Binary DXF"))
        return true;
    if (!startsWith(text, "0"))
        return false;
    return startsWith(withoutLeadingSpace(text.substr(1)), "SECTION");
}

struct TypeMime {
    std::int32_t code;
    std::string_view mimeType;
};

// Our own kinds as the program's shared-mime-info file declares them; the rest as the desktop names them.
constexpr TypeMime kMimeTypes[] = {
    {kDocumentTypeGraphic, "application/x-velonmar-drawing"},
    {kDocumentTypeBinary, "application/x-velonmar-drawing-binary"},
    {kDocumentTypeBundle, "application/x-velonmar-drawing-bundle"},
    {kDocumentTypeLibraryText, "application/x-velonmar-library"},
    {kDocumentTypeLibraryBinary, "application/x-velonmar-library-binary"},
    {kDocumentTypePDF, "application/pdf"},
    {kDocumentTypeEPS, "image/x-eps"},
    {kDocumentTypeTIFF, "image/tiff"},
    {kDocumentTypeJPEG, "image/jpeg"},
    {kDocumentTypePNG, "image/png"},
    {kDocumentTypeGIF, "image/gif"},
    {kDocumentTypeBMP, "image/bmp"},
    {kDocumentTypeICO, "image/vnd.microsoft.icon"},
    {kDocumentTypeSVG, "image/svg+xml"},
    {kDocumentTypeSVGZ, "image/svg+xml-compressed"},
    {kDocumentTypeDXF, "image/vnd.dxf"},
    {kDocumentTypeCSV, "text/csv"},
};

} // namespace

std::string mimeTypeForDocumentType(std::int32_t type) {
    for (const TypeMime& entry : kMimeTypes)
        if (entry.code == type)
            return std::string(entry.mimeType);
    return "application/octet-stream";
}

std::int32_t documentTypeFromUsualExtension(std::optional<std::string_view> extension) {
    if (!extension)
        return kDocumentTypeUnknown;
    for (const ExtensionAlias& alias : kExtensionAliases)
        if (equalsIgnoringCase(alias.extension, *extension))
            return alias.code;
    return documentTypeFromExtension(extension);
}

std::vector<std::string> usualExtensionsForDocumentType(std::int32_t type) {
    std::vector<std::string> extensions;
    if (type == kDocumentTypeUnknown)
        return extensions;
    if (std::optional<std::string> own = extensionForDocumentType(type))
        extensions.push_back(std::move(*own));
    for (const ExtensionAlias& alias : kExtensionAliases)
        if (alias.code == type)
            extensions.emplace_back(alias.extension);
    return extensions;
}

std::int32_t documentTypeFromContents(std::string_view head) {
    for (const Signature& signature : kSignatures)
        if (startsWith(head, signature.bytes))
            return signature.code;
    const std::string_view text = withoutLeadingSpace(head);
    if (startsWith(text, "%!PS-Adobe"))
        return text.substr(0, text.find('\n')).find("EPSF") != std::string_view::npos ? kDocumentTypeEPS
                                                                                     : kDocumentTypeUnknown;
    if (startsWith(text, "<"))
        return xmlDocumentType(text);
    if (looksLikeDXF(text))
        return kDocumentTypeDXF;
    // A bitmap file header: the magic, then the file size and two reserved zero words.
    if (startsWith(head, "BM") && head.size() >= 14 && head[6] == 0 && head[7] == 0 && head[8] == 0 &&
        head[9] == 0)
        return kDocumentTypeBMP;
    return kDocumentTypeUnknown;
}

std::int32_t documentTypeOfFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    const std::int32_t named = documentTypeFromUsualExtension(extension);
    std::error_code ignored;
    if (named != kDocumentTypeUnknown || std::filesystem::is_directory(path, ignored))
        return named;
    std::ifstream file(path, std::ios::binary);
    std::string head(kSniffedBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    return documentTypeFromContents(head);
}
