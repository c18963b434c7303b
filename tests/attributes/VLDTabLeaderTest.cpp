// Tab leaders: equality, stored forms with their dash pattern and arrow, colour models, and the line,
// dots, dashes and arrowheads drawn into a tab's gap. Set VELONMAR_TEST_PICTURES to a folder to keep the
// drawn picture for a look.

#include "attributes/VLDTabLeader.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDColorPlists.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/DrawingTestSupport.h"

#include "PathCapturingContext.h"
#include "StoredFormScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::Color;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;
using LeaderKind = PathCapturingContext::Kind;

namespace {

using LeaderEdit = std::function<void(VLDTabLeader&)>;

// Switches the leader on before the edit runs, because two leaders that are off compare equal
// whatever else they hold, which would hide the difference a case is after. A null edit keeps the
// other defaults, and an edit may switch the leader off again.
Ref<VLDTabLeader> leaderWith(const LeaderEdit& edit) {
    Ref<VLDTabLeader> leader = platform::make<VLDTabLeader>();
    leader->setOnLeader(true);
    if (edit)
        edit(*leader);
    return leader;
}

Ref<const VLDDashPattern> dashes(std::vector<double> lengths, double phase = 0) {
    Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->setDash(true);
    pattern->setPatternDash(std::move(lengths));
    pattern->setPhaseDash(phase);
    return VLDDashPattern::withDashPattern(*pattern);
}

Ref<const VLDArrow> arrowOf(std::int32_t form, bool front = true, bool back = true) {
    Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    arrow->setArrowForm(form);
    arrow->setArrowAtFrontEnd(front);
    arrow->setArrowAtBackEnd(back);
    return VLDArrow::withArrow(*arrow);
}

// The gap of the worked example: 100 wide and 12 high at (10, 20), with a descent of 2.
const Rect kGap = platform::makeRect(10, 20, 100, 12);

// Draws into a context that records paths, so tests can read exact points, widths and colours. The
// text colour is pure blue, which no case sets on a leader itself, so a blue line must have taken
// its colour from the text.
Ref<PathCapturingContext> drawnLeader(const VLDTabLeader& leader, Rect gap = kGap, double descent = 2,
                                      bool alternateLine = false) {
    Ref<PathCapturingContext> context = PathCapturingContext::context();
    leader.drawLeaderLineInRect(*context, gap, Color::calibratedRGB(0, 0, 1), descent, alternateLine,
                                VLDColorModification::noColorMod());
    return context;
}

// What the comparison leaves out depends on the leader's state: everything when both are off, own
// colours when the text's colour is used, colours and dashes when the type is dots. Weights and
// colours have a tolerance: a red of 0.504 equals 0.5, being 0.004 away, while 0.51 does not.
TEST(VLDTabLeader, Equality) {
    struct Case {
        const char* name;
        LeaderEdit a, b;
        bool equal;
    };
    const Case cases[] = {
        {"both off whatever else", [](VLDTabLeader& l) { l.setOnLeader(false); },
         [](VLDTabLeader& l) { l.setOnLeader(false), l.setTypeLeader(kTabLeaderDots), l.setWeightLeader(3); },
         true},
        {"on and off", nullptr, [](VLDTabLeader& l) { l.setOnLeader(false); }, false},
        {"weights within 0.01", nullptr, [](VLDTabLeader& l) { l.setWeightLeader(l.weightLeader() + 0.009); },
         true},
        {"weights 0.01 apart", nullptr, [](VLDTabLeader& l) { l.setWeightLeader(l.weightLeader() + 0.011); },
         false},
        {"shifts apart", nullptr, [](VLDTabLeader& l) { l.setShiftLeader(0.5); }, false},
        {"dots ignore colours and dashes", [](VLDTabLeader& l) { l.setTypeLeader(kTabLeaderDots); },
         [](VLDTabLeader& l) {
             l.setTypeLeader(kTabLeaderDots), l.setColorFromTextLeader(false),
                 l.setDashPatternLeader(dashes({2, 2}));
         },
         true},
        {"dashes without regard to phase",
         [](VLDTabLeader& l) {
             l.setDashPatternLeader(dashes({3, 1}, 0));
         },
         [](VLDTabLeader& l) {
             l.setDashPatternLeader(dashes({3, 1}, 0.5));
         },
         true},
        {"dashes and none",
         [](VLDTabLeader& l) {
             l.setDashPatternLeader(dashes({3, 1}));
         },
         nullptr, false},
        {"arrows of other forms", [](VLDTabLeader& l) { l.setArrowLeader(arrowOf(kArrowFormSolid)); },
         [](VLDTabLeader& l) { l.setArrowLeader(arrowOf(kArrowFormDot)); }, false},
        {"arrow height fractions apart", [](VLDTabLeader& l) { l.setArrowLeader(arrowOf(kArrowFormSolid)); },
         [](VLDTabLeader& l) {
             l.setArrowLeader(arrowOf(kArrowFormSolid)), l.setArrowHeightFractLeader(0.5);
         },
         false},
        {"text colour ignores own colours", nullptr,
         [](VLDTabLeader& l) { l.setColorLeader(Color::calibratedRGB(1, 0, 0)); }, true},
        {"own colours within 0.005",
         [](VLDTabLeader& l) {
             l.setColorFromTextLeader(false), l.setColorLeader(Color::calibratedRGB(0.5, 0, 0));
         },
         [](VLDTabLeader& l) {
             l.setColorFromTextLeader(false), l.setColorLeader(Color::calibratedRGB(0.504, 0, 0));
         },
         true},
        {"own colours apart",
         [](VLDTabLeader& l) {
             l.setColorFromTextLeader(false), l.setColorLeader(Color::calibratedRGB(0.5, 0, 0));
         },
         [](VLDTabLeader& l) {
             l.setColorFromTextLeader(false), l.setColorLeader(Color::calibratedRGB(0.51, 0, 0));
         },
         false},
        {"alternate colours apart",
         [](VLDTabLeader& l) { l.setColorFromTextLeader(false), l.setUseAlternateColorLeader(true); },
         [](VLDTabLeader& l) {
             l.setColorFromTextLeader(false), l.setUseAlternateColorLeader(true),
                 l.setAlternateColorLeader(Color::calibratedRGB(0, 1, 0));
         },
         false},
    };
    for (const Case& c : cases) {
        // Both orders are checked because some cases give the sides different contents, such as
        // dashes against none, and a comparison that looked at one side alone could pass in one
        // direction.
        EXPECT_EQ(leaderWith(c.a)->isEqualToTabLeader(*leaderWith(c.b)), c.equal) << c.name;
        EXPECT_EQ(leaderWith(c.b)->isEqualToTabLeader(*leaderWith(c.a)), c.equal) << c.name;
    }
}

TEST(VLDTabLeader, StoredWithItsDashPatternAndArrowThroughTheStore) {
    // Colours keep the dictionary form in either stored form.
    const StoredFormScope compact(kReverseCompatibleMobileFriendly);
    // One store serves both writing and reading: the strings written for the dash pattern and the
    // arrow are references into it and cannot be resolved without it.
    auto store = platform::make<VLDArchiveStore>();
    const Ref<VLDTabLeader> leader = leaderWith([](VLDTabLeader& l) {
        l.setTypeLeader(kTabLeaderDots);
        l.setShiftLeader(0.25);
        l.setColorFromTextLeader(false);
        l.setColorLeader(Color::calibratedRGB(1, 0, 0));
        l.setUseAlternateColorLeader(true);
        l.setAlternateColorLeader(Color::calibratedRGB(0, 1, 0));
        l.setDashPatternLeader(dashes({4, 2}));
        l.setArrowLeader(arrowOf(kArrowFormBar));
    });
    const PlistValue list = leader->propertyListRepresentationWithArchiveStore(store.get());
    EXPECT_EQ(list["TypeLeader"].stringValue(), "Dots");
    EXPECT_EQ(list["OnLeader"].stringValue(), "YES");
    EXPECT_EQ(list["ShiftLeader"].stringValue(), "0.25");
    EXPECT_TRUE(list["ColorLeader"].isDictionary());
    EXPECT_TRUE(list["AlternateColorLeader"].isDictionary());
    EXPECT_TRUE(list["DashPatternLeader"].isString());
    EXPECT_TRUE(list["ArrowLeader"].isString());

    Ref<VLDTabLeader> back = platform::make<VLDTabLeader>();
    back->loadPropertyListRepresentation(list, store.get());
    EXPECT_TRUE(back->isEqualToTabLeader(*leader));
    EXPECT_EQ(back->typeLeader(), kTabLeaderDots);
    ASSERT_TRUE(back->dashPatternLeader() && back->arrowLeader());
    // The leader is dotted, and equality of dotted leaders takes no account of dashes, so the
    // pattern needs a check of its own.
    EXPECT_TRUE(back->dashPatternLeader()->matchesPattern(*leader->dashPatternLeader(), true));
    EXPECT_EQ(back->arrowLeader()->arrowForm(), kArrowFormBar);

    // Without a store the values are written whole, and read back whole even where a store is given.
    const PlistValue whole = leader->propertyListRepresentationWithArchiveStore(nullptr);
    ASSERT_TRUE(whole["ArrowLeader"].isDictionary());
    Ref<VLDTabLeader> fromWhole = platform::make<VLDTabLeader>();
    fromWhole->loadPropertyListRepresentation(whole, store.get());
    ASSERT_TRUE(fromWhole->arrowLeader() && fromWhole->dashPatternLeader());
    EXPECT_EQ(fromWhole->arrowLeader()->arrowForm(), kArrowFormBar);

    // A missing arrow keeps the one there is, a missing dash pattern removes it; colours that are not
    // dictionaries clear, and the leader colour is written only when the text's colour is not used.
    platform::PlistDictionary partial = *whole.asDictionary();
    // The leader still holds all of the whole list, so the results below show what a partial list
    // does to a filled leader. The unknown type "Wavy" turns its dots into a solid line instead of
    // leaving them, and a colour given as text clears the red.
    partial.remove("ArrowLeader");
    partial.remove("DashPatternLeader");
    partial.set("ColorLeader", PlistValue::string("rgb 1 0 0"));
    partial.set("TypeLeader", PlistValue::string("Wavy"));
    fromWhole->loadPropertyListRepresentation(PlistValue::dictionary(partial), store.get());
    EXPECT_TRUE(fromWhole->arrowLeader());
    EXPECT_FALSE(fromWhole->dashPatternLeader());
    EXPECT_FALSE(fromWhole->colorLeader());
    EXPECT_EQ(fromWhole->typeLeader(), kTabLeaderSolid);
    EXPECT_TRUE(platform::make<VLDTabLeader>()
                    ->propertyListRepresentationWithArchiveStore(nullptr)["ColorLeader"]
                    .isNull());
}

// The name sums up the colours the leader itself uses: none while it follows the text, "RGB" for
// one own colour, "Various" once an alternate of another model joins it. The dictionary lists have
// a fixed order, leader colour first and alternate second.
TEST(VLDTabLeader, ColorModels) {
    const Ref<VLDTabLeader> leader = platform::make<VLDTabLeader>();
    EXPECT_FALSE(leader->vldColorSpaceName());
    leader->setColorFromTextLeader(false);
    leader->setColorLeader(Color::calibratedRGB(1, 0, 0));
    EXPECT_EQ(leader->vldColorSpaceName(), "RGB");
    leader->setUseAlternateColorLeader(true);
    leader->setAlternateColorLeader(Color::deviceCMYK(0, 0, 0, 1));
    EXPECT_EQ(leader->vldColorSpaceName(), "Various");

    const std::vector<PlistValue> mapped = leader->mappedColorDictionariesWithColorSpaceName("Device CMYK");
    ASSERT_EQ(mapped.size(), 2u);
    // One dictionary for two colours does not fit, so the leader keeps its calibrated RGB colour
    // instead of being half mapped. The full list of two then moves both colours to CMYK.
    leader->mapWithColorDictionaries({mapped[0]});
    EXPECT_EQ(leader->colorLeader()->colorSpaceName(), platform::kCalibratedRGBColorSpace);
    leader->mapWithColorDictionaries(mapped);
    EXPECT_EQ(leader->vldColorSpaceName(), "Device CMYK");

    // A missing colour maps as black and stays missing.
    leader->setColorLeader(nullptr);
    const Ref<const Color> standIn = colorFromPropertyList(leader->unmappedColorDictionaries()[0]);
    // Starts as white with alpha 0, so a sum of 0 can only come from values that getRGBA wrote; an
    // array of zeros would pass without them.
    double rgba[4] = {1, 1, 1, 0};
    ASSERT_TRUE(standIn && standIn->getRGBA(rgba));
    EXPECT_EQ(rgba[0] + rgba[1] + rgba[2], 0);
    // Feeding the made-up black straight back must not store it, or mapping alone would give the
    // leader a colour that was never set.
    leader->mapWithColorDictionaries(leader->unmappedColorDictionaries());
    EXPECT_FALSE(leader->colorLeader());
}

TEST(VLDTabLeader, LineGeometryInTheGap) {
    struct Case {
        const char* name;
        LeaderEdit edit;
        double descent;
        double lineWidth, y;
    };
    // t = weight × 12; the free height is 12 − t.
    const Case cases[] = {
        {"on the baseline", nullptr, 2, 1, 30},
        {"at the top for shift 1", [](VLDTabLeader& l) { l.setShiftLeader(1); }, 2, 1, 20.5},
        {"held at the top for shift 5", [](VLDTabLeader& l) { l.setShiftLeader(5); }, 2, 1, 20.5},
        {"a large descent replaced", nullptr, 6, 1, 32 - 0.2 * 11},
        {"the thinnest weight", [](VLDTabLeader& l) { l.setWeightLeader(0.01); }, 2, 0.18, 30},
    };
    for (const Case& c : cases) {
        const Ref<VLDTabLeader> leader = leaderWith(c.edit);
        const std::vector<PathCapturingContext::Drawn> strokes =
            drawnLeader(*leader, kGap, c.descent)->drawn(LeaderKind::stroke);
        ASSERT_EQ(strokes.size(), 1u) << c.name;
        const BezierPath& line = *strokes[0].path;
        EXPECT_NEAR(line.lineWidth(), c.lineWidth, 1e-9) << c.name;
        EXPECT_EQ(line.lineCapStyle(), platform::LineCapStyle::round) << c.name;
        // L = x + 0.15 h + t, R = x + w − (0.2 h + t).
        EXPECT_NEAR(line.elementEndPoint(0).x, 11.8 + c.lineWidth, 1e-9) << c.name;
        // The drawn width stands for t at both ends, so the thinnest weight also shows that the
        // raised width sets the clearance: L is 11.98 and R is 107.42, not the 11.92 and 107.48
        // that 0.12 would give.
        EXPECT_NEAR(line.elementEndPoint(1).x, 107.6 - c.lineWidth, 1e-9) << c.name;
        EXPECT_NEAR(line.elementEndPoint(0).y, c.y, 1e-9) << c.name;
    }
    // Drawing changes nothing of the leader: the weight stays as set.
    const Ref<VLDTabLeader> thin = leaderWith([](VLDTabLeader& l) { l.setWeightLeader(0.01); });
    // At 0.01 the drawing uses a larger weight than the one set. Writing that back would change
    // the leader's stored value merely because it was shown.
    drawnLeader(*thin);
    EXPECT_EQ(thin->weightLeader(), 0.01);
}

TEST(VLDTabLeader, DotsDashesAndColors) {
    // Dots of the line's width every two widths, from L while they start before R.
    const Ref<PathCapturingContext> dots =
        drawnLeader(*leaderWith([](VLDTabLeader& l) { l.setTypeLeader(kTabLeaderDots); }));
    ASSERT_EQ(dots->drawn().size(), 1u);
    const PathCapturingContext::Drawn& dotted = dots->drawn()[0];
    EXPECT_EQ(dotted.kind, LeaderKind::fill);
    const Rect bounds = dotted.path->bounds();
    EXPECT_NEAR(bounds.origin.x, 12.8, 1e-6);
    // The dots start at 12.8, 14.8 and so on. The last start before R = 106.6 is 12.8 + 2 × 46 =
    // 104.8, which makes 47 dots, and the last one ends a width later at 105.8.
    EXPECT_NEAR(bounds.origin.x + bounds.size.width, 12.8 + 2 * 46 + 1, 1e-6);
    // The dots stand on the baseline, from 29 to 30, whereas a solid line has its centre on it at
    // 30.
    EXPECT_NEAR(bounds.origin.y, 29, 1e-6);
    EXPECT_NEAR(bounds.size.height, 1, 1e-6);

    // A dotted leader with dashes is a dashed line from the stop back to the text; with an arrow it
    // draws no arrowheads.
    const Ref<PathCapturingContext> dashed = drawnLeader(*leaderWith([](VLDTabLeader& l) {
        l.setTypeLeader(kTabLeaderDots);
        l.setDashPatternLeader(dashes({3, 2}));
    }));
    ASSERT_EQ(dashed->drawn().size(), 1u);
    EXPECT_EQ(dashed->drawn()[0].kind, LeaderKind::stroke);
    EXPECT_EQ(dashed->drawn()[0].path->lineDash(), (std::vector<double>{3, 2}));
    // The path runs from right to left, so its first point has the larger x and the pattern starts
    // at the tab stop; a dash cut short falls at the text's end.
    EXPECT_GT(dashed->drawn()[0].path->elementEndPoint(0).x, dashed->drawn()[0].path->elementEndPoint(1).x);
    const Ref<PathCapturingContext> dottedArrow = drawnLeader(*leaderWith([](VLDTabLeader& l) {
        l.setTypeLeader(kTabLeaderDots);
        l.setArrowLeader(arrowOf(kArrowFormSolid));
    }));
    EXPECT_EQ(dottedArrow->drawn().size(), 1u);

    // A gap too narrow draws no dots, and a solid leader its short line backwards.
    const Rect narrow = platform::makeRect(10, 20, 5, 12);
    // With a width of 5, L is still 12.8 but R is 15 − 3.4 = 11.6, to the left of it. No dot can
    // start before R, while the solid line is still stroked, from 12.8 back to 11.6.
    EXPECT_TRUE(drawnLeader(*leaderWith([](VLDTabLeader& l) { l.setTypeLeader(kTabLeaderDots); }), narrow)
                    ->drawn()
                    .empty());
    const std::vector<PathCapturingContext::Drawn> shortLine =
        drawnLeader(*leaderWith(nullptr), narrow)->drawn();
    ASSERT_EQ(shortLine.size(), 1u);
    EXPECT_NEAR(shortLine[0].path->elementEndPoint(1).x, 11.6, 1e-9);

    struct ColorCase {
        const char* name;
        LeaderEdit edit;
        // With alternate colours in use, false picks the alternate colour and true the leader's
        // own, the reverse of how the name reads.
        bool alternateLine;
        Ref<const Color> expected;
    };
    const ColorCase colors[] = {
        {"text colour", nullptr, false, Color::calibratedRGB(0, 0, 1)},
        {"missing own colour as black",
         [](VLDTabLeader& l) { l.setColorFromTextLeader(false), l.setColorLeader(nullptr); }, false,
         Color::black()},
        {"alternate colour",
         [](VLDTabLeader& l) {
             l.setColorFromTextLeader(false), l.setUseAlternateColorLeader(true),
                 l.setAlternateColorLeader(Color::calibratedRGB(0, 1, 0));
         },
         false, Color::calibratedRGB(0, 1, 0)},
        {"missing alternate colour as light grey",
         [](VLDTabLeader& l) {
             l.setColorFromTextLeader(false), l.setUseAlternateColorLeader(true),
                 l.setAlternateColorLeader(nullptr);
         },
         false, Color::lightGray()},
        {"own colour on the alternate line",
         [](VLDTabLeader& l) {
             l.setColorFromTextLeader(false), l.setUseAlternateColorLeader(true),
                 l.setColorLeader(Color::calibratedRGB(1, 0, 0));
         },
         true, Color::calibratedRGB(1, 0, 0)},
    };
    for (const ColorCase& c : colors) {
        const Ref<VLDTabLeader> leader = leaderWith(c.edit);
        const std::vector<PathCapturingContext::Drawn> drawn =
            drawnLeader(*leader, kGap, 2, c.alternateLine)->drawn();
        ASSERT_EQ(drawn.size(), 1u) << c.name;
        EXPECT_TRUE(colorsMatchWithinTolerance(drawn[0].color.get(), c.expected.get(), 1e-3)) << c.name;
    }
    // Made-up colours are for the drawing only.
    const Ref<VLDTabLeader> missing =
        leaderWith([](VLDTabLeader& l) { l.setColorFromTextLeader(false), l.setColorLeader(nullptr); });
    drawnLeader(*missing);
    EXPECT_FALSE(missing->colorLeader());
}

TEST(VLDTabLeader, ArrowheadsAtTheSameEndsWithAndWithoutDashes) {
    // Only one end has a head, since with heads at both ends a mix-up of front and back would not
    // show.
    const Ref<const VLDArrow> arrow = arrowOf(kArrowFormSolid, false, true);
    const Ref<VLDTabLeader> solid = leaderWith([&](VLDTabLeader& l) {
        l.setColorFromTextLeader(false);
        l.setColorLeader(Color::calibratedRGB(1, 0, 0));
        l.setArrowLeader(arrow);
    });
    const Ref<PathCapturingContext> plain = drawnLeader(*solid);
    const std::vector<PathCapturingContext::Drawn> strokes = plain->drawn(LeaderKind::stroke);
    const std::vector<PathCapturingContext::Drawn> heads = plain->drawn(LeaderKind::fill);
    ASSERT_EQ(strokes.size(), 1u);
    ASSERT_EQ(heads.size(), 1u);
    // The line gives way to the head at its end; the head is filled in the leader's colour.
    EXPECT_LT(strokes[0].path->bounds().origin.x + strokes[0].path->bounds().size.width, 106.6 - 1);
    // The head takes over the end of the line: its edge must reach R = 106.6 within 0.5, while the
    // stroke stops more than 1 short of R so that it does not show at the tip.
    EXPECT_NEAR(heads[0].path->bounds().origin.x + heads[0].path->bounds().size.width, 106.6, 0.5);
    EXPECT_TRUE(colorsMatchWithinTolerance(heads[0].color.get(), Color::calibratedRGB(1, 0, 0).get(), 1e-3));
    // Fitting an arrow to a leader changes its size and offset, so drawing has to work on a copy.
    // The leader must still hold the very same arrow, with its ends as they were set.
    EXPECT_EQ(solid->arrowLeader().get(), arrow.get());
    EXPECT_FALSE(arrow->arrowAtFrontEnd());

    // Dashes reverse the direction of the line, so its start is now at the right. The head must
    // stay at the tab stop all the same, which means the ends are swapped for the drawing; without
    // that it would appear near L = 12.8.
    solid->setDashPatternLeader(dashes({2, 2}));
    const Ref<PathCapturingContext> dashed = drawnLeader(*solid);
    ASSERT_EQ(dashed->drawn(LeaderKind::fill).size(), 1u);
    const Rect dashedHead = dashed->drawn(LeaderKind::fill)[0].path->bounds();
    EXPECT_NEAR(dashedHead.origin.x, heads[0].path->bounds().origin.x, 1e-6);
    EXPECT_EQ(dashed->drawn(LeaderKind::stroke)[0].path->lineDash(), (std::vector<double>{2, 2}));
}

TEST(VLDTabLeader, ArrowFitsTheLeaderByForm) {
    struct Case {
        std::int32_t form;
        double sizeFactor; // of the fitted size; 0 keeps the arrow's own
        bool line, fill;
        double lineWidth; // of the leader's line width 2; 0 keeps the style's
    };
    const Case cases[] = {
        {kArrowFormSolid, 1, false, true, 0.5},   {kArrowFormDot, 0.5, false, true, 0.5},
        {kArrowFormSlash, 0.5, true, false, 0.5}, {kArrowFormBar, 1, true, false, 0.8},
        {kArrowFormDiode, 1, true, true, 0.5},    {kArrowFormLine, 0, true, true, 0},
    };
    const Ref<VLDTabLeader> leader = platform::make<VLDTabLeader>();
    // Reference height 10 and pitch 160 degrees: 10 × 0.5 × 0.75 / tan 20°.
    const double fitted = 3.75 / std::tan(20 * M_PI / 180);
    // The tangent of 20 degrees is about 0.364, so the fitted size is about 10.3, and dots and
    // slashes get half of it, about 5.15. The bar's line width is 0.8 × 2 = 1.6.
    for (const Case& c : cases) {
        // The call changes both the arrow and the style in place, so each form gets fresh ones;
        // shared ones would carry the result for one form into the next.
        Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*arrowOf(c.form));
        // The offset of 3, both flags on and the width of 7 are there to make changes visible: the
        // offset must drop to 0 for every form, and a flag that is off was cleared by the call.
        // Only the line form keeps the width of 7 and the arrow's own size of 8.
        arrow->setArrowOffset(3);
        Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        style->setDrawsFill(true);
        style->setDrawsLine(true);
        style->setLineWidth(7);
        leader->loadGraphicStyle(*style, *arrow, 10, 2);
        EXPECT_EQ(arrow->arrowOffset(), 0) << c.form;
        EXPECT_NEAR(arrow->arrowSize(), c.sizeFactor ? c.sizeFactor * fitted : 8, 1e-9) << c.form;
        EXPECT_EQ(style->drawsLine(), c.line) << c.form;
        EXPECT_EQ(style->drawsFill(), c.fill) << c.form;
        EXPECT_NEAR(style->lineWidth(), c.lineWidth ? c.lineWidth * 2 : 7, 1e-9) << c.form;
    }
}

