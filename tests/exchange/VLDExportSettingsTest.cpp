/*
 * Checks the VLDExport record by itself, without a window or panel: its property list, its copies,
 * its name tables and the colour lists it chooses. For the list tests, changedRecord fills a
 * record, propertyListRepresentation writes it, readBack loads the result into a new record, and
 * describe turns records into text so that they compare whole. describe and changedRecord have to
 * keep step with the class: a field missing from describe is not compared, and one left at its
 * default by changedRecord would pass the round trip even if it were lost.
 */
#include "exchange/export/VLDExport.h"

#include "attributes/ColorFolderScope.h"
#include "attributes/VLDColorList.h"
#include "document/DocumentTypes.h"
#include "exchange/export/VLDBMPSpec.h"
#include "exchange/export/VLDIconImageSet.h"

#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Keys written only when their field holds something worth keeping.
const char* const kOptionalKeys[] = {"LayerIconSet",           "GraphicIconSet", "ExportColorList",
                                     "IndexTransparentColor",  "ExportPath",     "BMPSpecification",
                                     "IconImageSpecifications"};

// Every field of a record, so that two records can be compared whole.
std::string describe(const VLDExport& r) {
    std::string text;
    // One lambda serves both kinds of field: optional strings are written as text with "(none)"
    // for an empty one, and the rest go through std::to_string, which gives 0 or 1 for a bool and
    // six decimals for a double.
    auto add = [&text](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::optional<std::string>>)
            text += value.value_or("(none)");
        else
            text += std::to_string(value);
        // The bar keeps neighbouring values apart; without it 1 followed by 12 would read the same
        // as 11 followed by 2.
        text += "|";
    };
    add(r.exportFileType()), add(r.hideExtension()), add(r.compressionFactor()), add(r.gifDither());
    add(r.pngInterlace()), add(r.expandFactor()), add(r.exportContents()), add(r.pdfPagination());
    // Backgrounds are asked for by type, not by slot, so types that share the generic slot repeat
    // its value. That does no harm, because both records are asked in the same order.
    for (std::int32_t type = kDocumentTypeUnknown; type <= kDocumentTypeLibraryText; ++type)
        add(r.exportBackgroundWithType(type));
    add(r.imageInterpolation()), add(r.antialias()), add(r.exportColorTable()), add(r.icoColorTable());
    add(r.exportColorList()), add(r.exportTransparentColor()), add(r.indexTransparentColor());
    add(r.exportPath()), add(r.epsLatexPsfrag()), add(r.epsColorSpace()), add(r.tiffColorSpace());
    add(r.pngColorSpace()), add(r.pdfXMirror()), add(r.pdfYMirror()), add(r.tidyFormatting());
    add(r.svgEmbedImages()), add(r.svgOverwriteImages()), add(r.svgCompress()), add(r.svgDOMIds());
    add(r.svgProfile()), add(r.svgFont()), add(r.svgGlyphs()), add(r.csvStringEncoding());
    add(r.dxfExportLayers()), add(r.dxfExportRevision()), add(r.layerIconSet()), add(r.graphicIconSet());
    // The BMP image and the icon set are summed up, not written out: for the icons the text holds
    // the count, the focus and the standard-set check, but no sizes of single images. Their used
    // flags are absent too, so RoundTripReproducesEveryField checks those separately.
    add(r.bmpSpec()->widthWIS()), add(r.bmpSpec()->colorDepthWIS()), add(r.bmpSpec()->colorListNameWIS());
    add(r.iconImageSet()->iconImageSpecs().size()), add(r.iconImageSet()->indexFocusImageSpec());
    add(r.iconImageSet()->checkForStandardIconSet());
    return text;
}

