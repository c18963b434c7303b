// The toolbar's one-click line, arrow and dash commands: the value each hands to its panel, the template
// it starts from, and the snap refinements that leave the undo stack alone.

#include "MenuStateFixture.h"
#include "MouseFixture.h"
#include "ViewDrawing.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/commands/AttributeCommands.h"
#include "shapes/VLDRectangle.h"

#include "platform/Color.h"
#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::Point;
using platform::Rect;
using platform::Ref;
using Graphics = VLDDocumentView::Graphics;

namespace {

// The RGBA components of a colour, as "r g b a".
std::string rgba(const platform::Color& color) {
    double c[4] = {};
    // Components are scaled and cut to whole numbers, not rounded: 1 gives 255 and 0.5 gives 127.
    // Expected strings in the cases have to follow that, so opaque red reads "255 0 0 255".
    color.getRGBA(c);
    std::string text;
    for (double v : c)
        text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(v * 255));
    return text;
}

// A shape with text that keeps the dash pattern and arrow it is given and logs the text colours.
class KeepingShape : public AttributeShape {
public:
    // The three inherited flags are the ones the fixture also sets on g0 and g1, so all three
    // shapes accept the same attributes.
    KeepingShape() { style = dashes = arrows = true; }
    Ref<const VLDDashPattern> dashPattern() const override { return dash; }
    void setDashPattern(Ref<const VLDDashPattern> value) override { dash = std::move(value); }
    Ref<const VLDArrow> arrow() const override { return kept; }
    void setArrow(Ref<const VLDArrow> value) override { kept = std::move(value); }
    bool hasTextTarget() const override { return true; }
    // The colour is dereferenced, so a caller has to pass a real one; a command given no colour
    // must therefore arrive here with a transparent colour. The empty undo action restores nothing
    // and only gives the undo manager a change to record.
    void changeTextColorWithUndo(const Ref<const platform::Color>& color) override {
        if (log)
            log->push_back("text " + rgba(*color));
        if (undo)
            undo->registerUndo(this, [] {});
    }
    Ref<const VLDDashPattern> dash;
    Ref<const VLDArrow> kept;
    // Neither pointer is owned. Both stay null until AttributeFixture aims them at its panels' log
    // and its document's undo manager, and the setter skips whichever is null.
    std::vector<std::string>* log = nullptr;
    platform::UndoManager* undo = nullptr;
};

// The ends print as 0 or 1 and the size loses any fraction, giving for example "form 1 front 1
// back 1 size 23".
std::string describe(const VLDArrow& arrow) {
    return "form " + std::to_string(arrow.arrowForm()) + " front " + std::to_string(arrow.arrowAtFrontEnd()) +
           " back " + std::to_string(arrow.arrowAtBackEnd()) + " size " +
           std::to_string(static_cast<int>(arrow.arrowSize()));
}

// Panels that keep the last value handed to them and put dash patterns on the selection, so a second
// command can start from the first one's result.
class RecordingPanels : public NullTransferPanels {
public:
    // A width is recognised by its field and a colour by being present; whatever remains is logged
    // as a switch, with any field but drawsFill written as "line". Widths and colours stay out of
    // the log, so a test that expects no switches still passes when one of them is applied.
    void applyGraphicStyleParameter(TransferDrawing& d, const TransferStyleParameter& parameter) override {
        if (parameter.field == TransferStyleParameter::Field::lineWidth)
            width = parameter.number.doubleValue();
        else if (parameter.color)
            color = parameter.color;
        else
            switches.push_back(
                std::string(parameter.field == TransferStyleParameter::Field::drawsFill ? "fill " : "line ") +
                std::to_string(parameter.number.integerValue()));
        // As the real panel, one registration per change.
        d.undoManager()->registerUndo(this, [] {});
    }
    // Storing the value on the selected graphics is what lets a second dash command read it back.
    // No undo action is registered here, unlike in the style, gradient and pattern calls.
    void applyDashPattern(TransferDrawing& d, const Ref<const VLDDashPattern>& value) override {
        dash = value;
        for (const Ref<VLDGraphic>& graphic : d.selectedGraphics())
            graphic->setDashPattern(value);
    }
    void applyArrow(TransferDrawing&, const Ref<const VLDArrow>& value) override { arrow = value; }
    Ref<const VLDArrow> defaultArrow() const override { return arrowDefault; }
    // Logged as well as stored, while applyArrow only stores. The log can thus show that a preset
    // replaced the default rather than going to a graphic.
    void setDefaultArrow(const Ref<const VLDArrow>& value) override {
        arrowDefault = value;
        switches.push_back("default arrow " + describe(*value));
    }
    // Type 0 stands for no gradient and is only logged, leaving the gradient field as it was. A
    // non-null field therefore means a real gradient was handed over.
    void applyGradientFill(TransferDrawing& d, const Ref<const VLDGradientFill>& value) override {
        d.undoManager()->registerUndo(this, [] {});
        if (value->gradientFillType() == 0)
            switches.push_back("no gradient");
        else
            gradient = value;
    }
    // The pattern itself is ignored, so the log says "no pattern" whatever is passed in; the tests
    // here only reach this call when a pattern is being removed.
    void applyPattern(TransferDrawing& d, const Ref<const VLDPattern>&) override {
        d.undoManager()->registerUndo(this, [] {});
        switches.push_back("no pattern");
    }
    bool styleLengthsInMillimetres() const override { return millimetres; }

