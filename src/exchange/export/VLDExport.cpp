/*
 * Holds the settings of an export and translates them between numeric codes, the names menus show
 * and the names records store. Constant tables at the top pair codes with English names; the
 * static name functions and the stored-field list both use them, so a code written as text reads
 * back through the same table. Saving walks the field list over the record's fields; loading first
 * filters the incoming list by entry type and then walks the same field list. One record serves
 * the whole process and is made on first use.
 */
#include "exchange/export/VLDExport.h"

#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDColorListExt.h"
#include "document/DocumentTypes.h"
#include "exchange/export/ExportSettingsPlists.h"
#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDIconImageSet.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <system_error>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

constexpr VLDCodeName kContentNames[] = {
    {VLDExport::kExportSelectedGraphics, "Selected Graphics"},
    {VLDExport::kExportJustGraphics, "Just Graphics"},
    {VLDExport::kExportFullDrawingArea, "Full Drawing Area"},
};
// The second argument is the code that an unknown name reads as, here and in the tables below: a
// content name that matches no row gives kExportJustGraphics.
constexpr VLDCodeNameTable kContentTable(kContentNames, VLDExport::kExportJustGraphics);

constexpr VLDCodeName kBackgroundNames[] = {
    {VLDExport::kBackgroundNoneWhite, "No (White) Background"},
    {VLDExport::kBackgroundNoneBlack, "No (Black) Background"},
    {VLDExport::kBackgroundWhite, "White Background"},
    {VLDExport::kBackgroundBlack, "Black Background"},
    {VLDExport::kBackgroundColor, "Color Background"},
    {VLDExport::kBackgroundColorAndGrid, "Color & Grid"},
};
// This table and the label table below hold the same six codes and the same fallback; a new
// background kind needs a row in both, or it has a stored name without a label or the reverse.
constexpr VLDCodeNameTable kBackgroundTable(kBackgroundNames, VLDExport::kBackgroundNoneBlack);
// What the pop-up shows: the two transparent kinds in plain words (the stored names stay as above); the
// white kind leaves white under the transparent pixels, for viewers that ignore transparency.
constexpr VLDCodeName kBackgroundLabels[] = {
    {VLDExport::kBackgroundNoneWhite, "Transparent, White Underneath"},
    {VLDExport::kBackgroundNoneBlack, "Transparent"},
    {VLDExport::kBackgroundWhite, "White Background"},
    {VLDExport::kBackgroundBlack, "Black Background"},
    {VLDExport::kBackgroundColor, "Color Background"},
    {VLDExport::kBackgroundColorAndGrid, "Color & Grid"},
};
constexpr VLDCodeNameTable kBackgroundLabelTable(kBackgroundLabels, VLDExport::kBackgroundNoneBlack);

// The values are the platform's interpolation qualities.
constexpr VLDCodeName kInterpolationNames[] = {
    {0, "Automatic"}, {1, "None"}, {2, "Low"}, {3, "High"}, {4, "Medium"},
};
// The fallback is 1, None, rather than 0, Automatic, so a name that cannot be matched turns
// interpolation off.
constexpr VLDCodeNameTable kInterpolationTable(kInterpolationNames, 1);

// Code 0 comes last: it shares its name with 2, and a name reads back as 2.
constexpr VLDCodeName kColorSpaceNames[] = {
    {VLDExport::kColorSpaceRGB, "RGB"},
    {VLDExport::kColorSpaceRGBA, "RGBA"},
    {VLDExport::kColorSpaceCMYK, "CMYK"},
    {VLDExport::kColorSpaceCMYKA, "CMYKA"},
    {VLDExport::kColorSpaceGray, "Gray"},
    {VLDExport::kColorSpaceGrayA, "GrayA"},
    {VLDExport::kColorSpaceBlackMask, "Black Mask"},
    {VLDExport::kColorSpaceWhiteMask, "White Mask"},
    {VLDExport::kColorSpaceAlphaMask, "Alpha Mask"},
    {VLDExport::kColorSpaceRGBAOld, "RGBA"},
};
constexpr VLDCodeNameTable kColorSpaceTable(kColorSpaceNames, VLDExport::kColorSpaceRGBA);

// One colour table choice. It has a row type of its own because a plain code and name pair cannot
// carry the number of colours.
struct ColorTableRow {
    std::int32_t code;
    std::string_view name;
    std::int32_t colors;
};
// The "Best" rows are powers of two: code n from 1 to 6 stands for 2 to the power n + 1 colours,
// so 3 means 16 and 6 means 128. Lookups by name take the first row that matches.
constexpr ColorTableRow kColorTableRows[] = {
    {VLDExport::kColorTableBlackWhite, "Black & White", 2},
    {1, "4 Best", 4},
    {2, "8 Best", 8},
    {3, "16 Best", 16},
    {4, "32 Best", 32},
    {5, "64 Best", 64},
    {6, "128 Best", 128},
    {VLDExport::kColorTable256Best, "256 Best", 256},
    {VLDExport::kColorTableWebsafe, "Websafe", 256},
    {VLDExport::kColorTableCSSKeyword, "CSSKeyword", 17},
    {VLDExport::kColorTableWindowsDefault, "Windows Default", 16},
    {VLDExport::kColorTableList, "List", 256},
};
// Used for a code without a row. It is also the most colours that a one-byte pixel index can tell
// apart.
constexpr std::int32_t kDefaultColorTableSize = 256;

