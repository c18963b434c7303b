// Brushes that repeat their artwork along a host: rigid copies at intervals and in sequences, and the
// cycle cut out of the artwork and run along the host as one path.

#include "effects/VLDMutableBrush.h"

#include "attributes/VLDGraphicStyle.h"
#include "geometry/VLDBezSegment.h"

#include "platform/BezierPath.h"
#include "platform/RecordingGraphicsContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

// Every path filled, as drawn.
class RepeatFillCatcher : public platform::RecordingGraphicsContext {
public:
    void fillPath(const BezierPath& path, const platform::Color& color) override {
        filled.push_back(path.copy());
        RecordingGraphicsContext::fillPath(path, color);
    }
    std::vector<Ref<BezierPath>> filled;
};

Ref<const VLDBrush> repeatBrushOf(std::vector<std::pair<std::string, std::string>> entries,
                                  std::vector<std::string> outlines = {"M-1,-1 L1,-1 L1,1 L-1,1 z"}) {
    platform::PlistDictionary list;
    for (auto& [key, value] : entries)
        list.set(key, PlistValue::string(value));
    std::vector<PlistValue> members;
    for (const std::string& outline : outlines)
        members.push_back(PlistValue::dictionary({{"SBrushPath", PlistValue::string(outline)}}));
    list.set("BrushPaths", PlistValue::dictionary({{"BrushPaths", PlistValue::array(std::move(members))}}));
    return VLDBrush::withImmutablePropertyList(PlistValue::dictionary(std::move(list)));
}

Ref<BezierPath> straightHost(double length) {
    const Ref<BezierPath> host = BezierPath::path();
    host->moveTo({0, 0});
    host->lineTo({length, 0});
    return host;
}

std::vector<Ref<BezierPath>> repeatsDrawn(const VLDBrush& brush, const BezierPath& host) {
    RepeatFillCatcher context;
    brush.applyBrushWithBezier(context, host, *VLDGraphicStyle::sharedDefaultDefault());
    return context.filled;
}

// The centres of the drawn copies along x, and their widths.
std::vector<double> copyCentres(const std::vector<Ref<BezierPath>>& copies) {
    std::vector<double> xs;
    for (const Ref<BezierPath>& copy : copies)
        xs.push_back(std::round((copy->bounds().origin.x + copy->bounds().size.width / 2) * 1000) / 1000);
    return xs;
}

std::vector<double> copyWidths(const std::vector<Ref<BezierPath>>& copies) {
    std::vector<double> ws;
    for (const Ref<BezierPath>& copy : copies)
        ws.push_back(std::round(copy->bounds().size.width * 1000) / 1000);
    return ws;
}

} // namespace

TEST(RepeatBrush, CopiesArePlacedAtTheirDistancesAlongTheHost) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        double host;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"interval on 35", {{"BrushType", "Interval"}, {"Interval", "10"}}, 35, {0, 10, 20, 30}},
        {"interval on 30: the end takes none",
         {{"BrushType", "Interval"}, {"Interval", "10"}},
         30,
         {0, 10, 20}},
        {"phase half",
         {{"BrushType", "Interval"}, {"Interval", "10"}, {"PhaseFraction", "0.5"}},
         30,
         {5, 15, 25}},
        {"sequence of 4", {{"BrushType", "Sequence"}, {"Count", "4"}}, 100, {0, 25, 50, 75}},
        {"more than 5000 copies", {{"BrushType", "Interval"}, {"Interval", "0.1"}}, 1000, {}},
        {"interval not a number: repaired to one that shows",
         {{"BrushType", "Interval"}, {"Interval", "nan"}},
         100,
         {0, 36, 72}},
        {"count above 9999", {{"BrushType", "Sequence"}, {"Count", "10000"}}, 100, {}},
        {"count 0", {{"BrushType", "Repeat Sequence"}, {"Count", "0"}, {"Interval", "10"}}, 100, {}},
        {"a phase far before the start stops at the copy limit",
         {{"BrushType", "Interval"}, {"Interval", "1"}, {"PhaseFraction", "-1e6"}},
         0.01,
         {}},
    };
    for (const Case& c : cases) {
        const Ref<const VLDBrush> brush = repeatBrushOf(c.settings);
        const std::vector<Ref<BezierPath>> copies = repeatsDrawn(*brush, *straightHost(c.host));
        if (std::string(c.name).starts_with("a phase far")) {
            EXPECT_LE(copies.size(), 5001u) << c.name;
            continue;
        }
        EXPECT_EQ(copyCentres(copies), c.expected) << c.name;
    }
}

