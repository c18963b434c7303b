/*
 * Checks what the metadata importer gathers from drawings and libraries, and the JSON text made
 * from property lists. The helpers build small document dictionaries from graphics, layers and
 * whole drawings. Most tests hand such a dictionary to gather, which runs the importer on it
 * directly; others turn it into XML or archive bytes first, so that the checks on type, length and
 * decoding run too. Expected results sit mostly in tables of cases, where an empty optional means
 * that the importer must leave the key out.
 */
#include "plugins/metadata/VLDMetadataImporter.h"

#include "PreviewFixtures.h"
#include "plugins/metadata/MetadataJson.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDAttrStrArchive.h"
#include "platform/ArchiveStream.h"
#include "platform/MutableAttributedString.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using preview_fixtures::dict;
using preview_fixtures::str;
namespace pf = platform;

namespace {

PlistValue dict(PlistDictionary entries) {
    return PlistValue::dictionary(std::move(entries));
}
PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

// One font attribute at size 12 covers the whole text. The tests expect the font back under its
// spaced name: DejaVuSans is reported as "DejaVu Sans".
pf::Ref<pf::AttributedString> styled(std::string_view text, std::string_view fontName = "DejaVuSans") {
    return pf::make<pf::AttributedString>(
        text, pf::TextAttributes{{std::string(pf::kFontAttributeName), pf::Font::withName(fontName, 12)}});
}

// A text area as the program stores it: the keyed form of its text.
PlistValue keyedTextGraphic(std::string_view text) {
    return dict({{"Class", str("VLDTextArea")},
                 {"KeyedText", PlistValue::data(*keyedAttributedStringData(styled(text)))}});
}

// The older stored form: the text as our typed archive.
PlistValue archivedTextGraphic(std::string_view text) {
    // The text is archived as a list that needs no archive store, so the font travels inside the
    // data itself.
    pf::PlistData data;
    EXPECT_TRUE(pf::archivedDataWithValue(storelessAttributedStringList(styled(text)), &data, nullptr));
    return dict({{"Text", PlistValue::data(std::move(data))}});
}

// Holds the bare string with no attributes, so this form can yield text but no font.
PlistValue plainTextGraphic(std::string_view text) {
    return dict({{"AttributedText", dict({{"String", str(text)}})}});
}

PlistValue layer(std::string_view name, PlistArray graphics = {}) {
    return dict({{"LayerName", str(name)}, {"GraphicsList", PlistValue::array(std::move(graphics))}});
}

PlistValue drawing(PlistArray layers) {
    return dict({{"VLDLayersList", PlistValue::array(std::move(layers))}});
}

// Starts from an empty dictionary, so a key found in the result was put there by this one call.
// The importer must report success even when it finds nothing worth storing; the graphics count is
// handed back only when a counter is given.
PlistValue gather(const PlistValue& document, std::uint64_t* counter = nullptr) {
    PlistValue attributes = PlistValue::dictionary();
    std::uint64_t count = 0;
    EXPECT_TRUE(getMetadataForVelonmarDocumentDictionary(&attributes, document, &count));
    if (counter)
        *counter = count;
    return attributes;
}

std::vector<std::uint8_t> xmlBytes(const PlistValue& value) {
    pf::PlistData data;
    EXPECT_TRUE(pf::PropertyListSerialization::dataFromPropertyList(value, pf::PropertyListFormat::xml, &data,
                                                                    nullptr));
    return data;
}

TEST(VLDMetadataImporter, ShortFilesAndUnknownTypesGatherNothing) {
    // The smallest drawing there is, padded with white space to the length each row asks for.
    const std::string core = "<plist version=\"1.0\"><dict/></plist>";
    // The core text is 36 characters, so a row of 50 adds 14 line feeds and a row of 51 adds 15.
    // White space after the root element leaves the XML valid, so the first two rows differ in
    // length alone and pin the limit: 50 bytes are refused, 51 are read.
    struct Case {
        std::size_t length;
        std::string_view contentType;
        bool gathered;
    };
    const Case cases[] = {
        {50, kGraphicContentType, false},
        {51, kGraphicContentType, true},
        {51, "application/x-velonmar-drawing", true},
        {51, "public.plain-text", false},
        {51, kBinaryContentType, false}, // an XML text is no typed archive
        {51, "", false},
    };
    for (const Case& c : cases) {
        std::string text = core;
        text.resize(c.length, '\n');
        PlistValue attributes = PlistValue::dictionary();
        // The span only points into text, which stays alive and unchanged until the call returns.
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                  text.size());
        EXPECT_EQ(getMetadataForFileData(&attributes, c.contentType, bytes), c.gathered)
            << c.length << " bytes as " << c.contentType;
    }
}