// A record with every field away from its default.
Ref<VLDExport> changedRecord() {
    Ref<VLDExport> r = VLDExport::make();
    r->setExportFileType(kDocumentTypeGIF);
    r->setHideExtension(true);
    // The fractions used here have at most three decimals, because the property list keeps no
    // more; a value such as 1/3 would come back changed and break the round trip.
    r->setCompressionFactor(0.85);
    r->setGifDither(true);
    r->setPngInterlace(true);
    r->setExpandFactor(2.5);
    r->setExportContents(VLDExport::kExportFullDrawingArea);
    r->setPDFPagination(VLDExport::kPDFLayersAsPages);
    // Each code differs from the type's default, for example PNG 1 where a new record has 2, and
    // BMP 2 where it has 0. CSV has no slot of its own and fills the generic one.
    const std::pair<std::int32_t, std::int32_t> backgrounds[] = {
        {kDocumentTypePDF, 3},  {kDocumentTypeEPS, 4}, {kDocumentTypeTIFF, 5},
        {kDocumentTypeJPEG, 0}, {kDocumentTypePNG, 1}, {kDocumentTypeGIF, 3},
        {kDocumentTypeBMP, 2},  {kDocumentTypeICO, 4}, {kDocumentTypeCSV, 5}};
    for (const auto& [type, background] : backgrounds)
        r->setExportBackground(background, type);
    r->setImageInterpolation(3);
    r->setAntialias(false);
    r->setExportColorTable(VLDExport::kColorTableCSSKeyword);
    r->setICOColorTable(3);
    r->setExportColorList("Crayons");
    r->setExportTransparentColor(VLDExport::kTransparentList);
    r->setIndexTansparentColor(12);
    r->setExportPath("/tmp/exports");
    r->setEPSLatexPsfrag(true);
    r->setEPSColorSpace(VLDExport::kColorSpaceCMYK);
    r->setTIFFColorSpace(VLDExport::kColorSpaceAlphaMask);
    r->setPNGColorSpace(VLDExport::kColorSpaceGrayA);
    r->setPDFXMirror(true);
    r->setPDFYMirror(true);
    r->setTidyFormatting(false);
    r->setSVGEmbedImages(false);
    r->setSVGOverwriteImages(true);
    r->setSVGCompress(true);
    r->setSVGDOMIds(false);
    r->setSVGProfile(8876);
    r->setSVGFont(VLDExport::kSVGFontOutline);
    r->setSVGGlyphs(77326);
    r->setCSVStringEncoding(VLDExport::kEncodingWindowsLatin1);
    r->setDXFExportLayers(VLDExport::kDXFLayersOn);
    r->setDXFExportRevision(98369);
    // Both names are given, since a graphic without a layer would be dropped; see
    // IconSetNamesGoTogether.
    r->setIconSetLayer("Icons", "Logo");
    r->bmpSpec()->setWidthWIS(300);
    r->bmpSpec()->setColorDepthWIS(VLDWinImageSpec::kColorDepth16Colors);
    r->bmpSpec()->syncColorList();
    r->bmpSpec()->setAttributeUsed(true);
    // This set leaves the focus on image 11 and one image included; the round trip and copy tests
    // count on these two numbers.
    r->iconImageSet()->loadStandardICO_IconSet(VLDIconImageSet::kWindowsXPSingleResolution);
    r->iconImageSet()->setAttributeUsed(true);
    return r;
}

Ref<VLDExport> readBack(const VLDExport& record) {
    // Reading into a new record makes a lost key visible: its field stays at the default and
    // differs from the changed record.
    Ref<VLDExport> read = VLDExport::make();
    read->loadPropertyListRepresentation(record.propertyListRepresentation());
    return read;
}

} // namespace