constexpr VLDCodeName kTransparentNames[] = {
    {VLDExport::kTransparentDontUse, "Dont Use"},
    {VLDExport::kTransparentAutomatic, "Automatic"},
    {VLDExport::kTransparentList, "List"},
};
// List is the fallback on purpose of the menu: its entries after the first two are the names of
// single colours, which match no row here and so read back as kTransparentList.
constexpr VLDCodeNameTable kTransparentTable(kTransparentNames, VLDExport::kTransparentList);

constexpr VLDCodeName kPaginationNames[] = {
    {VLDExport::kPDFSinglePage, "Single Page"},
    {VLDExport::kPDFMultiplePages, "Multiple Pages"},
    {VLDExport::kPDFLayersAsPages, "Layers as Pages"},
};
constexpr VLDCodeNameTable kPaginationTable(kPaginationNames, VLDExport::kPDFSinglePage);

// Profile names are the standard's own and never translated.
constexpr VLDCodeName kProfileNames[] = {
    {8873, "SVG 1.0"},       {8874, "SVG 1.1"},       {8875, "SVG Tiny 1.1"},
    {8876, "SVG Tiny 1.1+"}, {8877, "SVG Basic 1.1"}, {8878, "SVG Tiny 1.2"},
};
// A profile name that matches no row reads as 8874, SVG 1.1.
constexpr VLDCodeNameTable kProfileTable(kProfileNames, 8874);

constexpr VLDCodeName kFontNames[] = {
    {VLDExport::kSVGFontText, "SVG"},
    {VLDExport::kSVGFontOutline, "Outline"},
};
constexpr VLDCodeNameTable kFontTable(kFontNames, VLDExport::kSVGFontText);

constexpr VLDCodeName kGlyphNames[] = {
    {VLDExport::kSVGGlyphsSystemFont, "System Font"},
    {77322, "Only Glyphs Used"},
    {77323, "Common English"},
    {77324, "Common English & Glyphs Used"},
    {77325, "Common Roman"},
    {77326, "Common Roman and Glyphs Used"},
    {VLDExport::kSVGGlyphsAll, "All (file size may be large)"},
};
constexpr VLDCodeNameTable kGlyphTable(kGlyphNames, VLDExport::kSVGGlyphsSystemFont);

// In the order names are matched; the values are the platform's string encodings.
constexpr VLDCodeName kEncodingNames[] = {
    {VLDExport::kEncodingMacOSRoman, "Western (Mac OS Roman)"},
    {VLDExport::kEncodingASCII, "Western ASCII"},
    {VLDExport::kEncodingUTF8, "Unicode (UTF8)"},
    {VLDExport::kEncodingWindowsLatin1, "Western (Windows Latin 1)"},
    {VLDExport::kEncodingShiftJIS, "Japanese"},
    {VLDExport::kEncodingWindowsLatin2, "Western (Windows Latin 2)"},
};
// A record whose encoding name matches no row reads as Mac OS Roman.
constexpr VLDCodeNameTable kEncodingTable(kEncodingNames, VLDExport::kEncodingMacOSRoman);

// An unknown scope reads as every layer: the DXF writer writes no layer for a code outside the table.
constexpr VLDCodeName kDXFLayersNames[] = {
    {VLDExport::kDXFLayersActive, "Active"},
    {VLDExport::kDXFLayersVisible, "Visible"},
    {VLDExport::kDXFLayersOn, "On"},
    {VLDExport::kDXFLayersAll, "All"},
};
constexpr VLDCodeNameTable kDXFLayersTable(kDXFLayersNames, VLDExport::kDXFLayersAll);

// Release names are the other program's own and never translated.
constexpr VLDCodeName kDXFReleaseNames[] = {
    {VLDExport::kDXFReleaseR12, "AutoCAD R12/LT2"},
    {98368, "AutoCAD 2000/LT2000"},
    {98369, "AutoCad 2004/LT2004"},
    {98370, "AutoCad 2007/LT2007"},
    {VLDExport::kDXFRelease2010, "AutoCADLT 2010"},
    {VLDExport::kDXFRelease2013, "AutoCADLT 2013"},
    {VLDExport::kDXFRelease2018, "AutoCAD 2018"},
};
// An unknown release name reads as the 2010 release, neither the oldest nor the newest of the
// table.
constexpr VLDCodeNameTable kDXFReleaseTable(kDXFReleaseNames, VLDExport::kDXFRelease2010);

// The types with a background of their own, and the key of each; every other type shares the generic one.
struct BackgroundSlot {
    std::int32_t type;
    // A pointer to a member names the field without naming a record, so one table serves the
    // getter, the setter and the copying between two records.
    std::int32_t VLDExport::Fields::*member;
};
constexpr BackgroundSlot kBackgroundSlots[] = {
    {kDocumentTypePDF, &VLDExport::Fields::pdfExportBackground},
    {kDocumentTypeEPS, &VLDExport::Fields::epsExportBackground},
    {kDocumentTypeTIFF, &VLDExport::Fields::tifExportBackground},
    {kDocumentTypeJPEG, &VLDExport::Fields::jpgExportBackground},
    {kDocumentTypePNG, &VLDExport::Fields::pngExportBackground},
    {kDocumentTypeGIF, &VLDExport::Fields::gifExportBackground},
    {kDocumentTypeBMP, &VLDExport::Fields::bmpExportBackground},
    {kDocumentTypeICO, &VLDExport::Fields::icoExportBackground},
};

