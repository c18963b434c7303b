/*
 * Drives the gradient panel as its controls would: a test gives graphics a gradient, selects them,
 * calls an action and then reads the graphics, the panel's shown state and the undo manager.
 * Gradients are passed round as shared constant values, so comparing pointers tells an untouched
 * or restored gradient from an equal new one. With nothing selected, the same actions change the
 * default for new graphics. That default, the stored preferences, the beep count and the record of
 * inspected stops outlive a single panel, so the fixture restores the defaults and clears the
 * beeps before a test.
 */
#include "panels/VLDGradientFillPanel.h"
#include "panels/PanelGraphicFakes.h"

#include "PanelFakes.h"
#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientTypes.h"
#include "canvas/VLDDocumentView.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGroup.h"
#include "panels/VLDBurstShapeView.h"
#include "panels/VLDGradientInspectingTransitions.h"

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using platform::Color;
using platform::Ref;

namespace {

// A panel acting on the test's selection, whose own steps (changes to the default) land on the fake
// document's undo manager as they would on the inspected drawing's.
class GradientPanel : public FakeSelectionPanel<VLDGradientFillPanel> {
public:
    // Not owned. While it is null, undoManager falls back on the base class; the test that edits
    // the default points it at the document's manager.
    platform::UndoManager* ownUndo = nullptr;
    platform::UndoManager* undoManager() const override {
        return ownUndo ? ownUndo : FakeSelectionPanel<VLDGradientFillPanel>::undoManager();
    }
};

// Starts from a default gradient converted to the type and coloured red to blue. The change runs
// last, so it can override those colours as well as set anything else.
Ref<const VLDGradientFill> gradientWith(std::int32_t type,
                                        const std::function<void(VLDMutableGradientFill&)>& change = {}) {
    Ref<VLDMutableGradientFill> gradient = VLDMutableGradientFill::withGradientFill(VLDGradientFill(), type);
    gradient->setStartGradientColor(Color::calibratedRGB(1, 0, 0, 1));
    gradient->setEndGradientColor(Color::calibratedRGB(0, 0, 1, 1));
    // An empty function tests false, so leaving the argument out gives the plain two-colour
    // gradient.
    if (change)
        change(*gradient);
    return VLDGradientFill::withGradientFill(*gradient);
}

// Stops of fresh colours at the positions.
Ref<const VLDGradientFill> withStops(const std::vector<double>& positions,
                                     std::int32_t type = kGradientVertical) {
    return gradientWith(type, [&positions](VLDMutableGradientFill& g) {
        VLDGradientFill::Colors colors;
        for (std::size_t i = 0; i < positions.size(); ++i)
            colors.push_back(Color::calibratedRGB(0.1 * static_cast<double>(i + 1), 0.5, 0.5, 1));
        // Both lists go in together with equal lengths. Three stops get red 0.1, 0.2 and 0.3, so
        // their colours differ from one another.
        g.setIntermediateColorsAndTransitions({colors, positions});
    });
}

void expectPositions(const VLDGradientFill& gradient, const std::vector<double>& expected, const char* what) {
    const std::vector<double>& positions = gradient.intermediateTransitions();
    // A failed size check returns from this helper, which keeps the loop from indexing past a
    // shorter list; the calling test carries on. The loop's tolerance is there for computed
    // positions such as 1/3, which need not match to the last digit.
    ASSERT_EQ(positions.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(positions[i], expected[i], 1e-9) << what << ", stop " << i;
}

class VLDGradientFillPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A default changed by an earlier test would otherwise show up here. The beep count is
        // cleared as well because tests compare it with totals that start from zero.
        panel->restoreFactoryDefaults();
        platform::Sound::resetBeepCount();
    }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    // The selection is set behind the panel's back, so the sync is needed to bring panelState in
    // line with it. An empty list makes the panel work on the default for new graphics.
    void select(VLDGraphicPanel::Graphics graphics) {
        panel->selection = std::move(graphics);
        panel->syncPanel();
    }
    // Sets the gradient on the graphic directly, past the panel. Checks that nothing can be undone
    // count on this adding no undo step of its own.
    Ref<VLDBezier> squareWith(const Ref<const VLDGradientFill>& gradient) {
        Ref<VLDBezier> square = squareIn(doc);
        square->setGradientFill(gradient);
        return square;
    }
    // One undo step around edit.
    void step(const std::function<void()>& edit) {
        // The explicit group makes one undo() take back the whole edit, however many graphics it
        // touched. An edit that registers nothing must leave canUndo false even though a group was
        // opened and closed; several tests depend on that.
        doc.undo->beginUndoGrouping();
        edit();
        doc.undo->endUndoGrouping();
    }

    // Declared before the panel because members are destroyed in reverse order: the fixture lets
    // go of the panel while the document and its undo manager still exist.
    FakeDocument doc;
    Ref<GradientPanel> panel = platform::make<GradientPanel>();
};

} // namespace

