#pragma once

#include "foundation/VLDAttributeUsed.h"
#include "foundation/VLDStoredFields.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VLDBMPSpec;
class VLDColorList;
class VLDIconImageSet;
namespace platform {
class BitmapImageRep;
}

// The settings of one export: the file type and the options of every export format. The export panel
// edits a window's record, the writers read it, and it is stored as a property list in the application
// states and in saved drawings. Coded options hold a code of their table; names are stored unlocalised
// and shown localised. Main thread only.
class VLDExport : public VLDAttributeUsed {
public:
    // What an export writes.
    enum : std::int32_t {
        kExportSelectedGraphics = 0,
        kExportJustGraphics = 1,
        kExportFullDrawingArea = 2,
    };
    // Backgrounds.
    enum : std::int32_t {
        kBackgroundNoneWhite = 0,
        kBackgroundNoneBlack = 1,
        kBackgroundWhite = 2,
        kBackgroundBlack = 3,
        kBackgroundColor = 4,
        kBackgroundColorAndGrid = 5,
    };
    // Colour spaces; 0 and 2 share a name, which reads back as 2.
    enum : std::int32_t {
        kColorSpaceRGBAOld = 0,
        kColorSpaceRGB = 1,
        kColorSpaceRGBA = 2,
        kColorSpaceCMYK = 3,
        kColorSpaceCMYKA = 4,
        kColorSpaceGray = 5,
        kColorSpaceGrayA = 6,
        kColorSpaceBlackMask = 7,
        kColorSpaceWhiteMask = 8,
        kColorSpaceAlphaMask = 9,
    };
    // GIF colour tables: 0 … 7 the best 2 … 256 colours of the image, then fixed lists and a named list.
    enum : std::int32_t {
        kColorTableBlackWhite = 0,
        kColorTable256Best = 7,
        kColorTableWebsafe = 8,
        kColorTableCSSKeyword = 9,
        kColorTableWindowsDefault = 10,
        kColorTableList = 11,
    };
    // GIF transparency.
    enum : std::int32_t {
        kTransparentDontUse = 0,
        kTransparentAutomatic = 1,
        kTransparentList = 2,
    };
    // PDF pagination.
    enum : std::int32_t {
        kPDFSinglePage = 9982,
        kPDFMultiplePages = 9983,
        kPDFLayersAsPages = 9984,
    };
    // Text written as text or as outlines; the glyph embedding of text written as text.
    enum : std::int32_t {
        kSVGFontText = 7389,
        kSVGFontOutline = 7390,
        kSVGGlyphsSystemFont = 77321,
        kSVGGlyphsOnlyUsed = 77322,
        kSVGGlyphsCommonEnglish = 77323,
        kSVGGlyphsCommonEnglishAndUsed = 77324,
        kSVGGlyphsCommonRoman = 77325,
        kSVGGlyphsCommonRomanAndUsed = 77326,
        kSVGGlyphsAll = 77327,
    };
    // String encodings of CSV and DXF text.
    enum : std::uint64_t {
        kEncodingASCII = 1,
        kEncodingUTF8 = 4,
        kEncodingShiftJIS = 8,
        kEncodingWindowsLatin1 = 12,
        kEncodingWindowsLatin2 = 15,
        kEncodingMacOSRoman = 30,
    };
    // DXF layer scope and release.
    enum : std::int32_t {
        kDXFLayersActive = 9823,
        kDXFLayersVisible = 9824,
        kDXFLayersOn = 9825,
        kDXFLayersAll = 9826,
        kDXFReleaseR12 = 98367,
        kDXFRelease2010 = 98371,
        kDXFRelease2013 = 98372,
        kDXFRelease2018 = 98373,
    };
    // The index of no transparent colour.
    static constexpr std::int64_t kNoTransparentIndex = -1;

    static platform::Ref<VLDExport> make() { return platform::make<VLDExport>(); }
    VLDExport();
    ~VLDExport() override;
    // A new record with this one's values, the image set and BMP image copied; the DXF release, the
    // icon-set names and the used flag are those of a new record.
    platform::Ref<VLDExport> copy() const;

