// The text area: its stored form in both variants, the text drawn in its box with its shadow and tab
// leaders, the marks of text that does not fit, the stretch, hit testing and fitting the box.
// With VELONMAR_TEXT_PNG_DIR set the bitmaps are written there for a look.

#include "text/VLDTextArea.h"

#include "model/ValidTagStrings.h"
#include "text/VLDTextAreaBoxChanges.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaStretch.h"

#include "model/VLDHighlightRange.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorModification.h"
#include "model/GraphicFakes.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicNotifications.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextAreaSettings.h"

#include "platform/BitmapImageRep.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/NotificationCenter.h"
#include "platform/ParagraphStyle.h"
#include "platform/RunLoop.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>

using platform::AttributedString;
using platform::BitmapImageRep;
using platform::Color;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace text_area_tests {

// Side of the square bitmap. Graphics are drawn into a rectangle of the same size, so one unit of
// a box is one pixel and the tests can read pixels at the coordinates of the box.
constexpr int kSide = 320;

// The context draws into the bitmap, so the bitmap has to be declared first: members are
// initialised in the order of their declaration.
struct Rendering {
    Ref<BitmapImageRep> bitmap =
        BitmapImageRep::create(kSide, kSide, 8, 4, true, false, platform::kDeviceRGBColorSpace);
    Ref<platform::GraphicsContext> context = platform::GraphicsContext::contextWithBitmapImageRep(bitmap);

    // Starts from white, which none of the dark, reddish and bluish tests accept, so whatever they
    // count was drawn afterwards.
    Rendering() { context->fillRect(platform::makeRect(0, 0, kSide, kSide), *Color::white()); }
    void draw(const VLDGraphic& graphic) {
        graphic.drawWithRect(*context, platform::makeRect(0, 0, kSide, kSide),
                             VLDColorModification::noColorMod(), true);
        // Drawing that is still pending must reach the bitmap before a test reads its pixels. Code
        // that draws straight into the context has to flush it by itself, as the library cell test
        // does.
        context->flushGraphics();
    }
    void write(const std::string& name) const {
        // Without the variable nothing is written, so an ordinary run leaves no files behind.
        const char* folder = std::getenv("VELONMAR_TEXT_PNG_DIR");
        if (!folder)
            return;
        const std::vector<unsigned char> png = bitmap->representationUsingType(platform::BitmapFileType::png);
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    std::array<unsigned, 4> pixel(int x, int y) const {
        // The bitmap has four samples for each pixel and getPixel fills them all, so the array
        // must have room for four.
        std::array<unsigned, 4> samples{};
        bitmap->getPixel(x, y, samples.data());
        return samples;
    }
    // Pixels in rect whose samples pass test.
    template <typename Test> int count(const Rect& rect, Test test) const {
        // Counts over a half-open rectangle: x = 40 with width 240 covers columns 40 to 279.
        // Pixels outside the bitmap are skipped, so a rectangle may reach over the edge.
        int found = 0;
        for (int y = static_cast<int>(rect.origin.y); y < rect.origin.y + rect.size.height; ++y)
            for (int x = static_cast<int>(rect.origin.x); x < rect.origin.x + rect.size.width; ++x)
                if (x >= 0 && y >= 0 && x < kSide && y < kSide && test(pixel(x, y)))
                    ++found;
        return found;
    }
    // All three colours must be below 90. This takes the solid parts of black glyphs and leaves
    // out most of their soft edges, so the counts are lower bounds and not exact areas.
    int dark(const Rect& rect) const {
        return count(rect,
                     [](const std::array<unsigned, 4>& s) { return s[0] < 90 && s[1] < 90 && s[2] < 90; });
    }
    // Red has to exceed green by more than 50. On full red a green of 200 passes and one of 210
    // does not, so a light tint counts only when it is strong enough.
    int reddish(const Rect& rect) const {
        return count(rect, [](const std::array<unsigned, 4>& s) { return s[0] > 150 && s[0] > s[1] + 50; });
    }
    // The shadow colour used below, 0.1, 0.3, 0.9, comes to about 26, 77, 230 and passes. Black
    // text fails because its blue is too low, so text and shadow can be counted in the same place.
    int bluish(const Rect& rect) const {
        return count(rect, [](const std::array<unsigned, 4>& s) { return s[2] > 120 && s[2] > s[0] + 40; });
    }
};

// Font and colour are set explicitly over one run, so the counts of dark pixels don't depend on a
// default text colour.
Ref<const AttributedString> text(const std::string& string, double size = 24,
                                 Ref<const Color> color = Color::black()) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(size));
    attributes.set(platform::kForegroundColorAttributeName, std::move(color));
    return platform::make<AttributedString>(std::string_view(string), attributes);
}

// The area has no document, so nothing it does can be undone until a test attaches one. The box is
// taken as given, even when it is too small for the text.
Ref<VLDTextArea> area(const std::string& string, const Rect& box, double size = 24) {
    const Ref<VLDTextArea> made = platform::make<VLDTextArea>();
    made->setVLDContents(text(string, size));
    made->setHiddenBounds(box);
    return made;
}

// The position is set on the tab set alone. For the text itself to stop there, the set has to be
// loaded into the paragraph style too, as the drawing test for leaders does.
Ref<VLDTabs> tabsWithLeader(double position, std::int32_t type, platform::Range range) {
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    const Ref<VLDTabStop> stop = VLDTabStop::initDefaultDefault();
    stop->setPositionTabStop(position);
    const Ref<VLDTabLeader> leader = platform::make<VLDTabLeader>();
    leader->setOnLeader(true);
    leader->setTypeLeader(type);
    leader->setWeightLeader(0.12);
    stop->setLeaderTabStop(leader);
    // Replaces the factory stops, so the set has exactly this one stop and front() finds the one
    // with the leader.
    tabs->setStopsTab({stop});
    tabs->setRangeTab(range);
    return tabs;
}

// The setting is global, so it is put back by the destructor, also when a failed assertion leaves
// the test early. It goes back to the default and not to the value found before, so one scope
// should not be nested in another.
class ReverseCompatibleScope {
public:
    explicit ReverseCompatibleScope(std::int32_t setting) { setReverseCompatible(setting); }
    ~ReverseCompatibleScope() { setReverseCompatible(kReverseCompatibleDefault); }
};

// ---- Stored form