// The radii 10 and 30 mark whose gradient a graphic ends up with. An angle edit must leave both in
// place, while a type change converts the first selected graphic's gradient and gives the result
// to both, so the second one's 30 becomes 10.
TEST_F(VLDGradientFillPanelTest, AParameterChangesEachGraphicsOwnGradientAndATypeChangeGivesAllTheLeads) {
    const Ref<VLDBezier> first =
        squareWith(gradientWith(kGradientSpot, [](auto& g) { g.setGradientRadius(10); }));
    const Ref<VLDBezier> second =
        squareWith(gradientWith(kGradientSpot, [](auto& g) { g.setGradientRadius(30); }));
    const Ref<const VLDGradientFill> secondBefore = second->gradientFill();
    select({first, second});

    step([&] { panel->angleGradientAction(30); });
    // The typed 30 passes through the panel's angle format on its way to the gradient, so the
    // expected angle is worked out by the same conversion with a fresh scale and not written as a
    // bare 30.
    const double expected =
        panel->fineScale()->angleFormat()->angleWithValue(30, *platform::make<VLDScale>());
    EXPECT_NEAR(first->gradientFill()->gradientAngle(), expected, 1e-12);
    EXPECT_NEAR(second->gradientFill()->gradientAngle(), expected, 1e-12);
    EXPECT_DOUBLE_EQ(first->gradientFill()->gradientRadius(), 10) << "only the angle changes";
    EXPECT_DOUBLE_EQ(second->gradientFill()->gradientRadius(), 30);
    EXPECT_EQ(doc.undo->undoActionName(), "Change Gradient Angle");
    ASSERT_TRUE(doc.undo->undo());
    // Equal pointers show that undo puts back the old gradient itself and not a rebuilt copy.
    EXPECT_EQ(second->gradientFill().get(), secondBefore.get());

    step([&] { panel->gradientPopupAction(*gradientTypeName(kGradientConical, true)); });
    // One object can serve both graphics because a later edit gives a graphic a new gradient and
    // does not change the shared one in place.
    EXPECT_EQ(first->gradientFill().get(), second->gradientFill().get()) << "one value for all";
    EXPECT_EQ(first->gradientFill()->gradientFillType(), kGradientConical);
    EXPECT_DOUBLE_EQ(second->gradientFill()->gradientRadius(), 10) << "the lead's gradient, converted";
    EXPECT_EQ(doc.undo->undoActionName(), "Change Gradient Fill");
}

// The two active members differ in type and radius, so a panel that copied one gradient over the
// group would be caught by the type checks. The third member holds the factory gradient, whose
// type is None, and must be passed over.
TEST_F(VLDGradientFillPanelTest, GroupMembersWithAnActiveGradientEachGetTheirOwnChangedCopy) {
    const Ref<VLDBezier> a =
        squareWith(gradientWith(kGradientSpot, [](auto& g) { g.setGradientRadius(10); }));
    const Ref<VLDBezier> b =
        squareWith(gradientWith(kGradientRectangle, [](auto& g) { g.setGradientRadius(20); }));
    const Ref<VLDBezier> off = squareWith(VLDGradientFill::sharedDefaultDefault());
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    for (const Ref<VLDBezier>& member : {a, b, off})
        group->groupAddGraphic(member);
    group->setGraphicDocument(&doc);
    a->setGradientFill(a->gradientFill());
    // Just the group is selected, so the panel has to reach the members through it.
    select({group});

    step([&] { panel->levelsOfGradientAction(40); });
    EXPECT_EQ(a->gradientFill()->levelsOfGradient(), 40);
    EXPECT_EQ(b->gradientFill()->levelsOfGradient(), 40);
    EXPECT_EQ(a->gradientFill()->gradientFillType(), kGradientSpot) << "each keeps its own gradient";
    EXPECT_EQ(b->gradientFill()->gradientFillType(), kGradientRectangle);
    // The pointer check is stricter than looking at the type: the member must not even receive a
    // None gradient with 40 levels.
    EXPECT_EQ(off->gradientFill().get(), VLDGradientFill::sharedDefaultDefault().get())
        << "no active gradient";
    const std::vector<VLDGraphic*>& redrawn = doc.controller.view.invalidated;
    EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), group.get()), redrawn.end())
        << "the group is redrawn";
}

