/*
 * Builds a touch bar for a real controller, document and view from the window fixture, while the
 * style panel and application behind it are replaced by recording hooks. A test puts graphics in
 * the view's selection, has the bar built, then fetches items by identifier and presses or slides
 * them. The effect is read back from the hooks' call list, the graphic's style, the document or
 * its undo manager. The hooks and the selection share the graphic under test, so a cap or width
 * asked for by one item is really applied and shows in the items fetched after it.
 */
#include "window/VLDTouchBar.h"

#include "WindowFixture.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "model/VLDGroup.h"
#include "preferences/AppHooksFakes.h"
#include "preferences/VLDCursorSettings.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "text/VLDTextArea.h"
#include "window/VLDDocumentWindow.h"
#include "window/VLDTouchBarHooks.h"

#include "platform/UndoManager.h"

#include <memory>

using platform::makeRect;
using platform::Ref;
namespace tb = touchbar;

namespace {

// The style panel and application as the strip reaches them: what they were asked is recorded, and the
// style changes are applied to the selected graphic as the panel would.
class FakeTouchBarHooks : public VLDTouchBarHooks {
public:
    // The code is recorded as a plain number, so a press of the round cap reads "cap 1". The cap
    // is then applied to the target, because the cap buttons fetched afterwards take their on
    // state from the graphic's style.
    void capStyle(unsigned code) override {
        calls.push_back("cap " + std::to_string(code));
        change([code](VLDMutableGraphicStyle& style) { style.setLineCapStyle(code); });
    }
    // From here to fillColor the request is only recorded and the target keeps its style. A test
    // that needs the outline or fill really switched has to do it with setStyle().
    void joinStyle(unsigned code) override { calls.push_back("join " + std::to_string(code)); }
    void setFill(bool on) override { calls.push_back(on ? "fill on" : "fill off"); }
    void setLine(bool on) override { calls.push_back(on ? "line on" : "line off"); }
    void lineColor(const platform::Color&) override { calls.push_back("line colour"); }
    void fillColor(const platform::Color&) override { calls.push_back("fill colour"); }
    // std::to_string writes a double with six decimals, so a slide to 3 is recorded as "width
    // 3.000000".
    void lineWidth(double points) override {
        calls.push_back("width " + std::to_string(points));
        change([points](VLDMutableGraphicStyle& style) { style.setLineWidth(points); });
    }
    // Only the latest stored settings are kept; a second store replaces the first.
    void storeCursorSettings(const platform::PlistValue& stored) override { storedCursor = stored; }
    bool pasteboardOffersNewDrawing() const override { return false; }

    // Edits a mutable style made from the target's present one and sets it back through
    // setGraphicStyle, so settings the edit does not touch carry over. With no target it does
    // nothing, though the caller has already recorded its call.
    void change(const std::function<void(VLDMutableGraphicStyle&)>& edit) {
        if (!target)
            return;
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*target->graphicStyle());
        edit(*style);
        target->setGraphicStyle(style);
    }

    // Not owned. select() points it at the first graphic of its list, or at null for an empty
    // list; with several graphics selected only that first one receives style changes.
    VLDGraphic* target = nullptr;
    // Requests in the order they came. Nothing here clears the list, so a test compares either the
    // whole list since its fixture was made or just the last entry.
    std::vector<std::string> calls;
    platform::PlistValue storedCursor;
};

// Rectangles are 30 wide, so the ones made at x 10 and x 50 cover 10 to 40 and 50 to 80 and do not
// overlap.
Ref<VLDRectangle> rectangle(double x = 10) {
    Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    shape->bezCreateWithRect(makeRect(x, 20, 30, 40));
    return shape;
}

Ref<VLDTextArea> text() {
    return VLDTextArea::textAreaWithString("Label", 120);
}