    std::int32_t exportFileType() const { return fields.exportFileType; }
    void setExportFileType(std::int32_t value) { fields.exportFileType = value; }
    bool hideExtension() const { return fields.hideExtension; }
    void setHideExtension(bool value) { fields.hideExtension = value; }
    double compressionFactor() const { return fields.compressionFactor; }
    void setCompressionFactor(double value) { fields.compressionFactor = value; }
    bool gifDither() const { return fields.gifDither; }
    void setGifDither(bool value) { fields.gifDither = value; }
    bool pngInterlace() const { return fields.pngInterlace; }
    void setPngInterlace(bool value) { fields.pngInterlace = value; }
    double expandFactor() const { return fields.expandFactor; }
    void setExpandFactor(double value) { fields.expandFactor = value; }
    std::int32_t exportContents() const { return fields.exportContents; }
    void setExportContents(std::int32_t value) { fields.exportContents = value; }
    std::int32_t pdfPagination() const { return fields.pdfPagination; }
    void setPDFPagination(std::int32_t value) { fields.pdfPagination = value; }
    std::uint64_t imageInterpolation() const { return fields.imageInterpolation; }
    void setImageInterpolation(std::uint64_t value) { fields.imageInterpolation = value; }
    bool antialias() const { return fields.antialias; }
    void setAntialias(bool value) { fields.antialias = value; }
    std::int32_t exportColorTable() const { return fields.exportColorTable; }
    void setExportColorTable(std::int32_t value) { fields.exportColorTable = value; }
    std::int32_t icoColorTable() const { return fields.icoColorTable; }
    void setICOColorTable(std::int32_t value) { fields.icoColorTable = value; }
    const std::optional<std::string>& exportColorList() const { return fields.exportColorList; }
    void setExportColorList(std::optional<std::string> value) { fields.exportColorList = std::move(value); }
    std::int32_t exportTransparentColor() const { return fields.exportTransparentColor; }
    void setExportTransparentColor(std::int32_t value) { fields.exportTransparentColor = value; }
    std::int64_t indexTransparentColor() const { return fields.indexTransparentColor; }
    void setIndexTansparentColor(std::int64_t value) { fields.indexTransparentColor = value; }
    const std::optional<std::string>& exportPath() const { return fields.exportPath; }
    void setExportPath(std::optional<std::string> value) { fields.exportPath = std::move(value); }
    const platform::Ref<VLDIconImageSet>& iconImageSet() const { return fields.iconImageSet; }
    void setIconImageSet(platform::Ref<VLDIconImageSet> value);
    const platform::Ref<VLDBMPSpec>& bmpSpec() const { return fields.bmpSpec; }
    void setBMPSpec(platform::Ref<VLDBMPSpec> value);
    bool epsLatexPsfrag() const { return fields.epsLatexPsfrag; }
    void setEPSLatexPsfrag(bool value) { fields.epsLatexPsfrag = value; }
    std::int32_t epsColorSpace() const { return fields.epsColorSpace; }
    void setEPSColorSpace(std::int32_t value) { fields.epsColorSpace = value; }
    std::int32_t tiffColorSpace() const { return fields.tiffColorSpace; }
    void setTIFFColorSpace(std::int32_t value) { fields.tiffColorSpace = value; }
    std::int32_t pngColorSpace() const { return fields.pngColorSpace; }
    void setPNGColorSpace(std::int32_t value) { fields.pngColorSpace = value; }
    bool pdfXMirror() const { return fields.pdfXMirror; }
    void setPDFXMirror(bool value) { fields.pdfXMirror = value; }
    bool pdfYMirror() const { return fields.pdfYMirror; }
    void setPDFYMirror(bool value) { fields.pdfYMirror = value; }
    bool tidyFormatting() const { return fields.tidyFormatting; }
    void setTidyFormatting(bool value) { fields.tidyFormatting = value; }
    bool svgEmbedImages() const { return fields.svgEmbedImages; }
    void setSVGEmbedImages(bool value) { fields.svgEmbedImages = value; }
    bool svgOverwriteImages() const { return fields.svgOverwriteImages; }
    void setSVGOverwriteImages(bool value) { fields.svgOverwriteImages = value; }
    bool svgCompress() const { return fields.svgCompress; }
    void setSVGCompress(bool value) { fields.svgCompress = value; }
    bool svgDOMIds() const { return fields.svgDOMIds; }
    void setSVGDOMIds(bool value) { fields.svgDOMIds = value; }
    std::int32_t svgProfile() const { return fields.svgProfile; }
    void setSVGProfile(std::int32_t value) { fields.svgProfile = value; }
    std::int32_t svgFont() const { return fields.svgFont; }
    void setSVGFont(std::int32_t value) { fields.svgFont = value; }
    std::int32_t svgGlyphs() const { return fields.svgGlyphs; }
    void setSVGGlyphs(std::int32_t value) { fields.svgGlyphs = value; }
    std::uint64_t csvStringEncoding() const { return fields.csvStringEncoding; }
    void setCSVStringEncoding(std::uint64_t value) { fields.csvStringEncoding = value; }
    std::int32_t dxfExportLayers() const { return fields.dxfExportLayers; }
    void setDXFExportLayers(std::int32_t value) { fields.dxfExportLayers = value; }
    std::int32_t dxfExportRevision() const { return fields.dxfExportRevision; }
    void setDXFExportRevision(std::int32_t value) { fields.dxfExportRevision = value; }
    const std::optional<std::string>& layerIconSet() const { return fields.layerIconSet; }
    const std::optional<std::string>& graphicIconSet() const { return fields.graphicIconSet; }
    void setGraphicIconSet(std::optional<std::string> value) { fields.graphicIconSet = std::move(value); }
    // The graphic name is kept only with a layer name.
    void setIconSetLayer(std::optional<std::string> layer, std::optional<std::string> graphic);

