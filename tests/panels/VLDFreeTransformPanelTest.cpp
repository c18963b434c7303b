/*
 * Tests the panel that shows and edits the affine transform of the selected free-transform group.
 * Edits run through the fixture's edit helper and are checked on the group's matrix, the undo name
 * and often the state after one undo. The value functions come first, without a drawing, followed
 * by editing and by what is enabled for which selection. Later tests cover applying, pasting,
 * grouping and wrapping; those that install hooks take them out again at the end. The last two run
 * a command on each graphic in turn and use the outcome as the yardstick for running it on all at
 * once.
 */
#include "panels/VLDFreeTransformPanel.h"

#include "FreeTransformFixture.h"
#include "canvas/commands/FreeTransformApplyHooks.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/PasteSpecialCommands.h"
#include "canvas/commands/TransformPasteHooks.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "foundation/VLDGeometryPlists.h"
#include "model/VLDGroup.h"
#include "model/VLDInteractive.h"
#include "panels/VLDMiniFreeTransform.h"

#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::AffineTransformStruct;
using platform::Ref;

namespace {

// A matrix is written m11, m12, m21, m22, tX, tY; this one stretches by a across and b down,
// without shear or translation.
AffineTransformStruct freeTransformScaling(double a, double b) {
    return {a, 0, 0, b, 0, 0};
}

} // namespace

TEST(FreeTransformValues, TheDefinedScaleTakesTheMeanOrTheLargerAndTheSliderSnaps) {
    struct Case {
        double a, b, size;
    };
    // Some pairs are averaged (2 and 2.05 give 2.025, 0.3 and 0.9 give 0.6), others give the
    // larger (2 and 0.5 give 2, 0.5 and 1.5 give 1.5). Negative scales stay negative: -0.5 and
    // -0.7 give -0.6, and 1 with -1 gives -1.
    for (const Case& c : {Case{2, 2.05, 2.025}, Case{2, 0.5, 2}, Case{0.3, 0.9, 0.6}, Case{0.5, 1.5, 1.5},
                          Case{-0.5, -0.7, -0.6}, Case{1, -1, -1}})
        EXPECT_DOUBLE_EQ(VLDFreeTransformPanel::definedScaleWithXScale(c.a, c.b), c.size)
            << c.a << " " << c.b;
    // 52.5 lies 7.5 from both 60 and 45, and 60 wins by being tested first; 52 lies 8 from 60, too
    // far, but 7 from 45. An angle away from the stops, such as 20, passes unchanged.
    struct Snap {
        double angle, applied;
    };
    // 60 is tested before 45, and 0 needs the angle within 8.
    for (const Snap& s :
         {Snap{52.5, 60}, Snap{52, 45}, Snap{20, 20}, Snap{-8, -8}, Snap{-7.9, 0}, Snap{-85, -90}})
        EXPECT_DOUBLE_EQ(VLDFreeTransformPanel::snappedRotationDegrees(s.angle), s.applied) << s.angle;
    // The coefficient is minus the tangent of the shear angle, so the signs of the bands are
    // reversed: 0.4 is about -22 degrees and gets -30 to 30, 2 is about -63 and gets -80 to -45,
    // -2 is about 63 and gets 45 to 85.
    struct Band {
        double c, low, high;
    };
    for (const Band& b : {Band{-0.5, 0, 50}, Band{2, -80, -45}, Band{0.4, -30, 30}, Band{-1.2, 30, 60},
                          Band{-2, 45, 85}, Band{1, -50, 0}, Band{1.5, -60, -30}})
        EXPECT_EQ(VLDFreeTransformPanel::shearSliderRange(b.c), std::make_pair(b.low, b.high)) << b.c;
}