class VLDTouchBarTest : public WindowFixture {
protected:
    // The base fixture goes first because it supplies the controller, document and view that the
    // bar is given. The hooks are installed before the bar exists, so it never runs without them.
    void SetUp() override {
        WindowFixture::SetUp();
        installTouchBarHooks(&hooks);
        bar = std::make_unique<VLDTouchBar>(controller, document.get(), &view());
    }
    // The reverse of SetUp: the bar goes while its hooks are still installed and before the
    // fixture takes down the document and view it was given as plain pointers.
    void TearDown() override {
        bar.reset();
        installTouchBarHooks(nullptr);
        WindowFixture::TearDown();
    }

    VLDDocumentView& view() { return *controller->documentView(); }
    // Replaces the selection but leaves graphics from earlier calls in the document. Each graphic
    // is added to the document before the view selects it.
    void select(std::initializer_list<Ref<VLDGraphic>> graphics) {
        view().clearSelection();
        for (const Ref<VLDGraphic>& graphic : graphics) {
            document->addGraphic(graphic);
            view().selectGraphic(graphic);
        }
        hooks.target = graphics.size() ? graphics.begin()->get() : nullptr;
    }
    // The bar's items with a group's or popover's members after it, as the strip lays them out.
    VLDTouchBarBar built() {
        // A missing bar is recorded as a failure and an empty one is returned, so the calling test
        // runs on and reports its other expectations too.
        const std::optional<VLDTouchBarBar> made = bar->vldMakeTouchBar();
        EXPECT_TRUE(made);
        return made.value_or(VLDTouchBarBar());
    }
    // Asks the bar for the item again on each call, which is how the tests see a state that
    // changed since the last look. An unknown identifier records a failure and yields a blank item
    // instead of a null to dereference.
    VLDTouchBarItem& item(std::string_view identifier) {
        VLDTouchBarItem* made = bar->makeItemForIdentifier(identifier);
        EXPECT_TRUE(made) << identifier;
        // Static because the function returns a reference, which must outlive the call.
        static VLDTouchBarItem none;
        return made ? *made : none;
    }
    // Changes a graphic's style without going through the hooks, so no call is recorded. It stands
    // for a change made somewhere other than the strip.
    void setStyle(VLDGraphic& graphic, const std::function<void(VLDMutableGraphicStyle&)>& edit) {
        Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
        edit(*style);
        graphic.setGraphicStyle(style);
    }

    FakeAppHooks app;
    FakeTouchBarHooks hooks;
    // Held by pointer because it can only be made in SetUp, once the fixture has its document.
    std::unique_ptr<VLDTouchBar> bar;
};