// Follows the default through its two homes: the one in memory, which edits and undo change, and
// the stored preference, which takes a click with the command key to write or remove.
TEST_F(VLDGradientFillPanelTest,
       WithNothingSelectedTheDefaultChangesInMemoryWithTheStoredFormOnlyByCommandClicks) {
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    panel->ownUndo = doc.undo.get();
    select({});
    // Held on to so that the last undo can be checked against this very object.
    const Ref<const VLDGradientFill> factory = panel->defaultPanelTarget();

    step([&] { panel->gradientPopupAction(*gradientTypeName(kGradientShade, true)); });
    // The action takes percent and the gradient stores a factor, so 250 becomes 2.5.
    step([&] { panel->overlapPercentAction(250); });
    EXPECT_EQ(panel->defaultPanelTarget()->gradientFillType(), kGradientShade);
    EXPECT_DOUBLE_EQ(panel->defaultPanelTarget()->overlap(), 2.5);
    EXPECT_EQ(VLDGradientFill::defaultGradientFill().get(), panel->defaultPanelTarget().get())
        << "new graphics get the panel's default";
    EXPECT_TRUE(defaults.objectForKey(kGradientFillDefaultsKey).isNull()) << "in memory only";
    // The steps come back in reverse: the first undo returns the overlap to 1 and keeps the Shade
    // type, the second returns to the factory gradient. The redo then brings back the type change
    // alone.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_DOUBLE_EQ(panel->defaultPanelTarget()->overlap(), 1) << "the panel's own step";
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(panel->defaultPanelTarget().get(), factory.get());
    ASSERT_TRUE(doc.undo->redo());
    EXPECT_EQ(panel->defaultPanelTarget()->gradientFillType(), kGradientShade);

    panel->useCurrentForNewItemsButtonAction(platform::ModifierFlags(0));
    EXPECT_TRUE(defaults.objectForKey(kGradientFillDefaultsKey).isNull()) << "a plain click stores nothing";
    // The command click writes the property-list form, which is read back below to prove that it
    // describes the same type.
    panel->useCurrentForNewItemsButtonAction(platform::kCommandKeyFlag);
    const platform::PlistValue stored = defaults.objectForKey(kGradientFillDefaultsKey);
    ASSERT_TRUE(stored.isDictionary());
    EXPECT_EQ(VLDGradientFill::withImmutablePropertyList(stored)->gradientFillType(), kGradientShade)
        << "the stored default reads back";
    panel->useDefaultForNewItemsButtonAction(platform::ModifierFlags(0));
    EXPECT_TRUE(defaults.objectForKey(kGradientFillDefaultsKey).isDictionary()) << "a plain click keeps it";
    // With the command key the stored form is removed too, so there is nothing left to read and
    // the type is None again.
    panel->useDefaultForNewItemsButtonAction(platform::kCommandKeyFlag);
    EXPECT_TRUE(defaults.objectForKey(kGradientFillDefaultsKey).isNull());
    EXPECT_EQ(panel->defaultPanelTarget()->gradientFillType(), kGradientNone) << "the factory gradient again";

    // A stored form that does not parse gives the factory gradient.
    defaults.setObject(platform::PlistValue::string("not a gradient"), kGradientFillDefaultsKey);
    // The stored value is a string where a dictionary is expected. The failed read must end in the
    // shared factory object and not in a null default.
    panel->useDefaultForNewItemsButtonAction(platform::ModifierFlags(0));
    EXPECT_EQ(panel->defaultPanelTarget().get(), VLDGradientFill::sharedDefaultDefault().get());
}

TEST_F(VLDGradientFillPanelTest, AColourOutsideTheGradientsSpaceBeepsChangesNothingAndStillPosts) {
    const Ref<VLDBezier> square = squareWith(gradientWith(kGradientVertical));
    select({square});
    const Ref<const VLDGradientFill> before = square->gradientFill();
    int posted = 0;
    // Its address is what identifies the observer on adding and removing; the value is not used.
    // The callback writes to a local, so the observer must be removed before the test returns. For
    // that reason the checks here are EXPECTs: a failed ASSERT would leave early and skip the
    // removal.
    const int observer = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&observer, kColorSpaceChangeNotification,
                                                              nullptr, [&posted](const auto&) { ++posted; });
    // A pattern is made of an image and has no red, green and blue parts for the gradient to take;
    // the image's size and content play no part.
    const Ref<const Color> pattern =
        Color::patternWithImage(platform::make<platform::Image>(platform::Size{4, 4}));
    // In the third edit the end colour is a usable green. It must be dropped along with the
    // pattern, so the pair is taken whole or not at all.
    const std::function<void()> edits[] = {
        [&] { panel->startGradientColorWellAction(pattern); },
        [&] { panel->endGradientColorWellAction(pattern); },
        [&] { panel->setGradientAndColors(pattern, Color::calibratedRGB(0, 1, 0, 1), "VT"); },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        // Both totals run on from one edit to the next, so comparing them with i + 1 shows exactly
        // one beep and one notification for each edit.
        edits[i]();
        EXPECT_EQ(platform::Sound::beepCount(), static_cast<int>(i + 1)) << "edit " << i;
        EXPECT_EQ(posted, static_cast<int>(i + 1)) << "edit " << i;
        EXPECT_EQ(square->gradientFill().get(), before.get()) << "edit " << i;
    }
    EXPECT_FALSE(doc.undo->canUndo());
    panel->startGradientColorWellAction(Color::calibratedRGB(0, 1, 0, 1));
    EXPECT_DOUBLE_EQ(square->gradientFill()->startGradientColor()->greenComponent(), 1);
    // Three refused edits and one accepted edit make four notifications; the accepted one is
    // posted in the same way.
    EXPECT_EQ(posted, 4);
    platform::NotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(VLDGradientFillPanelTest, TheTypeMenuAndWhatEachTypeEnables) {
    select({});
    const std::vector<VLDGradientFillPanelState::Item>& menu = panel->panelState().typeMenu;
    std::vector<std::string> titles;
    // Separators are turned into dashes so that a single comparison checks titles, order and
    // grouping together.
    for (const auto& item : menu)
        titles.push_back(item.separator ? "-" : item.title);
    std::vector<std::string> expected = {*gradientTypeName(0, true), "-"};
    for (std::int32_t type = 1; type <= 15; ++type)
        expected.push_back(*gradientTypeName(type, true));
    expected.push_back("-");
    // Type 17 comes before 16 in the menu. Together with the separators this means that a type
    // number is not a menu index: type 1 is at index 2, type 17 at 18 and type 16 at 19.
    for (std::int32_t type : {17, 16, 18, 19})
        expected.push_back(*gradientTypeName(type, true));
    expected.insert(expected.end(), {"-", localizedAppString("To Bitmap"), localizedAppString("To Vector")});
    EXPECT_EQ(titles, expected);

    struct Case {
        const char* name;
        Ref<const VLDGradientFill> gradient;
        // For RectBurst this depends on the radius: at 0 there is no offset for an angle to turn,
        // at 5 there is.
        bool angleEnabled;
        double radiusHigh;
        // Also the expected state of the overlap, start and finish controls, which go on and off
        // together with the levels.
        bool levelsEnabled;
        bool convergenceEnabled;
    };
    const Case cases[] = {
        {"RectBurst radius 0", gradientWith(kGradientRectBurst, [](auto& g) { g.setGradientRadius(0); }),
         false, 125, true, true},
        {"RectBurst radius 5", gradientWith(kGradientRectBurst, [](auto& g) { g.setGradientRadius(5); }),
         true, 125, true, true},
        {"Spot", gradientWith(kGradientSpot, [](auto& g) { g.setGradientRadius(5); }), true, 50, true, true},
        {"Vertical", gradientWith(kGradientVertical), false, 50, true, true},
        {"Bitmap Vertical", gradientWith(kGradientBitmapVertical), false, 50, false, false},
    };
    for (const Case& c : cases) {
        select({squareWith(c.gradient)});
        const VLDGradientFillPanelState& shown = panel->panelState();
        EXPECT_EQ(shown.angle.enabled, c.angleEnabled) << c.name;
        EXPECT_DOUBLE_EQ(shown.radius.high, c.radiusHigh) << c.name;
        EXPECT_EQ(shown.levels.enabled, c.levelsEnabled) << c.name;
        EXPECT_EQ(shown.overlap.enabled, c.levelsEnabled) << c.name;
        EXPECT_EQ(shown.convergenceEnabled, c.convergenceEnabled) << c.name;
        EXPECT_EQ(shown.start.enabled, c.levelsEnabled) << c.name;
        EXPECT_EQ(shown.finish.enabled, c.levelsEnabled) << c.name;
        // The selection is an index into the menu with its separators counted, so the title found
        // there is compared and not the type number.
        EXPECT_EQ(shown.typeMenu[static_cast<std::size_t>(shown.typeSelection)].title,
                  *gradientTypeName(c.gradient->gradientFillType(), true))
            << c.name;
    }
    // The bitmap gradient's numbers do not apply.
    const VLDGradientFillPanelState& bitmap = panel->panelState();
    EXPECT_EQ(bitmap.levels.text, localizedAppString("NA"));
    EXPECT_EQ(bitmap.overlap.text, localizedAppString("NA"));
    EXPECT_DOUBLE_EQ(bitmap.start.value, 0);
    EXPECT_DOUBLE_EQ(bitmap.finish.value, 100);

    // A burst rect a quarter wide shows 25 %.
    select({squareWith(gradientWith(
        kGradientRectBurst, [](auto& g) { g.setBurstRect(platform::makeRect(0.1, 0.2, 0.25, 0.5)); }))});
    // The exact text comes from the panel's own formatter, so the check holds for any number
    // format; the search for 25 then makes sure that the fraction 0.25 was turned into percent.
    EXPECT_EQ(panel->panelState().burstWidth.text,
              panel->panelTargetPercentFormatter().stringFromNumber(0.25));
    EXPECT_NE(panel->panelState().burstWidth.text.find("25"), std::string::npos);
    EXPECT_TRUE(panel->panelState().burstWidth.enabled);
}