TEST(VLDMetadataImporter, LayerNamesLeavePaperOutAndNeedTwoLayers) {
    // No value for names means the key must be absent, while an empty vector means it must be
    // present with an empty list.
    struct Case {
        PlistArray layers;
        std::optional<std::vector<std::string>> names;
    };
    // The number of layers is counted before names are dropped: Paper and Walls are two layers and
    // give one name, but Walls alone gives no list. Names keep their order and their repeats. In
    // the last row Paper is left out and the other layer has no name, so the list is there but
    // empty.
    const Case cases[] = {
        {{layer("Paper")}, std::nullopt},
        {{layer("Walls")}, std::nullopt},
        {{layer("Paper"), layer("Walls")}, std::vector<std::string>{"Walls"}},
        {{layer("Walls"), layer("Doors"), layer("Walls")},
         std::vector<std::string>{"Walls", "Doors", "Walls"}},
        {{layer("Paper"), dict({})}, std::vector<std::string>{}},
    };
    for (const Case& c : cases) {
        const PlistValue attributes = gather(drawing(c.layers));
        const PlistValue& names = attributes[kMetadataLayerNamesKey];
        ASSERT_EQ(names.isNull(), !c.names.has_value()) << c.layers.size() << " layers";
        if (!c.names)
            continue;
        // The sizes must agree before the loop, which indexes both lists by the same i.
        ASSERT_EQ(names.count(), c.names->size());
        for (std::size_t i = 0; i < c.names->size(); ++i)
            EXPECT_EQ(names.at(i).stringValue(), (*c.names)[i]);
    }
}

TEST(VLDMetadataImporter, TextsFontsAndCountsOfGraphics) {
    const PlistValue noText = dict({{"Class", str("VLDRectangle")}});
    // A group counts as a graphic along with its members, so this one with two texts counts as 3.
    // Both texts use the same font, and its name is expected once.
    const PlistValue group =
        dict({{"GroupGraphics", PlistValue::array({keyedTextGraphic("Door"), keyedTextGraphic("Wall")})}});
    // The annotation's text sits one level deeper than a graphic's own and is a bare string, so no
    // font is expected from it.
    const PlistValue annotated =
        dict({{"VlBezAnnotate", dict({{"Text", dict({{"String", str("Along the path")}})}})}});
    struct Case {
        const char* name;
        PlistArray graphics;
        std::optional<std::string> text;
        std::vector<std::string> fonts;
        std::uint64_t count;
    };
    // The first three rows pin two limits on the length of the text: 2 characters give nothing, 3
    // give the text alone, and 4 give the text and its fonts. Texts are joined by a line feed and
    // a space, and a graphic without text adds no separator of its own, though it still counts.
    // Data that can't be decoded costs the text but not the count.
    const Case cases[] = {
        {"two characters", {keyedTextGraphic("AB")}, std::nullopt, {}, 1},
        {"three characters, no fonts", {keyedTextGraphic("ABC")}, "ABC", {}, 1},
        {"four characters with fonts", {keyedTextGraphic("ABCD")}, "ABCD", {"DejaVu Sans"}, 1},
        {"separator, a graphic without text between",
         {keyedTextGraphic("Alpha"), noText, plainTextGraphic("Beta")},
         "Alpha\n Beta",
         {"DejaVu Sans"},
         3},
        {"older archived form", {archivedTextGraphic("Stairs")}, "Stairs", {"DejaVu Sans"}, 1},
        {"group of two texts", {group}, "Door\n Wall", {"DejaVu Sans"}, 3},
        {"annotation", {annotated}, "Along the path", {}, 1},
        {"undecodable keyed text",
         {dict({{"KeyedText", PlistValue::data("not a plist at all")}})},
         std::nullopt,
         {},
         1},
    };
    for (const Case& c : cases) {
        std::uint64_t count = 0;
        // The graphics sit in the Paper layer, which shows that leaving Paper out of the layer
        // names does not leave its graphics out of the texts and the count.
        const PlistValue attributes = gather(drawing({layer("Paper", c.graphics)}), &count);
        EXPECT_EQ(count, c.count) << c.name;
        const PlistValue& text = attributes[kMetadataTextContentKey];
        ASSERT_EQ(text.isNull(), !c.text.has_value()) << c.name;
        if (c.text) {
            EXPECT_EQ(text.stringValue(), *c.text) << c.name;
        }
        const PlistValue& fonts = attributes[kMetadataFontsKey];
        // Where a case lists no fonts, a count of 0 is enough here; the loop below then does
        // nothing.
        ASSERT_EQ(fonts.count(), c.fonts.size()) << c.name;
        for (std::size_t i = 0; i < c.fonts.size(); ++i)
            EXPECT_EQ(fonts.at(i).stringValue(), c.fonts[i]) << c.name;
    }
}