// The sequence transform grows each copy; repeats start again from the plain artwork, reflections come
// back step by step. Hits and bounds see the copies as drawn.
TEST(RepeatBrush, SequencesRepeatOrMirrorTheirSteps) {
    const std::string grow = "matrix 1.1 0 0 1.1 0 0";
    const Ref<const VLDBrush> repeat = repeatBrushOf(
        {{"BrushType", "Repeat Sequence"}, {"Count", "3"}, {"Interval", "10"}, {"SequenceTransform", grow}});
    const Ref<const VLDBrush> reflect = repeatBrushOf(
        {{"BrushType", "Reflect Sequence"}, {"Count", "2"}, {"Interval", "10"}, {"SequenceTransform", grow}});
    const Ref<BezierPath> host = straightHost(75);
    EXPECT_EQ(copyWidths(repeatsDrawn(*repeat, *host)),
              (std::vector<double>{2, 2.2, 2.42, 2, 2.2, 2.42, 2, 2.2}));
    EXPECT_EQ(copyWidths(repeatsDrawn(*reflect, *host)),
              (std::vector<double>{2, 2.2, 2.42, 2.2, 2, 2.2, 2.42, 2.2}));

    // The fourth copy of the repeat is the plain artwork again: its edge at x 31, not 31.1.
    EXPECT_TRUE(repeat->pathPointIsClose(*host, {31, 0}, 0.01));
    EXPECT_FALSE(repeat->pathPointIsClose(*host, {31.1, 0}, 0.01));
    const platform::Rect bounds = repeat->brushBoundsWithBezier(*host);
    EXPECT_NEAR(bounds.origin.x, -1, 1e-9);
    EXPECT_NEAR(bounds.size.height, 2.42, 1e-9);
    EXPECT_NEAR(bounds.origin.x + bounds.size.width, 71.1, 1e-9);

    // A brush transform this close to the identity counts as none.
    const Ref<const VLDBrush> nearIdentity = repeatBrushOf(
        {{"BrushType", "Interval"}, {"Interval", "10"}, {"BrushTransform", "matrix 1.00005 0 0 1 0 0"}});
    EXPECT_EQ(copyWidths(repeatsDrawn(*nearIdentity, *straightHost(15))), (std::vector<double>{2, 2}));
}

// Copies turn with the host and are hit by their outlines only: a click inside a large filled copy beyond
// the tolerance misses.
TEST(RepeatBrush, CopiesFollowTheHostAndAreHitByTheirOutlines) {
    const Ref<const VLDBrush> brush =
        repeatBrushOf({{"BrushType", "Interval"}, {"Interval", "50"}}, {"M-10,-10 L10,-10 L10,10 L-10,10 z"});
    const Ref<BezierPath> upright = BezierPath::path();
    upright->moveTo({0, 0});
    upright->lineTo({0, 60});
    const std::vector<Ref<BezierPath>> copies = repeatsDrawn(*brush, *upright);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NEAR(copies[1]->bounds().origin.y + 10, 50, 1e-9);
    EXPECT_FALSE(brush->pathContainsPoint(*upright, {0, 50}));
    EXPECT_FALSE(brush->pathPointIsClose(*upright, {0, 50}, 2));
    EXPECT_TRUE(brush->pathPointIsClose(*upright, {9, 50}, 2));
}

namespace {

// A zigzag 200 wide whose cut from 0.25 to 0.8 is one cycle 100 wide of three straight pieces, crossing
// the centre line at x 50 and 150.
constexpr const char* kCycleZigzag = "M0,0 L25,10 L75,-10 L125,10 L175,-10 L200,0";

Ref<const VLDBrush> cycleBrushOf(std::vector<std::pair<std::string, std::string>> extra,
                                 std::vector<std::string> outlines = {kCycleZigzag}) {
    std::vector<std::pair<std::string, std::string>> settings = {
        {"BrushType", "Cycle"}, {"StartCycleFraction", "0.25"}, {"EndCycleFraction", "0.8"}};
    settings.insert(settings.end(), extra.begin(), extra.end());
    return repeatBrushOf(settings, std::move(outlines));
}

int lineElements(const BezierPath& path) {
    int count = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        count += path.elementAt(i) == PathElement::lineTo ? 1 : 0;
    return count;
}

} // namespace

using CycleSettings = std::vector<std::pair<std::string, std::string>>;