    bool millimetres = false;
    // Empty means no width was applied, which a plain number could not tell apart from a width of
    // 0.
    std::optional<double> width;
    // One log in call order for switches, removals, default arrows and, through KeepingShape, text
    // colours. Comparing the whole vector checks order and catches extra calls too.
    std::vector<std::string> switches;
    Ref<const VLDDashPattern> dash;
    Ref<const VLDArrow> arrow;
    Ref<const VLDArrow> arrowDefault;
    Ref<const platform::Color> color;
    Ref<const VLDGradientFill> gradient;
};

// g0 and g1 take every attribute and keep none of their own; k keeps its dashes and arrow.
Ref<VLDLayer> keepingLayer() {
    // The layer comes with two shapes of its own, later looked up as g0 and g1; k is added to them
    // here.
    Ref<VLDLayer> layer = taggedLayer("A", VLDLayer::kLayerStateActive, 2);
    Ref<KeepingShape> keeping = platform::make<KeepingShape>();
    keeping->shape = platform::makeRect(50, 0, 10, 10);
    keeping->setGraphicTagString("k");
    layer->addGraphic(keeping);
    return layer;
}

// Member order matters: drawing is built from f, so f has to come first. The constructor links the
// parts only after all three exist.
struct AttributeFixture {
    CanvasFixture f{{keepingLayer()}};
    ViewDrawing drawing{f};
    RecordingPanels panels;

    AttributeFixture() {
        // The window answers this pointer from transferDrawing(), which is null unless a test sets
        // it.
        f.window->transfer = &drawing;
        installTransferPanels(&panels);
        auto& keeping = static_cast<KeepingShape&>(f.graphic("k"));
        // Text colours go into the same vector as the panel calls, so a case can compare them as
        // one sequence.
        keeping.log = &panels.switches;
        keeping.undo = f.document->undoManager();
        for (const char* tag : {"g0", "g1"}) {
            auto& shape = static_cast<AttributeShape&>(f.graphic(tag));
            shape.style = shape.dashes = shape.arrows = true;
        }
    }
    // The destructor body runs before the members are destroyed, so the panels are uninstalled
    // while the object still exists.
    ~AttributeFixture() { installTransferPanels(nullptr); }
    // g0 with line width w, selected.
    void selectWithWidth(double w) {
        // Starting from the shared default's property list gives a complete style in which only
        // the width is then changed.
        const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withImmutablePropertyList(
            VLDGraphicStyle::sharedDefaultDefault()->propertyListRepresentation());
        style->setLineWidth(w);
        f.graphic("g0").setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
        selectTags(f, {"g0"});
    }
};

} // namespace