TEST_F(FreeTransformPanelTest, TheSizeShownIsTheDefinedScaleAndTheSliderRangeFollowsIt) {
    struct Case {
        double a, b, shown, low, high;
    };
    // The upper end is two and a half times the size: 202.5 gives 506.25 and 150 gives 375. The
    // lower end is 1 for the row that shows 60 and 50 for those that show 150 or more.
    for (const Case& c : {Case{2, 2.05, 202.5, 50, 506.25}, Case{2, 0.5, 200, 50, 500},
                          Case{0.3, 0.9, 60, 1, 150}, Case{0.5, 1.5, 150, 50, 375}}) {
        group(freeTransformScaling(c.a, c.b));
        EXPECT_DOUBLE_EQ(panel->panelState().size.value, c.shown) << c.a << " " << c.b;
        EXPECT_DOUBLE_EQ(panel->panelState().size.low, c.low);
        EXPECT_DOUBLE_EQ(panel->panelState().size.high, c.high);
    }
    // Two and a half times 50 would be 125, but the upper end does not go below 150 here.
    group(freeTransformScaling(0.5, 0.5));
    EXPECT_DOUBLE_EQ(panel->panelState().size.low, 1);
    EXPECT_DOUBLE_EQ(panel->panelState().size.high, 150);
    // An m12 of -0.5 is a shear of about 27 degrees, which falls in the band from 0 to 50.
    group({1, -0.5, 0, 1, 0, 0});
    // scaled turns degrees into the panel's angle entries; min and max keep the check right if
    // that conversion swaps which end is lower.
    EXPECT_DOUBLE_EQ(panel->panelState().m12.low, std::min(scaled(0), scaled(50)));
    EXPECT_DOUBLE_EQ(panel->panelState().m12.high, std::max(scaled(0), scaled(50)));
}