// Returns which field holds the background, not its value, so that reading and writing share one
// lookup. kDocumentTypePNG gives pngExportBackground; a type without a slot gives the shared
// exportBackground.
std::int32_t VLDExport::Fields::*backgroundSlot(std::int32_t type) {
    for (const BackgroundSlot& slot : kBackgroundSlots)
        if (slot.type == type)
            return slot.member;
    return &VLDExport::Fields::exportBackground;
}

// A stored JPEG factor outside 0 … 1 means nothing to the writer; a raster scale of 0 or less draws
// nothing, and one above 100 (7200 dots per inch) makes a page-sized image that no longer fits in memory.
constexpr double kMinimumExpandFactor = 0.01;
// Both limits apply when ExportExpand is read from a record. They do not guard a value assigned to
// the field directly.
constexpr double kMaximumExpandFactor = 100;

// Writes and reads of numbers keep three digits.
constexpr int kStoredRealDigits = 3;

// Builds a menu from chosen codes, in the order given rather than the table's. A code without a
// name yields an empty text instead of being skipped, so positions in the result still match
// positions in codes.
std::vector<std::string> namesOf(const VLDCodeNameTable& table, std::initializer_list<std::int64_t> codes,
                                 bool localize = true) {
    std::vector<std::string> names;
    names.reserve(codes.size());
    for (const std::int64_t code : codes)
        names.push_back(table.name(code, localize).value_or(""));
    return names;
}

// "CSSKeyword" is a name of the style-sheet standard and never translated.
std::string colorTableRowName(const ColorTableRow& row, bool localize) {
    return localize && row.code != VLDExport::kColorTableCSSKeyword ? localizedAppString(row.name)
                                                                    : std::string(row.name);
}

// Colour tables are stored by their English names; any other name is a colour list's.
std::optional<std::string> storedColorTableName(std::int64_t code) {
    // The stored-field code works with 64-bit codes, while the colour tables use 32 bits. Without
    // the range check a cast could turn a foreign code into a valid one: 4294967299 would become
    // 3, "16 Best".
    return code < std::numeric_limits<std::int32_t>::min() || code > std::numeric_limits<std::int32_t>::max()
               ? std::nullopt
               : VLDExport::nameFromExportColorTable(static_cast<std::int32_t>(code), false);
}

std::int64_t storedColorTableCode(std::string_view name) {
    // Matching the untranslated names lets a record written in one language be read in another.
    return VLDExport::exportColorTableFromName(name, false);
}

// Keeps the rule that a graphic name exists only beside a layer name. A layer with a graphic keeps
// both and a layer alone clears the graphic, while a graphic without a layer leaves both empty.
// The setter and the record reader both come through here, so neither can break the rule.
void assignIconSetNames(VLDExport::Fields& fields, std::optional<std::string> layer,
                        std::optional<std::string> graphic) {
    fields.graphicIconSet = layer ? std::move(graphic) : std::nullopt;
    fields.layerIconSet = std::move(layer);
}

// A static inside the function is made at the first call, which avoids any dependence on the order
// in which files set up their globals. It is returned as a changeable reference because
// setApplicationExport replaces the record through it.
Ref<VLDExport>& applicationRecord() {
    static Ref<VLDExport> record = VLDExport::make();
    return record;
}

} // namespace

// A new record has both image specifications. They can still become null later, since the setters
// take whatever they are given, so code that uses them has to check.
VLDExport::VLDExport() {
    fields.iconImageSet = VLDIconImageSet::defaultICOImagesWithZone();
    fields.bmpSpec = VLDBMPSpec::make();
}

VLDExport::~VLDExport() = default;

Ref<VLDExport> VLDExport::copy() const {
    Ref<VLDExport> made = make();
    Fields& to = made->fields;
    // The two image specifications are objects of their own, so they go through their copy() and
    // later edits to one record's images do not reach the other. A null one stays null instead of
    // keeping the default that make() supplied.
    to.iconImageSet = fields.iconImageSet ? fields.iconImageSet->copy() : nullptr;
    to.bmpSpec = fields.bmpSpec ? fields.bmpSpec->copy() : nullptr;
    to.exportPath = fields.exportPath;
    to.pdfPagination = fields.pdfPagination;
    to.exportFileType = fields.exportFileType;
    to.hideExtension = fields.hideExtension;
    to.compressionFactor = fields.compressionFactor;
    to.expandFactor = fields.expandFactor;
    to.gifDither = fields.gifDither;
    to.pngInterlace = fields.pngInterlace;
    to.exportContents = fields.exportContents;
    // Copies the eight backgrounds that belong to a type. A slot added to the table is copied
    // without a change here; the shared background is not in the table and follows separately.
    for (const BackgroundSlot& slot : kBackgroundSlots)
        to.*slot.member = fields.*slot.member;
    to.exportBackground = fields.exportBackground;
    to.imageInterpolation = fields.imageInterpolation;
    to.antialias = fields.antialias;
    to.exportColorTable = fields.exportColorTable;
    to.exportColorList = fields.exportColorList;
    to.icoColorTable = fields.icoColorTable;
    to.exportTransparentColor = fields.exportTransparentColor;
    to.indexTransparentColor = fields.indexTransparentColor;
    to.epsColorSpace = fields.epsColorSpace;
    to.tiffColorSpace = fields.tiffColorSpace;
    to.pngColorSpace = fields.pngColorSpace;
    to.epsLatexPsfrag = fields.epsLatexPsfrag;
    to.pdfXMirror = fields.pdfXMirror;
    to.pdfYMirror = fields.pdfYMirror;
    to.tidyFormatting = fields.tidyFormatting;
    to.svgEmbedImages = fields.svgEmbedImages;
    to.svgOverwriteImages = fields.svgOverwriteImages;
    to.svgProfile = fields.svgProfile;
    to.svgFont = fields.svgFont;
    to.svgGlyphs = fields.svgGlyphs;
    to.svgCompress = fields.svgCompress;
    to.svgDOMIds = fields.svgDOMIds;
    to.csvStringEncoding = fields.csvStringEncoding;
    to.dxfExportLayers = fields.dxfExportLayers;
    return made;
}