// Presets apply a width even with nothing selected and expect no undo name, whereas the thicker
// and thinner steps need a selected graphic's width to start from and name their step.
TEST(AttributeCommands, LineWidthPresetsAndStepsHandTheRightWidthToTheStylePanel) {
    struct Case {
        const char* name;
        bool millimetres;
        std::optional<double> selectedWidth; // nothing: no graphic selected
        std::function<void(VLDDocumentView&)> command;
        std::optional<double> width; // nothing: no width applied
        std::string undoName;
    };
    // Expected widths are in points, at 72 points to 25.4 mm. The heavy preset is 3 points or 1
    // mm, which is 72 / 25.4, about 2.835 points; the thin one is 0.2 mm, about 0.567. The steps
    // take a width of 10 to 13 or 7.
    const Case cases[] = {
        {"heavy in points", false, 1,
         [](VLDDocumentView& v) { AttributeCommands(v).lineThicknessPresetAction(2); }, 3, ""},
        {"heavy in millimetres", true, 1,
         [](VLDDocumentView& v) { AttributeCommands(v).lineThicknessPresetAction(2); }, 72 / 25.4, ""},
        {"thin in millimetres", true, std::nullopt,
         [](VLDDocumentView& v) { AttributeCommands(v).lineThicknessPresetAction(0); }, 0.2 * 72 / 25.4, ""},
        {"thick in points", false, 1,
         [](VLDDocumentView& v) { AttributeCommands(v).lineThicknessPresetAction(3); }, 6, ""},
        {"no such preset", false, 1,
         [](VLDDocumentView& v) { AttributeCommands(v).lineThicknessPresetAction(4); }, std::nullopt, ""},
        {"thicker", false, 10, [](VLDDocumentView& v) { AttributeCommands(v).lineThickerAction(); }, 13,
         "Fatter Line"},
        {"thinner", false, 10, [](VLDDocumentView& v) { AttributeCommands(v).lineThinnerAction(); }, 7,
         "Thinner Line"},
        {"thicker without a styled graphic", false, std::nullopt,
         [](VLDDocumentView& v) { AttributeCommands(v).lineThickerAction(); }, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // A new fixture per case starts with an empty width, so a value left by the previous case
        // cannot pass for this one's result.
        AttributeFixture x;
        x.panels.millimetres = c.millimetres;
        if (c.selectedWidth)
            x.selectWithWidth(*c.selectedWidth);
        const std::string name = runAsUndoStep(x.f, [&] { c.command(*x.f.view); });
        // Stops the test on a mismatch, because the comparison below dereferences the recorded
        // width.
        ASSERT_EQ(x.panels.width.has_value(), c.width.has_value()) << c.name;
        if (c.width) {
            EXPECT_NEAR(*x.panels.width, *c.width, 1e-9) << c.name;
        }
        EXPECT_EQ(name, c.undoName) << c.name;
    }
}

TEST(AttributeCommands, ArrowPresetsSetTheEndsAndFormAndKeepTheTemplatesOtherValues) {
    struct Case {
        int digit;
        bool front, back;
        std::int32_t form;
    };
    // The form is not the digit: 0 gives form 0, 1 gives 17 and 2 gives 1. The ends come from the
    // two flags, not from the digit.
    const Case cases[] = {{0, true, false, 0}, {1, false, true, 17}, {2, true, true, 1}};
    for (const Case& c : cases) {
        AttributeFixture x;
        // The shape answers no arrow of its own, so the default is the template.
        selectTags(x.f, {"g0"});
        AttributeCommands(*x.f.view).arrowPresetAction(c.digit, c.front, c.back);
        // A null arrow means applyArrow was not called, and the checks that follow would
        // dereference it.
        ASSERT_TRUE(x.panels.arrow) << c.digit;
        EXPECT_EQ(x.panels.arrow->arrowAtFrontEnd(), c.front) << c.digit;
        EXPECT_EQ(x.panels.arrow->arrowAtBackEnd(), c.back) << c.digit;
        EXPECT_EQ(x.panels.arrow->arrowForm(), c.form) << c.digit;
        EXPECT_EQ(x.panels.arrow->arrowSize(), VLDArrow::sharedDefaultDefault()->arrowSize()) << c.digit;
    }
    // A selected graphic's own arrow is the template.
    AttributeFixture x;
    const Ref<VLDMutableArrow> large = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    large->setArrowSize(23);
    static_cast<KeepingShape&>(x.f.graphic("k")).kept = VLDArrow::withArrow(*large);
    // g0 has no arrow to offer, so the template has to be found on k, further along in the
    // selection.
    selectTags(x.f, {"g0", "k"});
    AttributeCommands(*x.f.view).arrowPresetAction(1, false, true);
    EXPECT_EQ(x.panels.arrow->arrowSize(), 23);
    // applyArrow does not write to the graphics, so k still holds its size 23 arrow. The result is
    // the shared default all the same, which shows that None ignores the template.
    AttributeCommands(*x.f.view).arrowNoneAction();
    EXPECT_EQ(x.panels.arrow, VLDArrow::sharedDefaultDefault());
}

TEST(AttributeCommands, DashSixSetsItsPatternAndDashZeroTurnsDashingOffKeepingIt) {
    AttributeFixture x;
    // k is used because it stores the dash pattern it is given, and the second command depends on
    // reading that back.
    selectTags(x.f, {"k"});
    AttributeCommands(*x.f.view).dashPresetAction(6);
    ASSERT_TRUE(x.panels.dash);
    EXPECT_TRUE(x.panels.dash->dash());
    EXPECT_EQ(x.panels.dash->countDash(), 4);
    EXPECT_EQ(x.panels.dash->patternDash(), (std::vector<double>{4, 16, 8, 4}));
    // The next preset starts from the selected graphic's pattern.
    AttributeCommands(*x.f.view).dashPresetAction(0);
    // Only the on flag changes. The four lengths set by preset 6 survive because this command
    // started from the pattern now stored on k.
    EXPECT_FALSE(x.panels.dash->dash());
    EXPECT_EQ(x.panels.dash->patternDash(), (std::vector<double>{4, 16, 8, 4}));
}

TEST(AttributeCommands, ArrowDefaultsGradientPicksAndTextColoursReachTheirTargets) {
    struct Case {
        const char* name;
        std::vector<std::string> selected;
        std::function<void(VLDDocumentView&)> command;
        // What the panels (and the text) were handed, in order.
        std::vector<std::string> handed;
        std::string undoName;
    };
    // With g0 and k both selected, just one text line is expected: k is the shape that logs text
    // colours. In the case where the arrow goes to g0 the log stays empty, since applyArrow
    // records nothing there.
    const Case cases[] = {
        {"arrow 2 at both ends with no graphic becomes the panel's default, from the default",
         {},
         [](VLDDocumentView& v) { AttributeCommands(v).arrowPresetAction(2, true, true); },
         {"default arrow form 1 front 1 back 1 size 23"},
         ""},
        {"with a graphic that takes arrows the preset goes to it and the default stays",
         {"g0"},
         [](VLDDocumentView& v) { AttributeCommands(v).arrowPresetAction(2, true, true); },
         {},
         ""},
        {"a nothing gradient pick removes the pattern and the gradient",
         {"g0"},
         [](VLDDocumentView& v) {
             // The shared default gradient serves as the nothing pick: the expected "no gradient"
             // line is logged only for type 0. The pattern has to be removed before the gradient,
             // as the log order is compared.
             AttributeCommands(v).gradientPickAction(VLDGradientFill::sharedDefaultDefault());
         },
         {"no pattern", "no gradient"},
         "Gradient Fill"},
        {"a gradient pick with nothing selected changes nothing",
         {},
         [](VLDDocumentView& v) {
             AttributeCommands(v).gradientPickAction(VLDGradientFill::sharedDefaultDefault());
         },
         {},
         ""},
        {"a non-colour text colour makes the text transparent",
         {"g0", "k"},
         [](VLDDocumentView& v) { AttributeCommands(v).textColorAction(nullptr); },
         {"text 0 0 0 0"},
         "Text Color"},
        {"a text colour goes to the text",
         {"k"},
         [](VLDDocumentView& v) {
             // The temporary reference lives until the end of the full expression, so the raw
             // pointer stays valid for the whole call.
             AttributeCommands(v).textColorAction(platform::Color::calibratedRGB(1, 0, 0).get());
         },
         {"text 255 0 0 255"},
         "Text Color"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeFixture x;
        const Ref<VLDMutableArrow> large = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
        large->setArrowSize(23);
        // Assigned directly instead of through setDefaultArrow, which would add a line to the log
        // before the command runs. The size of 23 then shows that the preset started from the
        // panel's default.
        x.panels.arrowDefault = VLDArrow::withArrow(*large);
        for (const std::string& tag : c.selected)
            x.f.view->selectGraphic(x.f.ref(tag));
        // The command runs inside this expectation, so the log check has to come after it.
        EXPECT_EQ(runAsUndoStep(x.f, [&] { c.command(*x.f.view); }), c.undoName);
        EXPECT_EQ(x.panels.switches, c.handed);
    }
}

TEST(AttributeCommands, SnapRefinementsSetTheGridModeWithoutUndo) {
    AttributeFixture x;
    const Ref<TestGridPair> grid = platform::make<TestGridPair>();
    x.f.document->setGridPair(grid);
    // Clears anything the setup may have registered, so that canUndo below answers for the two
    // snap commands alone.
    x.f.document->undoManager()->removeAllActions();
    AttributeCommands(*x.f.view).tangentSnapAction();
    EXPECT_EQ(grid->look, 1);
    // Run without resetting the grid, so this also shows that one refinement replaces the other:
    // look goes from 1 to 2.
    AttributeCommands(*x.f.view).perpendicularSnapAction();
    EXPECT_EQ(grid->look, 2);
    EXPECT_FALSE(x.f.document->undoManager()->canUndo());
}

TEST(AttributeCommands, FillAndLineSwitchesAreNamedStepsAndFillOffDropsGradientAndPattern) {
    struct Case {
        std::function<void(VLDDocumentView&)> command;
        std::vector<std::string> handed;
        std::string undoName;
    };
    // Turning the fill off makes three panel calls, each registering its own undo action, yet they
    // are expected as one step under one name. Turning the fill on, or the line off, hands over
    // the switch alone.
    const Case cases[] = {
        {[](VLDDocumentView& v) { AttributeCommands(v).fillSwitchAction(true); },
         {"fill 1"},
         "Change Draw Fill"},
        {[](VLDDocumentView& v) { AttributeCommands(v).fillSwitchAction(false); },
         {"no pattern", "no gradient", "fill 0"},
         "Change Draw Fill"},
        {[](VLDDocumentView& v) { AttributeCommands(v).strokeSwitchAction(false); },
         {"line 0"},
         "Change Draw Stroke"},
    };
    for (const Case& c : cases) {
        AttributeFixture x;
        selectTags(x.f, {"g0"});
        EXPECT_EQ(runAsUndoStep(x.f, [&] { c.command(*x.f.view); }), c.undoName);
        EXPECT_EQ(x.panels.switches, c.handed) << c.undoName;
    }
}

TEST(AttributeCommands, ShapeMenuColoursGoToTheStrokeOrToTheGradientEndNearerTheClick) {
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);
    const Ref<const platform::Color> blue = platform::Color::calibratedRGB(0, 0, 1);
    struct Case {
        const char* name;
        Point point;
        const char* item;
        // Which colour the panels get: the line's, or the gradient's start or end; or which switch.
        enum { line, start, end, switched } target;
        std::vector<std::string> switches{};
    };
    // The square spans x 100 to 140, so its middle is at 120. x 100 lies on the left edge, while
    // 112 and 128 are 12 inside the nearest side, one in each half. Black differs from both red
    // and blue, so whichever gradient end it replaces shows as changed.
    const Case cases[] = {
        {"on the outline: the stroke colour", {100, 20}, "RGB_0000FF", Case::line},
        {"inside, left of the middle: the start", {112, 20}, "RGB_000000", Case::start},
        {"inside, right of the middle: the end", {128, 20}, "RGB_000000", Case::end},
        {"on the outline: No Stroke turns the line off", {100, 20}, "No Stroke", Case::switched, {"line 0"}},
        {"inside a gradient: No Gradient turns it off",
         {112, 20},
         "No Gradient",
         Case::switched,
         {"no gradient"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeFixture x;
        x.f.window->halfHandleWidth = 4;
        // A square at x = 100 filled with a gradient from red on the left to blue on the right.
        const Ref<VLDRectangle> square = platform::make<VLDRectangle>();
        square->bezCreateWithRect(platform::makeRect(100, 0, 40, 40));
        const Ref<VLDMutableGradientFill> gradient =
            VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), 2);
        gradient->setStartGradientColor(red);
        gradient->setEndGradientColor(blue);
        // The cases count on this angle putting the start colour on the left and the end colour on
        // the right.
        gradient->setGradientAngle(0);
        square->setGradientFill(VLDGradientFill::withGradientFill(*gradient));
        x.f.document->insertGraphic(square, 0);
        x.f.view->selectGraphic(square);

        const Ref<platform::Menu> menu = x.f.view->menuForEvent(
            platform::Event::mouseEvent(platform::EventType::rightMouseDown, c.point, 0, 0));
        // The menu owns its items; this plain pointer stays valid because the menu reference lives
        // to the end of the loop body.
        platform::MenuItem* item = nullptr;
        for (const Ref<platform::MenuItem>& candidate : menu->items())
            if (candidate->title() == c.item)
                item = candidate.get();
        ASSERT_NE(item, nullptr);
        item->performAction();
        // Checked for the colour cases too, where the empty list shows that picking a colour
        // flipped no switch and removed nothing.
        EXPECT_EQ(x.panels.switches, c.switches);
        if (c.target == Case::switched)
            continue;
        if (c.target == Case::line) {
            ASSERT_TRUE(x.panels.color);
            EXPECT_TRUE(x.panels.color->isEqual(*blue));
            // A stroke colour must leave the gradient alone, so none may have been handed to the
            // panels.
            EXPECT_FALSE(x.panels.gradient);
            continue;
        }
        ASSERT_TRUE(x.panels.gradient);
        // Each end is compared with its original colour, and exactly one may differ. A click at
        // 112 should give a changed start and an unchanged end, and one at 128 the reverse.
        const bool startChanged = !x.panels.gradient->startGradientColor()->isEqual(*red);
        const bool endChanged = !x.panels.gradient->endGradientColor()->isEqual(*blue);
        EXPECT_EQ(startChanged, c.target == Case::start);
        EXPECT_EQ(endChanged, c.target == Case::end);
    }
}