TEST(VLDExportSettings, NewRecordWritesTheAlwaysWrittenKeysOnly) {
    const PlistDictionary list = VLDExport::make()->propertyListRepresentation();
    // Optional keys are left out altogether rather than written empty, so a reader has to take a
    // missing key as "not set".
    for (const char* key : kOptionalKeys)
        EXPECT_FALSE(list.contains(key)) << key;
    // The keys of older files, misspellings included, byte for byte.
    for (const char* key : {"DXFExportRevision",
                            "DXFExportLayers",
                            "CSVStringEncoding",
                            "SVGProfile",
                            "SVGFont",
                            "SVGGlyphs",
                            "SVGDOMIds",
                            "SVGTidyFormatting",
                            "SVGCompress",
                            "PDFPagination",
                            "SVGEmbedImages",
                            "SVGOverwriteImages",
                            "PDFXMirror",
                            "PDFYMirror",
                            "EPSColorSpace",
                            "TIFFColorSpace",
                            "PNGColorSpace",
                            "ExportContent",
                            "EPSExporBackground",
                            "GIFExporBackground",
                            "JPGExporBackground",
                            "PDFExporBackground",
                            "PNGExporBackground",
                            "TIFExporBackground",
                            "ICOExporBackground",
                            "BMPExporBackground",
                            "ExporBackground",
                            "ExportFileExtension",
                            "HideExtension",
                            "ExportCompresion",
                            "ExportExpand",
                            "GIFFDither",
                            "PNGInterlace",
                            "ExportImageAntialias",
                            "ExportImageInterpolation",
                            "ICOColorTable",
                            "ExportColorTable",
                            "ExportTransparentColor",
                            "EPSLatexPsfrag"})
        EXPECT_TRUE(list.contains(key)) << key;
    // The list above names 39 keys, so this count rules out a further key that nobody listed. A
    // new key that is written in every case needs both the name and the number changed.
    EXPECT_EQ(list.size(), 39u);
    // Choices are stored by name, not by code. The names are therefore part of the file format,
    // and changing one would change how stored settings read.
    EXPECT_EQ(list.value("ExportColorTable").stringValue(), "256 Best");
    EXPECT_EQ(list.value("TIFFColorSpace").stringValue(), "RGBA");
    EXPECT_EQ(list.value("CSVStringEncoding").stringValue(), "Unicode (UTF8)");
    EXPECT_EQ(list.value("GIFExporBackground").stringValue(), "White Background");
}

TEST(VLDExportSettings, RoundTripReproducesEveryField) {
    const Ref<VLDExport> changed = changedRecord();
    // Guards the comparison below: if the changed record described itself like a new one, a reader
    // that loads nothing would pass as well.
    ASSERT_NE(describe(*changed), describe(*VLDExport::make()));
    const Ref<VLDExport> read = readBack(*changed);
    EXPECT_EQ(describe(*read), describe(*changed));
    EXPECT_TRUE(read->bmpSpec()->attributeUsed());
    EXPECT_TRUE(read->iconImageSet()->attributeUsed());
    // Checked as a number too, so that a focus lost on both sides could not pass as equal.
    EXPECT_EQ(read->iconImageSet()->indexFocusImageSpec(), 11u);

    // Colour-space codes 0 and 2 share their name, which reads back as 2.
    changed->setTIFFColorSpace(VLDExport::kColorSpaceRGBAOld);
    EXPECT_EQ(readBack(*changed)->tiffColorSpace(), VLDExport::kColorSpaceRGBA);
}

TEST(VLDExportSettings, NumbersKeepThreeDigits) {
    struct Case {
        double factor;
        const char* stored;
    };
    // The numbers are stored as text, rounded to three decimals and without trailing zeros: 1.0
    // becomes "1" and 1/3 becomes "0.333". What is read back for 1/3 is then 0.333, not the factor
    // that was set.
    const Case cases[] = {{0.85, "0.85"}, {1.0, "1"}, {0.5, "0.5"}, {1.0 / 3, "0.333"}, {2.5, "2.5"}};
    for (const Case& c : cases) {
        const Ref<VLDExport> record = VLDExport::make();
        // The same factor goes into both fields, so the two keys are held to one way of writing
        // numbers.
        record->setCompressionFactor(c.factor);
        record->setExpandFactor(c.factor);
        const PlistDictionary list = record->propertyListRepresentation();
        EXPECT_EQ(list.value("ExportCompresion").stringValue(), c.stored) << c.factor;
        EXPECT_EQ(list.value("ExportExpand").stringValue(), c.stored) << c.factor;
    }
}