TEST(TextAreaStoredForm, BothVariantsRoundTripThroughTheGraphicFactory) {
    // The list is read back through the factory of VLDGraphic, which has only the stored Class
    // entry to tell it what to make, so the text classes are registered first.
    registerTextGraphicClasses();
    struct Case {
        const char* name;
        // The compact form needs both a store and the mobile-friendly setting. The first case has
        // the setting without a store and stays keyed; the second has a store with the default
        // setting and stays keyed as well.
        bool withStore;
        std::int32_t setting;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const std::vector<Case> cases = {
        {"keyed, no store",
         false,
         kReverseCompatibleMobileFriendly,
         {"KeyedText", "FlowAround", "AllowTextLink", "TabsOnScreen", "TextFontStrokeWidth",
          "RotateRadiansText"},
         {"AttributedText", "LineFragmentPadding"}},
        {"keyed, store with the default setting",
         true,
         kReverseCompatibleDefault,
         {"KeyedText", "FlowAround", "TextFontStrokeWidth"},
         {"AttributedText"}},
        {"compact",
         true,
         kReverseCompatibleMobileFriendly,
         {"AttributedText", "RotateRadiansText"},
         {"KeyedText", "FlowAround", "AllowTextLink", "TabsOnScreen", "TextFontStrokeWidth",
          "LineFragmentPadding"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReverseCompatibleScope scope(c.setting);
        const Ref<VLDTextArea> original = area("Item\tPrice\nTea\t4", platform::makeRect(10, 20, 200, 80));
        // Rotation, stretch, tabs and overlines are all moved away from their defaults. A value
        // that got lost on the way would otherwise read back as the default and go unnoticed.
        original->setRotationRadians(0.5);
        original->setXStretch(1.5);
        original->setTabs({tabsWithLeader(120, kTabLeaderDots, platform::makeRange(0, 15))});
        const Ref<VLDRangeArray> overlines = platform::make<VLDRangeArray>();
        overlines->addVLDRange(VLDRange(platform::makeRange(0, 4)));
        original->setOverlineRanges(overlines);

        VLDArchiveStore writing;
        original->setArchiveStoreRef(c.withStore ? &writing : nullptr);
        const PlistValue list = original->propertyListRepresentation();
        // The store is a local declared after the text, so it is destroyed first. The reference is
        // taken back as soon as the list is written, so that the text does not keep a pointer to a
        // dead store.
        original->setArchiveStoreRef(nullptr);
        EXPECT_EQ(list["Class"].stringValue(), "VLDTextArea");
        for (const char* key : c.present)
            EXPECT_FALSE(list[key].isNull()) << key;
        for (const char* key : c.absent)
            EXPECT_TRUE(list[key].isNull()) << key;

        // The store makes the round trip as well: it is written to a property list and loaded into
        // a second one. Reading therefore can't lean on objects still held by the store that did
        // the writing.
        VLDArchiveStore reading;
        reading.loadPropertyListRepresentation(writing.propertyListRepresentation());
        const Ref<VLDGraphic> read =
            VLDGraphic::graphicWithPropertyListRepresentation(list, c.withStore ? &reading : nullptr);
        // read keeps the object alive while back points into it. The cast gives null if the
        // factory made another class, and the assertion then stops the test.
        auto* back = dynamic_cast<VLDTextArea*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->vldContents()->isEqualToAttributedString(*original->vldContents()) ||
                    back->vldContents()->string() == original->vldContents()->string());
        EXPECT_EQ(back->vldContents()->string(), original->vldContents()->string());
        EXPECT_EQ(back->hiddenBounds(), original->hiddenBounds());
        EXPECT_NEAR(back->rotationRadians(), 0.5, 1e-9);
        EXPECT_NEAR(VLDTextAreaStretch(*back).xStretch(), 1.5, 1e-9);
        ASSERT_EQ(back->tabs().size(), 1u);
        EXPECT_TRUE(back->anyTabLeaders());
        // The text has 16 characters and the set covers the first 15, up to and including the
        // second tab, so the range must come back unchanged and not be widened to the whole text.
        EXPECT_EQ(back->tabs().front()->rangeTab(), platform::makeRange(0, 15));
        ASSERT_EQ(back->overlines().size(), 1u);
        EXPECT_EQ(back->overlines().front(), platform::makeRange(0, 4));
        const platform::AttributeValue* font =
            back->vldContents()->attributeAtIndex(platform::kFontAttributeName, 0);
        // A missing attribute must stop the test here, since the next line dereferences it.
        ASSERT_NE(font, nullptr);
        EXPECT_DOUBLE_EQ(font->font()->pointSize(), 24);
    }
}

// One list is given both forms of the text. The compact entry has to win over the keyed one, and
// switches that are absent or say NO have to turn off what was on.
TEST(TextAreaStoredForm, TextKeysReplaceEachOtherInOrderAndMissingSwitchesReadAsOff) {
    registerTextGraphicClasses();
    const Ref<VLDTextArea> keyed = area("keyed", platform::makeRect(0, 0, 100, 40));
    PlistValue list = keyed->propertyListRepresentation();
    {
        // The setting is limited to this block, so it affects only the text being written in
        // compact form and is back at the default when the mixed list is read.
        const ReverseCompatibleScope scope(kReverseCompatibleMobileFriendly);
        VLDArchiveStore store;
        const Ref<VLDTextArea> compact = area("compact", platform::makeRect(0, 0, 100, 40));
        compact->setArchiveStoreRef(&store);
        // Only this entry is taken over. It is read later by a text that has no store, so it must
        // carry the string by itself.
        list.set("AttributedText", compact->propertyListRepresentation()["AttributedText"]);
    }
    // An empty value stands for a key that is missing from the list.
    list.set("FlowAround", PlistValue());
    list.set("AllowTextLink", PlistValue::string("NO"));
    const Ref<VLDTextArea> back = platform::make<VLDTextArea>();
    // Both switches are turned on before loading. They might be off in a new text anyway, so only
    // this shows that loading turned them off.
    back->setFlowAround(true);
    back->textChain().setAllowTextLink(true);
    back->loadPropertyListRepresentation(list);
    EXPECT_EQ(back->vldContents()->utf8String(), "compact");
    EXPECT_FALSE(back->flowAround());
    EXPECT_FALSE(back->allowTextLink());
}

// Ranges are cut to the text before they are written. With the 5 characters here, {2, 100} becomes
// {2, 3}, while {40, 5} starts beyond the end and has nothing left. A lone factory set adds
// nothing to the defaults and is left out too.
TEST(TextAreaStoredForm, TabSetsThatSayNothingAreNotWritten) {
    struct Case {
        const char* name;
        std::vector<Ref<VLDTabs>> tabs;
        std::size_t written;
    };
    Ref<VLDTabs> factory = VLDTabs::initDefaultDefault();
    factory->setRangeTab(platform::makeRange(0, 5));
    const std::vector<Case> cases = {
        {"a lone factory set", {factory}, 0},
        {"a set beyond the text", {tabsWithLeader(50, kTabLeaderSolid, platform::makeRange(40, 5))}, 0},
        {"a set running past the end", {tabsWithLeader(50, kTabLeaderSolid, platform::makeRange(2, 100))}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDTextArea> a = area("a\tb c", platform::makeRect(0, 0, 100, 40));
        a->setTabs(c.tabs);
        const PlistValue list = a->propertyListRepresentation();
        EXPECT_EQ(list["Tabs"].count(), c.written);
        const Ref<VLDTextArea> back = platform::make<VLDTextArea>();
        back->loadPropertyListRepresentation(list);
        EXPECT_EQ(back->tabs().size(), c.written);
        if (c.written > 0) {
            EXPECT_EQ(back->tabs().front()->rangeTab(), platform::makeRange(2, 3));
        }
    }
}

// Each entry is spoiled in its own way: bytes that don't parse, or a value of the wrong type.
// Loading must go on past all of them and leave empty text, no stretch and the default dash
// pattern.
TEST(TextAreaStoredForm, BadValuesFallBackToDefaults) {
    PlistValue list = area("x", platform::makeRect(0, 0, 50, 20))->propertyListRepresentation();
    list.set("KeyedText", PlistValue::data(std::string_view("not a property list")));
    list.set("Text", PlistValue::string("not data"));
    list.set("TextTransform", PlistValue::integer(7));
    list.set("DashPatternText", PlistValue::string("3"));
    const Ref<VLDTextArea> back = platform::make<VLDTextArea>();
    back->loadPropertyListRepresentation(list);
    EXPECT_EQ(back->vldContents()->length(), 0u);
    EXPECT_FALSE(back->combinedTransforms());
    // Compares addresses: the fallback is the shared default object itself, not an equal copy.
    EXPECT_EQ(back->dashPattern().get(), VLDDashPattern::sharedDefaultDefault().get());
}

// ---- Geometry and copies

TEST(TextAreaGeometry, MovesOnceAndCopiesKeepTheBoxButNotTheContainer) {
    // A move is reported in two steps, moveBy and didMoveWithVector, and the box must shift only
    // once: 10 + 5 = 15 and 10 + 7 = 17. Invalidating the bounds afterwards must not apply the
    // move again.
    const Ref<VLDTextArea> a = area("moved", platform::makeRect(10, 10, 100, 40));
    a->moveBy({5, 7});
    a->didMoveWithVector({5, 7});
    EXPECT_EQ(a->hiddenBounds(), platform::makeRect(15, 17, 100, 40));
    a->invalidateBounds();
    EXPECT_EQ(a->hiddenBounds(), platform::makeRect(15, 17, 100, 40));

    // A contained text takes its container's box and does not move by itself.
    const Ref<VLDTextArea> shape = area("", platform::makeRect(200, 200, 50, 50));
    // The tag is what the link is known by once it is stored, so the container needs one before
    // the text is connected to it.
    shape->setGraphicTagString("shape");
    a->registerConnectionToGraphic(*shape);
    EXPECT_EQ(a->hiddenBounds(), platform::makeRect(200, 200, 50, 50));
    EXPECT_FALSE(a->isMasterGraphic());
    a->moveBy({5, 7});
    a->invalidateBounds();
    EXPECT_EQ(a->hiddenBounds(), platform::makeRect(200, 200, 50, 50));

    // The plain copy drops the container and shows the text's own box again. That box is still at
    // 15, 17 and not at 20, 24, so the move made while the text was contained did not touch it.
    const Ref<VLDGraphic> free = a->copy();
    EXPECT_FALSE(free->containingGraphic());
    EXPECT_EQ(free->hiddenBounds(), platform::makeRect(15, 17, 100, 40));
    EXPECT_EQ(free->vldContents()->utf8String(), "moved");
    const Ref<VLDGraphic> kept = a->copyIncludingConnections();
    EXPECT_EQ(kept->containingGraphic(), shape.get());
    EXPECT_EQ(kept->containingGraphicTagString(), "shape");

    // The container's tag "shape" is not among the valid ones, so the link is cut and the text
    // stands on its own again.
    a->cleanDanglineConnectionsWithValidTagStrings({"other"});
    EXPECT_FALSE(a->containingGraphic());
    EXPECT_TRUE(a->isMasterGraphic());
}

// ---- Text target

TEST(TextAreaTextTarget, CommandsChangeTheWholeTextAndUndoRestoresIt) {
    // One text area serves all the cases; its contents are set anew before each command, so a case
    // does not see what the one before it did.
    const Ref<VLDTextArea> a = area("Bold move", platform::makeRect(0, 0, 200, 40), 12);
    struct Case {
        const char* name;
        std::function<void(VLDTextArea&)> command;
        std::function<bool(const AttributedString&)> changed;
    };
    // Dereferences the attribute without a check, so the index must lie inside a text that has a
    // font there.
    const auto fontOf = [](const AttributedString& text, std::size_t i) {
        return text.attributeAtIndex(platform::kFontAttributeName, i)->font();
    };
    // The cases look at different characters on purpose. Index 8 is the last of the 9 characters
    // in "Bold move", so a change that reached only the start would fail. Turning kerning off is
    // expected to leave an explicit kerning attribute in the text, not to remove it.
    const std::vector<Case> cases = {
        {"size", [](VLDTextArea& t) { t.changeTextToSize(30); },
         [&](const AttributedString& t) { return fontOf(t, 8)->pointSize() == 30; }},
        {"step", [](VLDTextArea& t) { t.changeTextSize(2); },
         [&](const AttributedString& t) { return fontOf(t, 0)->pointSize() == 14; }},
        {"bold", [](VLDTextArea& t) { t.boldTextFont(); },
         [&](const AttributedString& t) { return (fontOf(t, 4)->traits() & platform::kBoldFontMask) != 0; }},
        {"centred", [](VLDTextArea& t) { t.setParagraphAlignment(2); },
         [](const AttributedString& t) {
             return t.attributeAtIndex(platform::kParagraphStyleAttributeName, 3)
                        ->paragraphStyle()
                        ->alignment() == platform::TextAlignment::center;
         }},
        {"kerning off", [](VLDTextArea& t) { t.kernOffTextFontAction(); },
         [](const AttributedString& t) {
             return t.attributeAtIndex(platform::kKernAttributeName, 5) != nullptr;
         }},
        {"replace", [](VLDTextArea& t) { t.replaceWithString(u"Slow", VLDRange(platform::makeRange(5, 4))); },
         [](const AttributedString& t) { return t.utf8String() == "Bold Slow"; }},
    };
    FakeDocument document;
    a->setGraphicDocument(&document);
    platform::UndoManager& undo = *document.undo;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<const AttributedString> before = text("Bold move", 12);
        a->setVLDContents(before);
        // A command may record several changes. The group joins them, so the single undo below has
        // to restore the string with its attributes.
        undo.beginUndoGrouping();
        c.command(*a);
        undo.endUndoGrouping();
        EXPECT_TRUE(c.changed(*a->vldContents()));
        undo.undo();
        EXPECT_TRUE(a->vldContents()->isEqualToAttributedString(*before));
    }
    // The document is declared after the text and is destroyed before it, so the text has to let
    // go of it first. The edits from here on also run without any undo.
    a->setGraphicDocument(nullptr);
    // Out of range and refused values change nothing.
    a->setVLDContents(text("short", 12));
    // The range {3, 10} runs past the 5 characters and kNotFound is no position at all. Both
    // replacements must be dropped as a whole instead of being cut to fit, and a font size of 0 is
    // refused too.
    a->replaceWithString(u"x", VLDRange(platform::makeRange(3, 10)));
    a->replaceWithString(u"x", VLDRange(platform::makeRange(platform::kNotFound, 0)));
    a->changeTextToSize(0);
    EXPECT_EQ(a->vldContents()->utf8String(), "short");
    EXPECT_EQ(fontOf(*a->vldContents(), 0)->pointSize(), 12);
    EXPECT_EQ(a->textTarget(), std::optional<std::u16string>(u"short"));
    a->setVLDContents(text("", 12));
    // Empty text gives no target, as distinct from a target holding an empty string.
    EXPECT_FALSE(a->textTarget());
}

// ---- Stretch

TEST(TextAreaStretch, SettersRefuseOutOfRangeValuesAndDrawingDropsUselessStretches) {
    // A stretch of 1 changes nothing and is stored as no transform at all, so an empty value and 1
    // mean the same.
    const Ref<VLDTextArea> a = area("x", platform::makeRect(0, 0, 50, 20));
    a->setXStretch(1);
    EXPECT_FALSE(a->combinedTransforms());
    // A refused value must leave the transform absent. It must not be cut to the nearest limit,
    // and the negative value is refused like the positive ones.
    for (double refused : {500.0, 0.00001, -600.0}) {
        a->setYStretch(refused);
        EXPECT_FALSE(a->combinedTransforms()) << refused;
    }
    a->setYStretch(2);
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*a).yStretch(), 2);
    // Setting one direction creates the transform, and the other direction has to read as 1 in it.
    EXPECT_DOUBLE_EQ(VLDTextAreaStretch(*a).xStretch(), 1);

    struct Case {
        double m11, m22;
        bool kept;
    };
    // Setting the transform directly goes round the checks in the setters, so drawing has to sort
    // out the useless ones. 1.0005 is too close to 1 to matter and 800 is out of range; 1.2 is a
    // real stretch and stays.
    for (const Case& c : {Case{1, 1.0005, false}, Case{800, 1, false}, Case{1.2, 1, true}}) {
        platform::AffineTransform stretch;
        stretch.setTransformStruct({c.m11, 0, 0, c.m22, 0, 0});
        a->setCombinedTransforms(stretch);
        Rendering r;
        // The transform is dropped as part of drawing, so the check only makes sense after this
        // call.
        r.draw(*a);
        EXPECT_EQ(a->combinedTransforms().has_value(), c.kept) << c.m11 << " " << c.m22;
    }
}

