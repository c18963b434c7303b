/*
 * Checks functions that weld, join, reverse, clean, break apart and compare bezier paths. A path
 * is written as a short text and parsed, the function under test runs on it, and the result is
 * usually turned back into text and compared with the expected one. Where it matters which object
 * comes back, the pointers are compared too, since a call may return its receiver, its argument or
 * a new path. In the expected texts a closed subpath at the end of a path shows as Z followed by a
 * move to its start.
 */
#include "geometry/VLDBezWelding.h"

#include "PathText.h"
#include "platform/BezierPath.h"

#include <gtest/gtest.h>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

TEST(VLDBezWeldingTest, WeldMeetsAtNearestEnds) {
    struct Case {
        const char* a;
        const char* b;
        const char* result;
        int answer; // 0 receiver, 1 argument, 2 a new path
    };
    // The nearest ends decide what is extended. Two ends turn the argument round and extend the
    // receiver, the receiver's start at the argument's end extends the argument, and two starts
    // give a new path. A gap of 0.5 is bridged by a line, while 0.00005 counts as the same point
    // and adds none.
    const Case cases[] = {
        {"M0,0 L10,0", "M20,0 L10,0", "M0,0 L10,0 L20,0", 0},
        {"M0,0 L10,0", "M-10,0 L0,0", "M-10,0 L0,0 L10,0", 1},
        {"M0,0 L10,0", "M0,0 L-10,0", "M-10,0 L0,0 L10,0", 2},
        {"M0,0 L10,0", "M10,0 L20,0", "M0,0 L10,0 L20,0", 0},
        {"M0,0 L10,0", "M10.5,0 L20,0", "M0,0 L10,0 L10.5,0 L20,0", 0},
        {"M0,0 L10,0", "M10.00005,0 L20,0", "M0,0 L10,0 L20,0", 0},
        // The argument's later move and close become lines.
        {"M0,0 L10,0", "M10,0 L20,0 M30,0 L40,0", "M0,0 L10,0 L20,0 L30,0 L40,0", 0},
        {"M0,0 L10,0", "M10,0 L20,0 L20,10 Z", "M0,0 L10,0 L20,10 L20,0 L10,0", 0},
        {"M0,0 L10,0", "M20,0 C20,5 10,5 10,0", "M0,0 L10,0 C10,5 20,5 20,0", 0},
        {"M0,0 L10,0", "", "M0,0 L10,0", 0},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> a = pathFromText(c.a), b = pathFromText(c.b);
        const Ref<BezierPath> welded = weldPath(a, b);
        EXPECT_EQ(pathText(*welded), c.result) << c.a << " + " << c.b;
        // Callers must go on with the returned path: as the table shows, it need not be the
        // receiver.
        const int answer = welded.get() == a.get() ? 0 : welded.get() == b.get() ? 1 : 2;
        EXPECT_EQ(answer, c.answer) << c.a << " + " << c.b;
    }
    // A one-point receiver: the argument gets a line to that point.
    const Ref<BezierPath> dot = BezierPath::path(), line = pathFromText("M20,0 L10,0");
    // The line's end (10, 0) is nearer to (5, 5) than its start (20, 0), so the point is added
    // there.
    dot->moveTo({5, 5});
    EXPECT_EQ(pathText(*weldPath(dot, line)), "M20,0 L10,0 L5,5");
}

TEST(VLDBezWeldingTest, JoinKeepsEveryElement) {
    const Ref<BezierPath> a = pathFromText("M0,0 L10,0"), b = pathFromText("M20,0 L30,0 Z");
    // Unlike a weld, a join draws nothing over the gap from (10, 0) to (20, 0) and keeps the
    // argument's move and close. It changes the receiver in place, but a receiver that is a lone
    // move is dropped and the argument comes back.
    EXPECT_EQ(joinPath(a, b).get(), a.get());
    EXPECT_EQ(pathText(*a), "M0,0 L10,0 M20,0 L30,0 Z M20,0");
    const Ref<BezierPath> single = pathFromText("M0,0");
    EXPECT_EQ(joinPath(single, b).get(), b.get());
}

