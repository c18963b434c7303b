// Paste special: an attribute value on the pasteboard goes to the selection through its panel as one
// named undo step that Repeat offers, and damaged or missing data applies nothing.

#include "MenuStateFixture.h"
#include "ViewDrawing.h"

#include "annotations/VLDDimension.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDShadow.h"
#include "canvas/CanvasRepeat.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/commands/CopyCommands.h"
#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/PasteSpecialCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RichText.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rect;
using platform::Ref;
using Graphics = VLDDocumentView::Graphics;

namespace {

// A style panel that sets the style on each selected graphic with one undo registration per graphic,
// and a shadow panel that only counts.
class StylePanels : public NullTransferPanels {
public:
    // Each graphic's earlier style is captured by value in its own undo closure, together with a
    // counted reference to the graphic, so both stay alive as long as the step can be undone. With
    // g0, g1 and g2 selected, three registrations land in the open undo group.
    void applyGraphicStyle(TransferDrawing& d, const Ref<const VLDGraphicStyle>& value) override {
        for (const Ref<VLDGraphic>& graphic : d.selectedGraphics()) {
            // This has to be read before the set below, or the closure would put the new style
            // back.
            const Ref<const VLDGraphicStyle> before = graphic->graphicStyle();
            graphic->setGraphicStyle(value);
            d.undoManager()->registerUndo(graphic.get(),
                                          [graphic, before] { graphic->setGraphicStyle(before); });
        }
    }
    // No undo is registered here, so the count alone tells a test whether a shadow arrived.
    void applyShadow(TransferDrawing&, const Ref<const VLDShadow>&) override { ++shadows; }
    // Each annotation-panel call is recorded with what arrived and the selection at that moment, and
    // registers one undo so that the step can be named.
    void applyAnnotation(TransferDrawing& d, const Ref<VLDAnnotation>& value) override {
        record(d, "annotation " + value->annotateText()->utf8String());
    }
    void applyDimension(TransferDrawing& d, const Ref<VLDDimension>& value) override {
        // The class name is taken from the object that arrived, so a value built as another class
        // shows up in the recorded text and fails the comparison.
        record(d, std::string("dimension ") + (value->className() == "VLDDimension" ? "ok" : "wrong class"));
    }
    // No action name is set here, so a step that consists of this call alone keeps an empty name.
    // That is what the text cases below expect.
    void pasteAnnotationText(TransferDrawing& d, const platform::AttributedString& text) override {
        record(d, "text " + text.utf8String());
    }
    // The text is taken by value because the tags of the selected graphics are appended to it in
    // selection order. "annotation Door" with g0 and g1 selected is stored as "annotation Door g0
    // g1".
    void record(TransferDrawing& d, std::string what) {
        for (const Ref<VLDGraphic>& graphic : d.selectedGraphics())
            what += " " + graphic->graphicTagString();
        calls.push_back(what);
        // The action is empty, so undoing it changes no graphic. It still makes canUndo() true, so
        // a stray panel call would also be seen by the tests that expect an empty undo history.
        d.undoManager()->registerUndo(d.undoManager(), [] {});
    }
    int shadows = 0;
    std::vector<std::string> calls;
};

class RecordingRepeat : public CanvasRepeat {
public:
    // The three parts are joined with single spaces so that one string comparison checks action,
    // enable query and menu name together. Nothing is passed on to the base class.
    void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                 std::string_view menuName) override {
        logged.push_back(std::string(action) + " " + std::string(enableQuery) + " " + std::string(menuName));
    }
    std::vector<std::string> logged;
};