// ---- Drawing

TEST(TextAreaDrawing, TextIsDrawnInsideItsBoxAndTurnsWithIt) {
    // The box covers rows 40 to 99. The empty zones checked below start two pixels away from it,
    // which leaves room for soft edges.
    const Rect box = platform::makeRect(40, 40, 240, 60);
    const Ref<VLDTextArea> a = area("Wide Text", box, 30);
    Rendering plain;
    plain.draw(*a);
    plain.write("text-plain");
    EXPECT_GT(plain.dark(box), 100);
    EXPECT_EQ(plain.dark(platform::makeRect(0, 0, kSide, 38)), 0);
    EXPECT_EQ(plain.dark(platform::makeRect(0, 102, kSide, kSide - 102)), 0);

    // A quarter turn stands the text up about the box's centre.
    a->setRotationRadians(std::numbers::pi / 2);
    Rendering turned;
    turned.draw(*a);
    turned.write("text-turned");
    // The box turns about its centre, 160, 70. Its 240 by 60 become columns 130 to 189 and rows
    // -50 to 189, so part of the text lies above the bitmap and only the rest can be counted.
    EXPECT_GT(turned.dark(platform::makeRect(130, 0, 60, kSide)), 100);
    EXPECT_EQ(turned.dark(platform::makeRect(0, 0, 120, kSide)), 0);
    // The turned box reaches down to row 190, so 160, 180 is a hit although it lies far below the
    // unturned box. 60, 70 is inside the unturned box and must no longer be hit.
    EXPECT_TRUE(a->graphicHitPoint({160, 180}, 0));
    EXPECT_FALSE(a->graphicHitPoint({60, 70}, 0));
    EXPECT_TRUE(a->visibleBounds().size.height > a->visibleBounds().size.width);
}

