/*
 * Checks how bitmap and icon settings compute BMP sizes, survive storage as property lists and are
 * corrected against a document. A single spec holds size, depth, palette name and, for icons, the
 * source of the graphics; an icon set holds a list of such specs, marks some as included and keeps
 * the index of one in focus. Loading replaces unusable stored values, while validation needs a
 * document because palettes and layers are looked up by name. Most tests run tables of cases, and
 * several start from a deliberately different state so that a value merely left over cannot pass.
 */
#include "exchange/export/VLDIconImageSet.h"

#include "attributes/ColorFolderScope.h"
#include "attributes/VLDColorList.h"
#include "document/DocumentFakes.h"
#include "document/LayerFakes.h"
#include "exchange/export/VLDBMPSpec.h"
#include "model/VLDGraphicRef.h"

#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <filesystem>

using platform::PlistValue;
using platform::Ref;

namespace {

using Spec = VLDIconImageSpec;
using Set = VLDIconImageSet;

// Walks the list in order, so the result is ascending and can be compared with a literal list of
// positions.
std::vector<std::size_t> includedIndices(const Set& set) {
    std::vector<std::size_t> indices;
    for (std::size_t index = 0; index < set.iconImageSpecs().size(); ++index)
        if (set.iconImageSpecs()[index]->includeIconImage())
            indices.push_back(index);
    return indices;
}

PlistValue fixture(const char* name) {
    PlistValue list;
    platform::PropertyListSerialization::readFile(
        (std::filesystem::path(VELONMAR_FIXTURES_DIR) / "exchange" / name).string(), &list, nullptr, nullptr);
    return list;
}

// Layers "Base" (active) and "Icons" (on), each with one 10 × 10 shape; the drawing shows its active layer
// only.
struct IconDrawing {
    // Members are built in this order and destroyed in reverse, so both sets of fake hooks exist
    // before the document is made and until it is gone. Keep the document last.
    FakeLayerAppHooks layerAppHooks;
    FakeDocumentAppHooks services;
    Ref<VLDDocument> document = documentWithLayers({namedLayer("Base", VLDLayer::kLayerStateActive, {"b0"}),
                                                    namedLayer("Icons", VLDLayer::kLayerStateOn, {"i0"})});
};

} // namespace

TEST(VLDWinImageSpec, BMPFileArithmetic) {
    struct Case {
        std::uint64_t width, height;
        std::int32_t depth;
        std::uint64_t offset, fileSize;
    };
    // The offset is 54 bytes of headers plus 4 bytes per palette colour, and the file adds height
    // × row bytes, each row rounded up to a multiple of 4. For 16 colours that is 54 + 64 = 118;
    // five pixels of 4 bits need 20 bits, so 3 bytes padded to 4, giving 122. Depths of 24 and 32
    // bits have no palette, so their offset stays 54.
    const Case cases[] = {
        // 54 + 1024 bytes of palette, 50 rows of 100 bytes.
        {100, 50, VLDWinImageSpec::kColorDepth256Colors, 1078, 6078},
        // Rows of 3 × 24 bits padded from 9 to 12 bytes.
        {3, 2, VLDWinImageSpec::kColorDepth16Million, 54, 54 + 24},
        // 17 pixels of one bit fill 3 bytes, padded to 4.
        {17, 1, VLDWinImageSpec::kColorDepthBlackWhite, 62, 66},
        {5, 1, VLDWinImageSpec::kColorDepth16Colors, 118, 122},
        {1, 1, VLDWinImageSpec::kColorDepthXPAlpha, 54, 58},
    };
    for (const Case& c : cases) {
        const Ref<VLDBMPSpec> spec = VLDBMPSpec::make();
        spec->setWidthWIS(c.width);
        spec->setHeightWIS(c.height);
        spec->setColorDepthWIS(c.depth);
        EXPECT_EQ(spec->offsetToBitmap(), c.offset) << c.width << " x " << c.height << " at " << c.depth;
        EXPECT_EQ(spec->fileSize(), c.fileSize) << c.width << " x " << c.height << " at " << c.depth;
    }
    const Ref<VLDBMPSpec> spec = VLDBMPSpec::make();
    spec->setWidthWIS(100);
    spec->setHeightWIS(50);
    // The depth is not set on this spec, so the header shows the default of 256 colours as 8 bits
    // per pixel.
    std::array<std::uint8_t, VLDBMPSpec::kBMPInfoHeaderSize> header{};
    spec->loadBMPInfoHeader(header);
    EXPECT_EQ(header[0], 40);
    EXPECT_EQ(header[4], 100);
    EXPECT_EQ(header[8], 50);
    EXPECT_EQ(header[14], 8);
    // The header is little-endian, so a field is put together from its low byte first; this one is
    // the horizontal resolution in pixels per metre.
    EXPECT_EQ(header[24] | header[25] << 8, 3780);
    // The count of colours starts at byte 32. 256 is 0x0100, so its low byte is 0 and the 1 stands
    // in byte 33.
    EXPECT_EQ(header[33], 1) << "256 colours used";
    // 12 is not a depth the spec knows. The same array is filled again, so the zeros below also
    // prove that the earlier 8 and 1 are overwritten and not just skipped.
    spec->setColorDepthWIS(12);
    spec->loadBMPInfoHeader(header);
    EXPECT_EQ(header[14], 0);
    EXPECT_EQ(header[32] | header[33], 0);
}