void VLDExport::setIconImageSet(Ref<VLDIconImageSet> value) {
    fields.iconImageSet = std::move(value);
}

void VLDExport::setBMPSpec(Ref<VLDBMPSpec> value) {
    fields.bmpSpec = std::move(value);
}

void VLDExport::setIconSetLayer(std::optional<std::string> layer, std::optional<std::string> graphic) {
    assignIconSetNames(fields, std::move(layer), std::move(graphic));
}

// Does no range check: any type without a slot, even a number that is no document type, reads the
// shared background.
std::int32_t VLDExport::exportBackgroundWithType(std::int32_t type) const {
    return fields.*backgroundSlot(type);
}

void VLDExport::setExportBackground(std::int32_t background, std::int32_t type) {
    // Without this check a number outside the document types would fall through to the shared
    // background and change it for every type that has no slot. Such a call changes nothing.
    if (type < kDocumentTypeUnknown || type > kDocumentTypeLibraryText)
        return;
    fields.*backgroundSlot(type) = background;
}

bool VLDExport::typeSupportsIconSet() const {
    return fields.exportFileType == kDocumentTypePNG;
}

std::int32_t VLDExport::colorTableSize() const {
    return colorTableSizeOf(fields.exportColorTable);
}

// An unknown code is no error and counts as 256 colours. Known codes take the size from their row,
// so the CSS keyword table gives 17 and the Windows default table 16.
std::int32_t VLDExport::colorTableSizeOf(std::int32_t code) {
    for (const ColorTableRow& row : kColorTableRows)
        if (row.code == code)
            return row.colors;
    return kDefaultColorTableSize;
}

// Chooses the palette of a GIF. Codes from black and white up to 256 best derive it from the
// bitmap's own pixels, while the other tables ignore the bitmap. The result can be null, for an
// unknown code or for a list without a name, so callers have to check it.
Ref<VLDColorList> VLDExport::gifColorListWithBitmapImageRep(const platform::BitmapImageRep* bitmap,
                                                            std::int32_t colorTable) const {
    if (colorTable >= kColorTableBlackWhite && colorTable <= kColorTable256Best)
        return VLDColorList::withBitmapImageRep(bitmap, colorTableSize());
    switch (colorTable) {
    case kColorTableWebsafe:
        return VLDColorList::webSafeColorList();
    case kColorTableCSSKeyword:
        return VLDColorList::cssKeywordColorList();
    case kColorTableWindowsDefault:
        return VLDColorList::windows16ColorList();
    case kColorTableList:
        // The code says only that a named list is used; which one is in exportColorList. Both
        // fields therefore have to be set together for this choice to give a palette.
        return fields.exportColorList ? VLDColorList::withNameVLD(*fields.exportColorList) : nullptr;
    default:
        return nullptr;
    }
}

std::optional<std::string> VLDExport::exportContentNameFromType(std::int32_t code, bool localize) {
    return kContentTable.name(code, localize);
}

std::int32_t VLDExport::exportContentTypeFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kContentTable.fromString(name, localize));
}

std::vector<std::string> VLDExport::exportContentNames() {
    return kContentTable.localizedNames();
}

// Translated names come from the menu labels and untranslated ones from the stored names. The same
// code, kBackgroundNoneBlack, is thus "Transparent" in the menu and "No (Black) Background" in a
// record.
std::optional<std::string> VLDExport::exportBackgroundNameFromType(std::int32_t code, bool localize) {
    return localize ? kBackgroundLabelTable.name(code, true) : kBackgroundTable.name(code, false);
}

// The flag has to be the one the name was made with. The label "Transparent, White Underneath" is
// in no stored row, so reading it with localize false gives the fallback, kBackgroundNoneBlack,
// instead of kBackgroundNoneWhite.
std::int32_t VLDExport::exportBackgroundTypeFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(localize ? kBackgroundLabelTable.fromString(name, true)
                                              : kBackgroundTable.fromString(name, false));
}