TEST(VLDExportSettings, CopyKeepsTheOptionsButNotTheReleaseNamesOrUse) {
    const Ref<VLDExport> record = changedRecord();
    // A release other than the default is needed here; with the 2010 release the check below could
    // not tell a reset from a copied value.
    record->setDXFExportRevision(98368);
    record->setAttributeUsed(true);
    const Ref<VLDExport> copied = record->copy();
    EXPECT_EQ(copied->dxfExportRevision(), VLDExport::kDXFRelease2010);
    EXPECT_FALSE(copied->layerIconSet());
    EXPECT_FALSE(copied->graphicIconSet());
    // The used flag was set on the original just above, so a false here means that the copy starts
    // unused and did not merely find the flag unset.
    EXPECT_FALSE(copied->attributeUsed());
    for (std::int32_t type = kDocumentTypeUnknown; type <= kDocumentTypeLibraryText; ++type)
        EXPECT_EQ(copied->exportBackgroundWithType(type), record->exportBackgroundWithType(type)) << type;
    // The rest is the same, and the image set and BMP image are copies of their own.
    copied->setDXFExportRevision(98368);
    // These two calls put back what copying resets on purpose, the release and the icon set names.
    // After them any difference between the two texts is an option that the copy lost.
    copied->setIconSetLayer("Icons", "Logo");
    EXPECT_EQ(describe(*copied), describe(*record));
    EXPECT_NE(copied->iconImageSet().get(), record->iconImageSet().get());
    EXPECT_NE(copied->bmpSpec().get(), record->bmpSpec().get());
    // Different pointers alone would not show that the images inside are separate. Including them
    // all in the copy must leave the original with its single included image.
    copied->iconImageSet()->setAllToInclude(true);
    EXPECT_EQ(record->iconImageSet()->nIncludedImages(), 1u);
}

TEST(VLDExportSettings, IconSetNamesGoTogether) {
    struct Case {
        std::optional<std::string> layer, graphic;
        std::optional<std::string> keptLayer, keptGraphic;
    };
    // The layer leads: a graphic name without a layer is dropped and leaves both empty, while a
    // layer without a graphic is kept and stands for the layer alone.
    const Case cases[] = {
        {std::nullopt, "Logo", std::nullopt, std::nullopt},
        {"Icons", "Logo", "Icons", "Logo"},
        {"Icons", std::nullopt, "Icons", std::nullopt},
    };
    for (const Case& c : cases) {
        const Ref<VLDExport> record = VLDExport::make();
        record->setIconSetLayer(c.layer, c.graphic);
        EXPECT_EQ(record->layerIconSet(), c.keptLayer) << c.layer.value_or("(none)");
        EXPECT_EQ(record->graphicIconSet(), c.keptGraphic) << c.layer.value_or("(none)");
        // Read back into a record holding other names: the list's names replace them, none clears them.
        const Ref<VLDExport> other = VLDExport::make();
        // The record starts with other names so that clearing can be seen. If a missing key were
        // skipped on reading, "Old" would survive the first case, and the third would pair "Icons"
        // with the old graphic.
        other->setIconSetLayer("Old", "Old");
        other->loadPropertyListRepresentation(record->propertyListRepresentation());
        EXPECT_EQ(other->layerIconSet(), c.keptLayer);
        EXPECT_EQ(other->graphicIconSet(), c.keptGraphic);
    }
}