TEST(VLDWinImageSpec, StoredForm) {
    const platform::PlistDictionary list = VLDWinImageSpec::make()->propertyListRepresentation();
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list.value("WidthWIS").stringValue(), "64");
    EXPECT_EQ(list.value("HeightWIS").stringValue(), "64");
    EXPECT_EQ(list.value("ColorDepthWIS").stringValue(), "256 Colors");
    EXPECT_EQ(list.value("ColorListNameWIS").stringValue(), "256 Best");

    struct Case {
        const char* key;
        PlistValue stored;
        std::uint64_t width;
        std::int32_t depth;
    };
    // A bad value is treated differently by key. An unrecognised depth name falls back to 256
    // colours, but a depth stored as this integer leaves the field alone. A width of zero or one
    // that is too large also leaves the old width, and a key missing from the list changes
    // nothing.
    const Case cases[] = {
        {"ColorDepthWIS", PlistValue::string("Millions"), 64, VLDWinImageSpec::kColorDepth256Colors},
        {"ColorDepthWIS", PlistValue::string("16 Colors"), 64, VLDWinImageSpec::kColorDepth16Colors},
        {"ColorDepthWIS", PlistValue::integer(22971), 64, VLDWinImageSpec::kColorDepthBlackWhite},
        {"WidthWIS", PlistValue::string("1024"), 1024, VLDWinImageSpec::kColorDepthBlackWhite},
        {"WidthWIS", PlistValue::string("0"), 64, VLDWinImageSpec::kColorDepthBlackWhite},
        {"WidthWIS", PlistValue::string("99999999999"), 64, VLDWinImageSpec::kColorDepthBlackWhite},
    };
    // Each row reads into a spec at 64 pixels and black and white, so that a kept field shows.
    for (const Case& c : cases) {
        const Ref<VLDWinImageSpec> spec = VLDWinImageSpec::make();
        // The default depth equals the fallback for unknown names, so without this line the first
        // row could not tell a fallback from a field that was kept.
        spec->setColorDepthWIS(VLDWinImageSpec::kColorDepthBlackWhite);
        PlistValue stored = PlistValue::dictionary();
        stored.set(c.key, c.stored);
        spec->loadPropertyListRepresentation(stored);
        EXPECT_EQ(spec->widthWIS(), c.width) << c.key << " " << c.stored.stringValue();
        EXPECT_EQ(spec->colorDepthWIS(), c.depth) << c.key << " " << c.stored.stringValue();
    }
}

TEST(VLDWinImageSpec, ValidationKeepsAUsablePalette) {
    ColorFolderScope scope;
    IconDrawing drawing;
    struct Case {
        std::int32_t depth;
        std::optional<std::string> name;
        std::optional<std::string> validated;
    };
    // A name is kept when it suits the depth; otherwise the depth's own standard list takes its
    // place: web safe for 256 colours, Windows 16 for 16 colours. "16 Best" is thus replaced at
    // 256 colours, and a missing name is filled in. At 16 million colours no palette is needed, so
    // even an unknown name stays.
    const Case cases[] = {
        {VLDWinImageSpec::kColorDepth256Colors, "256 Best", "256 Best"},
        {VLDWinImageSpec::kColorDepth256Colors, std::string(VLDColorList::kWebSafeListName),
         std::string(VLDColorList::kWebSafeListName)},
        {VLDWinImageSpec::kColorDepth256Colors, "16 Best", std::string(VLDColorList::kWebSafeListName)},
        {VLDWinImageSpec::kColorDepth16Colors, std::nullopt, std::string(VLDColorList::kWindows16ListName)},
        {VLDWinImageSpec::kColorDepth16Colors, "No Such List", std::string(VLDColorList::kWindows16ListName)},
        {VLDWinImageSpec::kColorDepth16Million, "No Such List", "No Such List"},
    };
    for (const Case& c : cases) {
        const Ref<VLDWinImageSpec> spec = VLDWinImageSpec::make();
        spec->setColorDepthWIS(c.depth);
        spec->setColorListNameWIS(c.name);
        spec->validateImageSpecWithDocument(*drawing.document);
        EXPECT_EQ(spec->colorListNameWIS(), c.validated) << c.depth << " " << c.name.value_or("(none)");
    }
}