TEST_F(VLDGradientFillPanelTest, TypedNumbersAreBoundedAndNearOverlapsAddNoStep) {
    const Ref<VLDBezier> square = squareWith(gradientWith(kGradientVertical));
    select({square});
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<bool()> holds;
        bool addsStep;
    };
    // The cases share one square and run in order, each starting from what the one before left.
    // The first raises -5 percent to the lower bound 0.25. The next types 25.005 percent, or
    // 0.25005, which is within 0.01 of that and changes nothing. The last needs the overlap to be
    // still 0.25 after the two levels edits.
    const Case cases[] = {
        {"negative overlap", [&] { panel->overlapPercentAction(-5); },
         [&] { return square->gradientFill()->overlap() == 0.25; }, true},
        {"overlap within 0.01", [&] { panel->overlapPercentAction(25.005); },
         [&] { return square->gradientFill()->overlap() == 0.25; }, false},
        {"huge levels", [&] { panel->levelsOfGradientAction(2e9); },
         [&] { return square->gradientFill()->levelsOfGradient() == VLDGradientFill::kMaxLevels; }, true},
        {"levels below three", [&] { panel->levelsOfGradientAction(-7); },
         [&] { return square->gradientFill()->levelsOfGradient() == 3; }, true},
        {"overlap not a number", [&] { panel->overlapPercentAction(std::nan("")); },
         [&] { return square->gradientFill()->overlap() == 0.25; }, false},
    };
    for (const Case& c : cases) {
        // Clears the step of the case before, so that canUndo below speaks for this edit alone.
        doc.undo->removeAllActions();
        step(c.edit);
        EXPECT_TRUE(c.holds()) << c.name;
        EXPECT_EQ(doc.undo->canUndo(), c.addsStep) << c.name;
    }
}