// The members are built in this order because the drawing is made from the canvas fixture. The
// constructor then hands out pointers to the drawing, panels and repeat recorder, so the fixture
// must stay in place for as long as those pointers are installed.
struct PasteSpecialFixture {
    // The one active layer holds three graphics, which the tests address as g0, g1 and g2.
    CanvasFixture f{{taggedLayer("A", VLDLayer::kLayerStateActive, 3)}};
    ViewDrawing drawing{f};
    StylePanels panels;
    RecordingRepeat repeat;
    TestMainMenu menu{{311000, {311003, 311004, 311009, 311010, 311012, 311015, 311016}}};
    // This is the process-wide pasteboard, not one owned by the fixture, which is why it is
    // emptied both on the way in and on the way out. Otherwise data from one test could reach the
    // next.
    Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();

    PasteSpecialFixture() {
        f.window->transfer = &drawing;
        installTransferPanels(&panels);
        installCanvasRepeat(&repeat);
        // The expected step names are put together from these titles: "Paste Special" and "Color &
        // Style" give "Paste Special : Color & Style". A test that checks the name of another item
        // has to set that item's title first.
        TestMainMenu::item(311000).setTitle("Paste Special");
        TestMainMenu::item(311004).setTitle("Color & Style");
        TestMainMenu::item(311003).setTitle("Annotation");
        TestMainMenu::item(311010).setTitle("Dimension");
        pasteboard->clearContents();
    }
    ~PasteSpecialFixture() {
        // The hooks hold plain pointers to members of this fixture, so they are taken out in the
        // destructor body, which runs before the members are destroyed.
        installCanvasRepeat(nullptr);
        installTransferPanels(nullptr);
        pasteboard->clearContents();
    }
    // The list is stored as a binary property list. A failed ASSERT leaves only this function, not
    // the calling test, which then goes on without the record on the pasteboard.
    void put(std::string_view type, const platform::PlistValue& list) {
        platform::PlistData data;
        ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
            list, platform::PropertyListFormat::binary, &data, nullptr));
        pasteboard->setData(data, type);
    }
};

} // namespace

TEST(PasteSpecial, AStyleOnThreeShapesIsOneNamedStepThatRepeatOffers) {
    PasteSpecialFixture x;
    // The style is a mutable one built from the property list of the shared default, so setting
    // its width does not touch the default that other graphics may use.
    const Ref<VLDMutableGraphicStyle> wide = VLDMutableGraphicStyle::withImmutablePropertyList(
        VLDGraphicStyle::sharedDefaultDefault()->propertyListRepresentation());
    wide->setLineWidth(7);
    x.put(kGraphicStylePasteboardType, wide->propertyListRepresentation());
    selectTags(x.f, {"g0", "g1", "g2"});
    // The command runs inside one undo step, and the value returned is compared with that step's
    // name.
    EXPECT_EQ(runAsUndoStep(x.f, [&] { PasteSpecialCommands(*x.f.view).pasteSpecialStyle(); }),
              "Paste Special : Color & Style");
    for (const char* tag : {"g0", "g1", "g2"})
        EXPECT_EQ(x.f.graphic(tag).graphicStyle()->lineWidth(), 7) << tag;
    // The comparison is with a list of exactly one entry: three graphics changed, but the command
    // is offered to Repeat once.
    EXPECT_EQ(x.repeat.logged,
              std::vector<std::string>{"pasteSpecialStyle: pasteSpecialStyleMenuActionEnabled: "
                                       "Paste Special : Color & Style"});
    // A single undo has to take the width back on all three shapes, which shows that the three
    // registrations share a group. The checks after it hold because the shapes start with a width
    // other than 7.
    x.f.document->undoManager()->undo();
    for (const char* tag : {"g0", "g1", "g2"})
        EXPECT_NE(x.f.graphic(tag).graphicStyle()->lineWidth(), 7) << tag;
}