TEST(VLDIconImageSet, StandardSets) {
    const Ref<Set> set = Set::defaultICOImagesWithZone();
    ASSERT_EQ(set->iconImageSpecs().size(), 20u);
    // The numbers in this test are positions in the fixed list of 20 specs. A standard set is
    // nothing more than a certain choice of included positions.
    EXPECT_EQ(includedIndices(*set), (std::vector<std::size_t>{0, 1, 8, 9}));
    EXPECT_EQ(set->indexFocusImageSpec(), 0u);
    EXPECT_EQ(set->checkForStandardIconSet(), Set::kFavicon4Image);

    struct Case {
        std::int32_t code;
        std::vector<std::size_t> included;
        std::uint64_t focus;
        std::int32_t recognised;
    };
    // After a load the focus is the first included position, or 0 when nothing is included.
    // Recognition goes by the included positions alone, so two codes that include the same ones
    // cannot be told apart afterwards, and a round trip may return a different code.
    const Case cases[] = {
        {Set::kWindowsXP, {0, 3, 8, 11, 12, 15}, 0, Set::kWindowsXP},
        {Set::kWindows2000NTSingleResolution, {9}, 9, Set::kWindows2000NTSingleResolution},
        // The same image as the set above, recognised as that set.
        {Set::kAllWindowsSingleResolution, {9}, 9, Set::kWindows2000NTSingleResolution},
        {Set::kWindowsXPSingleResolution, {11}, 11, Set::kWindowsXPSingleResolution},
        {Set::kWindowsCE, {0, 8}, 0, Set::kWindowsCE},
        {Set::kAllWindowsPlatforms, {0, 1, 3, 8, 9, 11, 12, 13, 15}, 0, Set::kAllWindowsPlatforms},
        {Set::kWindowsMe98, {0, 2, 8, 10, 12, 14}, 0, Set::kWindowsMe98},
        // A code outside the table leaves nothing included.
        {12, {}, 0, Set::kNoStandardIconSet},
    };
    for (const Case& c : cases) {
        // Moves the focus to a position that no case expects, so the value checked below must come
        // from the load. The set is shared by all cases, which also shows that each load clears
        // what the one before had included.
        set->setIndexFocusImageSpec(5);
        set->loadStandardICO_IconSet(c.code);
        EXPECT_EQ(includedIndices(*set), c.included) << c.code;
        EXPECT_EQ(set->indexFocusImageSpec(), c.focus) << c.code;
        EXPECT_EQ(set->checkForStandardIconSet(), c.recognised) << c.code;
    }
    EXPECT_EQ(Set::nameWithICO_IconSet(Set::kWindowsXP, false), "Windows XP");
    // This name yields a usable set, not kNoStandardIconSet, so a caller cannot detect a failed
    // lookup from the result.
    EXPECT_EQ(Set::icoIconSetWithName("Windows 95", false), Set::kFavicon1Image);
    EXPECT_EQ(Set::allIconSets().size(), 11u);
}

TEST(VLDIconImageSet, ValidationIncludesAFirstImage) {
    IconDrawing drawing;
    const Ref<Set> set = Set::defaultICOImagesWithZone();
    set->setAllToInclude(false);
    // The spec is picked by its width, height and depth together, not by its position; this
    // combination is entry 16 of the list.
    set->setInclued(true, 64, 64, Spec::kColorDepth16Colors);
    EXPECT_EQ(includedIndices(*set), (std::vector<std::size_t>{16}));
    EXPECT_EQ(set->checkForStandardIconSet(), Set::kNoStandardIconSet);
    set->validateImageSetWithDocument(*drawing.document);
    // Validation adds entry 0, 16 × 16 in 16 colours, even though another image was already
    // included, and leaves that other choice alone.
    EXPECT_EQ(includedIndices(*set), (std::vector<std::size_t>{0, 16}));
    EXPECT_TRUE(set->includedImageWithWidth(16, 16, Spec::kColorDepth16Colors));
    // The list has no 20 × 20 entry, so the lookup finds nothing.
    EXPECT_FALSE(set->includedImageWithWidth(20, 20, Spec::kColorDepth16Colors));
}