TEST(VLDExportSettings, BackgroundsByType) {
    const Ref<VLDExport> record = VLDExport::make();
    struct Case {
        std::int32_t type;
        std::int32_t background;
    };
    // PNG, GIF and JPEG start on white, BMP and ICO without, the rest on the generic slot's code.
    const Case defaults[] = {{kDocumentTypePNG, 2}, {kDocumentTypeGIF, 2}, {kDocumentTypeJPEG, 2},
                             {kDocumentTypeBMP, 0}, {kDocumentTypeICO, 0}, {kDocumentTypePDF, 1},
                             {kDocumentTypeCSV, 1}};
    for (const Case& c : defaults)
        EXPECT_EQ(record->exportBackgroundWithType(c.type), c.background) << c.type;
    // CSV and DXF have no background of their own and share the generic slot, so setting it
    // through one shows in the other, while PDF keeps its own code 1.
    record->setExportBackground(VLDExport::kBackgroundColorAndGrid, kDocumentTypeCSV);
    EXPECT_EQ(record->exportBackgroundWithType(kDocumentTypeDXF), VLDExport::kBackgroundColorAndGrid);
    EXPECT_EQ(record->exportBackgroundWithType(kDocumentTypePDF), 1);
    EXPECT_EQ(record->propertyListRepresentation().value("ExporBackground").stringValue(), "Color & Grid");
    // A code that is no document type changes nothing.
    record->setExportBackground(VLDExport::kBackgroundBlack, 12345);
    // Setting and asking treat an unknown type differently: the black background is refused, but
    // the question is answered from the generic slot, which still holds the Color & Grid code set
    // through CSV.
    EXPECT_EQ(record->exportBackgroundWithType(12345), VLDExport::kBackgroundColorAndGrid);
}

