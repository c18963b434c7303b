#include "exchange/export/VLDExport.h"

#include "attributes/VLDAttributePlists.h"
#include "document/DocumentTypes.h"
#include "foundation/VLDLocalization.h"

#include <array>
#include <system_error>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

struct CodeName {
    std::int32_t code;
    std::string_view name;
};

// The table's order is its pop-up order.
constexpr std::array<CodeName, 3> kContentNames{{
    {VLDExport::kExportSelectedGraphics, "Selected Graphics"},
    {VLDExport::kExportJustGraphics, "Just Graphics"},
    {VLDExport::kExportFullDrawingArea, "Full Drawing Area"},
}};
constexpr std::array<CodeName, 6> kProfileNames{{
    {8873, "SVG 1.0"},
    {8874, "SVG 1.1"},
    {8875, "SVG Tiny 1.1"},
    {8876, "SVG Tiny 1.1+"},
    {8877, "SVG Basic 1.1"},
    {8878, "SVG Tiny 1.2"},
}};
constexpr std::array<CodeName, 2> kFontNames{{
    {VLDExport::kSVGFontText, "SVG"},
    {VLDExport::kSVGFontOutline, "Outline"},
}};
constexpr std::array<CodeName, 7> kGlyphNames{{
    {VLDExport::kSVGGlyphsSystemFont, "System Font"},
    {77322, "Only Glyphs Used"},
    {77323, "Common English"},
    {77324, "Common English & Glyphs Used"},
    {77325, "Common Roman"},
    {77326, "Common Roman and Glyphs Used"},
    {VLDExport::kSVGGlyphsAll, "All (file size may be large)"},
}};

// Profile names are the standard's own and never translated.
template <std::size_t N>
std::optional<std::string> nameOf(const std::array<CodeName, N>& table, std::int32_t code, bool localize) {
    for (const CodeName& entry : table)
        if (entry.code == code)
            return localize ? localizedAppString(entry.name) : std::string(entry.name);
    return std::nullopt;
}

template <std::size_t N>
std::int32_t codeOf(const std::array<CodeName, N>& table, std::string_view name, bool localize,
                    std::int32_t fallback) {
    for (const CodeName& entry : table)
        if ((localize ? localizedAppString(entry.name) : std::string(entry.name)) == name)
            return entry.code;
    return fallback;
}

template <std::size_t N>
std::vector<std::string> popUpNames(const std::array<CodeName, N>& table, bool localize) {
    std::vector<std::string> names;
    for (const CodeName& entry : table)
        names.push_back(localize ? localizedAppString(entry.name) : std::string(entry.name));
    return names;
}

// Only exactly "YES" reads as yes.
void readYesNo(const PlistDictionary& list, std::string_view key, bool* field) {
    if (const PlistValue* value = list.find(key))
        *field = value->isString() && value->stringValue() == "YES";
}

const std::string* stringFor(const PlistDictionary& list, std::string_view key) {
    const PlistValue* value = list.find(key);
    return value ? value->asString() : nullptr;
}

Ref<VLDExport>& applicationRecord() {
    static Ref<VLDExport> record = VLDExport::make();
    return record;
}

} // namespace

Ref<VLDExport> VLDExport::copy() const {
    Ref<VLDExport> made = make();
    made->fileType = fileType;
    made->hideExt = hideExt;
    made->contents = contents;
    made->path = path;
    made->tidy = tidy;
    made->embedImages = embedImages;
    made->overwriteImages = overwriteImages;
    made->compress = compress;
    made->domIds = domIds;
    made->profile = profile;
    made->font = font;
    made->glyphs = glyphs;
    return made;
}

std::optional<std::string> VLDExport::exportContentNameFromType(std::int32_t code, bool localize) {
    return nameOf(kContentNames, code, localize);
}

std::int32_t VLDExport::exportContentTypeFromName(std::string_view name, bool localize) {
    return codeOf(kContentNames, name, localize, kExportJustGraphics);
}

std::vector<std::string> VLDExport::exportContentNames() {
    return popUpNames(kContentNames, true);
}

std::optional<std::string> VLDExport::nameFromSVGProfile(std::int32_t code, bool) {
    return nameOf(kProfileNames, code, false);
}

std::int32_t VLDExport::svgProfileFromName(std::string_view name, bool) {
    return codeOf(kProfileNames, name, false, 8874);
}