// Three outcomes are told apart: text that fits has no mark, text that overflows has a red corner,
// and a box too small for any line is tinted as a whole.
TEST(TextAreaDrawing, TextThatDoesNotFitIsMarked) {
    struct Case {
        const char* name;
        Rect box;
        int cornerRed;    // red pixels in the 12 × 12 corner
        bool tintedWhole; // red away from the corner too
        bool doesntFit;
    };
    const std::vector<Case> cases = {
        {"fits", platform::makeRect(20, 20, 280, 60), 0, false, false},
        {"overflows", platform::makeRect(20, 20, 120, 40), 100, false, true},
        {"nothing fits", platform::makeRect(20, 20, 120, 4), 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<VLDTextArea> a = area("many words that wrap along", c.box, 18);
        Rendering r;
        r.draw(*a);
        r.write(std::string("text-fit-") + c.name);
        EXPECT_EQ(a->someDoesntFit(), c.doesntFit);
        const Rect corner = platform::makeRect(c.box.origin.x + c.box.size.width - 12,
                                               c.box.origin.y + c.box.size.height - 12, 12, 12);
        // cornerRed is a minimum out of the 144 pixels of the corner, so for the cases with 0 this
        // check passes whatever was drawn; the next one covers them.
        EXPECT_GE(r.reddish(corner), c.cornerRed);
        // The box 4 high is left out here. Its corner square starts 8 rows above the box and takes
        // in the tint, so it can't be expected to be free of red.
        if (c.cornerRed == 0 && c.box.size.height > 12) {
            EXPECT_EQ(r.reddish(corner), 0);
        }
        // A strip at the top left, away from the corner mark. Red here means that the whole box is
        // tinted.
        EXPECT_EQ(r.reddish(platform::makeRect(c.box.origin.x, c.box.origin.y, 40, 2)) > 0, c.tintedWhole);
    }
    // Empty text draws neither text nor a mark.
    const Ref<VLDTextArea> empty = area("", platform::makeRect(20, 20, 200, 40), 18);
    Rendering e;
    e.draw(*empty);
    EXPECT_EQ(e.reddish(platform::makeRect(0, 0, kSide, kSide)), 0);
}

// The vector shadow draws the text a second time, 60 lower. The bounds that stand for the drawn
// area have to grow with it, or the shadow would be cut off or left behind when the area is
// redrawn.
TEST(TextAreaDrawing, AVectorShadowRepeatsTheTextAtItsOffsetAndWidensTheBounds) {
    const Rect box = platform::makeRect(30, 30, 260, 60);
    const Ref<VLDTextArea> a = area("Shadow", box, 40);
    // The shared default is read only, so the test works on a mutable version and hands a fixed
    // one to the text.
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    shadow->setShadowMethod(kShadowMethodVector);
    shadow->setShadowColor(Color::calibratedRGB(0.1, 0.3, 0.9));
    shadow->setShadowDrop(60);
    a->setGraphicShadow(VLDShadow::withShadow(*shadow));
    const Rect shadowBounds = shadow->shadowBoundsForText(*a);
    // The drop is 60 and the check asks for more than 50 below the box, which allows for glyphs
    // that don't reach its lower edge.
    EXPECT_GT(platform::maxY(shadowBounds), platform::maxY(box) + 50);
    EXPECT_GE(platform::maxY(a->exactBounds()), platform::maxY(shadowBounds));
    EXPECT_GE(platform::maxY(a->visibleBounds()), platform::maxY(shadowBounds));

    Rendering r;
    r.draw(*a);
    r.write("text-vector-shadow");
    // The box ends at 90 and the counted strip starts at 95, so blue found there can only come
    // from the shadow.
    EXPECT_GT(r.bluish(platform::makeRect(30, 95, 260, 60)), 100);
    EXPECT_GT(r.dark(box), 100);
    // Drawing lends the text to the shadow and gets it back.
    EXPECT_EQ(a->hiddenBounds(), box);
    EXPECT_EQ(a->vldContents()->utf8String(), "Shadow");
}

// No method is set, so the default one draws the shadow. The counted area overlaps the box, but
// black glyphs are not bluish and don't disturb the count.
TEST(TextAreaDrawing, ASoftShadowIsDrawnUnderTheText) {
    const Rect box = platform::makeRect(30, 30, 260, 60);
    const Ref<VLDTextArea> a = area("Soft", box, 40);
    const Ref<VLDMutableShadow> shadow = VLDMutableShadow::withShadow(*VLDShadow::sharedDefaultDefault());
    shadow->setShadowOn(true);
    shadow->setShadowColor(Color::calibratedRGB(0.1, 0.3, 0.9));
    shadow->setShadowDrop(30);
    a->setGraphicShadow(VLDShadow::withShadow(*shadow));
    Rendering r;
    r.draw(*a);
    r.write("text-soft-shadow");
    EXPECT_GT(r.bluish(platform::makeRect(30, 60, 260, 50)), 50);
    // The 30 rows above the box must stay free of blue, which shows that the drop moves the shadow
    // downwards.
    EXPECT_EQ(r.bluish(platform::makeRect(30, 0, 260, 30)), 0);
}

// A leader is drawn only across the space its tab opens. The case with the leader switched off
// keeps the same stop, so an empty gap there proves that the dark pixels in the others come from
// the leader and not from the glyphs.
TEST(TextAreaDrawing, TabLeadersFillTheGapOfTheirTabOnly) {
    struct Case {
        const char* name;
        std::int32_t type;
        bool leaderOn;
    };
    for (const Case& c : {Case{"solid", kTabLeaderSolid, true}, Case{"dots", kTabLeaderDots, true},
                          Case{"off", kTabLeaderSolid, false}}) {
        SCOPED_TRACE(c.name);
        const Rect box = platform::makeRect(20, 40, 280, 80);
        const Ref<VLDTextArea> a = area("A\tB", box, 20);
        const Ref<VLDTabs> tabs = tabsWithLeader(220, c.type, platform::makeRange(0, 3));
        tabs->stopsTab().front()->leaderTabStop()->setOnLeader(c.leaderOn);
        // The stops live in the paragraph style, the leaders beside the text.
        const Ref<platform::MutableAttributedString> styled = a->vldContents()->mutableCopy();
        const Ref<platform::MutableParagraphStyle> style =
            platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
        // Without this the string would keep the default stops, and "B" would not stand where the
        // leader ends.
        tabs->loadToParagraphStyle(*style);
        styled->addAttribute(platform::kParagraphStyleAttributeName,
                             Ref<const platform::ParagraphStyle>(style), platform::makeRange(0, 3));
        a->setVLDContents(styled->attributedSubstringFromRange(platform::makeRange(0, 3)));
        a->setTabs({tabs});
        Rendering r;
        r.draw(*a);
        r.write(std::string("text-leader-") + c.name);
        // The box starts at 20 and the stop is at 220, so "B" begins a little beyond x = 240.
        // Columns 60 to 209 lie between the two letters and can hold nothing but the leader.
        const int gap = r.dark(platform::makeRect(60, 40, 150, 40));
        if (c.leaderOn)
            EXPECT_GT(gap, 20);
        else
            EXPECT_EQ(gap, 0);
        // The text on both sides of the tab.
        EXPECT_GT(r.dark(platform::makeRect(20, 40, 40, 40)), 10);
        EXPECT_GT(r.dark(platform::makeRect(235, 40, 40, 40)), 10);
    }
}

TEST(TextAreaDrawing, BoxIsFilledAndStrokedLikeAShape) {
    const Rect box = platform::makeRect(40, 40, 200, 80);
    const Ref<VLDTextArea> a = area("Boxed", box, 20);
    // A new text area has no line round it, unlike the shapes it shares its style class with.
    EXPECT_FALSE(a->graphicStyle()->drawsLine());
    // Starts from the area's own style, so only the fill changes and the line stays off.
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*a->graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(Color::calibratedRGB(0.2, 0.4, 0.9));
    a->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    Rendering r;
    r.draw(*a);
    // The patch is 80 by 25, 2000 pixels, inside the box and away from the text at its top left.
    // More than half must be blue.
    EXPECT_GT(r.bluish(platform::makeRect(150, 90, 80, 25)), 1000);
    EXPECT_GT(r.dark(platform::makeRect(40, 40, 100, 40)), 20);
}

// A text area's gradient fills its box exactly as a rectangle on that box would: same bands, same
// centre, same clip, for banded, radiating and bitmap gradients.
TEST(TextAreaDrawing, AGradientFillsTheBoxAsARectangleOnItWould) {
    const Rect box = platform::makeRect(30, 50, 230, 140);
    const std::int32_t types[] = {kGradientVertical, kGradientShade, kGradientSpot, kGradientRectangle,
                                  kGradientBitmapRadial};
    for (const std::int32_t type : types) {
        SCOPED_TRACE(type);
        const Ref<VLDMutableGradientFill> gradient =
            VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), type);
        gradient->setStartGradientColor(Color::calibratedRGB(0.9, 0.1, 0.1));
        gradient->setEndGradientColor(Color::calibratedRGB(0.1, 0.1, 0.9));
        const Ref<const VLDGradientFill> fill = VLDGradientFill::withGradientFill(*gradient);
        // The text is empty, so the comparison sees the fill and nothing else.
        const Ref<VLDTextArea> a = area("", box);
        a->setGradientFill(fill);
        ASSERT_TRUE(a->gradientFillIsOn());
        const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
        // The rectangle takes over the area's style. A line drawn by only one of them would
        // otherwise count as a difference.
        rectangle->setGraphicStyle(a->graphicStyle());
        rectangle->bezCreateWithRect(box);
        rectangle->setGradientFill(fill);
        Rendering text, shape;
        text.draw(*a);
        shape.draw(*rectangle);
        int differing = 0, coloured = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Compares red, green and blue and leaves out the fourth sample. A channel may be
                // off by up to 8, and the break counts a pixel once even if several channels
                // differ.
                const std::array<unsigned, 4> t = text.pixel(x, y), r = shape.pixel(x, y);
                for (int i = 0; i < 3; ++i)
                    if (std::abs(static_cast<int>(t[i]) - static_cast<int>(r[i])) > 8) {
                        ++differing;
                        break;
                    }
                if (t[0] < 250 || t[2] < 250)
                    ++coloured;
            }
        // Two blank drawings would agree perfectly, so at least 90 percent of the box, 28980 of
        // its 32200 pixels, must be coloured as well.
        EXPECT_GT(coloured, static_cast<int>(box.size.width * box.size.height * 0.9));
        EXPECT_LT(differing, 40);
    }
}