// Turns the identifier constants, which are string views, into the strings that defaultItems
// holds, so the two lists can be compared directly.
std::vector<std::string> ids(std::initializer_list<std::string_view> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

TEST_F(VLDTouchBarTest, BarsFollowTheSelectionsKind) {
    // The selection is a function rather than a list, so a case's graphics are made only when its
    // turn comes. The name appears in failure messages.
    struct Case {
        const char* name;
        std::function<std::vector<Ref<VLDGraphic>>(VLDTouchBarTest&)> selection;
        std::string_view customization;
        std::vector<std::string> items;
    };
    // The text colour item appears only where a text area is selected, and rotation only for a
    // single graphic that can turn. Two plain rectangles share the customization identifier of the
    // mixed selection yet have no text colour item, so identifier and item list are checked
    // separately. Order counts in the comparison.
    const Case cases[] = {
        {"nothing selected", [](VLDTouchBarTest&) { return std::vector<Ref<VLDGraphic>>{}; },
         tb::kDrawingCustomization,
         ids({tb::kFullScreen, tb::kCursorGroup, tb::kZoom, tb::kDuplicate, tb::kGraphicDetails,
              tb::kPDFExport})},
        {"one text area", [](VLDTouchBarTest&) { return std::vector<Ref<VLDGraphic>>{text()}; },
         tb::kTextArea, ids({tb::kTextColor, tb::kRotate, tb::kOutlineGroup, tb::kFillGroup})},
        {"a text area and a rectangle",
         [](VLDTouchBarTest&) {
             return std::vector<Ref<VLDGraphic>>{text(), rectangle()};
         },
         tb::kTextGroup, ids({tb::kTextColor, tb::kZoomSelection, tb::kOutlineGroup, tb::kFillGroup})},
        {"two rectangles",
         [](VLDTouchBarTest&) {
             return std::vector<Ref<VLDGraphic>>{rectangle(), rectangle(50)};
         },
         tb::kTextGroup, ids({tb::kZoomSelection, tb::kOutlineGroup, tb::kFillGroup})},
        {"one rectangle", [](VLDTouchBarTest&) { return std::vector<Ref<VLDGraphic>>{rectangle()}; },
         tb::kSelectOneCustomization, ids({tb::kZoomSelection, tb::kOutlineGroup, tb::kFillGroup})},
        {"one rotated rectangle",
         [](VLDTouchBarTest&) { return std::vector<Ref<VLDGraphic>>{platform::make<VLDRotatedRect>()}; },
         tb::kRotatable, ids({tb::kZoomSelection, tb::kRotate, tb::kOutlineGroup, tb::kFillGroup})},
    };
    // Only the selection is cleared between cases. Graphics of earlier cases stay in the document,
    // which shows that the bar depends on what is selected and not on what the drawing contains.
    for (const Case& c : cases) {
        view().clearSelection();
        for (const Ref<VLDGraphic>& graphic : c.selection(*this)) {
            document->addGraphic(graphic);
            view().selectGraphic(graphic);
        }
        const VLDTouchBarBar made = built();
        EXPECT_EQ(made.customizationIdentifier, c.customization) << c.name;
        EXPECT_EQ(made.defaultItems, c.items) << c.name;
        // Each identifier a bar lists must also yield an item, or the strip would have a name with
        // nothing to show for it.
        for (const std::string& identifier : made.defaultItems)
            EXPECT_TRUE(bar->makeItemForIdentifier(identifier)) << c.name << ": " << identifier;
    }
    // The text bars make the next text colour change undoable.
    EXPECT_TRUE(bar->textColorUndoTrigger());
    // The window going: no bar, no items.
    bar->cleanControllerTriad();
    EXPECT_FALSE(bar->vldMakeTouchBar());
    EXPECT_EQ(bar->makeItemForIdentifier(tb::kZoom), nullptr);
}

TEST_F(VLDTouchBarTest, GroupsOfTextAreasStateTheirKind) {
    // Makes a group of the given number of text areas. Only the group is handed to selectionKind,
    // so the answer has to come from looking inside it.
    const auto group = [](std::size_t count) {
        Ref<VLDGroup> made = platform::make<VLDGroup>();
        std::vector<Ref<VLDGraphic>> members;
        for (std::size_t i = 0; i < count; ++i)
            members.push_back(text());
        made->setGroupArray(members);
        return made;
    };
    // Ten text areas give no kind at all while three count as a text group. The test pins only
    // that the answer changes somewhere between these two sizes, not where.
    EXPECT_EQ(VLDTouchBar::selectionKind({group(10)}), std::nullopt);
    EXPECT_EQ(VLDTouchBar::selectionKind({group(3)}), std::string(tb::kTextGroup));
}

TEST_F(VLDTouchBarTest, LineAndFillStates) {
    const Ref<VLDRectangle> shape = rectangle();
    // Outline off and fill on, so one graphic shows both the disabled line items and the working
    // fill items.
    setStyle(*shape, [](VLDMutableGraphicStyle& style) {
        style.setDrawsLine(false);
        style.setDrawsFill(true);
    });
    select({shape});
    built();
    ASSERT_TRUE(bar->makeItemForIdentifier(tb::kOutlineGroup));
    // Without an outline there is no line colour to pick, so this item is a plain button that asks
    // for the outline. The fill, which is drawn, gets a real colour picker below.
    EXPECT_EQ(item(tb::kStrokeColor).kind, VLDTouchBarItem::Kind::button);
    EXPECT_FALSE(item(tb::kStrokeColor).enabled);
    EXPECT_FALSE(item(tb::kLineWidth).enabled);
    // Joins and caps shape an outline, so they are disabled along with the width while none is
    // drawn.
    for (std::string_view member :
         {tb::kMiterJoin, tb::kRoundJoin, tb::kBevelJoin, tb::kSquareCap, tb::kRoundCap, tb::kButtCap})
        EXPECT_FALSE(item(member).enabled) << member;
    EXPECT_EQ(item(tb::kFillColor).kind, VLDTouchBarItem::Kind::colorPicker);

    // A gradient of another type than 0 leaves no plain fill to pick.
    shape->setGradientFill(
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), 1));
    built();
    EXPECT_FALSE(item(tb::kFillColor).enabled);
    EXPECT_FALSE(item(tb::kDrawsFill).enabled);

    // The outline buttons: drawing the outline is asked of the panel and the bar is built again.
    int dropped = 0;
    // The callback counts how often the bar is thrown away for rebuilding; one press must give
    // exactly one.
    bar->setBarDropped([&dropped] { ++dropped; });
    item(tb::kStrokeColor).press();
    // The fake records setLine without applying it, so what is checked here is the request and not
    // the graphic's style.
    EXPECT_EQ(hooks.calls.back(), "line on");
    EXPECT_EQ(dropped, 1);
}