    // Each of PDF, EPS, TIFF, JPEG, PNG, GIF, BMP and ICO has a background of its own; every other type
    // shares one. The setter ignores codes that are no document type.
    std::int32_t exportBackgroundWithType(std::int32_t type) const;
    void setExportBackground(std::int32_t background, std::int32_t type);

    // Only PNG exports write icon sets.
    bool typeSupportsIconSet() const;
    // The colours of the record's GIF colour table.
    std::int32_t colorTableSize() const;
    // The GIF palette of a colour-table code: the best colours of the bitmap (at most colorTableSize of
    // the record's own table), a fixed list, or the named list; none for another code or a named list
    // without a name.
    platform::Ref<VLDColorList> gifColorListWithBitmapImageRep(const platform::BitmapImageRep* bitmap,
                                                               std::int32_t colorTable) const;

    // Code tables: a code's name (none outside the table) and a name's code (the table's fallback when
    // none matches); the pop-up lists hold localised names in pop-up order, built once.
    static std::optional<std::string> exportContentNameFromType(std::int32_t code, bool localize);
    static std::int32_t exportContentTypeFromName(std::string_view name, bool localize);
    static std::vector<std::string> exportContentNames();
    static std::optional<std::string> exportBackgroundNameFromType(std::int32_t code, bool localize);
    static std::int32_t exportBackgroundTypeFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& exportBackgroundNames();
    static std::optional<std::string> nameFromImageInterpolation(std::uint64_t code, bool localize);
    static std::uint64_t imageInterpolationFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& imageInterpolationNames();
    static std::optional<std::string> nameFromExportColorSpace(std::int32_t code, bool localize);
    static std::int32_t exportColorSpaceFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& epsColorSpaceNames();
    static const std::vector<std::string>& tiffColorSpaceNames();
    static const std::vector<std::string>& pngColorSpaceNames();
    static std::optional<std::string> nameFromExportColorTable(std::int32_t code, bool localize);
    static std::int32_t exportColorTableFromName(std::string_view name, bool localize);
    // The fixed tables, then the names of the colour lists there were when it was first asked for.
    static const std::vector<std::string>& exportColorTableNames();
    // The colours of a colour-table code; 256 outside the table.
    static std::int32_t colorTableSizeOf(std::int32_t code);
    static std::optional<std::string> nameFromExportTransparentColor(std::int32_t code, bool localize);
    static std::int32_t exportTransparentColorFromName(std::string_view name, bool localize);
    // "Dont Use", "Automatic" and the colour names of the list (none without one), built anew each time.
    static std::vector<std::string> exportTransparentColorNamesWithColorList(const VLDColorList* list);
    // The pop-up index of a colour less this is its colour-table index.
    static constexpr std::size_t numberFixedTransparentColorNames() { return 2; }
    static std::optional<std::string> nameFromPDFPagination(std::int32_t code, bool localize);
    static std::int32_t pdfPaginationFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& pdfPaginationNames();
    static std::optional<std::string> nameFromSVGProfile(std::int32_t code, bool localize);
    static std::int32_t svgProfileFromName(std::string_view name, bool localize);
    static std::vector<std::string> svgProfileNames();
    static std::optional<std::string> nameFromSVGFont(std::int32_t code, bool localize);
    static std::int32_t svgFontFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& svgFontNames();
    static std::optional<std::string> nameFromSVGGlyphs(std::int32_t code, bool localize);
    static std::int32_t svgGlyphsFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& svgGlyphsNames();
    static std::optional<std::string> nameFromCSVStringEncoding(std::uint64_t code, bool localize);
    static std::uint64_t csvStringEncodingFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& csvStringEncodingNames();
    static const std::vector<std::string>& dxfStringEncodingNames();
    static std::optional<std::string> nameFromDXFExportLayers(std::int32_t code, bool localize);
    // A name outside the table reads as every layer.
    static std::int32_t dxfExportLayersFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& dxfExportLayersNames();
    static std::optional<std::string> nameFromDXFExportRevision(std::int32_t code);
    static std::int32_t dxfExportRevisionFromName(std::string_view name);
    static const std::vector<std::string>& dxfExportRevisionNames();