TEST_F(FreeTransformPanelTest, SizeEditsScaleTheLinearPartAndKeepTheTranslation) {
    // A size of 0 % is taken as 1 %.
    const Ref<VLDFreeTransformInteractive> big = group({2, 0, 0, 2, 5, 7});
    // The scale is 2 and the target 0.01, so the linear part is multiplied by 0.005 while the
    // translation 5, 7 is left alone.
    edit([&] { panel->scaleTransformAction(0); });
    AffineTransformStruct m = transformOf(*big);
    EXPECT_NEAR(m.m11, 0.01, 1e-12);
    EXPECT_NEAR(m.m22, 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(m.tX, 5);
    EXPECT_DOUBLE_EQ(m.tY, 7);
    EXPECT_EQ(undo().undoActionName(), "Change Size");
    ASSERT_TRUE(undo().undo());
    EXPECT_DOUBLE_EQ(transformOf(*big).m11, 2);

    // Below a defined scale of 0.01 every entry steps by 5 %.
    for (const double percent : {0.0, 50.0, 300.0}) {
        // The typed percentage has no influence this far down: 0.005 times 1.05 is 0.00525 and
        // 0.001 times 1.05 is 0.00105 for 0, 50 and 300 alike.
        const Ref<VLDFreeTransformInteractive> tiny = group({0.005, 0.001, -0.001, 0.005, 0, 0});
        edit([&] { panel->scaleTransformAction(percent); });
        m = transformOf(*tiny);
        EXPECT_NEAR(m.m11, 0.00525, 1e-12) << percent;
        EXPECT_NEAR(m.m12, 0.00105, 1e-12) << percent;
        EXPECT_NEAR(m.m21, -0.00105, 1e-12) << percent;
    }
}

TEST_F(FreeTransformPanelTest, RotationAndShearEditsSetTheirCoefficients) {
    const Ref<VLDFreeTransformInteractive> turned = group({1, 0, 0, 1, 5, 7});
    edit([&] { panel->rotateTransformAction(scaled(30)); });
    double rotation = 0;
    // The rotation is taken back out of the matrix; the other two results are not wanted and get
    // null.
    transformRotationAndScale(turned->graphicTransform()->affineTransform(), nullptr, nullptr, &rotation);
    EXPECT_NEAR(rotation, 30, 1e-9);
    EXPECT_DOUBLE_EQ(transformOf(*turned).tX, 5) << "a typed rotation keeps the translation";
    EXPECT_DOUBLE_EQ(transformOf(*turned).tY, 7);
    EXPECT_EQ(undo().undoActionName(), "Change Rotation");

    const Ref<VLDFreeTransformInteractive> slid = group({1, 0, 0, 1, 0, 0});
    // The slider's value goes through the snapping tested above, so 52.5 ends as 60.
    edit([&] { panel->rotateSliderTransformAction(scaled(52.5)); });
    transformRotationAndScale(slid->graphicTransform()->affineTransform(), nullptr, nullptr, &rotation);
    EXPECT_NEAR(rotation, 60, 1e-9);

    struct Case {
        void (VLDFreeTransformPanel::*action)(double);
        double entry;
        double AffineTransformStruct::*coefficient;
        double expected;
        const char* undoName;
    };
    // The tangent of -89 degrees is about -57.3; nearer to 90 degrees it would grow without bound.
    const double limit = std::tan(-89 * std::numbers::pi / 180);
    for (const Case& c : {
             // Angles become minus their tangent, so 45 gives -1 and -45 gives 1. Distortions are
             // percentages, so 250 gives 2.5 and 0 is raised to 0.01.
             Case{&VLDFreeTransformPanel::m12TransformAction, scaled(45), &AffineTransformStruct::m12, -1,
                  "Change Pitch Shear"},
             Case{&VLDFreeTransformPanel::m21TransformAction, scaled(-45), &AffineTransformStruct::m21, 1,
                  "Change Tilt"},
             // Shears stop at 89 degrees, distortions at 1 %: the matrix stays finite and invertible.
             Case{&VLDFreeTransformPanel::m12TransformAction, scaled(90), &AffineTransformStruct::m12, limit,
                  "Change Pitch Shear"},
             Case{&VLDFreeTransformPanel::m11TransformAction, 0, &AffineTransformStruct::m11, 0.01,
                  "Change Across Distortion"},
             Case{&VLDFreeTransformPanel::m22TransformAction, 250, &AffineTransformStruct::m22, 2.5,
                  "Change Down Distortion"},
         }) {
        const Ref<VLDFreeTransformInteractive> sheared = group({1, 0, 0, 1, 0, 0});
        edit([&] { (panel.get()->*c.action)(c.entry); });
        EXPECT_NEAR(transformOf(*sheared).*c.coefficient, c.expected, 1e-9) << c.undoName;
        EXPECT_EQ(undo().undoActionName(), c.undoName);
    }
}

TEST_F(FreeTransformPanelTest, EnablingFollowsTheLeadGraphic) {
    // No lead graphic: everything off, the button titled On.
    view().clearSelection();
    panel->syncPanel();
    // A reference to the panel's own state, so each later sync shows through it without fetching
    // it again.
    const VLDFreeTransformPanelState& state = panel->panelState();
    EXPECT_FALSE(state.addEnabled || state.removeEnabled || state.clearEnabled || state.applyEnabled ||
                 state.onOffEnabled || state.popUpEnabled || state.size.enabled || state.m22.enabled);
    EXPECT_EQ(state.onOffTitle, "On");

    // A plain graphic: only add, and On when it holds a transform.
    const Ref<VLDRectangle> plain = rectangle();
    select(plain);
    EXPECT_TRUE(state.addEnabled);
    EXPECT_FALSE(state.onOffEnabled || state.removeEnabled || state.size.enabled || state.popUpEnabled);
    VLDAffineTrans held;
    held.affineTransform() = AffineTransform::scaling(2, 1);
    plain->setHoldGraphicTransform(held);
    // Giving the graphic a held transform does not change the selection, so the panel is synced by
    // hand.
    panel->syncPanel();
    EXPECT_TRUE(state.onOffEnabled);
    EXPECT_EQ(state.onOffTitle, "On");

    // A free-transform group: its values, remove, and clear, apply and Off once it transforms.
    group({1, 0, 0, 1, 0, 0});
    // The matrix is the identity, so there is nothing to clear, apply or switch off, though its
    // values can be edited.
    EXPECT_TRUE(state.removeEnabled && state.size.enabled && state.m12.enabled && state.popUpEnabled);
    EXPECT_FALSE(state.addEnabled || state.clearEnabled || state.applyEnabled || state.onOffEnabled);
    EXPECT_EQ(state.onOffTitle, "Off");
    group(freeTransformScaling(2, 1));
    EXPECT_TRUE(state.clearEnabled && state.applyEnabled && state.onOffEnabled);
}

TEST_F(FreeTransformPanelTest, FlipsAppendAndClearGivesTheIdentity) {
    struct Case {
        VLDFreeTransformPanel::Flip flip;
        AffineTransformStruct expected;
        const char* undoName;
    };
    // Each flip is multiplied on after the scaling of 2 across. For plus 90 this gives {0, 2, -1,
    // 0}; put before the scaling it would give {0, 1, -2, 0}, so the quarter turns also prove the
    // order.
    for (const Case& c :
         {Case{VLDFreeTransformPanel::kFlipHorizontal, {-2, 0, 0, 1, 0, 0}, "Flip Horizontal"},
          Case{VLDFreeTransformPanel::kFlipVertical, {2, 0, 0, -1, 0, 0}, "Flip Vertical"},
          Case{VLDFreeTransformPanel::kFlipPlus90, {0, 2, -1, 0, 0, 0}, "Rotate 90 degrees CW"},
          Case{VLDFreeTransformPanel::kFlipMinus90, {0, -2, 1, 0, 0, 0}, "Rotate 90 degrees CCW"},
          Case{VLDFreeTransformPanel::kFlipMirror, {-2, 0, 0, -1, 0, 0}, "Mirror"}}) {
        const Ref<VLDFreeTransformInteractive> flipped = group(freeTransformScaling(2, 1));
        edit([&] { panel->flipFreeTransformAction(c.flip); });
        EXPECT_TRUE(transformsAreEqual(transformOf(*flipped), c.expected)) << c.undoName;
        EXPECT_EQ(undo().undoActionName(), c.undoName);
    }
    const Ref<VLDFreeTransformInteractive> cleared = group({2, 1, 0, 3, 4, 5});
    edit([&] { panel->clearButtonAction(); });
    EXPECT_EQ(transformOf(*cleared), AffineTransformStruct{});
    EXPECT_EQ(undo().undoActionName(), "Change Clear Free Transform");
}

TEST_F(FreeTransformPanelTest, ApplyKeepsTheShownGeometryAsOneStep) {
    // A pivot group turns its member about the pivot; its translation is dropped.
    const Ref<VLDFreeTransformInteractive> pivot = group({0, 1, -1, 0, 40, 40}, true);
    const platform::Point p = pivot->pivotPoint();
    // The member's centre (140, 120) goes to p + L(c - p), L taking (x, y) to (-y, x).
    const platform::Point expected{p.x - (120 - p.y), p.y + (140 - p.x)};
    edit([&] { panel->applyButtonAction(); });
    EXPECT_EQ(pivot->graphicLayer(), nullptr) << "the group goes";
    // The group had one member, so that member is left on its own and selected, not grouped again.
    ASSERT_EQ(view().selectedGraphics().size(), 1u);
    const platform::Rect turned = view().selectedGraphics().front()->hiddenBounds();
    EXPECT_NEAR(turned.size.width, 40, 1e-6) << "80 by 40 turned a quarter";
    EXPECT_NEAR(turned.size.height, 80, 1e-6);
    EXPECT_NEAR(platform::midX(turned), expected.x, 1e-6);
    EXPECT_NEAR(platform::midY(turned), expected.y, 1e-6);
    EXPECT_EQ(undo().undoActionName(), "Apply Free Transform");
    ASSERT_TRUE(undo().undo());
    EXPECT_NE(pivot->graphicLayer(), nullptr) << "one undo brings the group back";

    // A plain group whose members stay several is grouped again.
    const Ref<VLDFreeTransformInteractive> pair = pairGroup(2, 1);
    const std::vector<Ref<VLDGraphic>> members = pair->groupArray();
    select(pair);
    const platform::Rect shown = pair->hiddenBounds();
    const std::vector<Ref<VLDGraphic>> layerBefore = document->activeLayer()->layerGraphics();
    edit([&] { panel->applyButtonAction(); });
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(document->activeLayer()->layerGraphics(), layerBefore) << "undo gives the layer back as it was";
    EXPECT_EQ(pair->groupArray(), members);
    // Applied, undone and applied again, which shows that the group brought back by undo can be
    // applied a second time.
    select(pair);
    edit([&] { panel->applyButtonAction(); });
    ASSERT_EQ(view().selectedGraphics().size(), 1u);
    const Ref<VLDGraphic> regrouped = view().selectedGraphics().front();
    EXPECT_NE(dynamic_cast<VLDGroup*>(regrouped.get()), nullptr);
    EXPECT_EQ(dynamic_cast<VLDFreeTransformInteractive*>(regrouped.get()), nullptr);
    EXPECT_NEAR(regrouped->hiddenBounds().size.width, shown.size.width, 1e-6) << "the shown geometry stays";

    // A single graphic that is no free-transform group: nothing.
    const Ref<VLDRectangle> lone = rectangle();
    select(lone);
    // The apply works on a view alone, without a panel. For a graphic it does not handle it must
    // also leave no empty step on the undo stack.
    edit([&] { VLDFreeTransformPanel::applyFreeTransformWithGraphicView(view()); });
    EXPECT_NE(lone->graphicLayer(), nullptr);
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(FreeTransformPanelTest, ValueEditsNeedTheFormOnScreen) {
    const Ref<VLDFreeTransformInteractive> shown = group(freeTransformScaling(2, 2));
    // This panel's window is not loaded. It is synced with a document whose selected group could
    // be edited, so the missing form is what makes the edits do nothing.
    const Ref<VLDFreeTransformPanel> closed = platform::make<VLDFreeTransformPanel>();
    closed->setInspectingDocument(document.get());
    closed->syncPanel();
    closed->scaleTransformAction(50);
    closed->clearButtonAction();
    EXPECT_DOUBLE_EQ(transformOf(*shown).m11, 2);
    closed->setInspectingDocument(nullptr);
}

TEST_F(FreeTransformPanelTest, TheCompactFormEditsWhileTheFullFormIsClosedAndSharesItsUnits) {
    const Ref<VLDFreeTransformInteractive> shown = group(freeTransformScaling(2, 2));
    VLDFreeTransformPanel& full = VLDFreeTransformPanel::sharedPanelController();
    const Ref<VLDMiniFreeTransform> mini = platform::make<VLDMiniFreeTransform>();
    ASSERT_TRUE(mini->loadWindow());
    mini->setInspectingDocument(document.get());
    mini->syncPanel();
    EXPECT_FALSE(full.windowShows());
    edit([&] { mini->scaleTransformAction(50); });
    EXPECT_DOUBLE_EQ(transformOf(*shown).m11, 0.5);
    EXPECT_EQ(undo().undoActionName(), "Change Size");

    // Compares addresses: both forms hold the same object, so a unit changed through one is seen
    // by the other.
    EXPECT_EQ(mini->fineScale().get(), full.fineScale().get()) << "one fine scale for both forms";
    const platform::Ref<VLDAngleFormat> kept = full.fineScale()->angleFormat();
    // The format is copied before the change, so kept still holds the old form when it is put back
    // on the shared panel.
    const platform::Ref<VLDAngleFormat> radians = kept->copy();
    radians->changeAngleForm(VLDAngleFormat::kAngleFormRadians);
    full.fineScale()->setAngleFormat(radians);
    mini->syncPanel();
    EXPECT_EQ(mini->fineScale()->angleFormat()->angleForm(), VLDAngleFormat::kAngleFormRadians);
    EXPECT_NEAR(mini->panelState().rotation.high, std::numbers::pi / 2, 1e-9)
        << "the mini's rotation slider in radians";
    full.fineScale()->setAngleFormat(kept);
    mini->setInspectingDocument(nullptr);
}

TEST_F(FreeTransformPanelTest, APastedTransformWrapsWhatCannotCarryItAndIsOneStep) {
    installFreeTransformPanelHooks();
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // Puts a property list on the pasteboard as a transform. A failed ASSERT inside a lambda
    // leaves the lambda, not the test, and needs it to return nothing.
    const auto put = [&pasteboard](const platform::PlistValue& list) {
        platform::PlistData data;
        ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
            list, platform::PropertyListFormat::binary, &data, nullptr));
        pasteboard->clearContents();
        pasteboard->setData(data, kTransformPasteboardType);
    };
    const Ref<VLDRectangle> plain = rectangle();
    select(plain);

    // Not-a-number coefficients paste nothing.
    platform::PlistValue damaged = transformToPropertyList({1, 0, 0, 1, 0, 0});
    // One bad coefficient is enough to refuse the whole transform, though the other five are those
    // of the identity.
    damaged.set(platform::PlistKey::constant("coefficientTX"), platform::PlistValue::real(std::nan("")));
    put(damaged);
    edit([&] { PasteSpecialCommands(view()).pasteSpecialTransform(); });
    EXPECT_NE(plain->graphicLayer(), nullptr);
    EXPECT_FALSE(undo().canUndo());

    // The plain rectangle cannot carry the shear of -0.5, so it is put into a free-transform group
    // that can.
    put(transformToPropertyList({1, -0.5, 0, 1, 0, 0}));
    edit([&] { PasteSpecialCommands(view()).pasteSpecialTransform(); });
    ASSERT_EQ(view().selectedGraphics().size(), 1u);
    const Ref<VLDGraphic> wrapped = view().selectedGraphics().front();
    EXPECT_NE(dynamic_cast<VLDFreeTransformInteractive*>(wrapped.get()), nullptr);
    EXPECT_TRUE(transformsAreEqual(transformOf(*wrapped), {1, -0.5, 0, 1, 0, 0}));
    EXPECT_EQ(undo().undoActionName(), "Paste Transform");
    ASSERT_TRUE(undo().undo());
    EXPECT_NE(plain->graphicLayer(), nullptr) << "one undo unwraps it again";

    // The general pasteboard and the hooks outlive this test, so they are emptied for the tests
    // that follow.
    pasteboard->clearContents();
    installTransformPasteHooks(nullptr);
    installFreeTransformApplyHooks(nullptr);
    installFreeTransformPanel(nullptr);
}