TEST(VLDMetadataImporter, TextsStoredAsTheProgramSavesThemGiveTheirFonts) {
    // The program saves a text as its string and a reference into the drawing's archive store, which
    // holds the attributes: the store resolves the fonts.
    const pf::Ref<VLDArchiveStore> store = pf::make<VLDArchiveStore>();
    VLDAttrStrArchive archive;
    archive.setAttrStr(styled("Section A-A", "DejaVuSerif"));
    // The store has to be attached before the property list is taken, since that is when the
    // attributes go into the store and the list gets its reference to them.
    archive.setArchiveStoreRef(store.get());
    const PlistValue listed = archive.propertyListRepresentation();
    ASSERT_FALSE(listed["TextAttribute"].isNull()) << "the attributes are in the store";
    PlistValue document = drawing({layer("Paper", {dict({{"AttributedText", listed}})})});
    // The copy receives the store and the first dictionary stays without one, so the same drawing
    // can be gathered both ways.
    PlistValue withStore = document;
    // The store is written out after the text was listed, so that it already holds the attributes
    // the text refers to.
    withStore.set("ArchiveMatchStore", store->propertyListRepresentation());

    const PlistValue stored = gather(withStore);
    EXPECT_EQ(stored[kMetadataTextContentKey].stringValue(), "Section A-A");
    ASSERT_EQ(stored[kMetadataFontsKey].count(), 1u);
    EXPECT_EQ(stored[kMetadataFontsKey].at(0).stringValue(), "DejaVu Serif");
    // Without its store the text is still found, without fonts.
    const PlistValue storeless = gather(document);
    EXPECT_EQ(storeless[kMetadataTextContentKey].stringValue(), "Section A-A");
    EXPECT_TRUE(storeless[kMetadataFontsKey].isNull());
}

TEST(VLDMetadataImporter, PageCountAndPageSize) {
    const PlistValue margins = dict({{"PrinterName", str("Office")},
                                     {"PaperSizeWidth", PlistValue::real(600)},
                                     {"PaperSizeHeight", PlistValue::real(800)},
                                     {"LeftMargin", PlistValue::real(10)},
                                     {"RightMargin", PlistValue::real(20)},
                                     {"TopMargin", PlistValue::real(30)},
                                     {"BottomMargin", PlistValue::real(40)}});
    // Takes the print info by value and changes its own copy, so margins stays the same for the
    // other rows.
    auto with = [&](PlistValue info, std::string_view key, PlistValue value) {
        info.set(key, std::move(value));
        return info;
    };
    struct Case {
        const char* name;
        std::int64_t across, down;
        PlistValue printInfo;
        std::optional<std::int64_t> pages;
        double width, height;
    };
    // The margins come off the paper first: 600 - 10 - 20 = 570 wide and 800 - 30 - 40 = 730 high.
    // A scaling factor then divides both, so 2 gives 285 by 365. Landscape swaps the finished
    // sizes to 730 by 570; swapping the paper before the margins would give 770 by 530. The page
    // count is across times down, 2 × 3 = 6, and a product of 0 leaves the key out while the page
    // size is still written.
    const Case cases[] = {
        {"margins taken off", 2, 3, margins, 6, 570, 730},
        {"no pages across", 0, 2, margins, std::nullopt, 570, 730},
        {"scaling 0 counts as 1", 1, 1, with(margins, "PrintScalingFactor", PlistValue::real(0)), 1, 570,
         730},
        {"scaling halves", 1, 1, with(margins, "PrintScalingFactor", PlistValue::real(2)), 1, 285, 365},
        // The program stores the orientation as text.
        {"landscape swaps", 1, 1, with(margins, "Orientation", str("1")), 1, 730, 570},
        {"whole paper", 1, 1, with(margins, "PrinterName", str("Presentation")), 1, 600, 800},
        {"no printer name", 1, 1,
         dict({{"PaperSizeWidth", PlistValue::real(600)}, {"PaperSizeHeight", PlistValue::real(800)}}), 1,
         600, 800},
    };
    for (const Case& c : cases) {
        PlistValue document = drawing({layer("Paper")});
        document.set("VLDPagesSpec", dict({{"PagesAcross", PlistValue::integer(c.across)},
                                           {"PagesDown", PlistValue::integer(c.down)}}));
        document.set("VLDPrintInfo", c.printInfo);
        const PlistValue attributes = gather(document);
        const PlistValue& pages = attributes[kMetadataNumberOfPagesKey];
        ASSERT_EQ(pages.isNull(), !c.pages.has_value()) << c.name;
        if (c.pages) {
            EXPECT_EQ(pages.integerValue(), *c.pages) << c.name;
        }
        // Compared at float precision, so a small rounding difference in the doubles does not fail
        // the test.
        EXPECT_FLOAT_EQ(attributes[kMetadataPageWidthKey].doubleValue(), c.width) << c.name;
        EXPECT_FLOAT_EQ(attributes[kMetadataPageHeightKey].doubleValue(), c.height) << c.name;
    }
    // Without the print info nothing of the pages is written.
    PlistValue document = drawing({});
    document.set("VLDPagesSpec",
                 dict({{"PagesAcross", PlistValue::integer(2)}, {"PagesDown", PlistValue::integer(2)}}));
    EXPECT_TRUE(gather(document)[kMetadataNumberOfPagesKey].isNull());
}