const std::vector<std::string>& VLDExport::exportBackgroundNames() {
    // The order is the menu's, with the plain transparent kind first. The names are translated at
    // the first call and kept, so the returned reference stays valid for the life of the process;
    // the other static lists below work the same way.
    static const std::vector<std::string> names =
        namesOf(kBackgroundLabelTable, {kBackgroundNoneBlack, kBackgroundNoneWhite, kBackgroundWhite,
                                   kBackgroundBlack, kBackgroundColor, kBackgroundColorAndGrid});
    return names;
}

std::optional<std::string> VLDExport::nameFromImageInterpolation(std::uint64_t code, bool localize) {
    // The table takes signed codes. A value above the signed maximum would turn negative in the
    // cast, so it is answered with no name before it gets there.
    return code > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::nullopt
               : kInterpolationTable.name(static_cast<std::int64_t>(code), localize);
}

std::uint64_t VLDExport::imageInterpolationFromName(std::string_view name, bool localize) {
    return static_cast<std::uint64_t>(kInterpolationTable.fromString(name, localize));
}

const std::vector<std::string>& VLDExport::imageInterpolationNames() {
    // "Medium" is offered by no menu.
    static const std::vector<std::string> names = namesOf(kInterpolationTable, {0, 1, 2, 3});
    return names;
}

std::optional<std::string> VLDExport::nameFromExportColorSpace(std::int32_t code, bool localize) {
    return kColorSpaceTable.name(code, localize);
}

std::int32_t VLDExport::exportColorSpaceFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kColorSpaceTable.fromString(name, localize));
}

const std::vector<std::string>& VLDExport::epsColorSpaceNames() {
    // Only the spaces without alpha are offered, as Encapsulated PostScript has no alpha channel.
    static const std::vector<std::string> names =
        namesOf(kColorSpaceTable, {kColorSpaceRGB, kColorSpaceCMYK, kColorSpaceGray});
    return names;
}

const std::vector<std::string>& VLDExport::tiffColorSpaceNames() {
    // Code 0 is left out because it would list "RGBA" a second time; an old record that holds it
    // still gets a name from the table.
    static const std::vector<std::string> names = namesOf(kColorSpaceTable, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    return names;
}

const std::vector<std::string>& VLDExport::pngColorSpaceNames() {
    // The CMYK spaces are absent because the PNG format has no CMYK colour type.
    static const std::vector<std::string> names =
        namesOf(kColorSpaceTable, {kColorSpaceRGB, kColorSpaceRGBA, kColorSpaceGray, kColorSpaceGrayA,
                                   kColorSpaceBlackMask, kColorSpaceWhiteMask, kColorSpaceAlphaMask});
    return names;
}

// Gives nothing for a code without a row, which the callers here turn into an empty text or pass
// on.
std::optional<std::string> VLDExport::nameFromExportColorTable(std::int32_t code, bool localize) {
    for (const ColorTableRow& row : kColorTableRows)
        if (row.code == code)
            return colorTableRowName(row, localize);
    return std::nullopt;
}

// Turns a menu or record name into a code. "16 Best" gives 3, while a name like "My Colours" gives
// kColorTableList. The name itself is lost in that case, so the caller has to keep it, and
// exportColorList is the field for it. A colour list that bears the name of a row reads as that
// row.
std::int32_t VLDExport::exportColorTableFromName(std::string_view name, bool localize) {
    for (const ColorTableRow& row : kColorTableRows)
        if (colorTableRowName(row, localize) == name)
            return row.code;
    // Any other name is a colour list's.
    return kColorTableList;
}

const std::vector<std::string>& VLDExport::exportColorTableNames() {
    // The lambda runs once, at the first call, so the menu keeps the colour lists that were
    // available then.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        // The order is the menu's, with 9 ahead of 8. The general "List" row is not offered: the
        // colour lists added after these stand in for it, each under its own name, and such a name
        // reads back as kColorTableList.
        for (const std::int32_t code : {0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 10})
            made.push_back(nameFromExportColorTable(code, true).value_or(""));
        for (const Ref<platform::ColorList>& list : availableColorListsWithUserFiles())
            made.push_back(list->name());
        return made;
    }();
    return names;
}

std::optional<std::string> VLDExport::nameFromExportTransparentColor(std::int32_t code, bool localize) {
    return kTransparentTable.name(code, localize);
}

std::int32_t VLDExport::exportTransparentColorFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kTransparentTable.fromString(name, localize));
}

// Built anew at each call because the tail depends on the list. The first two entries are fixed,
// so counting from 0 the list's colour n is at position n + 2: position 5 is colour 3. A null list
// leaves just the two fixed entries.
std::vector<std::string> VLDExport::exportTransparentColorNamesWithColorList(const VLDColorList* list) {
    std::vector<std::string> names = namesOf(kTransparentTable, {kTransparentDontUse, kTransparentAutomatic});
    if (list)
        for (const std::string& key : list->allKeys())
            names.push_back(localizedAppString(key));
    return names;
}

std::optional<std::string> VLDExport::nameFromPDFPagination(std::int32_t code, bool localize) {
    return kPaginationTable.name(code, localize);
}

std::int32_t VLDExport::pdfPaginationFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kPaginationTable.fromString(name, localize));
}