TEST(VLDIconImageSet, FocusStaysInTheList) {
    const Ref<Set> set = Set::defaultICOImagesWithZone();
    set->loadPropertyListRepresentation(fixture("icon-set-focus-beyond-list.plist"));
    EXPECT_EQ(set->iconImageSpecs().size(), 20u);
    EXPECT_EQ(set->indexFocusImageSpec(), 0u);
    // Compared by address: the focus is the very object in the list, so edits made through it
    // change the set.
    EXPECT_EQ(set->focusIconImageSpec(), set->iconImageSpecs()[0].get());

    const Ref<Set> empty = Set::make();
    // The literal is 2^63 - 1 and pins the number behind kNoFocus, so a change to that constant
    // shows up here.
    EXPECT_EQ(empty->indexFocusImageSpec(), 9223372036854775807u);
    EXPECT_EQ(empty->focusIconImageSpec(), nullptr);
    // An empty set is stored as null, not as an empty dictionary or list.
    EXPECT_TRUE(empty->propertyListRepresentation().isNull());
    // With no specs, no index can be valid, so 3 is turned into kNoFocus.
    empty->setIndexFocusImageSpec(3);
    EXPECT_EQ(empty->indexFocusImageSpec(), Set::kNoFocus);

    // A stored set replaces the list and keeps its focus; a copy is a set of its own.
    set->loadStandardICO_IconSet(Set::kWindowsXPSingleResolution);
    const Ref<Set> read = Set::make();
    // The receiving set starts empty, so all 20 specs and the focus on 11 come from the stored
    // form.
    read->loadPropertyListRepresentation(set->propertyListRepresentation());
    EXPECT_EQ(read->iconImageSpecs().size(), 20u);
    EXPECT_EQ(read->indexFocusImageSpec(), 11u);
    EXPECT_EQ(includedIndices(*read), (std::vector<std::size_t>{11}));
    const Ref<Set> copied = read->copy();
    // Changing every spec of the copy must leave the original with its single included image,
    // which holds only if the specs themselves are duplicated and not shared between the two
    // lists.
    copied->setAllToInclude(true);
    EXPECT_EQ(read->nIncludedImages(), 1u);
    EXPECT_EQ(copied->activeIconImageSpecs().size(), 20u);
}