TEST_F(FreeTransformPanelTest, GroupingAppliesTheGroupsAndUndoesWhole) {
    // Sends the hook's call to the panel's static apply and hands standing on unchanged.
    struct PanelApply : FreeTransformApplyHooks {
        void applyFreeTransform(VLDDocumentView& view, AppliedFreeTransforms* standing) override {
            VLDFreeTransformPanel::applyFreeTransformWithGraphicView(view, standing);
        }
    } apply;
    installFreeTransformApplyHooks(&apply);
    std::vector<Ref<VLDGraphic>> selection;
    for (const bool pivot : {false, true}) {
        // Both arms of the conditional need one type, so the pivot group is first turned into a
        // reference to its base class.
        const Ref<VLDFreeTransformInteractive> made =
            pivot ? Ref<VLDFreeTransformInteractive>(platform::make<VLDPivotInteractive>())
                  : platform::make<VLDFreeTransformInteractive>();
        made->groupAddGraphics({platform::make<VLDRectangle>(), platform::make<VLDRectangle>()});
        document->addGraphic(made);
        selection.push_back(made);
    }
    selection.push_back(rectangle());
    view().clearSelection();
    view().selectGraphics(selection);
    // Clears what the set-up registered, so the undo loop below unwinds the groupings and nothing
    // before them.
    undo().removeAllActions();
    const std::vector<Ref<VLDGraphic>> before = document->activeLayer()->layerGraphics();
    // The second time round groups the group made by the first, so undo has to get back through
    // both.
    for (int time = 0; time < 2; ++time)
        edit([&] { GroupCommands(view()).groupGraphicsAction(); });
    while (undo().canUndo())
        undo().undo();
    EXPECT_EQ(document->activeLayer()->layerGraphics(), before);
    installFreeTransformApplyHooks(nullptr);
}