const std::vector<std::string>& VLDExport::pdfPaginationNames() {
    static const std::vector<std::string> names = kPaginationTable.localizedNames();
    return names;
}

// The flag is accepted but has no effect, so a profile name reads back whichever way it was asked
// for.
std::optional<std::string> VLDExport::nameFromSVGProfile(std::int32_t code, bool) {
    return kProfileTable.name(code, false);
}

std::int32_t VLDExport::svgProfileFromName(std::string_view name, bool) {
    return static_cast<std::int32_t>(kProfileTable.fromString(name, false));
}

std::vector<std::string> VLDExport::svgProfileNames() {
    return namesOf(kProfileTable, {8873, 8874, 8875, 8876, 8877, 8878}, false);
}

std::optional<std::string> VLDExport::nameFromSVGFont(std::int32_t code, bool localize) {
    return kFontTable.name(code, localize);
}

std::int32_t VLDExport::svgFontFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kFontTable.fromString(name, localize));
}

const std::vector<std::string>& VLDExport::svgFontNames() {
    static const std::vector<std::string> names = kFontTable.localizedNames();
    return names;
}

std::optional<std::string> VLDExport::nameFromSVGGlyphs(std::int32_t code, bool localize) {
    return kGlyphTable.name(code, localize);
}

std::int32_t VLDExport::svgGlyphsFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kGlyphTable.fromString(name, localize));
}

const std::vector<std::string>& VLDExport::svgGlyphsNames() {
    static const std::vector<std::string> names = kGlyphTable.localizedNames();
    return names;
}

std::optional<std::string> VLDExport::nameFromCSVStringEncoding(std::uint64_t code, bool localize) {
    // Encodings are unsigned too, so they need the same bound as the interpolation codes before
    // the cast to a signed code.
    return code > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? std::nullopt
               : kEncodingTable.name(static_cast<std::int64_t>(code), localize);
}

std::uint64_t VLDExport::csvStringEncodingFromName(std::string_view name, bool localize) {
    return static_cast<std::uint64_t>(kEncodingTable.fromString(name, localize));
}

const std::vector<std::string>& VLDExport::csvStringEncodingNames() {
    // A subset of the encoding table. A record that names one of the others, such as "Japanese",
    // still reads correctly because reading uses the whole table.
    static const std::vector<std::string> names =
        namesOf(kEncodingTable, {kEncodingMacOSRoman, kEncodingASCII, kEncodingUTF8, kEncodingWindowsLatin1});
    return names;
}

const std::vector<std::string>& VLDExport::dxfStringEncodingNames() {
    // DXF offers another subset of the same table than CSV does: Japanese and Windows Latin 2 in
    // place of Mac OS Roman and UTF-8.
    static const std::vector<std::string> names = namesOf(
        kEncodingTable, {kEncodingASCII, kEncodingShiftJIS, kEncodingWindowsLatin1, kEncodingWindowsLatin2});
    return names;
}

std::optional<std::string> VLDExport::nameFromDXFExportLayers(std::int32_t code, bool localize) {
    return kDXFLayersTable.name(code, localize);
}

std::int32_t VLDExport::dxfExportLayersFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kDXFLayersTable.fromString(name, localize));
}

const std::vector<std::string>& VLDExport::dxfExportLayersNames() {
    static const std::vector<std::string> names = kDXFLayersTable.localizedNames();
    return names;
}

std::optional<std::string> VLDExport::nameFromDXFExportRevision(std::int32_t code) {
    return kDXFReleaseTable.name(code, false);
}

std::int32_t VLDExport::dxfExportRevisionFromName(std::string_view name) {
    return static_cast<std::int32_t>(kDXFReleaseTable.fromString(name, false));
}

const std::vector<std::string>& VLDExport::dxfExportRevisionNames() {
    static const std::vector<std::string> names = namesOf(
        kDXFReleaseTable,
        {kDXFReleaseR12, 98368, 98369, 98370, kDXFRelease2010, kDXFRelease2013, kDXFRelease2018}, false);
    return names;
}

// Finds where a stored export path leads now. A path that still exists is returned as it stands;
// otherwise ever longer tails of it are looked for under home. Gives nothing when no path is
// stored or no tail leads to a folder.
std::optional<std::filesystem::path> VLDExport::resolvedExportURL(const std::filesystem::path& home) const {
    if (!fields.exportPath || fields.exportPath->empty())
        return std::nullopt;
    // With an error code the file checks answer false on a failure, such as a folder that may not
    // be read, instead of throwing. The code itself is not looked at, so a failure counts as not
    // found.
    std::error_code failure;
    const std::filesystem::path stored(*fields.exportPath);
    // Whatever exists at the stored path is accepted, a file as well as a folder. The search below
    // accepts folders only.
    if (std::filesystem::exists(stored, failure))
        return stored;
    std::vector<std::filesystem::path> parts;
    // The root is left off so that the parts can be appended to home; appending an absolute path
    // would replace home. The empty part that a trailing slash leaves is dropped, or the shortest
    // tail would be home itself.
    for (const std::filesystem::path& part : stored.relative_path())
        if (!part.empty())
            parts.push_back(part);
    // A path such as "/Exports" has one part and ends here without a search.
    if (parts.size() < 2)
        return std::nullopt;
    // The shortest tail first: a folder moved with the home keeps its last components.
    for (std::size_t n = 1; n <= parts.size(); ++n) {
        // Each round starts again from home and appends the last n parts. For
        // "/old/Documents/Exports" and the home "/new" the candidates are "/new/Exports",
        // "/new/Documents/Exports" and "/new/old/Documents/Exports", and the first that is a
        // folder wins.
        std::filesystem::path candidate = home;
        for (std::size_t i = parts.size() - n; i < parts.size(); ++i)
            candidate /= parts[i];
        if (std::filesystem::is_directory(candidate, failure))
            return candidate;
    }
    return std::nullopt;
}