TEST(VLDIconImageSpec, TitlesAndStoredForm) {
    struct Case {
        std::uint64_t side;
        std::int32_t depth;
        const char* title;
    };
    // Each side is padded with spaces to three characters, so titles line up in a menu: 16 becomes
    // " 16", while 256 needs no padding.
    const Case cases[] = {
        {16, Spec::kColorDepth256Colors, " 16 x  16: 256 Colors"},
        {256, Spec::kColorDepthXPAlpha, "256 x 256: 32 bit XP Colors"},
        {48, Spec::kColorDepth16Million, " 48 x  48: Millions Colors"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spec::ICOImageSpecWithZone(c.side, c.side, c.depth, true)->menuNameIconImageSpec(),
                  c.title);
    const Ref<Spec> odd = Spec::make();
    // A depth without a name gives no title at all, not a title with a gap.
    odd->setColorDepthWIS(1);
    EXPECT_FALSE(odd->menuNameIconImageSpec());

    // Width and height may differ. The last argument is the included flag, stored below as "NO",
    // and the palette name follows from the depth.
    const Ref<Spec> spec = Spec::ICOImageSpecWithZone(32, 24, Spec::kColorDepth16Colors, false);
    EXPECT_EQ(spec->colorListNameWIS(), std::string(VLDColorList::kWindows16ListName));
    spec->setSourceIconImage(Spec::kSourceOneLayer);
    spec->setLayerNameSourceIconImage("Icons");
    const platform::PlistDictionary list = spec->propertyListRepresentation();
    EXPECT_EQ(list.value("SourceIconImage").stringValue(), "One Layer");
    EXPECT_EQ(list.value("IncludeIconImage").stringValue(), "NO");
    EXPECT_EQ(list.value("LayerNameIconImage").stringValue(), "Icons");
    const Ref<Spec> read = Spec::make();
    read->loadPropertyListRepresentation(PlistValue::dictionary(list));
    // Comparing the two stored forms covers every stored key at once, including the keys not
    // checked one by one above.
    EXPECT_EQ(read->propertyListRepresentation(), list);

    // Icons are 1 to 256 pixels: other stored sizes are refused.
    for (const char* side : {"0", "257", "-16", "100000"}) {
        const Ref<Spec> refused = Spec::make();
        platform::PlistDictionary stored;
        stored.set("WidthWIS", PlistValue::string(side));
        stored.set("HeightWIS", PlistValue::string(side));
        refused->loadPropertyListRepresentation(PlistValue::dictionary(stored));
        EXPECT_EQ(refused->widthWIS(), 64u) << side;
        EXPECT_EQ(refused->heightWIS(), 64u) << side;
    }
}

TEST(VLDIconImageSpec, SourceAreaAndScale) {
    struct Case {
        std::int32_t source;
        platform::Rect graphics;
        std::uint64_t side;
        platform::Rect area;
        double scale;
    };
    // In the first row the graphics end at 20, inside the 32-pixel icon, so the area is the icon's
    // own square at the origin. In the second they do not fit: their centre is (150, 125), and
    // half the icon, 16, taken from each coordinate gives (134, 109). One layer is never scaled in
    // either row.
    const Case cases[] = {
        // One layer at its own size: within the icon from the origin, or cut around the graphics' centre.
        {Spec::kSourceOneLayer, platform::makeRect(10, 10, 10, 10), 32, platform::makeRect(0, 0, 32, 32), 1},
        {Spec::kSourceOneLayer, platform::makeRect(100, 100, 100, 50), 32,
         platform::makeRect(134, 109, 32, 32), 1},
        // The visible layers fitted into the icon.
        {Spec::kSourceVisibleLayers, platform::makeRect(0, 0, 100, 50), 32, platform::makeRect(0, 0, 100, 50),
         0.32},
        {Spec::kSourceVisibleLayers, platform::makeRect(5, 5, 2, 8), 16, platform::makeRect(5, 5, 2, 8), 1},
        {7, platform::makeRect(5, 5, 200, 200), 16, platform::makeRect(5, 5, 200, 200), 1},
    };
    for (const Case& c : cases) {
        const Ref<Spec> spec = Spec::ICOImageSpecWithZone(c.side, c.side, Spec::kColorDepth16Colors, true);
        spec->setSourceIconImage(c.source);
        // The rectangle is both input and output, so each case works on a copy and keeps its own
        // graphics for the failure message.
        platform::Rect area = c.graphics;
        EXPECT_DOUBLE_EQ(spec->adjustSourceBounds(&area), c.scale)
            << c.source << " " << c.graphics.size.width;
        EXPECT_EQ(area, c.area) << c.source << " " << c.graphics.size.width;
    }
}

TEST(VLDIconImageSpec, GraphicsAndValidationFollowTheLayers) {
    IconDrawing drawing;
    const Ref<Spec> spec = Spec::make();
    spec->setSourceIconImage(Spec::kSourceOneLayer);
    spec->setLayerNameSourceIconImage("Icons");
    // "Icons" is on but not active, so the drawing does not show it. Getting "i0" proves that the
    // layer is found by name, whatever is visible.
    EXPECT_EQ(graphicTags(*spec->iconImageGraphicsWithDocument(*drawing.document)),
              std::vector<std::string>{"i0"});
    spec->validateImageSpecWithDocument(*drawing.document);
    // The layer exists, so validation has nothing to correct and keeps the source.
    EXPECT_EQ(spec->sourceIconImage(), Spec::kSourceOneLayer);

    // The layer was deleted: its graphics are the visible layers', and validation turns to those.
    spec->setLayerNameSourceIconImage("Deleted");
    // Reading the graphics already falls back to the visible layers, so an export works even
    // before validation; only validation changes the stored source.
    EXPECT_EQ(graphicTags(*spec->iconImageGraphicsWithDocument(*drawing.document)),
              std::vector<std::string>{"b0"});
    spec->validateImageSpecWithDocument(*drawing.document);
    EXPECT_EQ(spec->sourceIconImage(), Spec::kSourceVisibleLayers);
    // The stale name is replaced as well. The new name has no effect on the graphics while the
    // source is the visible layers, so "b0" is still the result.
    EXPECT_EQ(spec->layerNameSourceIconImage(), "Paper");
    EXPECT_EQ(graphicTags(*spec->iconImageGraphicsWithDocument(*drawing.document)),
              std::vector<std::string>{"b0"});

    spec->setSourceIconImage(Spec::kSourceOneLayer);
    // A missing name differs from a name that matches no layer: there is no fallback to the
    // visible layers and the result is null, so callers must test it before use.
    spec->setLayerNameSourceIconImage(std::nullopt);
    EXPECT_FALSE(spec->iconImageGraphicsWithDocument(*drawing.document));
}