TEST_F(VLDTouchBarTest, ColourItemsFollowAStyleChangedElsewhere) {
    const Ref<VLDRectangle> shape = rectangle();
    // Starts with a red line and a blue fill. The later colours, green and yellow, differ from
    // these, so an item still holding its first colour would be noticed.
    setStyle(*shape, [](VLDMutableGraphicStyle& style) {
        style.setDrawsLine(true);
        style.setDrawsFill(true);
        style.setLineColor(platform::Color::calibratedRGB(1, 0, 0));
        style.setFillColor(platform::Color::calibratedRGB(0, 0, 1));
    });
    select({shape});
    built();
    ASSERT_TRUE(item(tb::kStrokeColor).color);
    // The style panel changes the selection's colours and turns its fill off; the bar is not built again.
    setStyle(*shape, [](VLDMutableGraphicStyle& style) {
        style.setLineColor(platform::Color::calibratedRGB(0, 1, 0));
        style.setFillColor(platform::Color::calibratedRGB(1, 1, 0));
    });
    double rgba[4] = {};
    // The colour is tested before getRGBA is called on it, and a failed read ends the test, so the
    // comparison never runs on numbers that were not filled in.
    ASSERT_TRUE(item(tb::kStrokeColor).color && item(tb::kStrokeColor).color->getRGBA(rgba));
    EXPECT_EQ((std::vector<double>{rgba[0], rgba[1], rgba[2]}), (std::vector<double>{0, 1, 0}));
    // The same array is used again. Asserting the read keeps the green of the line from being
    // mistaken for the fill's answer.
    ASSERT_TRUE(item(tb::kFillColor).color && item(tb::kFillColor).color->getRGBA(rgba));
    EXPECT_EQ((std::vector<double>{rgba[0], rgba[1], rgba[2]}), (std::vector<double>{1, 1, 0}));
    // Turning the fill off shows in two ways: the picker is disabled and the fill switch reads
    // off, both without another built().
    setStyle(*shape, [](VLDMutableGraphicStyle& style) { style.setDrawsFill(false); });
    EXPECT_FALSE(item(tb::kFillColor).enabled);
    EXPECT_FALSE(item(tb::kDrawsFill).on);
}