TEST_F(VLDGradientFillPanelTest, BurstSettingsMoveTheBurstRect) {
    const Ref<VLDBezier> square = squareWith(gradientWith(kGradientRectBurst, [](auto& g) {
        g.setGradientRadius(0);
        // The rect's middle starts at 0.25 + 0.5 / 2 = 0.5 both ways, the point from which the
        // shift is measured below.
        g.setBurstRect(platform::makeRect(0.25, 0.25, 0.5, 0.5));
    }));
    select({square});
    step([&] { panel->radiusGradientAction(-40); });
    const Ref<const VLDGradientFill> moved = square->gradientFill();
    EXPECT_DOUBLE_EQ(moved->gradientRadius(), 40) << "the radius's size is taken";
    // Adding the shifts of both axes accepts a move in whatever direction the angle gives, as long
    // as it is clearly more than rounding.
    EXPECT_GT(std::fabs(platform::midX(moved->burstRect()) - 0.5) +
                  std::fabs(platform::midY(moved->burstRect()) - 0.5),
              0.1)
        << "the burst rect follows the radius";
    EXPECT_TRUE(panel->panelState().angle.enabled) << "above radius 0 the angle can be set";
    // Copied before the next edit, which gives the square a new gradient with its own rect.
    const platform::Rect before = moved->burstRect();
    step([&] { panel->angleGradientAction(180); });
    EXPECT_NE(square->gradientFill()->burstRect().origin.x, before.origin.x) << "the angle moves it";
    step([&] { panel->symmetryGradientAction(90); });
    EXPECT_EQ(doc.undo->undoActionName(), "Change Gradient Symmetry");
}

TEST_F(VLDGradientFillPanelTest, ColourSpaceVariousOrCurrentChangesNothingAndGrayMapsEveryGradient) {
    const Ref<VLDBezier> a = squareWith(gradientWith(kGradientVertical));
    const Ref<VLDBezier> b = squareWith(gradientWith(kGradientSpot));
    select({a, b});
    const Ref<const VLDGradientFill> before = a->gradientFill();
    // This title names no colour space to convert to, and the next call asks for the space the
    // gradient already has. Both must return before touching a graphic or the undo manager.
    panel->colorSpaceGradientFillAction(localizedAppString("Various"));
    panel->colorSpaceGradientFillAction(localizedAppString(before->vldColorSpaceName()));
    EXPECT_EQ(a->gradientFill().get(), before.get());
    EXPECT_FALSE(doc.undo->canUndo());
    // The conversion works on each graphic's own gradient, so the second one stays a Spot and does
    // not take over the Vertical type of the first.
    step([&] { panel->colorSpaceGradientFillAction(localizedAppString("Gray Scale")); });
    EXPECT_EQ(a->gradientFill()->vldColorSpaceName(), "Gray Scale");
    EXPECT_EQ(b->gradientFill()->vldColorSpaceName(), "Gray Scale");
    EXPECT_EQ(b->gradientFill()->gradientFillType(), kGradientSpot);
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_EQ(a->gradientFill().get(), before.get());
}

TEST_F(VLDGradientFillPanelTest, ConversionsAreOneUndoableStepAndNothingWithoutACounterpart) {
    const Ref<VLDBezier> square = squareWith(gradientWith(kGradientRectangle));
    select({square});
    step([&] { panel->toBitmapGradientAction(); });
    EXPECT_FALSE(doc.undo->canUndo()) << "Rectangle has no bitmap counterpart";
    // The gradient is swapped without selecting again, so the action has to work from what the
    // square holds now and not from the Rectangle seen at the last sync.
    square->setGradientFill(gradientWith(kGradientVertical));
    step([&] { panel->toBitmapGradientAction(); });
    EXPECT_EQ(square->gradientFill()->gradientFillType(), bitmapEquivalentOfGradientType(kGradientVertical));
    step([&] { panel->toVectorGradientAction(); });
    EXPECT_EQ(square->gradientFill()->gradientFillType(), kGradientVertical);
    // Takes back just the conversion to vector, so the square is left with the bitmap gradient
    // from the step before.
    ASSERT_TRUE(doc.undo->undo());
    EXPECT_TRUE(square->gradientFill()->isBitmapGradient());
}

TEST_F(VLDGradientFillPanelTest, TabSelectionAndDragData) {
    // A moved selection becomes a drag over the burst view, which shows on tab 1 alone.
    panel->setPanelTabSelection(1);
    EXPECT_EQ(panel->dragTargetView(), &panel->burstShapeView());
    panel->setPanelTabSelection(2);
    EXPECT_EQ(panel->panelTabSelection(), 2u);
    EXPECT_EQ(panel->dragTargetView(), nullptr);
    // The tabs are numbered 0 to 2; a number beyond them falls back on the first tab.
    panel->setPanelTabSelection(3);
    EXPECT_EQ(panel->panelTabSelection(), 0u);
    // With no graphic selected the panel's default is what would be dragged, and its factory type
    // is None.
    select({});
    EXPECT_FALSE(panel->propertyDragData()) << "no drag of type None";
    select({squareWith(gradientWith(kGradientSpot))});
    const std::optional<platform::PlistValue> dragged = panel->propertyDragData();
    // The optional has to be checked with ASSERT because the next line reads its value.
    ASSERT_TRUE(dragged);
    EXPECT_EQ(VLDGradientFill::withImmutablePropertyList(*dragged)->gradientFillType(), kGradientSpot);
}

// ---- Intermediate stops