// ---- Sizing

TEST(TextAreaSizing, FittingTheBoxGrowsItOnlyWhenTheTextOverflows) {
    // The box is larger than its text needs and must keep its size: fitting does not shrink it.
    const Ref<VLDTextArea> fits = area("short", platform::makeRect(0, 0, 200, 60), 14);
    fits->fitTextBox();
    EXPECT_EQ(fits->hiddenBounds(), platform::makeRect(0, 0, 200, 60));

    const Ref<VLDTextArea> wide = area("a line a little too wide", platform::makeRect(0, 0, 120, 18), 14);
    wide->fitTextBox();
    const Rect grown = wide->hiddenBounds();
    EXPECT_GT(grown.size.width, 120);
    // The width may grow to 1.75 times the old one, here 210, with one unit for rounding. What
    // doesn't fit within that has to be gained in height.
    EXPECT_LE(grown.size.width, 1.75 * 120 + 1);
    EXPECT_GE(grown.size.height, 18);
    EXPECT_FALSE(wide->someDoesntFit());
    EXPECT_EQ(grown.origin, Point{});

    // The string is 50 letters, a space and 249 more letters. The second word is far wider than
    // 250, so the text has to break inside a word to keep to the width.
    const Ref<VLDTextArea> pasted =
        VLDTextArea::textAreaWithString(std::string(300, 'w').replace(50, 1, " "), 250);
    EXPECT_LE(pasted->hiddenBounds().size.width, 251);
    EXPECT_GT(pasted->hiddenBounds().size.height, 40);
    // Text without glyphs has no line to measure, so a fixed height of 12 is given.
    EXPECT_DOUBLE_EQ(
        VLDTextAreaGlyphMeasures(*VLDTextArea::textAreaWithString("", 250)).importDetermineHeight(), 12);
}

// ---- Model

TEST(TextAreaModel, ADefaultTextOfZeroWidthIsTwiceItsTextAndOtherWidthsAreKept) {
    // A width of zero asks for a natural size. The text is measured without a limit and the box
    // made twice as large each way; a text narrower than 10 or lower than 5 falls back to 200 or
    // 50. The box may be zero in height too, as here.
    const Ref<VLDTextArea> natural = VLDTextArea::defaultGraphicWithBounds(platform::makeRect(30, 40, 0, 0));
    const platform::Size text = natural->requiredSize(platform::TextContainer::kUnlimited);
    const Rect box = natural->hiddenBounds();
    EXPECT_EQ(box.origin, (Point{30, 40}));
    EXPECT_DOUBLE_EQ(box.size.width, text.width < 10 ? 200 : 2 * text.width);
    EXPECT_DOUBLE_EQ(box.size.height, text.height < 5 ? 50 : 2 * text.height);
    EXPECT_EQ(natural->vldContents()->utf8String(), "Insert Text");
    EXPECT_EQ(VLDTextArea::defaultGraphicWithBounds(platform::makeRect(1, 2, 120, 30))->hiddenBounds(),
              platform::makeRect(1, 2, 120, 30));
}

// Edits are announced after a pause of 0.4 seconds, and each new edit starts the wait again. The
// test clock makes the timing exact, so no real time passes.
TEST(TextAreaModel, ABurstOfEditsIsAnnouncedOnceAfterTheLastPause) {
    platform::RunLoop& loop = platform::RunLoop::main();
    // The main run loop is shared with other tests, so its clock is held here and put back at the
    // end.
    const Ref<platform::Clock> before = Ref<platform::Clock>::retaining(&loop.clock());
    const Ref<platform::TestClock> clock = platform::make<platform::TestClock>(5000);
    loop.setClock(clock);
    FakeDocument document;
    const Ref<VLDTextArea> a = area("a", platform::makeRect(0, 0, 100, 30));
    a->setGraphicDocument(&document);
    std::vector<double> posted;
    // The address of posted identifies the observer, and the callback writes to that local. It has
    // to be removed before the test returns, or a later notification would write to a dead vector.
    platform::NotificationCenter::defaultCenter().addObserver(
        &posted, kGraphicAttributeDidChangeNotification, nullptr,
        [&](const platform::Notification&) { posted.push_back(clock->now()); });
    for (const char* typed : {"ab", "abc", "abcd"}) {
        a->setVLDContentsWithAttributedString(text(typed));
        // 0.3 is shorter than the pause, so the next edit arrives before the announcement of the
        // one before it is due.
        loop.advance(0.3);
    }
    EXPECT_TRUE(posted.empty());
    loop.advance(0.3);
    ASSERT_EQ(posted.size(), 1u);
    // The edits fall at 5000, 5000.3 and 5000.6, so the only announcement is due at 5001.0.
    // Waiting two more seconds must not bring another.
    EXPECT_NEAR(posted[0], 5000 + 0.6 + 0.4, 1e-9);
    loop.advance(2);
    EXPECT_EQ(posted.size(), 1u);
    platform::NotificationCenter::defaultCenter().removeObserver(&posted);
    loop.setClock(before);
}

// A layer of graphics found by tag string.
class ListLayer : public FakeLayer {
public:
    // Asks the graphics in order and returns the first match, or null when none answers to the
    // tag. The result is a plain pointer; the list owns the graphic, so it is good only while the
    // layer holds it.
    VLDGraphic* layerGraphicWithTagString(const std::string& tagString) const override {
        for (const Ref<VLDGraphic>& graphic : graphics)
            if (VLDGraphic* found = graphic->graphicWithTagString(tagString))
                return found;
        return nullptr;
    }
    std::vector<Ref<VLDGraphic>> graphics;
};