TEST_F(VLDTouchBarTest, RoundCapOnARoundJoinedGraphic) {
    const Ref<VLDRectangle> shape = rectangle();
    // The join is round already while the cap is butt. The press below must therefore be judged by
    // the cap alone; a check against the join would find it round and ask for nothing.
    setStyle(*shape, [](VLDMutableGraphicStyle& style) {
        style.setLineJoinStyle(VLDTouchBar::kRoundJoin);
        style.setLineCapStyle(VLDTouchBar::kButtCap);
    });
    select({shape});
    built();
    ASSERT_TRUE(bar->makeItemForIdentifier(tb::kCapGroup));
    EXPECT_TRUE(item(tb::kButtCap).on);
    item(tb::kRoundCap).press();
    // One press leads to one request. The fake applies it to the graphic, so the cap changes from
    // butt to round while the join stays as it was.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"cap 1"}));
    EXPECT_EQ(shape->graphicStyle()->lineCapStyle(), VLDTouchBar::kRoundCap);
    EXPECT_EQ(shape->graphicStyle()->lineJoinStyle(), VLDTouchBar::kRoundJoin);
    // The three cap buttons show one choice between them: the pressed one comes on and the other
    // two are off.
    EXPECT_TRUE(item(tb::kRoundCap).on);
    EXPECT_FALSE(item(tb::kButtCap).on);
    EXPECT_FALSE(item(tb::kSquareCap).on);
    // Pressed again: the cap is already round, nothing is asked.
    item(tb::kRoundCap).press();
    EXPECT_EQ(hooks.calls.size(), 1u);
}

TEST_F(VLDTouchBarTest, TheFullScreenButtonSaysWhatAPressWillDo) {
    // The window has to be loaded first, since the mode is reported to it further down.
    controller->windowDidLoad(makeRect(100, 100, 900, 600));
    built();
    VLDDocumentWindow* window = controller->window();
    ASSERT_NE(window, nullptr);
    // Goes in and out again, so both changes of the label are covered. The bar is built once
    // before the loop, and the item has to follow the window by itself.
    for (const bool fullScreen : {false, true, false}) {
        window->hostDidChangeFullScreen(fullScreen);
        const VLDTouchBarItem& shown = item(tb::kFullScreen);
        EXPECT_EQ(shown.on, fullScreen);
        // The on state tells the present mode and the label names the opposite one, which is where
        // a press leads.
        EXPECT_EQ(shown.label, fullScreen ? "Exit Full Screen" : "Enter Full Screen");
    }
}

TEST_F(VLDTouchBarTest, ExtendedCursorToggles) {
    // Mode 0 is the starting point with the extended cursor off. Reticle and readout belong to
    // that cursor, so they are disabled until it is switched on.
    document->setCursorMode(0);
    built();
    ASSERT_TRUE(bar->makeItemForIdentifier(tb::kCursorGroup));
    EXPECT_FALSE(item(tb::kFullScreenCursor).on);
    for (std::string_view member : {tb::kReticle, tb::kReadout}) {
        EXPECT_FALSE(item(member).enabled) << member;
        EXPECT_FALSE(item(member).on) << member;
    }
    item(tb::kFullScreenCursor).press();
    // One press carries the new mode to three places: the document, its view, and the application
    // state, where it is kept as the words "Full Screen" and not as a number.
    EXPECT_EQ(document->cursorMode(), 1);
    EXPECT_EQ(view().cursorMode(), 1);
    EXPECT_EQ(app.appStateObjectForKey("CursorMode").stringValue(), "Full Screen");
    EXPECT_TRUE(item(tb::kReticle).enabled);
    EXPECT_TRUE(item(tb::kReadout).enabled);
    item(tb::kReticle).press();
    EXPECT_TRUE(item(tb::kReticle).on);
    // The reticle choice goes to the shared cursor settings and is also handed to the hooks for
    // storing, with the key for using these settings set to "YES".
    EXPECT_EQ(app.cursors->extendedCursorCursor(), 1);
    EXPECT_EQ(hooks.storedCursor[kUseCursorSettingsKey].stringValue(), "YES");
}