TEST(VLDExportSettings, NamesReadAsTheirTablesSay) {
    using Reader = std::function<std::int64_t(std::string_view)>;
    // The readers return codes of different types; std::int64_t gives the table one column that
    // can hold them. The table name serves the failure message alone.
    struct Case {
        const char* table;
        Reader read;
        const char* name;
        std::int64_t code;
    };
    // Most readers take a second argument that picks the set of names to match, so a row has to
    // pass the flag that goes with its name. Names and codes are not one to one: "RGBA" reads as
    // 2, although code 0 is written with the same name.
    const Case cases[] = {
        {"layer scope", [](auto n) { return VLDExport::dxfExportLayersFromName(n, false); }, "Layers", 9826},
        {"layer scope", [](auto n) { return VLDExport::dxfExportLayersFromName(n, false); }, "On", 9825},
        {"colour space", [](auto n) { return VLDExport::exportColorSpaceFromName(n, false); }, "RGBA", 2},
        {"colour space", [](auto n) { return VLDExport::exportColorSpaceFromName(n, false); }, "Lab", 2},
        {"colour table", [](auto n) { return VLDExport::exportColorTableFromName(n, false); }, "Crayons", 11},
        {"colour table", [](auto n) { return VLDExport::exportColorTableFromName(n, true); }, "CSSKeyword",
         9},
        {"transparency", [](auto n) { return VLDExport::exportTransparentColorFromName(n, false); }, "Red",
         2},
        {"interpolation", [](auto n) { return VLDExport::imageInterpolationFromName(n, false); }, "Best", 1},
        {"interpolation", [](auto n) { return VLDExport::imageInterpolationFromName(n, false); }, "Medium",
         4},
        {"encoding", [](auto n) { return VLDExport::csvStringEncodingFromName(n, false); }, "EBCDIC", 30},
        {"encoding", [](auto n) { return VLDExport::csvStringEncodingFromName(n, false); }, "Japanese", 8},
        {"release", [](auto n) { return VLDExport::dxfExportRevisionFromName(n); }, "AutoCAD 2000/LT2000",
         98368},
        {"release", [](auto n) { return VLDExport::dxfExportRevisionFromName(n); }, "R14", 98371},
        {"pagination", [](auto n) { return VLDExport::pdfPaginationFromName(n, false); }, "Booklet", 9982},
        {"background", [](auto n) { return VLDExport::exportBackgroundTypeFromName(n, false); }, "Grid", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read(c.name), c.code) << c.table << ": " << c.name;
    EXPECT_EQ(VLDExport::nameFromExportColorSpace(0, false), "RGBA");
    EXPECT_FALSE(VLDExport::nameFromExportColorTable(12, false));
    EXPECT_EQ(VLDExport::colorTableSizeOf(VLDExport::kColorTableCSSKeyword), 17);
    // The size question does have an answer for a code like 40: it gives 256 rather than zero or
    // an error, so a caller gets a usable table size from it.
    EXPECT_EQ(VLDExport::colorTableSizeOf(40), 256);
}

TEST(VLDExportSettings, PopUpListsInTheirOwnOrder) {
    // The CSV and DXF pop-ups offer different encodings in different orders, so a position in one
    // list says nothing about the other, and "Western ASCII" is second here but first for DXF.
    EXPECT_EQ(VLDExport::csvStringEncodingNames(),
              (std::vector<std::string>{"Western (Mac OS Roman)", "Western ASCII", "Unicode (UTF8)",
                                        "Western (Windows Latin 1)"}));
    EXPECT_EQ(VLDExport::dxfStringEncodingNames(),
              (std::vector<std::string>{"Western ASCII", "Japanese", "Western (Windows Latin 1)",
                                        "Western (Windows Latin 2)"}));
    // The pop-up says plainly what the stored names keep for the files that hold them.
    EXPECT_EQ(VLDExport::exportBackgroundNames().front(), "Transparent");
    EXPECT_EQ(VLDExport::exportBackgroundNameFromType(VLDExport::kBackgroundNoneBlack, false),
              "No (Black) Background");
    // The flag chooses the wording. With true the pop-up's name is read, with false the name
    // stored in files, and both wordings lead to the same code.
    EXPECT_EQ(VLDExport::exportBackgroundTypeFromName("Transparent, White Underneath", true),
              VLDExport::kBackgroundNoneWhite);
    EXPECT_EQ(VLDExport::exportBackgroundTypeFromName("No (White) Background", false),
              VLDExport::kBackgroundNoneWhite);
    EXPECT_EQ(VLDExport::imageInterpolationNames().back(), "High");
    EXPECT_EQ(VLDExport::epsColorSpaceNames(), (std::vector<std::string>{"RGB", "CMYK", "Gray"}));
    const std::vector<std::string>& tables = VLDExport::exportColorTableNames();
    // Stops the test before the three entries below are indexed in a list that is too short.
    ASSERT_GE(tables.size(), 11u);
    // A position in this list is not a code: CSSKeyword stands at position 8, while its name reads
    // as code 9. Code that turns a pop-up choice into a table has to go through the name.
    EXPECT_EQ(tables[8], "CSSKeyword");
    EXPECT_EQ(tables[9], "Websafe");
    EXPECT_EQ(tables[10], "Windows Default");

    // A list with one colour is enough to show the order: the fixed names come first and the
    // list's own follow, so "Blue" lands at position 2.
    VLDColorList list("Two");
    list.setColorForKey(platform::Color::calibratedRGB(0, 0, 1), "Blue");
    const std::vector<std::string> transparent = VLDExport::exportTransparentColorNamesWithColorList(&list);
    EXPECT_EQ(transparent, (std::vector<std::string>{"Dont Use", "Automatic", "Blue"}));
    // Without a list the fixed names remain, so a null pointer is a valid argument here and the
    // pop-up is not left empty.
    EXPECT_EQ(VLDExport::exportTransparentColorNamesWithColorList(nullptr).size(),
              VLDExport::numberFixedTransparentColorNames());
}

TEST(VLDExportSettings, GIFColorListsByTable) {
    ColorFolderScope scope;
    const Ref<VLDExport> record = VLDExport::make();
    record->setExportColorTable(1);
    // The best colours of no bitmap are black and white, whatever table the argument names.
    const Ref<VLDColorList> best = record->gifColorListWithBitmapImageRep(nullptr, 7);
    // The list is dereferenced next, so a null result has to end the test here.
    ASSERT_TRUE(best);
    EXPECT_EQ(best->count(), 2u);
    struct Case {
        std::int32_t table;
        std::string_view name;
    };
    // These tables come from the argument, not from the record, which still has table 1 set. They
    // are known by name, so no bitmap is needed to find them.
    const Case fixed[] = {{VLDExport::kColorTableWebsafe, VLDColorList::kWebSafeListName},
                          {VLDExport::kColorTableCSSKeyword, VLDColorList::kCSSKeywordListName},
                          {VLDExport::kColorTableWindowsDefault, VLDColorList::kWindows16ListName}};
    for (const Case& c : fixed) {
        const Ref<VLDColorList> list = record->gifColorListWithBitmapImageRep(nullptr, c.table);
        ASSERT_TRUE(list) << c.table;
        EXPECT_EQ(list->name(), c.name);
    }
    // The list table needs a name to look up, and the record has none yet, so there is no result.
    // A code that is no table ends the same way, which means that callers have to be ready for a
    // null list.
    EXPECT_FALSE(record->gifColorListWithBitmapImageRep(nullptr, VLDExport::kColorTableList));
    EXPECT_FALSE(record->gifColorListWithBitmapImageRep(nullptr, 12));
    // With the name set, the same call that gave nothing above now finds the list; the lookup uses
    // the record's name at the time of the call.
    record->setExportColorList("Crayons");
    const Ref<VLDColorList> named =
        record->gifColorListWithBitmapImageRep(nullptr, VLDExport::kColorTableList);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name(), "Crayons");
}