// Only the tag of the container is stored. After loading, the text knows a name but no graphic,
// and registering it with a layer turns the name back into a link.
TEST(TextAreaModel, AContainedTextFindsItsContainerAgainAfterLoading) {
    const Ref<VLDTextArea> shape = area("", platform::makeRect(100, 100, 80, 40));
    shape->setGraphicTagString("box-1");
    // The text's own box differs from the container's, so the bounds checked later can only come
    // from the container.
    const Ref<VLDTextArea> inside = area("inside", platform::makeRect(0, 0, 10, 10));
    inside->registerConnectionToGraphic(*shape);
    const PlistValue stored = inside->propertyListRepresentation();
    EXPECT_EQ(stored["Containing VLDGraphic"].stringValue(), "box-1");

    ListLayer layer;
    layer.graphics = {shape};
    const Ref<VLDTextArea> back = platform::make<VLDTextArea>();
    back->loadPropertyListRepresentation(stored);
    back->registerTextAreaWithLayer(layer);
    EXPECT_EQ(back->containingGraphic(), shape.get());
    EXPECT_EQ(back->hiddenBounds(), platform::makeRect(100, 100, 80, 40));
    shape->moveBy({10, 5});
    shape->didMoveWithVector({10, 5});
    // The container has moved by 10, 5. The text has to let go of the bounds it remembers before
    // it takes the new box, 110, 105.
    back->invalidateBounds();
    EXPECT_EQ(back->hiddenBounds(), platform::makeRect(110, 105, 80, 40));

    // A tag naming no graphic of the layer is cleared.
    const Ref<VLDTextArea> orphan = platform::make<VLDTextArea>();
    orphan->loadPropertyListRepresentation(stored);
    ListLayer empty;
    // The layer is empty, so the lookup gives null. The tag has to go along with the link, or the
    // text would go on naming a container that does not exist.
    orphan->registerTextAreaWithLayer(empty);
    EXPECT_FALSE(orphan->containingGraphic());
    EXPECT_TRUE(orphan->containingGraphicTagString().empty());
    EXPECT_TRUE(orphan->isMasterGraphic());
}

TEST(TextAreaModel, TabMarkersSwitchedOffSurviveACompactRoundTripWhileTheSettingIsOn) {
    // Stands in for the application setting that decides how new texts start; the first switch
    // turns the tab markers on.
    struct TabsOnScreen final : NewTextSwitchesHooks {
        NewTextSwitches newTextSwitches() const override { return NewTextSwitches{true, false, false}; }
    } tabsOnScreen;
    // The hooks are a local object and are installed by address, so they have to be taken out
    // again before the test ends.
    installNewTextSwitchesHooks(&tabsOnScreen);
    const ReverseCompatibleScope compact(kReverseCompatibleMobileFriendly);
    const Ref<VLDTextArea> original = area("tabs", platform::makeRect(0, 0, 100, 30));
    original->setTabsOnScreen(false);
    VLDArchiveStore store;
    original->setArchiveStoreRef(&store);
    const PlistValue stored = original->propertyListRepresentation();
    original->setArchiveStoreRef(nullptr);
    const Ref<VLDTextArea> back = platform::make<VLDTextArea>();
    // A new text starts with markers on while the hooks are installed, so finding them off after
    // loading proves that the compact form stored the switch.
    EXPECT_TRUE(back->tabsOnScreen());
    // The compact form may keep data in the store, so the reading text is given the same one for
    // the time of the load, and it is taken away again right after.
    back->setArchiveStoreRef(&store);
    back->loadPropertyListRepresentation(stored);
    back->setArchiveStoreRef(nullptr);
    EXPECT_FALSE(back->tabsOnScreen());
    installNewTextSwitchesHooks(nullptr);
    // With the setting off the compact form says nothing of markers that are off.
    original->setArchiveStoreRef(&store);
    EXPECT_TRUE(original->propertyListRepresentation()["TabsOnScreen"].isNull());
    original->setArchiveStoreRef(nullptr);
}

TEST(TextAreaModel, TheAnnotationEquivalentIsOneShownBoxAlongThePathAsWideAsTheText) {
    const Ref<VLDTextArea> a = area("Label", platform::makeRect(10, 20, 180, 60));
    Ref<VLDAnnotation> annotation = a->annotationEquivalent();
    EXPECT_EQ(annotation->annotateText()->string(), u"Label");
    // The annotation must have a string object of its own, not share the one in the text area.
    EXPECT_NE(annotation->annotateText().get(), a->vldContents().get());
    EXPECT_EQ(annotation->annotationFormat(), VLDAnnotation::kFormatAlong);
    EXPECT_FALSE(annotation->boxStyleFormat());
    // The width comes from the 180 of the box, not from the measured width of the word.
    EXPECT_DOUBLE_EQ(annotation->annotateWidth(), 180);
    EXPECT_EQ(annotation->annotationShow(), VLDAnnotation::kShowShow);
    EXPECT_TRUE(annotation->annotationInUse());
    EXPECT_FALSE(annotation->annotationShadow());

    // A shadow that is off stays behind; one that is on goes along.
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowMethod(kShadowMethodVector);
    a->setGraphicShadow(VLDShadow::withShadow(*shadow));
    EXPECT_FALSE(a->annotationEquivalent()->annotationShadow());
    shadow->setShadowOn(true);
    a->setGraphicShadow(VLDShadow::withShadow(*shadow));
    annotation = a->annotationEquivalent();
    // Stops the test before the next line would dereference a shadow that is not there.
    ASSERT_TRUE(annotation->annotationShadow());
    EXPECT_TRUE(annotation->annotationShadow()->shadowOn());

    // An empty text gives an annotation that is shown but not in use.
    EXPECT_FALSE(area("", platform::makeRect(0, 0, 50, 50))->annotationEquivalent()->annotationInUse());
}

TEST(TextAreaModel, APaddingChangeKeepsTheTextInPlace) {
    // The padding grows by 3, from 5 to 8, on both sides. To keep the glyphs where they are, the
    // box moves left by 3, from 10 to 7, and widens by twice that, from 100 to 106.
    const Ref<VLDTextArea> a = area("pad", platform::makeRect(10, 10, 100, 40));
    // The plain setter changes the padding and leaves the box alone; only the adjusting one makes
    // up for the difference.
    a->setLineFragmentPadding(5);
    a->setAndAdjustLineFragmentPadding(8);
    EXPECT_EQ(a->hiddenBounds(), platform::makeRect(7, 10, 106, 40));
    EXPECT_DOUBLE_EQ(a->lineFragmentPadding(), 8);
    // Neither setter may accept a value that is not a number. It would spread through the sums for
    // the box and leave it without a usable position or width.
    a->setAndAdjustLineFragmentPadding(std::nan(""));
    a->setLineFragmentPadding(std::nan(""));
    EXPECT_EQ(a->hiddenBounds(), platform::makeRect(7, 10, 106, 40));
    EXPECT_DOUBLE_EQ(a->lineFragmentPadding(), 8);
}