TEST(VLDBezWeldingTest, ReverseKeepsSubpathsAndClosing) {
    struct Case {
        const char* path;
        const char* reversed;
        const char* twice = nullptr; // when reversing again does not give the path back exactly
    };
    // A closed subpath keeps its start and walks the other points backwards; an open one begins at
    // its old end. Subpaths change order, and a curve swaps its controls: C1,1 2,2 3,3 from (0, 0)
    // becomes C2,2 1,1 0,0 from (3, 3).
    const Case cases[] = {
        {"M0,0 L10,0 L10,10 Z", "M0,0 L10,10 L10,0 Z M0,0"},
        {"M0,0 L10,0 L10,10 L0,0 Z", "M0,0 L10,10 L10,0 L0,0 Z M0,0"},
        {"M0,0 C1,1 2,2 3,3 L5,5", "M5,5 L3,3 C2,2 1,1 0,0"},
        {"M0,0 L10,0 M20,0 L30,0", "M30,0 L20,0 M10,0 L0,0"},
        {"M0,0 L10,0 L10,10 Z M2,2 L4,2 L4,4 Z", "M2,2 L4,4 L4,2 Z M0,0 L10,10 L10,0 Z M0,0"},
        // A closed subpath whose first segment is a curve draws the curve back before closing; its
        // reversal, which then returns to the start by that curve, leaves its first line to the close.
        {"M0,0 C0,5 5,10 10,10 L10,0 Z", "M0,0 L10,0 L10,10 C5,10 0,5 0,0 Z M0,0"},
        {"M0,0 C5,0 10,5 10,10 L3,10 Z", "M0,0 L3,10 L10,10 C10,5 5,0 0,0 Z M0,0"},
        {"M0,0 L10,0 C10,5 5,10 0,0 Z", "M0,0 C5,10 10,5 10,0 Z M0,0"},
        // The one form that cannot come back: a line back to the start after a first curve is the
        // same outline as the close alone, and the reversal cannot tell the two apart.
        {"M0,0 C5,0 10,5 10,10 L3,10 L0,0 Z", "M0,0 L3,10 L10,10 C10,5 5,0 0,0 Z M0,0",
         "M0,0 C5,0 10,5 10,10 L3,10 Z M0,0"},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> path = pathFromText(c.path);
        path->setLineWidth(3);
        const Ref<BezierPath> reversed = reversePath(path);
        EXPECT_EQ(pathText(*reversed), c.reversed) << c.path;
        EXPECT_EQ(reversed->lineWidth(), 3) << c.path;
        const Ref<BezierPath> twice = reversePath(reversed);
        EXPECT_EQ(pathText(*twice), c.twice ? c.twice : pathText(*path)) << c.path;
        if (!c.twice) {
            EXPECT_TRUE(isEqualToPath(*twice, *path)) << c.path;
        }
        // Parses the text again for an untouched copy to compare with; the source must survive
        // both reversals.
        EXPECT_EQ(pathText(*path), pathText(*pathFromText(c.path))) << "receiver changed: " << c.path;
    }
    // A lone move comes back as the same object, so a caller cannot count on getting a copy.
    const Ref<BezierPath> single = pathFromText("M1,1");
    EXPECT_EQ(reversePath(single).get(), single.get());
}

TEST(VLDBezWeldingTest, MoveCleaning) {
    struct Case {
        const char* path;
        const char* tail;
        const char* moves;
    };
    // cleanMoveToTail drops a move left over at the end and keeps closes and later subpaths.
    // cleanMoveTos also turns the close into a line to the start and drops the move to (20, 0), so
    // the line to (30, 0) now leaves from (10, 0); in a weld that point would stay as a line.
    const Case cases[] = {
        {"M0,0 L10,0 L10,10 M20,20", "M0,0 L10,0 L10,10", "M0,0 L10,0 L10,10"},
        {"M0,0 L10,0 L10,10 Z", "M0,0 L10,0 L10,10 Z M0,0", "M0,0 L10,0 L10,10 L0,0"},
        {"M0,0 L10,0 M20,0 L30,0", "M0,0 L10,0 M20,0 L30,0", "M0,0 L10,0 L30,0"},
        {"M0,0 M5,5", "M5,5", "M5,5"},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> path = pathFromText(c.path);
        EXPECT_EQ(pathText(*cleanMoveToTail(path)), c.tail) << c.path;
        EXPECT_EQ(pathText(*cleanMoveTos(path)), c.moves) << c.path;
    }
}

