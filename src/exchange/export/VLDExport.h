#pragma once

#include "foundation/VLDAttributeUsed.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings of one export: the file type, what is exported and the options of the SVG output. The
// export panel edits a window's record, the SVG writer reads it, and it is stored as a property list in
// the application states and in saved drawings. Coded options hold a code of their table; names are
// stored unlocalised and shown localised. Main thread only.
class VLDExport : public VLDAttributeUsed {
public:
    // What an export writes.
    enum : std::int32_t {
        kExportSelectedGraphics = 0,
        kExportJustGraphics = 1,
        kExportFullDrawingArea = 2,
    };
    // Text written as text or as outlines; the glyph embedding of text written as text.
    enum : std::int32_t {
        kSVGFontText = 7389,
        kSVGFontOutline = 7390,
        kSVGGlyphsSystemFont = 77321,
        kSVGGlyphsAll = 77327,
    };

    static platform::Ref<VLDExport> make() { return platform::make<VLDExport>(); }
    // A new record with the values this one carries, the used flag cleared.
    platform::Ref<VLDExport> copy() const;

    std::int32_t exportFileType() const { return fileType; }
    void setExportFileType(std::int32_t value) { fileType = value; }
    bool hideExtension() const { return hideExt; }
    void setHideExtension(bool value) { hideExt = value; }
    std::int32_t exportContents() const { return contents; }
    void setExportContents(std::int32_t value) { contents = value; }
    const std::optional<std::string>& exportPath() const { return path; }
    void setExportPath(std::optional<std::string> value) { path = std::move(value); }
    bool tidyFormatting() const { return tidy; }
    void setTidyFormatting(bool value) { tidy = value; }
    bool svgEmbedImages() const { return embedImages; }
    void setSVGEmbedImages(bool value) { embedImages = value; }
    bool svgOverwriteImages() const { return overwriteImages; }
    void setSVGOverwriteImages(bool value) { overwriteImages = value; }
    bool svgCompress() const { return compress; }
    void setSVGCompress(bool value) { compress = value; }
    bool svgDOMIds() const { return domIds; }
    void setSVGDOMIds(bool value) { domIds = value; }
    std::int32_t svgProfile() const { return profile; }
    void setSVGProfile(std::int32_t value) { profile = value; }
    std::int32_t svgFont() const { return font; }
    void setSVGFont(std::int32_t value) { font = value; }
    std::int32_t svgGlyphs() const { return glyphs; }
    void setSVGGlyphs(std::int32_t value) { glyphs = value; }

    // Code tables: a code's name (none outside the table) and a name's code (the table's fallback when
    // none matches); the pop-up lists hold localised names in pop-up order.
    static std::optional<std::string> exportContentNameFromType(std::int32_t code, bool localize);
    static std::int32_t exportContentTypeFromName(std::string_view name, bool localize);
    static std::vector<std::string> exportContentNames();
    static std::optional<std::string> nameFromSVGProfile(std::int32_t code, bool localize);
    static std::int32_t svgProfileFromName(std::string_view name, bool localize);
    static std::vector<std::string> svgProfileNames();
    static std::optional<std::string> nameFromSVGFont(std::int32_t code, bool localize);
    static std::int32_t svgFontFromName(std::string_view name, bool localize);
    static std::optional<std::string> nameFromSVGGlyphs(std::int32_t code, bool localize);
    static std::int32_t svgGlyphsFromName(std::string_view name, bool localize);

    // The folder the save panel opens in: the stored folder when it exists, else the longest tail of it
    // found under home (the folder moved with the user's home); none otherwise.
    std::optional<std::filesystem::path> resolvedExportURL(const std::filesystem::path& home) const;

    platform::PlistDictionary propertyListRepresentation() const;
    // Missing keys leave their fields as they are; unknown names take the tables' fallbacks.
    void loadPropertyListRepresentation(const platform::PlistDictionary& list);

    // The application's record, which new export panels copy; an export or a recorded change makes the
    // panel's record the application's.
    static const platform::Ref<VLDExport>& applicationExport();
    static void setApplicationExport(platform::Ref<VLDExport> record);

private:
    std::int32_t fileType = 78550;
    bool hideExt = false;
    std::int32_t contents = kExportJustGraphics;
    std::optional<std::string> path;
    bool tidy = true;
    bool embedImages = true;
    bool overwriteImages = false;
    bool compress = false;
    bool domIds = true;
    std::int32_t profile = 8874;
    std::int32_t font = kSVGFontText;
    std::int32_t glyphs = kSVGGlyphsSystemFont;
};