TEST(VLDExportSettings, EntriesOfAnotherTypeReadAsMissing) {
    PlistValue stored;
    // An assertion, because an unread fixture would leave nothing stored, and the checks on the
    // image set would then fail for the wrong reason.
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(
        (std::filesystem::path(VELONMAR_FIXTURES_DIR) / "exchange" / "export-settings-wrong-types.plist")
            .string(),
        &stored, nullptr, nullptr));
    const Ref<VLDExport> fresh = VLDExport::make();
    const Ref<VLDExport> read = VLDExport::make();
    read->loadPropertyListRepresentation(stored);
    // The one usable entry is the image set; its first image's sizes are refused, the second image is
    // not a dictionary and reads as a new image, the third image's width is refused.
    const VLDIconImageSet& set = *read->iconImageSet();
    // A damaged entry keeps its place instead of being skipped, so the count stays at three and
    // the positions of later images, which the focus index relies on, do not shift.
    ASSERT_EQ(set.iconImageSpecs().size(), 3u);
    EXPECT_EQ(set.iconImageSpecs()[0]->widthWIS(), 64u);
    EXPECT_EQ(set.iconImageSpecs()[0]->heightWIS(), 64u);
    EXPECT_EQ(set.iconImageSpecs()[0]->colorDepthWIS(), VLDWinImageSpec::kColorDepth256Colors);
    // Fields are refused one by one: the third image falls back to a width of 64 but keeps its
    // stored height of 256, its source and its layer name.
    EXPECT_EQ(set.iconImageSpecs()[2]->widthWIS(), 64u);
    EXPECT_EQ(set.iconImageSpecs()[2]->heightWIS(), 256u);
    EXPECT_EQ(set.iconImageSpecs()[2]->sourceIconImage(), VLDIconImageSpec::kSourceOneLayer);
    EXPECT_EQ(set.iconImageSpecs()[2]->layerNameSourceIconImage(), "Paper");
    EXPECT_EQ(set.indexFocusImageSpec(), 0u);
    // Takes the one part that was read out of the comparison. Both records now hold the same set,
    // so equal texts mean that the other wrongly typed entries left their fields at the defaults.
    read->setIconImageSet(fresh->iconImageSet());
    EXPECT_EQ(describe(*read), describe(*fresh));
    // Anything but a dictionary changes nothing.
    read->loadPropertyListRepresentation(PlistValue::string("ExportCompresion"));
    EXPECT_EQ(describe(*read), describe(*fresh));
}