std::vector<std::string> VLDExport::svgProfileNames() {
    return popUpNames(kProfileNames, false);
}

std::optional<std::string> VLDExport::nameFromSVGFont(std::int32_t code, bool localize) {
    return nameOf(kFontNames, code, localize);
}

std::int32_t VLDExport::svgFontFromName(std::string_view name, bool localize) {
    return codeOf(kFontNames, name, localize, kSVGFontText);
}

std::optional<std::string> VLDExport::nameFromSVGGlyphs(std::int32_t code, bool localize) {
    return nameOf(kGlyphNames, code, localize);
}

std::int32_t VLDExport::svgGlyphsFromName(std::string_view name, bool localize) {
    return codeOf(kGlyphNames, name, localize, kSVGGlyphsSystemFont);
}

std::optional<std::filesystem::path> VLDExport::resolvedExportURL(const std::filesystem::path& home) const {
    if (!path || path->empty())
        return std::nullopt;
    std::error_code failure;
    const std::filesystem::path stored(*path);
    if (std::filesystem::exists(stored, failure))
        return stored;
    std::vector<std::filesystem::path> parts;
    for (const std::filesystem::path& part : stored.relative_path())
        if (!part.empty())
            parts.push_back(part);
    if (parts.size() < 2)
        return std::nullopt;
    // The shortest tail first: a folder moved with the home keeps its last components.
    for (std::size_t n = 1; n <= parts.size(); ++n) {
        std::filesystem::path candidate = home;
        for (std::size_t i = parts.size() - n; i < parts.size(); ++i)
            candidate /= parts[i];
        if (std::filesystem::is_directory(candidate, failure))
            return candidate;
    }
    return std::nullopt;
}

PlistDictionary VLDExport::propertyListRepresentation() const {
    PlistDictionary list;
    list.set("SVGProfile", PlistValue::string(nameFromSVGProfile(profile, false).value_or("SVG 1.1")));
    list.set("SVGFont", PlistValue::string(nameFromSVGFont(font, false).value_or("SVG")));
    list.set("SVGGlyphs", PlistValue::string(nameFromSVGGlyphs(glyphs, false).value_or("System Font")));
    list.set("SVGDOMIds", yesNoPropertyValue(domIds));
    list.set("SVGTidyFormatting", yesNoPropertyValue(tidy));
    list.set("SVGCompress", yesNoPropertyValue(compress));
    list.set("SVGEmbedImages", yesNoPropertyValue(embedImages));
    list.set("SVGOverwriteImages", yesNoPropertyValue(overwriteImages));
    list.set("ExportContent",
             PlistValue::string(exportContentNameFromType(contents, false).value_or("Just Graphics")));
    list.set("ExportFileExtension", PlistValue::string(extensionForDocumentType(fileType).value_or("")));
    list.set("HideExtension", yesNoPropertyValue(hideExt));
    if (path)
        list.set("ExportPath", PlistValue::string(*path));
    return list;
}

void VLDExport::loadPropertyListRepresentation(const PlistDictionary& list) {
    if (const std::string* name = stringFor(list, "SVGProfile"))
        profile = svgProfileFromName(*name, false);
    if (const std::string* name = stringFor(list, "SVGFont"))
        font = svgFontFromName(*name, false);
    if (const std::string* name = stringFor(list, "SVGGlyphs"))
        glyphs = svgGlyphsFromName(*name, false);
    readYesNo(list, "SVGDOMIds", &domIds);
    readYesNo(list, "SVGTidyFormatting", &tidy);
    readYesNo(list, "SVGCompress", &compress);
    readYesNo(list, "SVGEmbedImages", &embedImages);
    readYesNo(list, "SVGOverwriteImages", &overwriteImages);
    if (const std::string* name = stringFor(list, "ExportContent"))
        contents = exportContentTypeFromName(*name, false);
    if (const std::string* extension = stringFor(list, "ExportFileExtension"))
        fileType = documentTypeFromExtension(*extension);
    readYesNo(list, "HideExtension", &hideExt);
    if (const std::string* folder = stringFor(list, "ExportPath"))
        path = *folder;
}

const Ref<VLDExport>& VLDExport::applicationExport() {
    return applicationRecord();
}

void VLDExport::setApplicationExport(Ref<VLDExport> record) {
    if (record)
        applicationRecord() = std::move(record);
}