namespace {

// The active layer as what tells two drawings apart: each graphic's class, bounds, members and whether it
// is selected.
std::string layerSummary(const VLDLayer& layer) {
    // Text is compared instead of the graphics, because two runs need not end with the same
    // objects; two decimals hide small rounding differences.
    std::string summary;
    char line[160];
    for (const Ref<VLDGraphic>& graphic : layer.layerGraphics()) {
        const platform::Rect box = graphic->hiddenBounds();
        // snprintf cuts a line that would not fit the 160 characters. The class name goes through
        // a temporary string to get terminated text, which lives until the call returns.
        std::snprintf(line, sizeof line, "%s %.2f %.2f %.2f %.2f members %zu%s\n",
                      std::string(graphic->className()).c_str(), box.origin.x, box.origin.y, box.size.width,
                      box.size.height, graphic->asGroup() ? graphic->asGroup()->groupArray().size() : 0,
                      graphic->selected() ? " selected" : "");
        summary += line;
    }
    return summary;
}

} // namespace

// Many free-transform groups applied at once (shown as they are, stretched, turned about a pivot, a pair
// grouped again) beside a graphic that is none: what applying each in turn gives, as one undo step.
TEST_F(FreeTransformPanelTest, ManyGroupsApplyAsEachInTurnWouldAndUndoAsOne) {
    std::vector<Ref<VLDGraphic>> selection;
    selection.push_back(group(freeTransformScaling(1, 1)));
    // Left out of the selection and added between two groups, it shows whether unselected graphics
    // keep their place in the layer.
    rectangle(platform::makeRect(0, 0, 20, 20));
    selection.push_back(group(freeTransformScaling(2, 1)));
    selection.push_back(rectangle(platform::makeRect(300, 0, 20, 20)));
    selection.push_back(group({0, 1, -1, 0, 40, 40}, true));
    const Ref<VLDFreeTransformInteractive> pair = pairGroup(1, 3);
    selection.push_back(pair);
    selection.push_back(group(freeTransformScaling(0.5, 0.5)));
    const VLDLayer& layer = *document->activeLayer();
    const std::vector<Ref<VLDGraphic>> layerBefore = layer.layerGraphics();
    // Run before both passes, so each starts with the same selection and an empty undo stack.
    const auto selectAll = [&] {
        view().clearSelection();
        view().selectGraphics(selection);
        undo().removeAllActions();
    };

    selectAll();
    // The yardstick: each graphic is selected and applied alone, all within one edit so that a
    // single undo takes it back.
    edit([&] {
        std::vector<Ref<VLDGraphic>> collected;
        for (const Ref<VLDGraphic>& graphic : selection) {
            view().clearSelection();
            view().selectGraphic(graphic);
            VLDFreeTransformPanel::applyFreeTransformWithGraphicView(view());
            // Applying may replace the graphic, so the outcome is read from the selection.
            collected.insert(collected.end(), view().selectedGraphics().begin(),
                             view().selectedGraphics().end());
        }
        view().clearSelection();
        // The summary notes what is selected, so the results are selected together, as they are
        // after applying all at once.
        view().selectGraphics(collected);
    });
    const std::string inTurn = layerSummary(layer);
    ASSERT_TRUE(undo().undo());
    // The second pass can be compared with the first if it starts from the same layer, so a
    // difference ends the test here.
    ASSERT_EQ(layer.layerGraphics(), layerBefore);

    selectAll();
    edit([&] { VLDFreeTransformPanel::applyFreeTransformWithGraphicView(view()); });
    EXPECT_EQ(layerSummary(layer), inTurn);
    const std::vector<Ref<VLDGraphic>> layerAfter = layer.layerGraphics();
    ASSERT_TRUE(undo().undo());
    EXPECT_EQ(layer.layerGraphics(), layerBefore) << "one undo gives the layer back as it was";
    ASSERT_TRUE(undo().redo());
    EXPECT_EQ(layer.layerGraphics(), layerAfter);
    EXPECT_EQ(layerSummary(layer), inTurn);
}