TEST(PasteSpecial, MissingOrDamagedDataAppliesNothingAndRegistersNoRepeat) {
    PasteSpecialFixture x;
    selectTags(x.f, {"g0"});
    // The first call finds an empty pasteboard, the second finds bytes that form no property list.
    // Both must end before the panel is called, so the count stays at 0.
    PasteSpecialCommands(*x.f.view).pasteSpecialShadow();
    x.pasteboard->setData({'n', 'o', 't', ' ', 'a', ' ', 'p', 'l', 'i', 's', 't'}, kShadowPasteboardType);
    PasteSpecialCommands(*x.f.view).pasteSpecialShadow();
    x.pasteboard->setData({0xff, 0x00, 0x62}, kHatchPasteboardType);
    // The hatch is taken before the command runs, so the later check compares with the state the
    // command found.
    const Ref<const VLDHatch> hatch = x.f.graphic("g0").graphicHatch();
    PasteSpecialCommands(*x.f.view).pasteSpecialHatch();
    EXPECT_EQ(x.panels.shadows, 0);
    EXPECT_EQ(x.f.graphic("g0").graphicHatch(), hatch);
    EXPECT_TRUE(x.repeat.logged.empty());
    // The commands ran outside any explicit undo step, so a registration made by one of them would
    // be visible here.
    EXPECT_FALSE(x.f.document->undoManager()->canUndo());
}

namespace {

// Apart from its text the annotation keeps its defaults, so the text is what identifies the record
// once it reaches the panel.
platform::PlistValue annotationList(std::string_view text) {
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(platform::make<platform::AttributedString>(text));
    return annotation->propertyListRepresentation();
}

// The cast is to a reference, so a tag that belongs to another kind of graphic throws
// std::bad_cast instead of giving a null pointer to write through.
AttributeShape& shape(CanvasFixture& f, const char* tag) {
    return dynamic_cast<AttributeShape&>(f.graphic(tag));
}

} // namespace