TEST_F(VLDGradientFillPanelTest, AddingAStopSplitsUnevenStopsAndRespacesEvenOnes) {
    struct Case {
        const char* name;
        std::vector<double> positions;
        std::int64_t selected;
        std::vector<double> expected;
        // The new colour goes in just after the selected one, although the new position lies
        // before the selected stop. With stop 1 selected, the colour gets index 2 and so lands at
        // 0.5, while the selected colour moves to 0.35. Without stops the index is 0.
        std::size_t newColorAt;
    };
    const Case cases[] = {
        {"uneven, middle selected", {0.2, 0.5, 0.8}, 1, {0.2, 0.35, 0.5, 0.8}, 2},
        {"even", {0.25, 0.5, 0.75}, 1, {0.2, 0.4, 0.6, 0.8}, 2},
        {"uneven, first selected", {0.2, 0.5, 0.8}, 0, {0.1, 0.2, 0.5, 0.8}, 1},
        {"uneven, last selected", {0.2, 0.5, 0.8}, 2, {0.2, 0.5, 0.65, 0.8}, 3},
        {"no stops", {}, 0, {0.5}, 0},
    };
    for (const Case& c : cases) {
        const Ref<VLDBezier> square = squareWith(withStops(c.positions));
        select({square});
        // Without stops there is nothing to choose. Otherwise the choice is made explicitly,
        // because the panel would start from a stop remembered from an earlier case.
        if (!c.positions.empty())
            panel->transitionPopupAction(c.selected);
        step([&] { panel->addColorGradientAction(); });
        const Ref<const VLDGradientFill> added = square->gradientFill();
        expectPositions(*added, c.expected, c.name);
        ASSERT_EQ(added->intermediateColors().size(), c.expected.size()) << c.name;
        // Compared by value: the new stop's colour has to equal the default that the changed
        // gradient itself reports.
        EXPECT_TRUE(
            added->intermediateColors()[c.newColorAt]->isEqual(*added->defaultGradientIntermediateColor()))
            << c.name;
        EXPECT_EQ(panel->panelState().stopSelection, static_cast<std::int64_t>(c.newColorAt))
            << c.name << ": the new stop is inspected";
        EXPECT_EQ(doc.undo->undoActionName(), "Add intermediate Color") << c.name;
    }
}

TEST_F(VLDGradientFillPanelTest, TheStopPopupSliderAndTypedPositions) {
    const Ref<VLDBezier> square = squareWith(withStops({0.2, 0.5, 0.8}));
    select({square});
    panel->transitionPopupAction(1);
    const VLDGradientFillPanelState& shown = panel->panelState();
    ASSERT_EQ(shown.stopMenu.size(), 3u);
    // A result of 0 from rfind with start 0 means that the title begins with this text. The text
    // is 7 characters long with its spaces, which is why a longer title shows that something
    // follows it.
    EXPECT_EQ(shown.stopMenu[0].title.rfind(" 20.0% ", 0), 0u) << shown.stopMenu[0].title;
    EXPECT_GT(shown.stopMenu[0].title.size(), 7u) << "the colour's key follows";
    EXPECT_EQ(shown.stopMenu[1].title.rfind(" 50.0% ", 0), 0u);
    // The slider's ends are the neighbouring stops in percent, so a stop can't be dragged past
    // another one.
    EXPECT_DOUBLE_EQ(shown.transition.low, 20);
    EXPECT_DOUBLE_EQ(shown.transition.value, 50);
    EXPECT_DOUBLE_EQ(shown.transition.high, 80);
    EXPECT_TRUE(shown.stopMenuEnabled);

    struct Case {
        double typed;
        double stored;
    };
    // Typed positions are held 0.005 inside the neighbours at 0.2 and 0.8: 90 percent is cut to
    // 0.8 - 0.005 = 0.795 and 0 is raised to 0.205. The neighbours stay where they are, so the
    // limits are the same for all three cases although they edit one square.
    for (const Case c : {Case{90, 0.795}, Case{0, 0.205}, Case{60, 0.6}}) {
        panel->transitionPopupAction(1);
        step([&] { panel->transitionGradientAction(c.typed); });
        EXPECT_NEAR(square->gradientFill()->intermediateTransitions()[1], c.stored, 1e-12)
            << "typed " << c.typed;
        EXPECT_EQ(panel->panelState().stopSelection, 1) << "typed " << c.typed;
    }
    EXPECT_EQ(doc.undo->undoActionName(), "Change Gradient Transition");
}

