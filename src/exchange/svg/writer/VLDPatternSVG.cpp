/*
 * Turns an image pattern fill into a PNG file beside the exported SVG and a pattern definition
 * that refers to it by file name. The tile is encoded first, because its bytes identify it: if a
 * definition in the defs already points to a file with the same bytes, that definition's id is
 * returned and nothing is written. Otherwise a free file name is chosen, the file is written, and
 * only then is the definition added. The defs element is the record of the tiles used so far.
 */
#include "exchange/svg/writer/VLDPatternSVG.h"

#include "attributes/VLDImageExt.h"
#include "attributes/VLDPattern.h"
#include "exchange/VLDExportFilePath.h"
#include "exchange/svg/VLDXMLElement.h"
#include "foundation/VLDNumberStrings.h"

#include "platform/BitmapImageRep.h"
#include "platform/FileReplacement.h"
#include "platform/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

using platform::Ref;

namespace {

// Digits of the sizes written into pattern definitions.
constexpr std::int32_t kPatternSizePrecision = 12;

constexpr std::string_view kPatternElement = "pattern";
constexpr std::string_view kImageElement = "image";
constexpr std::string_view kHrefAttribute = "xlink:href";
constexpr std::string_view kIdAttribute = "id";

// Filters the names that checkDefs joins to the export folder. An empty name or a single dot would
// give the folder itself, two dots its parent, and a separator could lead elsewhere.
bool isBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The first child image of a pattern definition, when its attribute lists pair up.
const VLDXMLElement* patternImage(const VLDXMLElement& pattern) {
    // Only the first image counts: if its lists differ in length the answer is null, even when a
    // later image is well formed.
    for (const Ref<VLDXMLElement>& child : pattern.children())
        if (child->name() == kImageElement)
            return child->attributeNames().size() == child->attributeValues().size() ? child.get() : nullptr;
    return nullptr;
}

// Whether the file holds exactly bytes; its size is looked at first, so that no large file is read.
bool fileHoldsBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    // File errors come back through the error code instead of as exceptions and count as no match,
    // so a missing file simply leads to a new tile.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) != bytes.size() || error)
        return false;
    std::ifstream file(path, std::ios::binary);
    std::vector<char> content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The length is checked again because the file could change after it was measured, and
    // std::equal needs bytes to be as long as content. The cast matters where char is signed: the
    // byte 0x89 would otherwise compare as -119 with 137.
    return content.size() == bytes.size() &&
           std::equal(content.begin(), content.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Whether a pattern definition in defs names fileName already.
bool fileNameTaken(const VLDXMLElement& defs, std::string_view fileName) {
    // Looks at the defs and not at the disk, so a file left by an earlier export does not count as
    // taken and is replaced.
    for (const Ref<VLDXMLElement>& child : defs.children()) {
        if (child->name() != kPatternElement)
            continue;
        const VLDXMLElement* image = patternImage(*child);
        if (image && image->attributeValueWithName(kHrefAttribute) == fileName)
            return true;
    }
    return false;
}

// The tile's file name; two tags that read alike once made safe get numbered apart, so that one tile
// never replaces another's file.
std::string tileFileName(const VLDXMLElement& defs, std::string_view exportName, std::string_view tag) {
    // For the export name plan, the tags "a b" and "a.b" both give plan_svg_ptrn_a_b. The first
    // gets plan_svg_ptrn_a_b.png and the second, with another tile, plan_svg_ptrn_a_b_2.png.
    const std::string stem = fmt::format("{}_svg_ptrn_{}", svgFileNamePart(exportName), svgFileNamePart(tag));
    std::string name = stem + ".png";
    for (int number = 2; fileNameTaken(defs, name); ++number)
        name = fmt::format("{}_{}.png", stem, number);
    return name;
}

Ref<VLDXMLElement> patternElement(std::string_view name, std::vector<std::string> names,
                                  std::vector<std::string> values) {
    Ref<VLDXMLElement> made = platform::make<VLDXMLElement>(std::string(name));
    made->setAttributeNames(std::move(names));
    made->setAttributeValues(std::move(values));
    return made;
}

} // namespace

std::string svgFileNamePart(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        // Works byte by byte with the ranges spelled out, so the locale plays no part. The length
        // stays the same: a two-byte UTF-8 letter becomes two underscores.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        if (!keep)
            c = '_';
    }
    return safe;
}

std::optional<std::string> checkDefs(const VLDXMLElement& defs, std::span<const std::uint8_t> png,
                                     const std::filesystem::path& folder) {
    for (const Ref<VLDXMLElement>& child : defs.children()) {
        if (child->name() != kPatternElement || child->children().empty())
            continue;
        const VLDXMLElement* image = patternImage(*child);
        const std::optional<std::string> href =
            image ? image->attributeValueWithName(kHrefAttribute) : std::nullopt;
        // The name is tested before it is joined to the folder, and the file is read last. The
        // first match ends the search: if that pattern has no id the result is empty, and
        // svgPatternStyleLoadDefs makes a new definition.
        if (href && isBareFileName(*href) && fileHoldsBytes(folder / *href, png))
            return child->attributeValueWithName(kIdAttribute);
    }
    return std::nullopt;
}

std::optional<std::string> svgPatternStyleLoadDefs(const VLDPattern& pattern, VLDXMLElement& defs,
                                                   std::string_view graphicTag) {
    const Ref<platform::Image>& tile = pattern.imagePattern();
    const Ref<platform::BitmapImageRep> bitmap = tile ? bitmapImageRep(*tile) : nullptr;
    if (!bitmap)
        return std::nullopt;
    const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
    const std::optional<std::string> exportPath = exportFilePath();
    if (png.empty() || !exportPath)
        return std::nullopt;
    // The tile goes into the folder of the export file, so a bare file name is enough as the
    // reference. For out/plan.v2.svg the folder is out and the stem plan.v2, which becomes plan_v2
    // in the tile's name.
    const std::filesystem::path exported(*exportPath);
    const std::filesystem::path folder = exported.parent_path();
    if (std::optional<std::string> found = checkDefs(defs, png, folder))
        return found;

    const std::string fileName = tileFileName(defs, exported.stem().string(), graphicTag);
    std::string reason;
    // The file is written before the defs change, so a failed write leaves them as they were and
    // no definition points to a tile that was not saved.
    if (!platform::FileReplacement::replaceContents(folder / fileName, png, &reason))
        return std::nullopt;
    const platform::Size size = tile->size();
    const std::string width = decimalStringWithPrecision(kPatternSizePrecision, size.width);
    const std::string height = decimalStringWithPrecision(kPatternSizePrecision, size.height);
    // Later graphics with the same tile get this id back, so its tag is that of the first graphic
    // to use the tile.
    const std::string id = fmt::format("ptrn_{}", graphicTag);
    // With userSpaceOnUse the width and height are lengths in user units, so the tile keeps its
    // size whatever the graphic's. The default units would read them as fractions of the graphic's
    // bounding box. The image starts at 0, 0 with the same width and height and so fills the whole
    // cell.
    Ref<VLDXMLElement> definition = patternElement(kPatternElement, {"id", "width", "height", "patternUnits"},
                                                   {id, width, height, "userSpaceOnUse"});
    definition->children().push_back(patternElement(
        kImageElement, {"id", "style", "x", "y", "width", "height", std::string(kHrefAttribute)},
        {fmt::format("ptrn_image_{}", graphicTag), "fill:none;stroke:none", "0", "0", width, height,
         fileName}));
    defs.children().push_back(definition);
    return id;
}