// What is on the pasteboard decides which panel call is made; every path is one step under the item's
// name that Repeat offers, and a damaged record applies nothing.
TEST(PasteSpecial, AnnotationsAndDimensionsReachTheirPanelsAsOneNamedStep) {
    // Each case fills the pasteboard, runs one command through a member pointer, and names the
    // single panel call and the step name expected from it.
    struct Case {
        const char* name;
        std::function<void(PasteSpecialFixture&)> put;
        void (PasteSpecialCommands::*command)();
        std::string call;
        std::string undoName;
    };
    const Case cases[] = {
        {"annotation record",
         [](PasteSpecialFixture& x) { x.put(kAnnotationPasteboardType, annotationList("Door")); },
         &PasteSpecialCommands::pasteSpecialAnnotation, "annotation Door g0 g1",
         "Paste Special : Annotation"},
        // The record wins over the text the same copy offers.
        {"record before text",
         [](PasteSpecialFixture& x) {
             // Both types are on the pasteboard together when the command runs. The expected call
             // carries "Door", so "Window" must not be used at all.
             x.put(kAnnotationPasteboardType, annotationList("Door"));
             x.pasteboard->setString("Window", platform::kPasteboardTypeString);
         },
         &PasteSpecialCommands::pasteSpecialAnnotation, "annotation Door g0 g1",
         "Paste Special : Annotation"},
        // The panel names the step of pasted text itself.
        {"plain text",
         [](PasteSpecialFixture& x) { x.pasteboard->setString("Wall", platform::kPasteboardTypeString); },
         &PasteSpecialCommands::pasteSpecialAnnotation, "text Wall g0 g1", ""},
        {"rich text",
         [](PasteSpecialFixture& x) {
             x.pasteboard->setString(
                 platform::rtfFromAttributedString(platform::AttributedString(std::string_view("Roof"))),
                 platform::kPasteboardTypeRTF);
         },
         &PasteSpecialCommands::pasteSpecialAnnotation, "text Roof g0 g1", ""},
        {"dimension record",
         [](PasteSpecialFixture& x) {
             // The record is written from a default dimension, so this case checks the class that
             // is rebuilt and the selection, not particular values.
             x.put(kDimensionPasteboardType,
                   VLDDimension::initDefaultDefault()->propertyListRepresentation());
         },
         &PasteSpecialCommands::pasteSpecialDimension, "dimension ok g0 g1", "Paste Special : Dimension"},
    };
    for (const Case& c : cases) {
        PasteSpecialFixture x;
        // Only g0 takes a dimension, yet the expected call lists g0 and g1. As soon as one
        // selected graphic takes it, the selection is handed on unchanged instead of being
        // narrowed to the takers.
        shape(x.f, "g0").dimension = true;
        c.put(x);
        selectTags(x.f, {"g0", "g1"});
        // The inner parentheses are needed because a call binds tighter than the member pointer
        // operator. The two text cases expect an empty name here, although Repeat is still given
        // the item's name.
        EXPECT_EQ(runAsUndoStep(x.f, [&] { (PasteSpecialCommands(*x.f.view).*c.command)(); }), c.undoName)
            << c.name;
        EXPECT_EQ(x.panels.calls, std::vector<std::string>{c.call}) << c.name;
        // The count is asserted before the first entry is indexed; with an empty list the next
        // check would read past its end.
        ASSERT_EQ(x.repeat.logged.size(), 1U) << c.name;
        // The search from the end finds the menu name, because the action and query names before
        // it begin with a lowercase "paste" and have no space. What is cut out of the logged
        // string is, for example, "Paste Special : Dimension".
        EXPECT_EQ(x.repeat.logged[0].substr(x.repeat.logged[0].rfind("Paste Special")),
                  c.command == &PasteSpecialCommands::pasteSpecialDimension ? "Paste Special : Dimension"
                                                                            : "Paste Special : Annotation")
            << c.name;
    }

    PasteSpecialFixture x;
    selectTags(x.f, {"g0"});
    // A damaged annotation record lies beside readable text. The record's presence decides the
    // path, so the command gives up on it and does not fall back to pasting "Wall".
    x.pasteboard->setData({'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xff}, kAnnotationPasteboardType);
    x.pasteboard->setString("Wall", platform::kPasteboardTypeString);
    PasteSpecialCommands(*x.f.view).pasteSpecialAnnotation();
    // The dimension type gets unreadable bytes as well, so the three checks below cover both
    // commands at once.
    x.pasteboard->setData({0x00, 0x01}, kDimensionPasteboardType);
    PasteSpecialCommands(*x.f.view).pasteSpecialDimension();
    EXPECT_TRUE(x.panels.calls.empty());
    EXPECT_TRUE(x.repeat.logged.empty());
    EXPECT_FALSE(x.f.document->undoManager()->canUndo());
}

// With no selected graphic taking a dimension, the connected graphics that take one receive it and the
// selection comes back as it was.
TEST(PasteSpecial, ADimensionForAConnectedGraphicGoesToItAndKeepsTheSelection) {
    PasteSpecialFixture x;
    shape(x.f, "g2").dimension = true;
    // g0 is connected to g2, which takes a dimension, and to g1, which has not been set to take
    // one. Only g2 may receive the value, so connected graphics are filtered as well.
    shape(x.f, "g0").connected = {Ref<VLDGraphic>::retaining(&x.f.graphic("g2")),
                                  Ref<VLDGraphic>::retaining(&x.f.graphic("g1"))};
    x.put(kDimensionPasteboardType, VLDDimension::initDefaultDefault()->propertyListRepresentation());
    selectTags(x.f, {"g0"});
    // The item must be enabled although the selected g0 takes no dimension itself; the connected
    // g2 is enough.
    EXPECT_TRUE(MenuValidation::validateMenuItem(*x.f.view, TestMainMenu::item(311010)));
    PasteSpecialCommands(*x.f.view).pasteSpecialDimension();
    // The recorder lists the graphics selected at the moment of the call. Seeing "g2" alone means
    // that the command changes the selection for the call, and the checks below show that it puts
    // g0 back afterwards.
    EXPECT_EQ(x.panels.calls, std::vector<std::string>{"dimension ok g2"});
    // The size is asserted first because front() on an empty list is undefined.
    ASSERT_EQ(x.f.view->selectedGraphics().size(), 1U);
    EXPECT_EQ(x.f.view->selectedGraphics().front()->graphicTagString(), "g0");
}

// The annotation item asks for a first selected graphic that takes annotations and a record or text.
TEST(PasteSpecial, TheAnnotationItemNeedsATakerAndSomethingToPaste) {
    // The field for taking annotations applies to g0, the first graphic selected; g1 is set to
    // take them in every case.
    struct Case {
        const char* name;
        bool takes;
        std::string_view type;
        bool enabled;
    };
    const Case cases[] = {
        {"record", true, kAnnotationPasteboardType, true},
        {"rich text", true, platform::kPasteboardTypeRTF, true},
        {"plain text", true, platform::kPasteboardTypeString, true},
        {"other data", true, kShadowPasteboardType, false},
        {"no taker", false, platform::kPasteboardTypeString, false},
    };
    for (const Case& c : cases) {
        PasteSpecialFixture x;
        shape(x.f, "g0").annotation = c.takes;
        // Since g1 takes annotations throughout, the "no taker" case shows that a later graphic
        // does not help: with g0 refusing and g1 accepting, the item stays disabled.
        shape(x.f, "g1").annotation = true;
        // The same short string is stored under each type, even the record type, where it is no
        // readable record. The item is still expected to be enabled, so validation goes by the
        // type on offer and not by whether its content can be read.
        x.pasteboard->setString("x", c.type);
        EXPECT_FALSE(MenuValidation::validateMenuItem(*x.f.view, TestMainMenu::item(311003)))
            << c.name << ", nothing selected";
        selectTags(x.f, {"g0", "g1"});
        EXPECT_EQ(MenuValidation::validateMenuItem(*x.f.view, TestMainMenu::item(311003)), c.enabled)
            << c.name;
        // The enable query reports through a list instead of a return value. It must add exactly
        // one answer, and that answer must agree with the menu validation above.
        std::vector<bool> answers;
        PasteSpecialCommands::pasteSpecialAnnotationMenuActionEnabled(*x.f.view, &answers);
        EXPECT_EQ(answers, std::vector<bool>{c.enabled}) << c.name;
    }
}

namespace {

// Builds a horizontal line from x 0 to x 100 at the given height. Lines made at 0, 10 and 20 are
// parallel and do not cross each other.
Ref<VLDBezier> linePath(double y) {
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({0, y});
    outline->lineTo({100, y});
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(outline);
    return path;
}

// A hop 6 wide and 3 high wherever another path crosses, alternating sides.
Ref<VLDCrossOver> hop() {
    const Ref<VLDCrossOver> crossOver = VLDCrossOver::initDefaultDefault();
    crossOver->setActiveCrossOver(true);
    crossOver->setStyleCrossOver(kCrossOverStyleHop);
    crossOver->setPositionCrossOver(kCrossOverPositionAutomatic);
    crossOver->setDirectionCrossOver(kCrossOverDirectionAlternate);
    crossOver->setSizeCrossOver({6, 3});
    return crossOver;
}

// A named stretch brush of one square outline.
Ref<const VLDBrush> squareBrush() {
    const platform::PlistValue outline = platform::PlistValue::dictionary(
        {{"SBrushPath", platform::PlistValue::string("M0,0 L10,0 L10,10 L0,10 z")}});
    // The key "BrushPaths" occurs at two levels: the outer one holds a dictionary with the name
    // and the paths, and the inner one holds the array of outlines. Both levels are needed to
    // describe the brush.
    return VLDBrush::withImmutablePropertyList(platform::PlistValue::dictionary(
        {{"BrushType", platform::PlistValue::string("Stretch")},
         {"BrushPaths",
          platform::PlistValue::dictionary({{"BrushPaths", platform::PlistValue::array({outline})},
                                            {"NameBrushPath", platform::PlistValue::string("Tile")}})},
         {"BrushStyle", platform::PlistValue::string("From Path")}}));
}

// Crossovers are compared by their settings, since a pasted one is a separate object from the one
// copied. A path without a crossover gives an empty value, so "none" can be compared in the same
// way.
platform::PlistValue crossOverSettings(const VLDBezier& path) {
    return path.crossOver() ? path.crossOver()->propertyListRepresentation() : platform::PlistValue();
}

// This has the same signature as the function above, so a case can hold either one as a plain
// function pointer. No archive store is passed.
platform::PlistValue brushSettings(const VLDBezier& path) {
    return path.brush() ? path.brush()->propertyListRepresentationWithArchiveStore(nullptr)
                        : platform::PlistValue();
}

} // namespace

// Copy writes the source path's crossover or brush; paste special gives it to every selected path that
// takes it (a shape that does not is left alone) in one named step that Repeat offers and Undo takes back.
TEST(PasteSpecial, ACrossoverOrBrushCopiedFromAPathGoesToTheSelectedPaths) {
    struct Case {
        const char* name;
        std::int64_t tag;
        void (PasteSpecialCommands::*command)();
        platform::PlistValue (*settings)(const VLDBezier&);
        std::string undoName;
    };
    const Case cases[] = {
        {"crossover", 311012, &PasteSpecialCommands::pasteSpecialCrossOver, crossOverSettings,
         "Paste Special : Crossover"},
        {"brush", 311016, &PasteSpecialCommands::pasteSpecialBrush, brushSettings, "Paste Special : Brush"},
    };
    for (const Case& c : cases) {
        PasteSpecialFixture x;
        // These two titles are not set by the fixture, and they must be in place before the
        // command runs because the step name is built from them.
        TestMainMenu::item(311012).setTitle("Crossover");
        TestMainMenu::item(311016).setTitle("Brush");
        const Ref<VLDBezier> source = linePath(0);
        // The source carries both a crossover and a brush in both cases; each case then compares
        // only the kind that its own command pastes.
        source->setCrossOver(hop());
        source->setBrush(squareBrush());
        const std::vector<Ref<VLDBezier>> targets = {linePath(10), linePath(20)};
        for (const Ref<VLDBezier>& path : {source, targets[0], targets[1]})
            x.f.document->addGraphic(path);
        // Both values are read before anything is copied or pasted: one is what undo must bring
        // back, the other is what the targets must end up with.
        const platform::PlistValue before = c.settings(*targets[0]);
        const platform::PlistValue copied = c.settings(*source);

        x.f.view->clearSelection();
        x.f.view->selectGraphic(source);
        CopyCommands(*x.f.view).copy();
        // The source is taken out of the selection so that only the two targets and g0 are there
        // when the value is pasted.
        x.f.view->clearSelection();
        for (const Ref<VLDBezier>& path : targets)
            x.f.view->selectGraphic(path);
        // g0 is a shape and not a path. Having it in the selection must neither disable the item
        // nor stop the paste to the two paths.
        x.f.view->selectGraphic(x.f.ref("g0"));
        EXPECT_TRUE(MenuValidation::validateMenuItem(*x.f.view, TestMainMenu::item(c.tag))) << c.name;
        EXPECT_EQ(runAsUndoStep(x.f, [&] { (PasteSpecialCommands(*x.f.view).*c.command)(); }), c.undoName)
            << c.name;
        for (const Ref<VLDBezier>& path : targets)
            EXPECT_EQ(c.settings(*path), copied) << c.name;
        ASSERT_EQ(x.repeat.logged.size(), 1U) << c.name;
        EXPECT_NE(x.repeat.logged[0].find(c.undoName), std::string::npos) << c.name;
        // One undo has to restore both targets, so their changes must lie in the same step.
        x.f.document->undoManager()->undo();
        for (const Ref<VLDBezier>& path : targets)
            EXPECT_EQ(c.settings(*path), before) << c.name;
    }
}

// Each path owns its crossover: the pasted ones are copies, so changing one leaves the others.
TEST(PasteSpecial, PastedCrossoversAreNotShared) {
    PasteSpecialFixture x;
    const std::vector<Ref<VLDBezier>> targets = {linePath(10), linePath(20)};
    for (const Ref<VLDBezier>& path : targets)
        x.f.document->addGraphic(path);
    // The record is written straight to the pasteboard without a source path, so both crossovers
    // come from this single record.
    x.put(kCrossoverPasteboardType, hop()->propertyListRepresentation());
    x.f.view->clearSelection();
    for (const Ref<VLDBezier>& path : targets)
        x.f.view->selectGraphic(path);
    PasteSpecialCommands(*x.f.view).pasteSpecialCrossOver();
    // Both must exist before they are compared; the last check also reads through the second one.
    ASSERT_TRUE(targets[0]->crossOver() && targets[1]->crossOver());
    // The references must differ while the style is the same, which is what a copy for each path
    // gives.
    EXPECT_NE(targets[0]->crossOver(), targets[1]->crossOver());
    EXPECT_EQ(targets[1]->crossOver()->styleCrossOver(), kCrossOverStyleHop);
}

// Records that do not read, and a brush record that holds no brush, apply nothing.
TEST(PasteSpecial, DamagedCrossoverAndBrushRecordsApplyNothing) {
    // Returns the bytes directly, so it cannot use ASSERT_TRUE as put() does: a fatal gtest
    // assertion needs a function that returns void.
    const auto plist = [](const platform::PlistValue& list) {
        platform::PlistData data;
        platform::PropertyListSerialization::dataFromPropertyList(list, platform::PropertyListFormat::binary,
                                                                  &data, nullptr);
        return data;
    };
    struct Case {
        const char* name;
        std::string_view type;
        platform::PlistData data;
    };
    // The cases go from bytes that cannot be read at all to valid property lists of the wrong
    // shape. For a brush those are an empty array, a brush dictionary that is not inside an array,
    // and an array whose element is text instead of a dictionary.
    const Case cases[] = {
        {"crossover bytes", kCrossoverPasteboardType, {0xff, 0x00, 0x62}},
        {"crossover array", kCrossoverPasteboardType, plist(platform::PlistValue::array({}))},
        {"brush bytes", kBrushPasteboardType, {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xff}},
        {"brush empty array", kBrushPasteboardType, plist(platform::PlistValue::array({}))},
        {"brush dictionary", kBrushPasteboardType, plist(squareBrush()->propertyListRepresentation())},
        {"brush array of text", kBrushPasteboardType,
         plist(platform::PlistValue::array({platform::PlistValue::string("Stretch")}))},
    };
    for (const Case& c : cases) {
        PasteSpecialFixture x;
        const Ref<VLDBezier> path = linePath(10);
        x.f.document->addGraphic(path);
        x.f.view->clearSelection();
        x.f.view->selectGraphic(path);
        // The brush settings are compared with their earlier state, so the check does not depend
        // on whether a new path starts with a brush.
        const platform::PlistValue brush = brushSettings(*path);
        // The history is emptied after the path has been added, so that canUndo() at the end
        // speaks only for the two paste commands.
        x.f.document->undoManager()->removeAllActions();
        x.pasteboard->setData(c.data, c.type);
        // Both commands run in each case: one meets the damaged record, the other a pasteboard
        // that lacks its type. Neither may change the path.
        PasteSpecialCommands(*x.f.view).pasteSpecialCrossOver();
        PasteSpecialCommands(*x.f.view).pasteSpecialBrush();
        EXPECT_FALSE(path->crossOver()) << c.name;
        EXPECT_EQ(brushSettings(*path), brush) << c.name;
        EXPECT_TRUE(x.repeat.logged.empty()) << c.name;
        EXPECT_FALSE(x.f.document->undoManager()->canUndo()) << c.name;
    }
}