TEST(VLDTabLeader, DrawnIntoAPicture) {
    TestCanvas canvas(240, 248, 2);
    const Ref<const Color> text = Color::calibratedRGB(0.1, 0.1, 0.1);
    const LeaderEdit rows[] = {
        nullptr,
        [](VLDTabLeader& l) { l.setTypeLeader(kTabLeaderDots), l.setWeightLeader(0.12); },
        [](VLDTabLeader& l) {
            l.setDashPatternLeader(dashes({6, 3})), l.setColorFromTextLeader(false),
                l.setColorLeader(Color::calibratedRGB(0.8, 0, 0));
        },
        [](VLDTabLeader& l) { l.setArrowLeader(arrowOf(kArrowFormSolid)), l.setShiftLeader(0.4); },
        [](VLDTabLeader& l) {
            l.setArrowLeader(arrowOf(kArrowFormDot, false)), l.setDashPatternLeader(dashes({4, 2}));
        },
    };
    // The rows are 20 high and 24 apart, so a strip of 4 stays free between them and a sample in
    // one row does not pick up its neighbour. The count of 5 has to follow the number of edits
    // above.
    for (int row = 0; row < 5; ++row)
        leaderWith(rows[row])->drawLeaderLineInRect(*canvas.context,
                                                    platform::makeRect(10, 4 + 24.0 * row, 100, 20), text, 4,
                                                    false, VLDColorModification::noColorMod());
    canvas.keep("tab-leaders");
    // Row 0: the line on the baseline (y 4 + 20 − 4 = 20), nothing above it or before the gap's clearance.
    EXPECT_GT(canvas.alpha(2 * 60, 2 * 20), 200);
    EXPECT_EQ(canvas.alpha(2 * 60, 2 * 14), 0);
    // At height 20 t is 20 / 12, about 1.67, so L is 10 + 3 + 1.67 = 14.67. The round cap reaches
    // back by half a width to about 13.83, and x 12 must be empty.
    EXPECT_EQ(canvas.alpha(2 * 12, 2 * 20), 0);
    // Row 2: red dashes.
    int red = 0;
    // Takes 80 samples along the row's baseline, 4 + 48 + 20 − 4 = 68. An unbroken line would
    // count nearly all of them, so staying under 75 needs gaps and passing 30 needs real dashes;
    // the wide range leaves room for soft edges and line caps.
    for (int x = 20; x < 100; ++x)
        red += canvas.alpha(2 * x, 2 * 68) > 200 && canvas.red(2 * x, 2 * 68) > 150 ? 1 : 0;
    EXPECT_GT(red, 30);
    EXPECT_LT(red, 75);
    // Row 3: its line 0.4 of the reference height above the baseline (y 85.9), with arrowheads wider than
    // the line at both ends.
    for (double x : {19.0, 100.0})
        EXPECT_GT(canvas.alpha(static_cast<int>(2 * x), static_cast<int>(2 * 87.4)), 100) << x;
    // The line is about 1.67 thick around 85.9 and ends near 86.7. At 87.4 the middle is therefore
    // empty, and what the samples at 19 and 100 found there must be arrowheads.
    EXPECT_EQ(canvas.alpha(2 * 60, static_cast<int>(2 * 87.4)), 0);
    EXPECT_GT(canvas.alpha(2 * 60, static_cast<int>(2 * 85.9)), 200);
}

} // namespace