// Describes how each stored option is written and read, one entry for each key, so that saving and
// loading cannot drift apart. The keys and the table names are the format of existing records:
// their spelling, "EPSExporBackground" or "ExportCompresion" included, has to stay, or those
// records lose the option.
std::span<const VLDStoredField<VLDExport::Fields>> VLDExport::storedFields() {
    using Field = VLDStoredField<Fields>;
    // The array is static because the span that is returned only points at it.
    static constexpr Field fields[] = {
        Field::custom(
            "LayerIconSet",
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                vld_stored::writeText(list, key, f.layerIconSet);
            },
            // Both names come from the list, the graphic's only with the layer's.
            [](Fields& f, const PlistValue& list, std::string_view key) {
                // Both names are read into locals and then assigned as a pair, so no name from
                // before the load is left standing next to a new one.
                std::optional<std::string> layer;
                std::optional<std::string> graphic;
                readTextInto(list, key, &layer);
                readTextInto(list, "GraphicIconSet", &graphic);
                assignIconSetNames(f, std::move(layer), std::move(graphic));
            }),
        Field::custom(
            "GraphicIconSet",
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                // Applies the pairing rule to writing as well: a graphic name without a layer is
                // left out. This entry has no reader of its own, since the LayerIconSet entry
                // reads both keys.
                if (f.layerIconSet)
                    vld_stored::writeText(list, key, f.graphicIconSet);
            },
            nullptr),
        Field::code<&Fields::dxfExportRevision>("DXFExportRevision", kDXFReleaseTable),
        Field::code<&Fields::dxfExportLayers>("DXFExportLayers", kDXFLayersTable),
        Field::code<&Fields::csvStringEncoding>("CSVStringEncoding", kEncodingTable),
        Field::code<&Fields::svgProfile>("SVGProfile", kProfileTable),
        Field::code<&Fields::svgFont>("SVGFont", kFontTable),
        Field::code<&Fields::svgGlyphs>("SVGGlyphs", kGlyphTable),
        Field::flag("SVGDOMIds", &Fields::svgDOMIds),
        Field::flag("SVGTidyFormatting", &Fields::tidyFormatting),
        Field::flag("SVGCompress", &Fields::svgCompress),
        Field::code<&Fields::pdfPagination>("PDFPagination", kPaginationTable),
        Field::flag("SVGEmbedImages", &Fields::svgEmbedImages),
        Field::flag("SVGOverwriteImages", &Fields::svgOverwriteImages),
        Field::flag("PDFXMirror", &Fields::pdfXMirror),
        Field::flag("PDFYMirror", &Fields::pdfYMirror),
        Field::code<&Fields::epsColorSpace>("EPSColorSpace", kColorSpaceTable),
        Field::code<&Fields::tiffColorSpace>("TIFFColorSpace", kColorSpaceTable),
        Field::code<&Fields::pngColorSpace>("PNGColorSpace", kColorSpaceTable),
        // The image specifications are written once an export used them.
        Field::custom(
            "BMPSpecification",
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                // A specification that no export has used stays out of the record, so the record
                // does not fix default values that were never chosen.
                if (f.bmpSpec && f.bmpSpec->attributeUsed())
                    list.set(std::string(key),
                             PlistValue::dictionary(f.bmpSpec->propertyListRepresentation()));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) {
                const PlistValue& stored = list[key];
                // A missing entry, or one of another type, leaves the specification as it is.
                if (!stored.isDictionary())
                    return;
                // The field can be null after setBMPSpec, so an object to load into is made first.
                if (!f.bmpSpec)
                    f.bmpSpec = VLDBMPSpec::make();
                f.bmpSpec->loadPropertyListRepresentation(stored);
                // The writer skips specifications that are not marked as used. Without this mark a
                // loaded one would disappear from the record at the next save.
                f.bmpSpec->setAttributeUsed(true);
            }),
        Field::custom(
            "IconImageSpecifications",
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                if (!f.iconImageSet || !f.iconImageSet->attributeUsed())
                    return;
                // Even a used set can have nothing to store; a null value is then left out instead
                // of being written under the key.
                if (PlistValue set = f.iconImageSet->propertyListRepresentation(); !set.isNull())
                    list.set(std::string(key), std::move(set));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) {
                const PlistValue& stored = list[key];
                if (!stored.isDictionary())
                    return;
                // A null set is replaced by a plain new one, not by the default images that the
                // constructor puts in, and the stored specifications are loaded into that.
                if (!f.iconImageSet)
                    f.iconImageSet = VLDIconImageSet::make();
                f.iconImageSet->loadPropertyListRepresentation(stored);
                f.iconImageSet->setAttributeUsed(true);
            }),
        Field::code<&Fields::exportContents>("ExportContent", kContentTable),
        Field::code<&Fields::epsExportBackground>("EPSExporBackground", kBackgroundTable),
        Field::code<&Fields::gifExportBackground>("GIFExporBackground", kBackgroundTable),
        Field::code<&Fields::jpgExportBackground>("JPGExporBackground", kBackgroundTable),
        Field::code<&Fields::pdfExportBackground>("PDFExporBackground", kBackgroundTable),
        Field::code<&Fields::pngExportBackground>("PNGExporBackground", kBackgroundTable),
        Field::code<&Fields::tifExportBackground>("TIFExporBackground", kBackgroundTable),
        Field::code<&Fields::icoExportBackground>("ICOExporBackground", kBackgroundTable),
        Field::code<&Fields::bmpExportBackground>("BMPExporBackground", kBackgroundTable),
        Field::code<&Fields::exportBackground>("ExporBackground", kBackgroundTable),
        Field::custom(
            "ExportFileExtension",
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                // The file type is stored as its extension instead of its number, so a record does
                // not depend on the numbering of the types. A type without an extension is stored
                // as an empty text.
                list.set(std::string(key),
                         PlistValue::string(extensionForDocumentType(f.exportFileType).value_or("")));
            },
            [](Fields& f, const PlistValue& list, std::string_view key) {
                // Without a text entry the file type keeps its present value.
                if (const std::string* extension = list[key].asString())
                    f.exportFileType = documentTypeFromExtension(*extension);
            }),
        Field::flag("HideExtension", &Fields::hideExtension),
        Field::real("ExportCompresion", &Fields::compressionFactor)
            .withPrecision(kStoredRealDigits)
            .inRange(0, 1, VLDOutOfRange::refused),
        Field::real("ExportExpand", &Fields::expandFactor)
            .withPrecision(kStoredRealDigits)
            .inRange(kMinimumExpandFactor, kMaximumExpandFactor, VLDOutOfRange::refused),
        Field::flag("GIFFDither", &Fields::gifDither),
        Field::flag("PNGInterlace", &Fields::pngInterlace),
        Field::flag("ExportImageAntialias", &Fields::antialias),
        Field::code<&Fields::imageInterpolation>("ExportImageInterpolation", kInterpolationTable),
        Field::namedCode<&Fields::icoColorTable>("ICOColorTable", storedColorTableName, storedColorTableCode),
        Field::namedCode<&Fields::exportColorTable>("ExportColorTable", storedColorTableName,
                                                    storedColorTableCode),
        Field::optionalText<&Fields::exportColorList>("ExportColorList"),
        Field::code<&Fields::exportTransparentColor>("ExportTransparentColor", kTransparentTable),
        Field::custom(
            "IndexTransparentColor",
            [](const Fields& f, PlistDictionary& list, std::string_view key) {
                // Having no transparent index is expressed by leaving the key out, so a written
                // text always holds a real choice.
                if (f.indexTransparentColor != kNoTransparentIndex)
                    list.set(std::string(key), PlistValue::string(std::to_string(f.indexTransparentColor)));
            },
            // Stored indices are 32-bit.
            [](Fields& f, const PlistValue& list, std::string_view key) {
                // Clamping keeps a large number from wrapping: a stored 5000000000 becomes
                // 2147483647.
                if (const std::string* stored = list[key].asString())
                    f.indexTransparentColor = std::clamp<std::int64_t>(
                        platform::stringIntegerValue(*stored), std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max());
            }),
        Field::optionalText<&Fields::exportPath>("ExportPath"),
        Field::flag("EPSLatexPsfrag", &Fields::epsLatexPsfrag),
    };
    return fields;
}