TEST_F(VLDGradientFillPanelTest, DroppingStopsAndEveningThemUp) {
    // Dropping the one stop there is covers the change to an empty list, where the popup still
    // needs an entry to show.
    const Ref<VLDBezier> square = squareWith(withStops({0.5}));
    select({square});
    step([&] { panel->dropColorGradientAction(); });
    EXPECT_TRUE(square->gradientFill()->intermediateColors().empty());
    EXPECT_TRUE(square->gradientFill()->intermediateTransitions().empty());
    const VLDGradientFillPanelState& none = panel->panelState();
    EXPECT_FALSE(none.dropEnabled);
    EXPECT_FALSE(none.stopMenuEnabled);
    ASSERT_EQ(none.stopMenu.size(), 1u);
    EXPECT_EQ(none.stopMenu[0].title, localizedAppString("None"));
    EXPECT_EQ(doc.undo->undoActionName(), "Drop Gradient Color");

    struct Case {
        const char* name;
        std::vector<double> positions;
        std::int64_t selected;
        std::vector<double> expected;
    };
    // Dropping follows the same rule as adding: the two stops left of an even three move to 1/3
    // and 2/3, while 0.2 and 0.8 stay because the stops were uneven before.
    const Case cases[] = {
        {"even stops re-spaced", {0.25, 0.5, 0.75}, 0, {1.0 / 3, 2.0 / 3}},
        {"uneven stops kept", {0.2, 0.5, 0.8}, 1, {0.2, 0.8}},
    };
    for (const Case& c : cases) {
        square->setGradientFill(withStops(c.positions));
        // The gradient was set past the panel, so the panel is synced before a stop is chosen from
        // its list.
        select({square});
        panel->transitionPopupAction(c.selected);
        step([&] { panel->dropColorGradientAction(); });
        expectPositions(*square->gradientFill(), c.expected, c.name);
        EXPECT_EQ(square->gradientFill()->intermediateColors().size(), c.expected.size()) << c.name;
    }

    square->setGradientFill(withStops({0.1, 0.3}));
    select({square});
    step([&] { panel->evenTransitionsAction(); });
    expectPositions(*square->gradientFill(), {1.0 / 3, 2.0 / 3}, "evened");
    EXPECT_EQ(doc.undo->undoActionName(), "Even up gradient transitions");
    // Removes the step of the first call, so that canUndo below can come from the second one
    // alone.
    doc.undo->removeAllActions();
    step([&] { panel->evenTransitionsAction(); });
    EXPECT_FALSE(doc.undo->canUndo()) << "already even";
}

TEST_F(VLDGradientFillPanelTest, TheInspectedStopFollowsANewValueAndIsClampedToTheStops) {
    const Ref<VLDBezier> square = squareWith(withStops({0.1, 0.3, 0.5, 0.7, 0.9}, kGradientSpot));
    select({square});
    panel->transitionPopupAction(3);
    // The edit replaces the gradient with a new object for which no stop has been recorded. The
    // lookup then answers with the stop it gave last, which keeps the user on stop 3.
    step([&] { panel->angleGradientAction(45); });
    EXPECT_EQ(panel->panelState().stopSelection, 3) << "a new value falls back on the last answer";

    const Ref<const VLDGradientFill> two = withStops({0.3, 0.6}, kGradientSpot);
    square->setGradientFill(two);
    // The new gradient is unknown as well, so the last answer 3 comes up again. Two stops end at
    // index 1, so it is cut to 1, and that value is recorded for this gradient.
    select({square});
    EXPECT_EQ(panel->panelState().stopSelection, 1) << "clamped to the last stop";
    EXPECT_EQ(inspectingTransitionForGradient(two.get()), 1u) << "and recorded";
}

TEST_F(VLDGradientFillPanelTest, TheRecentListKeepsTheNineNewestPairs) {
    // Keeps all ten gradients alive during the test. Pairs are looked up by pointer, and a freed
    // gradient's address could be reused by a later one.
    std::vector<Ref<const VLDGradientFill>> inspected;
    for (int i = 0; i < 10; ++i) {
        inspected.push_back(withStops({0.2, 0.4, 0.6, 0.8}));
        // The stops recorded are 0, 1, 2, 3, 0, 1, 2, 3, 0, 1. The tenth pair pushes out the
        // first, so the loop below starts at 1.
        recordInspectingTransition(static_cast<std::size_t>(i % 4), inspected.back());
    }
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(inspectingTransitionForGradient(inspected[static_cast<std::size_t>(i)].get()),
                  static_cast<std::size_t>(i % 4))
            << "pair " << i;
    recordInspectingTransition(3, inspected[9]);
    EXPECT_EQ(inspectingTransitionForGradient(inspected[9].get()), 3u) << "a listed value keeps one pair";
    recordInspectingTransition(2, inspected[8]);
    // The three possible answers differ on purpose: 0 would mean that the first pair is still
    // listed, 2 that the last recorded stop is used. The right one is 3, the answer to the lookup
    // just before; recording a pair does not change it.
    EXPECT_EQ(inspectingTransitionForGradient(inspected[0].get()), 3u)
        << "the oldest pair was dropped: the previous answer comes back";
}

// The number of colours decides how many stops there are. A stop without a position of its own
// must still show a finite value, and edits must bring both lists to the same length.
TEST_F(VLDGradientFillPanelTest, DamagedStopDataShowsWithoutReadingPastThePositions) {
    struct Case {
        const char* name;
        std::size_t colors;
        std::vector<double> positions;
    };
    const Case cases[] = {
        {"three colours, two positions", 3, {0.2, 0.6}},
        {"two colours, one position", 2, {0.4}},
        {"positions beyond 0 to 1", 2, {-3, 7}},
    };
    for (const Case& c : cases) {
        const Ref<const VLDGradientFill> damaged =
            gradientWith(kGradientVertical, [&c](VLDMutableGradientFill& g) {
                // Colours and positions are set by separate calls here, which is what allows their
                // numbers to differ.
                VLDGradientFill::Colors colors(c.colors, Color::calibratedRGB(0, 1, 0, 1));
                g.setIntermediateColors(colors);
                g.setIntermediateTransitions(c.positions);
            });
        const Ref<VLDBezier> square = squareWith(damaged);
        select({square});
        ASSERT_EQ(panel->panelState().stopMenu.size(), c.colors) << c.name;
        // Goes through each stop, including those whose index lies beyond the positions. The last
        // one stays selected for the edit that follows.
        for (std::int64_t stop = 0; stop < static_cast<std::int64_t>(c.colors); ++stop) {
            panel->transitionPopupAction(stop);
            EXPECT_TRUE(std::isfinite(panel->panelState().transition.value)) << c.name;
        }
        step([&] { panel->transitionGradientAction(50); });
        EXPECT_EQ(square->gradientFill()->intermediateTransitions().size(), c.colors)
            << c.name << ": an edit writes every position";
        // Dropping and adding change both lists, so a difference in length would show up
        // afterwards if one of them had been changed alone.
        step([&] { panel->dropColorGradientAction(); });
        step([&] { panel->addColorGradientAction(); });
        EXPECT_EQ(square->gradientFill()->intermediateColors().size(),
                  square->gradientFill()->intermediateTransitions().size())
            << c.name;
    }
}