// Each case takes a list that was written correctly and spoils one key. The check in the case
// looks at the value concerned, and the loop then confirms that box, rotation and text survived.
TEST(TextAreaModel, BadStoredValuesGiveDefaultsAndLoseNothingElse) {
    struct Case {
        const char* what;
        std::function<void(PlistValue&)> spoil;
        std::function<void(const VLDTextArea&)> check;
    };
    const std::vector<Case> cases = {
        {"unreadable text", [](PlistValue& l) { l.set("KeyedText", PlistValue::string("garbage")); },
         [](const VLDTextArea& a) { EXPECT_EQ(a.vldContents()->length(), 0u); }},
        {"padding no number",
         [](PlistValue& l) { l.set("LineFragmentPadding", PlistValue::real(std::nan(""))); },
         [](const VLDTextArea& a) { EXPECT_DOUBLE_EQ(a.lineFragmentPadding(), 5); }},
        {"stroke width no number",
         [](PlistValue& l) { l.set("TextFontStrokeWidth", PlistValue::real(INFINITY)); },
         [](const VLDTextArea& a) { EXPECT_DOUBLE_EQ(a.textFontStrokeWidth(), 3); }},
        {"stretch no number",
         [](PlistValue& l) {
             // The factor 2 would be a good stretch by itself. One coefficient that is not a
             // number makes the whole transform unusable, so all of it is dropped.
             l.set("TextTransform",
                   PlistValue::dictionary({{"coefficientM11", PlistValue::real(2)},
                                           {"coefficientM22", PlistValue::real(1)},
                                           {"coefficientTX", PlistValue::real(std::nan(""))}}));
         },
         [](const VLDTextArea& a) { EXPECT_FALSE(a.combinedTransforms()); }},
        {"tabs of the wrong type", [](PlistValue& l) { l.set("Tabs", PlistValue::string("tabs")); },
         [](const VLDTextArea& a) { EXPECT_TRUE(a.tabs().empty()); }},
        {"tab entries of the wrong type",
         [](PlistValue& l) {
             // The value is an array as it should be, but its entries are no tab sets. They are
             // skipped one by one and the list ends up empty.
             l.set("Tabs", PlistValue::array({PlistValue::integer(3), PlistValue::string("x")}));
         },
         [](const VLDTextArea& a) { EXPECT_TRUE(a.tabs().empty()); }},
        {"huge ranges",
         [](PlistValue& l) {
             // Both numbers are the largest a 64-bit unsigned value can hold, so adding location
             // and length would wrap round to a small end. The range is kept but cut down so that
             // its end stays within 32 bits.
             l.set("OverlineRanges",
                   PlistValue::dictionary(
                       {{"RangesArray", PlistValue::array({PlistValue::string(
                                            "{18446744073709551615, 18446744073709551615}")})}}));
         },
         [](const VLDTextArea& a) {
             // A failed assertion returns from this lambda only, so the checks that follow in the
             // loop still run.
             ASSERT_EQ(a.overlines().size(), 1u);
             EXPECT_LE(platform::maxRange(a.overlines()[0]), std::size_t{0xffffffff});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<VLDTextArea> original = area("kept", platform::makeRect(5, 6, 70, 30));
        original->setRotationRadians(0.5);
        PlistValue list = original->propertyListRepresentation();
        c.spoil(list);
        const Ref<VLDTextArea> back = platform::make<VLDTextArea>();
        back->loadPropertyListRepresentation(list);
        c.check(*back);
        // Everything else is read as it was written.
        EXPECT_EQ(back->hiddenBounds(), platform::makeRect(5, 6, 70, 30));
        EXPECT_NEAR(back->rotationRadians(), 0.5, 1e-9);
        // Only this case spoils the string itself; in the others it has to come back whole.
        if (std::string_view(c.what) != "unreadable text") {
            EXPECT_EQ(back->vldContents()->utf8String(), "kept");
        }
        // Drawing what was read is safe.
        Rendering r;
        r.draw(*back);
    }
}

// ---- Highlights, overlines, glyphs and the library cell

TEST(TextAreaDrawing, FindAndSpellingHighlightsAreDrawnUnderTheirText) {
    const Rect box = platform::makeRect(20, 20, 280, 60);
    FakeDocument document;
    const Ref<VLDTextArea> a = area("WWWW MMMM", box, 30);
    // In the main window highlights keep 0.6 of their alpha.
    a->setGraphicDocument(&document);
    // The factor applies to the highlight colours, so they are drawn paler than they were set. The
    // limits for the counts below are chosen to suit that.
    EXPECT_DOUBLE_EQ(a->adjustCompositeFractionForMainWindow(), 0.6);
    // A weaker test than reddish: 255 red with 235 green passes here and fails there. It is meant
    // for the pale colour that remains of the spelling highlight.
    const auto pink = [](const std::array<unsigned, 4>& s) { return s[0] > 230 && s[0] > s[1] + 15; };
    // Characters 0 to 3 are the W's and 5 to 8 the M's. The space at 4 belongs to neither, so the
    // two highlights don't touch.
    a->addHighlightRange(*VLDHighlightRange::makeSpellingHighlightFromRange({0, 4}));
    VLDHighlightRange find({5, 4});
    find.setHighlightColor(Color::calibratedRGB(0.2, 0.4, 1, 1));
    a->addHighlightRange(find);
    Rendering r;
    r.draw(*a);
    r.write("highlights");
    const Rect left = platform::makeRect(20, 20, 90, 40);
    const Rect right = platform::makeRect(110, 20, 150, 40);
    // Highlight colour around the glyphs, and glyphs left dark on top of it.
    EXPECT_GT(r.count(left, pink), 300);
    EXPECT_GT(r.bluish(right), 100);
    EXPECT_GT(r.dark(left), 50);
    // Glyphs on the blue highlight are judged by the sum of their samples, which tells nearly
    // black pixels from the blue around them.
    EXPECT_GT(r.count(right, [](const std::array<unsigned, 4>& s) { return s[0] + s[1] + s[2] < 100; }), 50);
    // Removing the middle of a highlight keeps both halves drawn.
    a->clearSpellSelectedRange({1, 2});
    Rendering split;
    split.draw(*a);
    // Taking {1, 2} out of {0, 4} leaves {0, 1} and {3, 1}. The three areas lie over the first W,
    // the middle ones and the last W, so pink has to show in the outer two and be gone between
    // them.
    EXPECT_GT(split.count(platform::makeRect(22, 20, 26, 40), pink), 50);
    EXPECT_EQ(split.count(platform::makeRect(60, 20, 45, 40), pink), 0);
    EXPECT_GT(split.count(platform::makeRect(118, 20, 24, 40), pink), 50);
}

// The bar's thickness is a share of the font size: at size 20 it is 0.095 × 20 = 1.9, and 0.11 ×
// 20 = 2.2 for a bold font.
TEST(TextAreaDrawing, OverlinesGetABarPerLineThickerWhenBold) {
    for (bool bold : {false, true}) {
        const double size = 20;
        Ref<const platform::Font> font = platform::Font::defaultFont(size);
        if (bold)
            font = platform::FontManager::convertFontToHaveTrait(font, platform::kBoldFontMask);
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, font);
        const Ref<const AttributedString> twoLines =
            platform::make<AttributedString>(std::string_view("over\nlines"), attributes);
        const Ref<VLDTextArea> a = platform::make<VLDTextArea>();
        a->setVLDContents(twoLines);
        a->setHiddenBounds(platform::makeRect(0, 0, 200, 100));
        const Ref<VLDRangeArray> overlines = platform::make<VLDRangeArray>();
        overlines->addRange({0, twoLines->length()});
        a->setOverlineRanges(overlines);

        // The test lays the text out with a manager of its own, using the same string and the same
        // size as the box, so the glyph ranges in it match the overlines of the area.
        const Ref<platform::LayoutManager> manager = platform::make<platform::LayoutManager>();
        const Ref<platform::TextContainer> container = platform::make<platform::TextContainer>();
        manager->addTextContainer(container);
        container->setContainerSize({200, 100});
        manager->setAttributedString(twoLines);
        Rendering r;
        // Collects the paths that are drawn, which lets the test measure the bars themselves and
        // not count pixels.
        std::vector<Ref<platform::BezierPath>> bars;
        a->drawOverlinesWithLayoutManager(*r.context, *manager, {0, twoLines->length()}, *container, &bars);
        ASSERT_EQ(bars.size(), 2u) << bold;
        // Reads the trait from the font and not from the loop variable. If the conversion gives
        // back a font that isn't bold, the expected thickness follows that font.
        const bool fontBold = font->traits() & platform::kBoldFontMask;
        EXPECT_NEAR(bars[0]->bounds().size.height, size * (fontBold ? 0.11 : 0.095), 1e-6) << bold;
        // y grows downwards, so the bar of the first line has the smaller value.
        EXPECT_LT(bars[0]->bounds().origin.y, bars[1]->bounds().origin.y);
    }
}

// The same area is drawn twice, once as on the canvas and once for the library. The pattern does
// not lie over the fill but replaces it, and on the canvas it leaves no stroke at the back
// visible; the cell has to show the stroke all the same.
TEST(TextAreaDrawing, ANonOverlayPatternHidesTheBackStrokeOnTheCanvasButNotInTheLibraryCell) {
    // Empty text brings neither glyphs nor the red mark for text that doesn't fit, so red can only
    // be the stroke.
    const Ref<VLDTextArea> a = area("", platform::makeRect(60, 60, 200, 200));
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*a->graphicStyle());
    style->setDrawsLine(true);
    style->setLineWidth(16);
    style->setLineColor(Color::calibratedRGB(0.9, 0, 0));
    style->setStrokePosition(kStrokePositionBack);
    a->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    const Ref<VLDMutablePattern> pattern =
        VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    pattern->setPatternFill(true);
    pattern->setPatternOverlay(false);
    a->setGraphicPattern(VLDPattern::withPattern(*pattern));
    ASSERT_TRUE(a->patternIsOn());
    const Rect whole = platform::makeRect(0, 0, kSide, kSide);
    Rendering canvas;
    canvas.draw(*a);
    EXPECT_EQ(canvas.reddish(whole), 0);
    Rendering cell;
    a->drawLibRecordInRect(*cell.context, whole);
    cell.context->flushGraphics();
    EXPECT_GT(cell.reddish(whole), 200);
    // No cell for a cell of no size.
    Rendering none;
    // A cell with next to no width gives no usable scale, so nothing may be drawn into it.
    a->drawLibRecordInRect(*none.context, platform::makeRect(0, 0, 0.001, 50));
    none.context->flushGraphics();
    EXPECT_EQ(none.reddish(whole), 0);
}