TEST(VLDBezWeldingTest, BreakApartGivesOnePathPerSubpath) {
    const auto squares = breakApartMoveTos(pathFromText("M0,0 L10,0 L10,10 Z M20,0 L30,0 L30,10 Z"));
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(pathText(*squares[0]), "M0,0 L10,0 L10,10 Z M0,0");
    EXPECT_EQ(pathText(*squares[1]), "M20,0 L30,0 L30,10 Z M20,0");
    // A trailing move counts as a subpath of its own and gives a path of one point.
    const auto tail = breakApartMoveTos(pathFromText("M0,0 L10,0 L20,0 M5,5"));
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(pathText(*tail[1]), "M5,5");
    EXPECT_EQ(breakApartMoveTos(pathFromText("M0,0 L1,0")).size(), 1u);
}

TEST(VLDBezWeldingTest, StraightLegsAndCollinearity) {
    struct Case {
        const char* path;
        const char* cleaned;
    };
    // A point on the line between its neighbours goes, within a small tolerance: 0.00001 off is
    // dropped, 0.01 off stays. The close comes back as a plain line to the start.
    const Case cases[] = {
        {"M0,0 L5,0 L10,0 L10,10 L10,20 L0,20 Z", "M0,0 L10,0 L10,20 L0,20 L0,0"},
        {"M0,0 L5,0.00001 L10,0", "M0,0 L10,0"},
        {"M0,0 L5,0.01 L10,0", "M0,0 L5,0.01 L10,0"},
        {"M0,0 L5,5 L10,10 L20,10", "M0,0 L10,10 L20,10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathText(*cleanStraightLegs(pathFromText(c.path))), c.cleaned) << c.path;

    struct Linear {
        Point a, b, c;
        bool linear;
    };
    // In the linear rows a lies between b and c. (4, 2.1) and (-4, -2) have the cross product 4 ·
    // -2 - 2.1 · -4 = 0.4 and are rejected. The vertical row has no finite slope and must still
    // count as linear.
    const Linear lines[] = {
        {{0, 0}, {0, 5}, {0, -5}, true},   {{0, 0}, {1, 5}, {0, -5}, false},
        {{0, 0}, {5, 0}, {-5, 0}, true},   {{0, 0}, {1, 2}, {-2, -4}, true},
        {{0, 0}, {4, 2}, {-4, -2}, true},  {{0, 0}, {4, 2.1}, {-4, -2}, false},
        {{0, 0}, {4, 0}, {-4, -2}, false},
    };
    for (const Linear& l : lines)
        EXPECT_EQ(linearPoints(l.a, l.b, l.c), l.linear)
            << l.b.x << "," << l.b.y << " " << l.c.x << "," << l.c.y;
}

TEST(VLDBezWeldingTest, RedundantPoints) {
    struct Case {
        const char* path;
        bool any;
    };
    // What counts is the distance from a segment's start to its end, with a limit between 0.004
    // and 0.006. In the third row the controls sit on the start, but the end is 3 away.
    const Case cases[] = {
        {"M0,0 L10,0 L10,0.004", true},
        {"M0,0 L10,0 L10,0.006", false},
        {"M0,0 C0,0 0,0 3,0", false},
        {"M0,0 L3,0 C3,0.001 3.001,0 3,0.002", true},
        // After a close the pen is back at the start, so a line from there is measured from it.
        {"M0,0 L10,0 L10,10 Z L0,0.001", true},
        {"M0,0 L10,0 L10,10 Z L0,5", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anyRedundantPoints(*pathFromText(c.path)), c.any) << c.path;

    // Distance is taken from the last point kept: (10, 0.004) goes, then (10, 0.008) is compared
    // with (10, 0) and stays. Taken from the dropped point it would be 0.004 again, and a long run
    // of tiny steps could vanish.
    EXPECT_EQ(pathText(*cleanRedundantPoints(*pathFromText("M0,0 L10,0 L10,0.004 L10,0.008 L20,0"))),
              "M0,0 L10,0 L10,0.008 L20,0");
    EXPECT_EQ(pathText(*cleanRedundantPoints(*pathFromText("M0,0 L10,0 C9,9 1,1 10,0.003 L10,10 Z"))),
              "M0,0 L10,0 L10,10 Z M0,0");
    // With nothing to clean the result is null and not the path, so test it before use.
    EXPECT_FALSE(cleanRedundantPoints(*pathFromText("M0,0 L10,0")));
}

TEST(VLDBezWeldingTest, PathEquality) {
    const char* square = "M0,0 L10,0 L10,10 L0,10";
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // A close at the very end is passed over, so the closed square equals the open one, until a
    // further move to (5, 5) follows it. Points match within a tolerance between 0.00005 and
    // 0.0002.
    const Case cases[] = {
        {"M0,0 L10,0 L10,10 L0,10 Z", square, true},
        {"M0,0 L10,0 L10,10 L0,10 Z M5,5", square, false},
        {"M0,0 L10,0 L10,10 L0,10.00005", square, true},
        {"M0,0 L10,0 L10,10 L0,10.0002", square, false},
        {"M0,0 L10,0 L10,10 L0,11 Z", square, false},
        {"M0,0 C1,1 2,2 3,3", "M0,0 L3,3", false},
        {"", "", true},
        {"", "M0,0", false},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> a = pathFromText(c.a), b = pathFromText(c.b);
        EXPECT_EQ(isEqualToPath(*a, *b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(isEqualToPath(*b, *a), c.equal) << c.b << " vs " << c.a;
    }
    // A trailing close followed by a move elsewhere is not a closing move.
    auto moved = pathFromText(square);
    moved->closePath();
    moved->moveTo({5, 5});
    EXPECT_FALSE(isEqualToPath(*moved, *pathFromText(square)));
}

TEST(VLDBezWeldingTest, DegenerateSegments) {
    struct Case {
        const char* path;
        const char* cleaned;
    };
    // The later point of a short segment wins, even over the path's start in the last row. In the
    // second row the step from 0.001 to 0.002 remains after the first merge, so a cleaned path can
    // still hold a short segment.
    const Case cases[] = {
        {"M0,0 L10,0 L10,0.001", "M0,0 L10,0.001"},
        {"M0,0 L10,0 L10,0.001 L10,0.002", "M0,0 L10,0.001 L10,0.002"},
        {"M0,0 L0.001,0 L10,0", "M0.001,0 L10,0"},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> path = pathFromText(c.path);
        cleanDegenerateSegmentsWithLimit(*path, 0.01);
        EXPECT_EQ(pathText(*path), c.cleaned) << c.path;
    }

    struct Has {
        const char* path;
        std::size_t before;
        bool has;
    };
    // before limits how far the search goes: the first and third rows share a path whose
    // zero-length line is found with 2 and missed with 1. In the fourth row that line is the last
    // element, and 2 does not report it.
    const Has has[] = {
        {"M0,0 L10,0 L10,0 C10,5 5,10 0,10", 2, true},  {"M0,0 L10,0 L20,0 L10,0 C10,5 5,10 0,10", 3, false},
        {"M0,0 L10,0 L10,0 C10,5 5,10 0,10", 1, false}, {"M0,0 L10,0 L10,0", 2, false},
        {"M0,0 L10,0 Z L0,0 L0,0.001", 3, true},
    };
    for (const Has& h : has)
        EXPECT_EQ(hasDegenerateSegmentsWithLimit(*pathFromText(h.path), h.before, 0.08), h.has) << h.path;
}