TEST_F(VLDGradientFillPanelTest, GradientsFromFilesWithOddDataDrawAndShowWithoutACrash) {
    // Makes a colour as a property list holds it, with its numbers as strings. Just the red part
    // varies; green and blue are 0.5 and the colour is opaque.
    const auto color = [](const char* red) {
        platform::PlistValue c = platform::PlistValue::dictionary();
        c.set("ColorSpace", platform::PlistValue::string("NSCalibratedRGBColorSpace"));
        for (const char* key : {"Green", "Blue"})
            c.set(key, platform::PlistValue::string("0.5"));
        c.set("Red", platform::PlistValue::string(red));
        c.set("Opacity", platform::PlistValue::string("1"));
        return c;
    };
    const auto strings = [](std::initializer_list<const char*> texts) {
        platform::PlistValue array = platform::PlistValue::array();
        for (const char* text : texts)
            array.append(platform::PlistValue::string(text));
        return array;
    };
    struct Case {
        const char* name;
        const char* className;
        // Set on top of a list that already has a class name and both end colours, so a case names
        // just its odd entries.
        std::vector<std::pair<const char*, platform::PlistValue>> keys;
    };
    // The cases cover lists of unequal length, numbers far out of range or not numbers at all, and
    // a class name that matches no known type. A gradient has to come out of each, since the code
    // below reads it without further checks.
    const Case cases[] = {
        {"three colours, two positions",
         "VLDSpotGradientFill",
         {{"IntermediateColors", platform::PlistValue::array({color("0"), color("0.5"), color("1")})},
          {"IntermediateTransitions", strings({"0.2", "0.6"})}}},
        {"huge levels, stray positions",
         "VLDVerticalGradientFill",
         {{"LevelsOfGradient", platform::PlistValue::string("2000000000")},
          {"GradientOverlap", platform::PlistValue::string("-5")},
          {"IntermediateColors", platform::PlistValue::array({color("0")})},
          {"IntermediateTransitions", strings({"7", "-3", "nan"})}}},
        {"unknown type, wild geometry",
         "VLDTomorrowsGradientFill",
         {{"GradientAngle", platform::PlistValue::string("1e308")},
          {"GradientRadius", platform::PlistValue::string("-1e9")},
          {"BurstRect", platform::PlistValue::string("{{-4, 9}, {0, 1e99}}")}}},
    };
    for (const Case& c : cases) {
        platform::PlistValue list = platform::PlistValue::dictionary();
        list.set("GradientFillClass", platform::PlistValue::string(c.className));
        list.set("StartGradientRGB", color("1"));
        list.set("EndGradientRGB", color("0"));
        for (const auto& [key, value] : c.keys)
            list.set(key, value);
        const Ref<const VLDGradientFill> read = VLDGradientFill::withImmutablePropertyList(list);
        ASSERT_TRUE(read) << c.name;
        // The limit on levels already applies on reading, so 2000000000 does not get as far as the
        // drawing.
        EXPECT_LE(read->levelsOfGradient(), VLDGradientFill::kMaxLevels) << c.name;
        const Ref<VLDBezier> square = squareWith(read);
        // Records the drawing calls instead of painting. Nothing is read back from it: the drawing
        // passes when both calls return, one through the graphic and one straight from the
        // gradient.
        platform::RecordingGraphicsContext context;
        square->drawWithRect(context, platform::makeRect(0, 0, 100, 100), VLDColorModification());
        const platform::Rect bounds = platform::makeRect(0, 0, 100, 100);
        drawGradientFill(*read, context,
                         {platform::BezierPath::pathWithRect(bounds), bounds, {50, 50}, std::nullopt});
        select({square});
        // Each tab is shown and synced in turn, so that the odd values pass through the controls
        // of all three.
        for (std::uint64_t tab = 0; tab < 3; ++tab) {
            panel->tabViewDidSelectTabViewItem(tab);
            panel->syncPanel();
        }
        // One entry for each colour, but at least one: the last case has no stops and shows the
        // None entry.
        EXPECT_EQ(panel->panelState().stopMenu.size(),
                  std::max<std::size_t>(1, read->intermediateColors().size()))
            << c.name;
        // Adding a stop must leave as many positions as colours, whatever lengths the list came
        // with.
        step([&] { panel->addColorGradientAction(); });
        EXPECT_EQ(square->gradientFill()->intermediateColors().size(),
                  square->gradientFill()->intermediateTransitions().size())
            << c.name;
    }
}