TEST(TextAreaMeasures, GlyphMeasuresAndImportBounds) {
    // No glyph: nothing answered, so the size stays zero.
    platform::Size size;
    // The size starts at zero and has to be left that way when there is no glyph to measure.
    double padding = -1;
    VLDTextAreaGlyphMeasures(*area("", platform::makeRect(0, 0, 100, 40))).firstGlyphSize(&size, &padding);
    EXPECT_EQ(size, platform::Size{});

    const Ref<VLDTextArea> a = area("Hi there", platform::makeRect(10, 20, 200, 60), 20);
    VLDTextAreaGlyphMeasures(*a).firstGlyphSize(&size, &padding);
    EXPECT_GT(size.width, 0);
    EXPECT_LT(size.width, 30);
    EXPECT_DOUBLE_EQ(padding, 5);
    // The size is stretched with the text.
    const Ref<VLDTextArea> wide = area("Hi there", platform::makeRect(10, 20, 400, 60), 20);
    // The box is twice as wide and the stretch is 2, so the text is laid out in the same 200 units
    // as before. The glyph alone is then twice as wide, within half a unit.
    wide->setXStretch(2);
    platform::Size stretched;
    // Both answers are optional: null is passed for the padding, which isn't needed here.
    VLDTextAreaGlyphMeasures(*wide).firstGlyphSize(&stretched, nullptr);
    EXPECT_NEAR(stretched.width, 2 * size.width, 0.5);

    const Point origin = VLDTextAreaGlyphMeasures(*a).glyphOrigin();
    // The first glyph can't start further left than the box plus its padding, 10 + 5.
    EXPECT_GE(origin.x, 10 + 5);
    EXPECT_GT(origin.y, 20);
    Point location;
    platform::Size drawn;
    VLDTextAreaGlyphMeasures(*a).firstGlyphLocation(&location, &drawn, nullptr);
    // The location is counted from the box and the origin from the canvas, so they differ by the
    // box's x of 10.
    EXPECT_NEAR(location.x + 10, origin.x, 1e-9);
    EXPECT_GT(drawn.width, size.width);
    const Rect last = VLDTextAreaGlyphMeasures(*a).lastGlyphLineFragment();
    EXPECT_EQ(last.origin.x, a->layoutBounds().origin.x + 5);
    // The drawn width includes the padding of 5 on both sides and the line fragment does not,
    // which makes the difference of 10.
    EXPECT_NEAR(last.size.width, drawn.width - 10, 1e-9);

    const Rect imported = VLDTextAreaGlyphMeasures(*a).importDetermineBoundsWithPaddingMultiple(0);
    // The imported box is moved left by the padding, 10 - 5 = 5, and is 10 wider than the drawn
    // text, so that the glyphs stay in place when the padding is added inside it.
    EXPECT_DOUBLE_EQ(imported.origin.x, 5);
    EXPECT_GT(imported.origin.y, 20);
    EXPECT_NEAR(imported.size.width, drawn.width + 10, 1);
    // Without text there is nothing to fit to and the box comes back as it is, whatever the
    // multiple.
    EXPECT_EQ(VLDTextAreaGlyphMeasures(*area("", platform::makeRect(1, 2, 3, 4)))
                  .importDetermineBoundsWithPaddingMultiple(2),
              platform::makeRect(1, 2, 3, 4));
}

// A text measured on one line places its imported bounds and its first glyph from that line exactly where
// laying it out again in the area puts them: in a wide box and a stretched one, with another padding, and
// in a box too narrow for the line, which lays it out.
TEST(TextAreaMeasures, AMeasuredLineAnswersAsALayout) {
    // stretch and padding are set on the area only; the measured line knows nothing of either, so
    // the measures have to work them in.
    struct Case {
        const char* name;
        std::string text;
        Rect box;
        double stretch;
        double padding;
    };
    const Case cases[] = {
        {"a label", "Room 101", platform::makeRect(10, 20, 200, 40), 1, 5},
        {"stretched wider", "Room 101", platform::makeRect(-3.25, 7, 90, 30), 1.7, 5},
        {"stretched narrower", "Room 101", platform::makeRect(0, 0, 90, 30), 0.55, 5},
        {"another padding", " Hall B ", platform::makeRect(1, 1, 300, 50), 1, 2.5},
        {"no padding", "Hall", platform::makeRect(1, 1, 80, 50), 1, 0},
        {"too narrow for the line", "a label longer than its box", platform::makeRect(0, 0, 40, 200), 1, 5},
    };
    for (const Case& c : cases) {
        const Ref<VLDTextArea> a = area(c.text, c.box, 20);
        a->setLineFragmentPadding(c.padding);
        a->setHiddenBounds(c.box);
        // A stretch of 1 is the state without a transform, so it is not set.
        if (c.stretch != 1)
            a->setXStretch(c.stretch);
        platform::LayoutManager manager;
        const Ref<platform::TextContainer> container = platform::make<platform::TextContainer>();
        // The line is measured without padding. The area's own padding is added by the measures,
        // so leaving some in here would count it twice.
        container->setLineFragmentPadding(0);
        manager.addTextContainer(container);
        manager.setAttributedString(a->vldContents());
        const std::optional<platform::TextSingleLine> line = manager.singleLine();
        ASSERT_TRUE(line) << c.name;
        // The results are compared exactly, with no tolerance: taking the measured line is a
        // shortcut and must not move anything by even a rounding step. line has to outlive the
        // helper, which is given only a pointer to it.
        EXPECT_EQ(VLDTextAreaGlyphMeasures(*a, &*line).importDetermineBoundsWithPaddingMultiple(3),
                  VLDTextAreaGlyphMeasures(*a).importDetermineBoundsWithPaddingMultiple(3))
            << c.name;
        EXPECT_EQ(VLDTextAreaGlyphMeasures(*a, &*line).glyphOrigin(),
                  VLDTextAreaGlyphMeasures(*a).glyphOrigin())
            << c.name;
    }
}

// Both the area the text leaves and the one it moves to have to be redrawn, otherwise its old
// image would stay on the canvas.
TEST(TextAreaSizing, SwappingBoundsUndoesAndRedisplaysBoth) {
    FakeDocument document;
    const Ref<VLDTextArea> a = area("swap", platform::makeRect(0, 0, 50, 20));
    a->setGraphicDocument(&document);
    // The boxes are passed as strings in the form {{x, y}, {width, height}}. The first is the one
    // that undo goes back to, the second is applied at once.
    VLDTextAreaBoxChanges(*a).swapOldBounds("{{0, 0}, {50, 20}}", "{{5, 5}, {80, 30}}");
    EXPECT_EQ(a->hiddenBounds(), platform::makeRect(5, 5, 80, 30));
    const std::vector<Rect>& shown = document.controller.view.redisplayed;
    // Makes sure that two entries exist, because size() - 2 is unsigned and would wrap round for a
    // shorter list.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], platform::makeRect(0, 0, 50, 20));
    EXPECT_EQ(shown.back(), platform::makeRect(5, 5, 80, 30));
    document.undoManager()->undo();
    EXPECT_EQ(a->hiddenBounds(), platform::makeRect(0, 0, 50, 20));
}

} // namespace text_area_tests

// Text can be turned but not mirrored. Specs 2, 3 and 5 are accepted; the others are refused, and
// applying one leaves the rotation as it was.
TEST(VLDTextAreaFlips, OnlyQuarterTurnsApplyAndTheRotationStaysBelowAFullTurn) {
    const platform::Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    struct Case {
        std::int32_t spec;
        bool accepted;
    };
    for (const Case& c :
         {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{4, false}, Case{5, true}})
        EXPECT_EQ(text->acceptsFlipWithFlipSpec(c.spec), c.accepted) << c.spec;

    // Three quarters of a turn plus one more quarter make a full turn, which has to be brought
    // back to exactly 0. The text itself is turned and returned, not a copy.
    text->setRotateRadiansText(3 * std::numbers::pi / 2);
    EXPECT_EQ(text->flipWithFlipSpec(2).get(), text.get());
    EXPECT_EQ(text->rotateRadiansText(), 0.0) << "not 2π";
    // Spec 3 turns the other way. From 0 that would be minus a quarter, and it is stored as three
    // quarters, so the rotation stays between 0 and a full turn.
    text->flipWithFlipSpec(3);
    EXPECT_NEAR(text->rotateRadiansText(), 3 * std::numbers::pi / 2, 1e-12);
    text->flipWithFlipSpec(0);
    EXPECT_NEAR(text->rotateRadiansText(), 3 * std::numbers::pi / 2, 1e-12) << "a mirror changes nothing";
}