// Makes a new dictionary from the present fields at each call, so later changes to the record do
// not reach a list that was handed out.
PlistDictionary VLDExport::propertyListRepresentation() const {
    PlistDictionary list;
    writeStoredFields(storedFields(), fields, list);
    return list;
}

// Loads over the present values: an option that is missing or of the wrong type keeps what it had.
// Loading into a new record therefore fills the gaps with defaults, while loading into one in use
// mixes both. A value that is not a dictionary changes nothing.
void VLDExport::loadPropertyListRepresentation(const PlistValue& list) {
    if (!list.isDictionary())
        return;
    // The filter lets only text through except under the two keys named here. A new option stored
    // as a dictionary or an array has to be added to them, or it is dropped before its reader
    // runs.
    readStoredFields(storedFields(),
                     exportSettingsEntries(list, {"BMPSpecification", "IconImageSpecifications"}), fields);
}

void VLDExport::loadPropertyListRepresentation(const PlistDictionary& list) {
    // Wraps the dictionary in a value so that both overloads go through the same filter.
    loadPropertyListRepresentation(PlistValue::dictionary(list));
}

// The reference is to the shared slot, not to one record: after setApplicationExport it shows the
// new record. A caller that needs to hold on to the present one has to copy the Ref.
const Ref<VLDExport>& VLDExport::applicationExport() {
    return applicationRecord();
}

void VLDExport::setApplicationExport(Ref<VLDExport> record) {
    // A null record is ignored, which lets callers of applicationExport use the result without a
    // check.
    if (record)
        applicationRecord() = std::move(record);
}