// A wrap in an interactive group of a selection holding turns about a pivot and free transforms, applied
// before their members are wrapped anew, and groups of another kind giving way: what wrapping each graphic
// on its own in turn gives, as one undo step.
TEST_F(FreeTransformPanelTest, InteractiveWrapsOfManyTurnsAndTransformsGoAsEachOnItsOwn) {
    installFreeTransformPanelHooks();
    using Command = void (InteractiveCommands::*)();
    struct Case {
        const char* name;
        Command command;
        // The kinds applied before wrapping: pivots for every kind, free transforms for a pivot.
        bool pivot;
    };
    const Case cases[] = {{"scale", &InteractiveCommands::interactiveScaleGraphicAction, false},
                          {"pivot", &InteractiveCommands::interactivePivotction, true}};
    VLDLayer& layer = *document->activeLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loops over a copy, because removing a graphic changes the layer's list. For the second
        // row this clears away what the first left.
        for (const Ref<VLDGraphic>& graphic : std::vector<Ref<VLDGraphic>>(layer.layerGraphics()))
            document->removeGraphic(graphic);
        // The first a plain graphic: the first selected graphic of the command's own kind would take the
        // groups apart instead.
        std::vector<Ref<VLDGraphic>> selection;
        selection.push_back(rectangle(platform::makeRect(0, 0, 20, 20)));
        for (int round = 0; round < 2; ++round) {
            // Each command gets groups it must apply first: free transforms for the pivot command,
            // pivot groups for the scale command, whose round also holds one free transform.
            if (c.pivot) {
                selection.push_back(group(freeTransformScaling(2, 1)));
                selection.push_back(group(freeTransformScaling(1, 1)));
                selection.push_back(pairGroup(1, 3));
            } else {
                selection.push_back(group({0, 1, -1, 0, 40, 40}, true));
                selection.push_back(group(freeTransformScaling(1, 1), true));
                selection.push_back(group(freeTransformScaling(2, 1)));
            }
            // Freezing puts the rectangle into a group, so the graphic to select later is taken
            // from the view, not from frozen.
            const Ref<VLDRectangle> frozen = rectangle(platform::makeRect(200, 50 * round, 30, 10));
            select(frozen);
            InteractiveCommands(view()).interactiveFreezeGraphicAction();
            selection.push_back(view().selectedGraphics().front());
            selection.push_back(rectangle(platform::makeRect(100, 50 * round, 20, 20)));
        }
        const std::vector<Ref<VLDGraphic>> layerBefore = layer.layerGraphics();
        // Clears the selection first, as the two runs may end with different graphics selected and
        // the summary would then differ by that mark alone.
        const auto summary = [&] {
            view().clearSelection();
            return layerSummary(layer);
        };
        undo().removeAllActions();
        edit([&] {
            for (const Ref<VLDGraphic>& graphic : selection) {
                view().clearSelection();
                view().selectGraphic(graphic);
                (InteractiveCommands(view()).*c.command)();
            }
        });
        const std::string eachOnItsOwn = summary();
        // Each graphic in a group of the command's kind, none holding a turn or transform left unapplied.
        const std::string_view applied =
            c.pivot ? VLDFreeTransformInteractive::kClassName : VLDPivotInteractive::kClassName;
        for (const Ref<VLDGraphic>& graphic : layer.layerGraphics()) {
            ASSERT_NE(graphic->asGroup(), nullptr);
            EXPECT_EQ(graphic->className(),
                      c.pivot ? VLDPivotInteractive::kClassName : VLDScaleInteractive::kClassName);
            for (const Ref<VLDGraphic>& member : graphic->asGroup()->groupArray())
                EXPECT_NE(member->className(), applied);
        }
        ASSERT_TRUE(undo().undo());
        ASSERT_EQ(layer.layerGraphics(), layerBefore);

        view().selectGraphics(selection);
        edit([&] { (InteractiveCommands(view()).*c.command)(); });
        // Must come before summary, which clears the selection. By now each graphic in the layer
        // is one of the new groups, and all of them are selected.
        EXPECT_EQ(view().selectedGraphics().size(), layer.layerGraphics().size());
        EXPECT_EQ(summary(), eachOnItsOwn);
        ASSERT_TRUE(undo().undo());
        EXPECT_EQ(layer.layerGraphics(), layerBefore) << "one undo gives the layer back as it was";
    }
    installTransformPasteHooks(nullptr);
    installFreeTransformApplyHooks(nullptr);
    installFreeTransformPanel(nullptr);
}