    // The folder the save panel opens in: the stored folder when it exists, else the longest tail of it
    // found under home (the folder moved with the user's home); none otherwise.
    std::optional<std::filesystem::path> resolvedExportURL(const std::filesystem::path& home) const;

    platform::PlistDictionary propertyListRepresentation() const;
    // Missing entries, and entries of another type, leave their fields as they are; unknown names take
    // the tables' fallbacks. The icon-set names are always both set from the list.
    void loadPropertyListRepresentation(const platform::PlistValue& list);
    void loadPropertyListRepresentation(const platform::PlistDictionary& list);

    // The application's record, which new export panels copy; an export or a recorded change makes the
    // panel's record the application's.
    static const platform::Ref<VLDExport>& applicationExport();
    static void setApplicationExport(platform::Ref<VLDExport> record);

    struct Fields {
        std::int32_t exportFileType = 78550;
        bool hideExtension = false;
        double compressionFactor = 1.0;
        bool gifDither = false;
        bool pngInterlace = false;
        double expandFactor = 1.0;
        std::int32_t exportContents = kExportJustGraphics;
        std::int32_t exportBackground = kBackgroundNoneBlack;
        std::int32_t epsExportBackground = kBackgroundNoneBlack;
        std::int32_t gifExportBackground = kBackgroundWhite;
        std::int32_t jpgExportBackground = kBackgroundWhite;
        std::int32_t pdfExportBackground = kBackgroundNoneBlack;
        std::int32_t pngExportBackground = kBackgroundWhite;
        std::int32_t tifExportBackground = kBackgroundNoneBlack;
        std::int32_t icoExportBackground = kBackgroundNoneWhite;
        std::int32_t bmpExportBackground = kBackgroundNoneWhite;
        std::int32_t pdfPagination = kPDFSinglePage;
        std::uint64_t imageInterpolation = 0;
        bool antialias = true;
        std::int32_t exportColorTable = kColorTable256Best;
        std::int32_t icoColorTable = kColorTable256Best;
        std::optional<std::string> exportColorList;
        std::int32_t exportTransparentColor = kTransparentAutomatic;
        std::int64_t indexTransparentColor = kNoTransparentIndex;
        std::optional<std::string> exportPath;
        platform::Ref<VLDIconImageSet> iconImageSet;
        platform::Ref<VLDBMPSpec> bmpSpec;
        bool epsLatexPsfrag = false;
        std::int32_t epsColorSpace = kColorSpaceRGB;
        std::int32_t tiffColorSpace = kColorSpaceRGBA;
        std::int32_t pngColorSpace = kColorSpaceRGBA;
        bool pdfXMirror = false;
        bool pdfYMirror = false;
        bool tidyFormatting = true;
        bool svgEmbedImages = true;
        bool svgOverwriteImages = false;
        bool svgCompress = false;
        bool svgDOMIds = true;
        std::int32_t svgProfile = 8874;
        std::int32_t svgFont = kSVGFontText;
        std::int32_t svgGlyphs = kSVGGlyphsSystemFont;
        std::uint64_t csvStringEncoding = kEncodingUTF8;
        std::int32_t dxfExportLayers = kDXFLayersAll;
        std::int32_t dxfExportRevision = kDXFRelease2010;
        std::optional<std::string> layerIconSet;
        std::optional<std::string> graphicIconSet;
    };

private:
    static std::span<const VLDStoredField<Fields>> storedFields();

    Fields fields;
};