TEST(VLDMetadataImporter, DocumentPropertiesAsStoredEmptyListsLeftOut) {
    PlistValue document = drawing({});
    // The empty authors list must vanish from the result, but the empty version string must stay
    // as a string: only empty lists are dropped here.
    document.set("VLDProperties", dict({{"TitleProperty", str("Ground floor")},
                                        {"AuthorsProperty", PlistValue::array()},
                                        {"KeywordsProperty", PlistValue::array({str("plan"), str("house")})},
                                        {"VersionProperty", str("")}}));
    const PlistValue attributes = gather(document);
    EXPECT_EQ(attributes["title"].stringValue(), "Ground floor");
    EXPECT_TRUE(attributes["authors"].isNull());
    EXPECT_EQ(attributes["keywords"].count(), 2u);
    EXPECT_TRUE(attributes["version"].isString());
}

TEST(VLDMetadataImporter, LibraryIndexesNamesThenTextsAndCountsZero) {
    // The first element has a name of 2 characters and a graphic with text; the second has a
    // longer name and no graphic. The expected "Stairs\n Sofa" therefore shows that names of all
    // elements come before the texts of graphics, and that "AB" is left out while its element's
    // graphic is still read.
    const PlistValue library =
        dict({{"LibCollection",
               dict({{"LibElements", PlistValue::array({dict({{"NameElement", str("AB")},
                                                              {"GraphicElement", keyedTextGraphic("Sofa")}}),
                                                        dict({{"NameElement", str("Stairs")}})})}})}});
    PlistValue attributes = PlistValue::dictionary();
    EXPECT_TRUE(getMetadataForLibraryTextFile(&attributes, xmlBytes(library)));
    EXPECT_EQ(attributes[kMetadataTextContentKey].stringValue(), "Stairs\n Sofa");
    // The library does contain a graphic, yet the count written for it is 0.
    EXPECT_EQ(attributes[kMetadataCountOfGraphicsKey].integerValue(), 0);
    EXPECT_EQ(attributes[kMetadataCountKindKey].stringValue(), "graphic");

    // A library with no elements gives nothing to index, and the call reports that by returning
    // false.
    const PlistValue empty = dict({{"LibCollection", dict({{"LibElements", PlistValue::array()}})}});
    PlistValue none = PlistValue::dictionary();
    EXPECT_FALSE(getMetadataForLibraryTextFile(&none, xmlBytes(empty)));
}

TEST(VLDMetadataImporter, BinaryDrawingCountsAreBinaryAndTruncationsFail) {
    const PlistValue document =
        drawing({layer("Paper", {keyedTextGraphic("Kitchen"), plainTextGraphic("Hall")})});
    pf::PlistData bytes;
    ASSERT_TRUE(pf::archivedDataWithValue(document, &bytes, nullptr));
    PlistValue attributes = PlistValue::dictionary();
    ASSERT_TRUE(getMetadataForFileData(&attributes, kBinaryContentType, bytes));
    EXPECT_EQ(attributes[kMetadataCountOfGraphicsKey].integerValue(), 2);
    EXPECT_EQ(attributes[kMetadataCountKindKey].stringValue(), "binary");
    // One cut drops half of the archive and the other just its last byte, so even the smallest
    // truncation has to be noticed.
    for (const std::size_t cut : {bytes.size() / 2, bytes.size() - 1}) {
        PlistValue partial = PlistValue::dictionary();
        EXPECT_FALSE(getMetadataForFileData(&partial, kBinaryContentType, std::span(bytes).first(cut)))
            << "cut at " << cut;
    }
}

TEST(MetadataJson, EscapesEverythingAndKeepsOrder) {
    const PlistValue value =
        dict({{"b", str("quote \" back \\ nl \n tab \t bell \x07 bad \xff")},
              {"a", PlistValue::array({PlistValue::integer(5'000'000'000), PlistValue::real(1.5),
                                       PlistValue::boolean(true), PlistValue::data("x")})}});
    EXPECT_EQ(jsonFromPlistValue(value),
              "{\"b\":\"quote \\\" back \\\\ nl \\n tab \\t bell \\u0007 bad \xEF\xBF\xBD\","
              "\"a\":[5000000000,1.5,true,null]}");
}

} // namespace