TEST(CycleBrush, SyncFitsWholeCyclesAndWithoutItTheLastIsCut) {
    struct Case {
        bool sync;
        double host;
        int lines;
    };
    for (const Case& c : {Case{true, 250, 9}, Case{true, 280, 9}, Case{true, 240, 6}, Case{false, 250, 8}}) {
        const Ref<const VLDBrush> brush =
            cycleBrushOf(c.sync ? CycleSettings{{"SyncCycle", "YES"}} : CycleSettings{});
        const std::vector<Ref<BezierPath>> paths = repeatsDrawn(*brush, *straightHost(c.host));
        ASSERT_EQ(paths.size(), 1u) << c.host;
        EXPECT_EQ(lineElements(*paths[0]), c.lines) << c.host << (c.sync ? " synced" : "");
        // The cycled path runs the host's whole length, starting on the centre line.
        const BezierPath& path = *paths[0];
        EXPECT_NEAR(path.elementEndPoint(path.elementCount() - 1).x, c.host, 1e-6) << c.host;
        EXPECT_NEAR(path.elementEndPoint(0).y, 0, 1e-6);
    }
}

TEST(CycleBrush, TheCutIsKeptForNearlyEqualHostsAndEmptyForEqualFractions) {
    const Ref<const VLDBrush> brush = cycleBrushOf({{"SyncCycle", "YES"}});
    brush->loadExactCycleSegsWithHostLength(200);
    ASSERT_EQ(brush->exactCycleSegs().size(), 3u);
    const VLDBezSegment* first = brush->exactCycleSegs().front().get();
    EXPECT_NEAR(brush->exactCycleSegs().back()->end().x, 100, 1e-6) << "two cycles of 100 fill 200";
    brush->loadExactCycleSegsWithHostLength(200.05);
    EXPECT_EQ(brush->exactCycleSegs().front().get(), first);
    brush->loadExactCycleSegsWithHostLength(200.1);
    EXPECT_NE(brush->exactCycleSegs().front().get(), first);

    const Ref<const VLDBrush> none = repeatBrushOf(
        {{"BrushType", "Cycle"}, {"StartCycleFraction", "0.5"}, {"EndCycleFraction", "0.5"}}, {kCycleZigzag});
    const Ref<BezierPath> host = straightHost(100);
    EXPECT_TRUE(repeatsDrawn(*none, *host).empty());
    EXPECT_EQ(none->brushBoundsWithBezier(*host), platform::makeRect(0, 0, 100, 0));
    EXPECT_FALSE(none->pathPointIsClose(*host, {50, 0}, 1));
}

// Once the walk has left the start, a piece that does not advance moves on by a tenth of the way walked;
// hit tests and bounds apply that to pieces below a five-hundredth, drawing below a five-thousandth.
TEST(CycleBrush, PiecesThatHardlyAdvanceStillMoveTheWalkOn) {
    const auto stepBrush = [](const char* riser) {
        return cycleBrushOf(
            {{"StartCycleFraction", "0"}, {"EndCycleFraction", "1"}},
            {std::string("M0,0 L100,0 L") + riser + ",10 L150,10 L200,-10", "M0,0 L10,0 L10,10 z"});
    };
    const Ref<BezierPath> host = straightHost(400);
    const std::vector<Ref<BezierPath>> upright = repeatsDrawn(*stepBrush("100"), *host);
    ASSERT_EQ(upright.size(), 1u) << "only brush path 0 is drawn";
    EXPECT_NEAR(upright[0]->elementEndPoint(2).x, 110, 1e-6);
    const Ref<const VLDBrush> narrow = stepBrush("100.05");
    EXPECT_NEAR(repeatsDrawn(*narrow, *host)[0]->elementEndPoint(2).x, 100.05, 1e-6);
    // The hit test walks the narrow piece as a step of 10: its diagonal is hit, though not drawn.
    EXPECT_TRUE(narrow->pathPointIsClose(*host, {105, 5}, 0.5));
    EXPECT_FALSE(narrow->pathContainsPoint(*host, {105, 5}));
}

// Scales that would leave the walk standing draw nothing and never hang: zero read from a file (a file's
// negative or unreadable scale is repaired on reading), and any scale of nothing a brush is given.
TEST(CycleBrush, ScalesOfNothingDrawNothing) {
    const Ref<const VLDBrush> read = cycleBrushOf({{"XScaleCycle", "0"}});
    for (const double scale : {0.0, -1.0, std::nan("")}) {
        const Ref<VLDMutableBrush> given = VLDMutableBrush::withBrush(*read);
        given->setXScaleCycle(scale);
        const Ref<const VLDBrush> brush = scale == 0 ? read : VLDBrush::withBrush(*given);
        const Ref<BezierPath> host = straightHost(100);
        EXPECT_TRUE(repeatsDrawn(*brush, *host).empty()) << scale;
        EXPECT_FALSE(brush->pathPointIsClose(*host, {50, 0}, 1)) << scale;
    }
    const Ref<const VLDBrush> tiny = cycleBrushOf({{"XScaleCycle", "1e-12"}});
    EXPECT_EQ(repeatsDrawn(*tiny, *straightHost(100)).size(), 1u) << "the walk speeds up once it has moved";
}