TEST_F(VLDTouchBarTest, LineWidthSliderRange) {
    struct Case {
        double width;
        double low;
        double high;
    };
    // The slider runs from a sixth of the width to six times it: a width of 2 gives 2/6, about
    // 0.33, up to 12. For a width of 0 both ends would be 0, so a fixed maximum takes over.
    for (const Case& c : {Case{2, 2.0 / 6, 12}, Case{0, 0, VLDTouchBar::kNoWidthSliderMaximum}}) {
        const Ref<VLDRectangle> shape = rectangle();
        setStyle(*shape, [&c](VLDMutableGraphicStyle& style) { style.setLineWidth(c.width); });
        select({shape});
        built();
        item(tb::kLineWidth).press();
        const VLDTouchBarItem& slider = item(tb::kLineWidthSlider);
        EXPECT_DOUBLE_EQ(slider.minValue, c.low) << c.width;
        EXPECT_DOUBLE_EQ(slider.maxValue, c.high) << c.width;
        EXPECT_DOUBLE_EQ(slider.value, c.width) << c.width;
        // A slider needs a range that is not empty; the zero width is the case that puts this to
        // the test.
        EXPECT_LT(slider.minValue, slider.maxValue) << c.width;
    }
    // The rectangle of the last case, with width 0, is still selected here, so the slider leads
    // away from a graphic that had no width.
    item(tb::kLineWidthSlider).slide(3);
    EXPECT_EQ(hooks.calls.back(), "width 3.000000");
}

TEST_F(VLDTouchBarTest, OneRotationDragIsOneStepThatUndoesAndRedoes) {
    const Ref<VLDRotatedRect> rect = platform::make<VLDRotatedRect>();
    rect->bezCreateWithRect(makeRect(10, 10, 40, 20));
    rect->setRotationRadians(0.5);
    const Ref<VLDTextArea> label = text();
    // A text area has its own setter for the angle, but both kinds are read back through
    // rotationRadians.
    label->setRotateRadiansText(0.5);
    for (const Ref<VLDGraphic>& shape : {Ref<VLDGraphic>(rect), Ref<VLDGraphic>(label)}) {
        const std::string kind(shape->className());
        select({shape});
        platform::UndoManager& undo = *document->undoManager();
        // Forgets the steps left by adding the graphic, so that canUndo below answers for the drag
        // alone.
        undo.removeAllActions();
        built();
        item(tb::kRotate).press();
        EXPECT_DOUBLE_EQ(item(tb::kRotateSlider).value, 0.5) << kind;
        EXPECT_DOUBLE_EQ(item(tb::kRotateSlider).maxValue, VLDTouchBar::kFullTurn) << kind;
        // Three slides stand for one drag. Nothing closes the event group between them, so they
        // have to end up in a single step.
        for (double angle : {0.7, 1.0, 1.4})
            item(tb::kRotateSlider).slide(angle);
        // Closes the group as the end of the event would. One undo must then go from 1.4 straight
        // back to 0.5, not to 1.0, the slide before the last.
        undo.endEventGroup();
        EXPECT_DOUBLE_EQ(shape->rotationRadians(), 1.4) << kind;
        EXPECT_EQ(undo.undoActionName(), "Change Angle") << kind;
        undo.undo();
        EXPECT_DOUBLE_EQ(shape->rotationRadians(), 0.5) << kind;
        EXPECT_FALSE(undo.canUndo()) << kind;
        // The undo went through the view's angle entry, which leaves the way back to the slid angle.
        ASSERT_TRUE(undo.canRedo()) << kind;
        undo.redo();
        EXPECT_DOUBLE_EQ(shape->rotationRadians(), 1.4) << kind;
    }
}

} // namespace
