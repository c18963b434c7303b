#include "shapes/VLDWallPath.h"

#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include <optional>

using platform::Point;
using platform::Ref;
using WallSettings = VLDWallSpec::Settings;

namespace {

// A wall from (0, 0) over (50, 0) to (50, 40) that records from where its mates are checked.
class KeyedWall : public VLDWallPath {
public:
    // Joints, free mates and thickness changes are no part of what this wall is used for.
    bool jointWallEnds(const std::vector<platform::Ref<VLDWallPath>>&, const platform::Point*) override {
        return false;
    }
    bool freeMateWallEnds(VLDWallPath&, const platform::Point*) override { return false; }
    void setAndCheckWallThickness(double, std::vector<VLDWallPath*>&,
                                  const std::vector<platform::Ref<VLDWallPath>>&) override {}
    // Three points keep the two ends apart from each other and from the corner, so a recorded key
    // point tells which end it came from.
    KeyedWall() {
        Ref<platform::BezierPath> line = platform::make<platform::BezierPath>();
        line->moveTo({0, 0});
        line->lineTo({50, 0});
        line->lineTo({50, 40});
        setBezPath(line);
    }
    void checkMateWallEndsWithKeyPoint(Point keyPoint) override { checked.push_back(keyPoint); }
    // Both ends have the corner (50, 0) as the other end of their segment, so it serves as the
    // reference for both.
    Point startWallAngleReferencePoint() const override { return {50, 0}; }
    Point endWallAngleReferencePoint() const override { return {50, 0}; }
    Ref<platform::BezierPath> wallFillPath() const override { return platform::make<platform::BezierPath>(); }
    bool freeMateStartToEnd(VLDWallPath&, Point, Point, Point, Point, bool) override { return false; }
    std::vector<Point> checked;
};

// The cases rely on a new wall having bevel joins at both ends: kWallJoinBevel in the table means
// that end's join stays as it was.
TEST(VLDWallPath, ANewSpecChecksTheMatesOnlyWhenAMatedEndsJoinChanges) {
    struct Case {
        const char* name;
        bool startMated, endMated;
        std::int32_t newStartJoin, newEndJoin;
        std::optional<Point> keyPoint;
    };
    const Case cases[] = {
        {"mated start, new start join", true, false, kWallJoinRound, kWallJoinBevel, Point{0, 0}},
        {"mated end, new end join", false, true, kWallJoinBevel, kWallJoinMiter, Point{50, 40}},
        {"both mated, both new: the start leads", true, true, kWallJoinRound, kWallJoinMiter, Point{0, 0}},
        {"mated start, only the end join new", true, false, kWallJoinBevel, kWallJoinRound, std::nullopt},
        {"free ends", false, false, kWallJoinRound, kWallJoinRound, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ref<KeyedWall> wall = platform::make<KeyedWall>();
        WallSettings old = wall->wallSpec()->settings();
        old.startMated = c.startMated;
        old.endMated = c.endMated;
        wall->wallSpec()->setSettings(old);
        // Working on a copy leaves the old joins in the wall's spec for the comparison, and the
        // mated flags are carried over so that the joins are what differs.
        Ref<VLDWallSpec> fresh = wall->wallSpec()->copy();
        WallSettings changed = fresh->settings();
        changed.startWallJoinStyle = c.newStartJoin;
        changed.endWallJoinStyle = c.newEndJoin;
        fresh->setSettings(changed);

        wall->setAndCheckEndsWithWallSpec(fresh);
        // The wall takes the very object it was given, whether or not the mates were checked.
        EXPECT_EQ(wall->wallSpec().get(), fresh.get());
        ASSERT_EQ(wall->checked.size(), c.keyPoint ? 1u : 0u);
        if (c.keyPoint) {
            EXPECT_EQ(wall->checked[0], *c.keyPoint);
        }
    }
    const Ref<KeyedWall> wall = platform::make<KeyedWall>();
    const Ref<VLDWallSpec> kept = wall->wallSpec();
    wall->setAndCheckEndsWithWallSpec(nullptr);
    EXPECT_EQ(wall->wallSpec().get(), kept.get()) << "no spec leaves the wall's";
    EXPECT_TRUE(wall->acceptsWallSpec());
    EXPECT_FALSE(wall->acceptsEndsWallJoinStyle());
    EXPECT_FALSE(wall->acceptsNodesWallJoinStyle());
}

} // namespace
