// Text that keeps inside its shape and clear of the graphics in front of it, and text that flows along a
// chain of linked areas.

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaHandles.h"
#include "text/VLDTextChainFlow.h"
#include "text/VLDTextContainer.h"
#include "text/VLDTextLinkPath.h"

#include "attributes/VLDConnectorSpec.h"
#include "model/GraphicTagFake.h"
#include "shapes/VLDBezier.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

using platform::AttributedString;
using platform::BezierPath;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace text_flow_tests {

// An area holding string in the default font, with box as its bounds. Callers that want just the
// styled contents pass an empty box and take vldContents() from the result.
Ref<VLDTextArea> area(const std::string& string, const Rect& box, double size = 24) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(size));
    const Ref<VLDTextArea> made = platform::make<VLDTextArea>();
    made->setVLDContents(platform::make<AttributedString>(std::string_view(string), attributes));
    made->setHiddenBounds(box);
    return made;
}

Ref<BezierPath> rectPath(double x, double y, double w, double h) {
    return BezierPath::pathWithRect(platform::makeRect(x, y, w, h));
}

// The outline is closed whatever the points are, so a two-point polygon is not an open line; the
// flow-around test builds its stroke by hand for that reason.
Ref<BezierPath> polygon(std::initializer_list<Point> points) {
    const Ref<BezierPath> path = BezierPath::path();
    bool first = true;
    for (const Point p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    path->closePath();
    return path;
}

// Each UTF-16 unit is narrowed to one char, which keeps the text intact just for ASCII. Texts
// added to these tests have to stay within it, or comparisons would run on mangled strings.
std::string plain(const VLDTextArea& text) {
    const std::u16string& s = text.vldContents()->string();
    return std::string(s.begin(), s.end());
}

// Coordinates may differ by 1e-6, since fragments come out of crossings and rotations computed in
// floating point. The label names the case, as a failure is reported from in here.
void expectRect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-6) << label;
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-6) << label;
    EXPECT_NEAR(got.size.width, want.size.width, 1e-6) << label;
    EXPECT_NEAR(got.size.height, want.size.height, 1e-6) << label;
}

// What addFlowAroundPath takes for one graphic in front of the text. The width counts for strokes;
// the filled cases leave it at 0.
struct Obstacle {
    Ref<BezierPath> path;
    bool filled = true;
    double width = 0;
};

// ---- Flow around

TEST(TextFlowAround, LinesSplitAroundObstaclesByTheRunRules) {
    const Rect zero{};
    // One ask for a line: proposed goes in, fragment is the first stretch text may use, and
    // remaining is the part of the line still to ask for, zero when nothing is left.
    struct Case {
        const char* name;
        std::vector<Obstacle> obstacles;
        double rotation;
        Rect proposed;
        Rect fragment;
        Rect remaining;
    };
    // Ends of a stretch sit 1 right of the edge that makes them: a rect over 40-60 leaves 0-41 and
    // 61-100. Between obstacles the 5 wide gap from 50 to 55 is closed, yet a last stretch of 3,
    // from 97 to 100, is kept. The stroke at 50 is 2 wide: 0.7 * 2 = 1.4, and 2.4 of minimum
    // distance makes the 3.8 cleared on both sides of 51. The fully blocked line at 24 moves to
    // 36; the one at 84 would move to 96 and end at 108, below the container's 100, so it gets
    // nothing.
    const Case cases[] = {
        {"no obstacle: the line clipped to the container",
         {},
         0,
         platform::makeRect(0, 24, 150, 12),
         platform::makeRect(0, 24, 100, 12),
         zero},
        {"a filled rect over 40-60 splits the line 1 right of its edges",
         {{rectPath(40, -100, 20, 400)}},
         0,
         platform::makeRect(0, 24, 100, 12),
         platform::makeRect(0, 24, 41, 12),
         platform::makeRect(61, 24, 39, 12)},
        {"an indented line keeps the rest of it in place",
         {{rectPath(40, -100, 20, 400)}},
         0,
         platform::makeRect(20, 24, 80, 12),
         platform::makeRect(20, 24, 21, 12),
         platform::makeRect(61, 24, 39, 12)},
        {"a narrow gap between obstacles is closed",
         {{rectPath(30, -100, 20, 400)}, {rectPath(55, -100, 15, 400)}},
         0,
         platform::makeRect(0, 24, 100, 12),
         platform::makeRect(0, 24, 31, 12),
         platform::makeRect(71, 24, 29, 12)},
        {"a narrow stretch at the line's end stays open",
         {{rectPath(30, -100, 66, 400)}},
         0,
         platform::makeRect(0, 24, 100, 12),
         platform::makeRect(0, 24, 31, 12),
         platform::makeRect(97, 24, 3, 12)},
        {"an open stroke keeps 0.7 of its width and the minimum distance clear",
         {{polygon({{50, -100}, {50, 300}}), false, 2}},
         0,
         platform::makeRect(0, 24, 100, 12),
         platform::makeRect(0, 24, 51 - 3.8, 12),
         platform::makeRect(51 + 3.8, 24, 100 - 51 - 3.8, 12)},
        // Turned a quarter about (50, 50), the top line runs down the box's right side at x 100.
        {"a turned area tests turned lines",
         {{rectPath(90, 40, 20, 20)}},
         std::numbers::pi / 2,
         platform::makeRect(0, 0, 100, 12),
         platform::makeRect(0, 0, 41, 12),
         platform::makeRect(61, 0, 39, 12)},
        {"the same obstacle misses the unturned line",
         {{rectPath(90, 40, 20, 20)}},
         0,
         platform::makeRect(0, 0, 100, 12),
         platform::makeRect(0, 0, 100, 12),
         zero},
        {"an obstacle beyond both ends moves the line down a line height",
         {{rectPath(-10, 20, 130, 15)}},
         0,
         platform::makeRect(0, 24, 100, 12),
         platform::makeRect(0, 36, 100, 12),
         zero},
        {"a blocked line at the bottom ends the container",
         {{rectPath(-10, 80, 130, 20)}},
         0,
         platform::makeRect(0, 84, 100, 12),
         zero,
         zero},
    };
    for (const Case& c : cases) {
        // The open stroke's path is not closed: rebuild it as a plain line.
        const Ref<VLDTextArea> host = area("", platform::makeRect(0, 0, 100, 100));
        // The obstacles stay unturned while the area turns. A quarter turn takes a point (x, 0) of
        // the top line to (100, x), so the rect spanning y 40-60 at the right side cuts the line
        // between 40 and 60 of its own length.
        host->setRotateRadiansText(c.rotation);
        VLDTextContainer container({100, 100});
        container.loadHostText(host.get());
        container.prepareFlowAroundGraphics();
        for (const Obstacle& o : c.obstacles) {
            // The case table keeps its path; an open stroke is swapped here for a fresh two-point
            // line that is never closed.
            Ref<BezierPath> path = o.path;
            if (!o.filled) {
                path = BezierPath::path();
                path->moveTo({50, -100});
                path->lineTo({50, 300});
            }
            container.addFlowAroundPath(path, o.filled, o.width);
        }
        // Starts as a rect that no case expects, so a call that left remaining untouched would
        // fail the cases where it has to be zero.
        Rect remaining = platform::makeRect(1, 1, 1, 1);
        const Rect fragment =
            container.lineFragmentRectForProposedRect(c.proposed, platform::LineSweepDirection::right,
                                                      platform::LineMovementDirection::movesDown, &remaining);
        expectRect(fragment, c.fragment, c.name);
        expectRect(remaining, c.remaining, std::string(c.name) + " (remaining)");
        // The container was given a bare pointer to the host, so it lets go while the area still
        // exists.
        container.clearHostText();
    }
}

// Layout asks for a split line piece by piece. The second ask is made with the rest that the first
// one returned, and must be answered from the runs already worked out for that line.
TEST(TextFlowAround, TheRemainingRectReusesTheLinesRuns) {
    const Ref<VLDTextArea> host = area("", platform::makeRect(0, 0, 100, 100));
    VLDTextContainer container({100, 100});
    container.loadHostText(host.get());
    container.addFlowAroundPath(rectPath(40, -100, 20, 400), true, 0);
    Rect remaining;
    container.lineFragmentRectForProposedRect(platform::makeRect(0, 24, 100, 12),
                                              platform::LineSweepDirection::right,
                                              platform::LineMovementDirection::movesDown, &remaining);
    // Taken as a string, a snapshot that the second ask cannot change.
    const std::string runs = container.runCompute().description();
    // The same rect is both the proposal and the place for the new rest: it goes in as 61-100 and
    // comes out as zero.
    const Rect second =
        container.lineFragmentRectForProposedRect(remaining, platform::LineSweepDirection::right,
                                                  platform::LineMovementDirection::movesDown, &remaining);
    expectRect(second, platform::makeRect(61, 24, 39, 12), "second ask");
    expectRect(remaining, Rect{}, "nothing left after the second ask");
    EXPECT_EQ(container.runCompute().description(), runs);
    // Still one set after two asks: the second one added nothing to the runs of the first.
    EXPECT_EQ(container.runCompute().transitionSets().size(), 1u);
}

// Here the shape is a boundary to stay within, not an obstacle to avoid. The expected numbers
// follow from the line's top, where the triangle is narrowest: for a line at 50 the sides are met
// at y 50.012, at x 24.994 and 75.006, and both ends then sit 1 further right, giving 25.994 to
// 76.006, a width of 50.012.
TEST(TextFlowAround, TextInsideATriangleKeepsInsideItAndWrapsNarrower) {
    const Ref<VLDBezier> triangle = platform::make<VLDBezier>();
    triangle->setBezPath(polygon({{50, 0}, {100, 100}, {0, 100}}));
    const Ref<VLDTextArea> inside = area("", platform::makeRect(0, 0, 10, 10));
    // Binding the area to the triangle is what makes it need a shaped layout. The area's own 10 by
    // 10 box plays no part in the expected lines, which come from the 100 by 100 container.
    inside->registerConnectionToGraphic(*triangle);
    ASSERT_TRUE(inside->needsShapedLayout());
    VLDTextContainer container({100, 100});
    container.loadHostText(inside.get());
    container.prepareFlowAroundGraphics();
    struct Case {
        const char* name;
        Rect proposed;
        Rect fragment;
    };
    // Lines keep to where all three test lines lie inside the sides x = 50 -/+ y / 2.
    const Case cases[] = {
        {"a line halfway down", platform::makeRect(0, 50, 100, 12),
         platform::makeRect(25.994, 50, 50.012, 12)},
        {"a line lower down is wider", platform::makeRect(0, 70, 100, 12),
         platform::makeRect(15.994, 70, 70.012, 12)},
        // The top test line grazes the apex from outside: the line is blocked and moves down a line,
        // where it keeps inside too.
        {"the line at the apex", platform::makeRect(0, 0, 100, 12),
         platform::makeRect(44.994, 12, 12.012, 12)},
    };
    for (const Case& c : cases) {
        Rect remaining;
        const Rect fragment =
            container.lineFragmentRectForProposedRect(c.proposed, platform::LineSweepDirection::right,
                                                      platform::LineMovementDirection::movesDown, &remaining);
        expectRect(fragment, c.fragment, c.name);
    }
    // A whole text laid out in it never leaves the triangle.
    inside->setVLDContents(area("many words to fill the triangle with text", {}, 12)->vldContents());
    // From here the container is driven by a real layout rather than by single asks, so the line
    // rects checked are those the layout manager settled on.
    platform::LayoutManager manager;
    // The manager takes the container as a Ref, hence one made on the heap beside the local one
    // used above.
    const Ref<VLDTextContainer> bound = platform::make<VLDTextContainer>(platform::Size{100, 100});
    bound->loadHostText(inside.get());
    manager.addTextContainer(bound);
    manager.setAttributedString(inside->vldContents());
    const Ref<BezierPath> shape = triangle->bezPath();
    for (const platform::LineFragment& line : manager.lineFragments()) {
        const Rect r = line.rect;
        for (const Point p : {Point{r.origin.x + 1, r.origin.y + r.size.height / 2},
                              Point{r.origin.x + r.size.width - 1, r.origin.y + r.size.height / 2}})
            EXPECT_TRUE(shape->containsPoint(p)) << p.x << "," << p.y;
    }
    // The manager may still hold the container at this point, so the host is cleared by hand while
    // the area is alive.
    bound->clearHostText();
}

// A text area bound to a container inside the shape of outline.
struct ShapedContainer {
    // Members are declared in the order they lean on each other: the container is destroyed first,
    // then the area it was bound to, then the shape around that area.
    Ref<VLDBezier> shape = platform::make<VLDBezier>();
    Ref<VLDTextArea> inside = area("", platform::makeRect(0, 0, 10, 10));
    VLDTextContainer container;

    // The container's size is given apart from the outline and should match the outline's box, as
    // it does in the tests below.
    ShapedContainer(const Ref<BezierPath>& outline, platform::Size size) : container(size) {
        shape->setBezPath(outline);
        inside->registerConnectionToGraphic(*shape);
        container.loadHostText(inside.get());
        container.prepareFlowAroundGraphics();
    }
    // Runs before any member is destroyed, so the container lets go of an area that still exists.
    ~ShapedContainer() { container.clearHostText(); }
    // A null remaining is allowed, for callers that want just the first stretch.
    Rect ask(const Rect& proposed, Rect* remaining) const {
        return container.lineFragmentRectForProposedRect(proposed, platform::LineSweepDirection::right,
                                                         platform::LineMovementDirection::movesDown,
                                                         remaining);
    }
};

// A shape as tall as a hostile file makes it, with no room anywhere: the search for a line with room
// gives up as the layout does, where it moved down without end (past some height a line's height no
// longer moves it at all).
TEST(TextFlowAround, AShapeWithNoRoomDownAHugeHeightAnswersNoLine) {
    const Ref<BezierPath> specks = BezierPath::path();
    specks->appendRect(platform::makeRect(0, 0, 1, 1));
    specks->appendRect(platform::makeRect(99, 1e30, 1, 1));
    const ShapedContainer shaped(specks, {100, 1e30});
    Rect remaining;
    EXPECT_TRUE(platform::isEmptyRect(shaped.ask(platform::makeRect(0, 0, 100, 12), &remaining)));
    EXPECT_TRUE(platform::isEmptyRect(remaining));
}

// A shape of many regions, two across and twenty down, gives each line what a shape of only the regions
// level with it gives (its corners kept by two specks, so both share one box), also after the outline is
// rebuilt in place between lines.
TEST(TextFlowAround, ALineInAShapeOfManyRegionsMeetsOnlyTheRegionsLevelWithIt) {
    // Rebuilds the given path in place and hands the same object back, so a shape that holds it
    // sees a changed outline without a new path being set. Rows start 40 apart and are 30 high,
    // with columns at 0-100 and 120-220. A narrowed row shrinks its left region to 20-80; -1
    // matches no row and narrows none.
    const auto regions = [](int firstRow, int endRow, double narrowedRow, Ref<BezierPath> into) {
        into->removeAllPoints();
        into->appendRect(platform::makeRect(0, 0, 1, 1));
        for (int row = firstRow; row < endRow; ++row) {
            const double inset = row == narrowedRow ? 20 : 0;
            into->appendRect(platform::makeRect(inset, row * 40.0, 100 - 2 * inset, 30));
            into->appendRect(platform::makeRect(120, row * 40.0, 100, 30));
        }
        // With the speck at the origin this holds the box at 220 by 790 whichever rows are drawn.
        // Row 19 ends at 19 * 40 + 30 = 790 too.
        into->appendRect(platform::makeRect(219, 789, 1, 1));
        return into;
    };
    const platform::Size size{220, 790};
    const Ref<BezierPath> all = regions(0, 20, -1, BezierPath::path());
    const ShapedContainer many(all, size);
    for (const int row : {1, 7, 18}) {
        const Rect proposed = platform::makeRect(0, row * 40.0 + 5, 220, 12);
        // The reference shape holds this one row inside the same box, so the other nineteen rows
        // are all that can make the answers differ.
        const ShapedContainer level(regions(row, row + 1, -1, BezierPath::path()), size);
        Rect remaining, levelRemaining;
        const std::string label = "row " + std::to_string(row);
        expectRect(many.ask(proposed, &remaining), level.ask(proposed, &levelRemaining), label);
        expectRect(remaining, levelRemaining, label + ", the rest of the line");
        // The left column is 100 wide. A stretch of 101 or more would have run on into the gap
        // before the second column, which the comparison alone would miss if both shapes did it.
        EXPECT_LT(many.ask(proposed, nullptr).size.width, 101) << label;
    }
    // By now the container has answered lines from the old outline. Whatever it kept from that
    // must not survive the change, or row 7 would still be given its full width.
    regions(0, 20, 7, all);
    // One lower than the line asked for in the loop, and still well inside the row.
    const Rect proposed = platform::makeRect(0, 7 * 40.0 + 6, 220, 12);
    const ShapedContainer narrowed(regions(7, 8, 7, BezierPath::path()), size);
    expectRect(many.ask(proposed, nullptr), narrowed.ask(proposed, nullptr), "the row narrowed in place");
}

// ---- Chains

// Links are listed by their tag strings: the chain hands out its own while it lives.
struct TagScope {
    // The counter lives in the lambda's own capture, so numbering starts at 1 again for each
    // scope. Tag and string are built from the same number, which keeps them unique within a
    // chain; the tag is optional and skipped when its pointer is null.
    GraphicTagFake tags{[issued = std::uint32_t{0}](std::uint32_t* tag) mutable {
        ++issued;
        if (tag)
            *tag = 0x7000 + issued;
        return "LINK" + std::to_string(issued);
    }};
};

struct Chain {
    // Declared first, so the tags are in place before the constructor makes a link and are taken
    // away after the links and areas are destroyed.
    TagScope tags;
    std::vector<Ref<VLDTextArea>> areas;
    std::vector<Ref<VLDTextLinkPath>> links;

    // The first box gets the whole text and the others start empty; nothing is shared out until a
    // test asks for a reflow.
    explicit Chain(std::vector<Rect> boxes, const std::string& head) {
        for (const Rect& box : boxes) {
            areas.push_back(area(areas.empty() ? head : "", box));
            // Needed before linking: an area that does not allow links is refused, and the
            // expectation below would fail.
            areas.back()->textChain().setAllowTextLink(true);
        }
        // Comparing i + 1 rather than size() - 1 keeps an empty list of boxes from wrapping
        // around; n areas get n - 1 links.
        for (std::size_t i = 0; i + 1 < areas.size(); ++i) {
            links.push_back(VLDTextLinkPath::linkTextAreas(*areas[i], *areas[i + 1]));
            EXPECT_TRUE(links.back());
        }
    }
    // Links are unglued while the areas they join still exist. A refused link is null and skipped.
    // Tests may already have removed a link's connections, so this can be the second call on it.
    ~Chain() {
        for (const Ref<VLDTextLinkPath>& link : links)
            if (link)
                link->removeConnections();
    }
    // Joins the shares in chain order. Comparing the result with the starting text shows at once
    // that nothing was lost, doubled or put out of order.
    std::string all() const {
        std::string text;
        for (const Ref<VLDTextArea>& a : areas)
            text += plain(*a);
        return text;
    }
};

const std::string kLong = "one two three four five six seven eight nine ten eleven twelve";

// Reflow is checked from both sides: by the text each area ends up holding, and by how many
// containers the flow layout of the head runs through.
TEST(TextChain, ReflowHandsEachAreaWhatItsBoxShows) {
    // All fits: the second area stays empty.
    {
        Chain chain({platform::makeRect(0, 0, 400, 400), platform::makeRect(500, 0, 100, 30)}, "short text");
        chain.areas[0]->textChain().callReflowText();
        EXPECT_EQ(plain(*chain.areas[0]), "short text");
        EXPECT_EQ(plain(*chain.areas[1]), "");
    }
    // Overflow: every area gets a share in order, the last holds the rest, nothing lost or doubled.
    {
        Chain chain({platform::makeRect(0, 0, 100, 30), platform::makeRect(0, 100, 100, 30),
                     platform::makeRect(0, 200, 100, 30)},
                    kLong);
        chain.areas[0]->textChain().callReflowText();
        EXPECT_EQ(chain.all(), kLong);
        for (const Ref<VLDTextArea>& a : chain.areas)
            EXPECT_FALSE(plain(*a).empty());
        EXPECT_NE(plain(*chain.areas[2]).find("twelve"), std::string::npos);
        EXPECT_EQ(chain.areas[0]->textChain().flowLayoutManager()->textContainers().size(), 3u);

        // Editing the middle reflows it and the last only.
        const Ref<const AttributedString> head = chain.areas[0]->vldContents();
        chain.areas[1]->setVLDContents(area("x " + plain(*chain.areas[1]), {})->vldContents());
        // The flag is set on the middle area, and the head's stays clear: what comes before an
        // edit in the chain does not need laying out again.
        chain.areas[1]->setNeedsReflow(true);
        EXPECT_FALSE(chain.areas[0]->textChain().needsReflow());
        chain.areas[1]->textChain().reflowText();
        // Compares the objects, not the text: the head must not even be handed an equal copy.
        EXPECT_EQ(chain.areas[0]->vldContents().get(), head.get());
        EXPECT_FALSE(chain.areas[1]->textChain().needsReflow());
        EXPECT_NE(chain.all().find("twelve"), std::string::npos);

        // A shortened chain: the head's next reflow lays out through one container fewer.
        chain.links[1]->removeConnections();
        chain.areas[0]->textChain().callReflowText();
        // Cutting the second link leaves the head with one area after it, so a container kept from
        // the earlier three would show here.
        EXPECT_EQ(chain.areas[0]->textChain().flowLayoutManager()->textContainers().size(), 2u);
    }
    // Areas lower than one line: the rest lands once, in the last area that shows text.
    {
        // At size 24 no line fits in a height of 4. The overflow therefore stays with the head,
        // which is the last area showing text, instead of going to the end of the chain.
        Chain chain({platform::makeRect(0, 0, 100, 30), platform::makeRect(0, 100, 100, 4),
                     platform::makeRect(0, 200, 100, 4)},
                    kLong);
        chain.areas[0]->textChain().callReflowText();
        EXPECT_EQ(plain(*chain.areas[0]), kLong);
        EXPECT_EQ(plain(*chain.areas[1]), "");
        EXPECT_EQ(plain(*chain.areas[2]), "");
    }
    // An empty chain stays empty.
    {
        Chain chain({platform::makeRect(0, 0, 100, 30), platform::makeRect(0, 100, 100, 30)}, "");
        chain.areas[0]->textChain().callReflowText();
        EXPECT_EQ(chain.all(), "");
    }
}

// Paragraphs of words in sizes 9 to 17 and two families, a little more than a chain of five small areas
// shows; with a long word, one paragraph holds a word wider than the areas, which is cut.
Ref<const AttributedString> mixedParagraphs(bool longWord = false) {
    static const char* const kWords[] = {"layer",    "glyph",   "stroke",  "an",
                                         "gradient", "kerning", "pattern", "by"};
    const Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    // A fixed seed gives the same words on each run. The product wraps, which is well defined for
    // unsigned, and the index comes from the higher bits because the low bits of such a generator
    // repeat quickly.
    unsigned seed = 7;
    for (int paragraph = 0; paragraph < 14; ++paragraph) {
        std::string words;
        // The remainder is taken first, so paragraphs get 6, 11, 16, 21 and 26 words and then
        // start over at 6. Short and long paragraphs both end up near area boundaries this way.
        for (int w = 0; w < 6 + paragraph % 5 * 5; ++w) {
            seed = seed * 1103515245u + 12345u;
            words += std::string(kWords[(seed >> 16) % std::size(kWords)]) + " ";
        }
        if (longWord && paragraph == 4)
            words += "pneumonoultramicroscopicsilicovolcanoconiosis ";
        words += "\n";
        platform::TextAttributes attributes;
        // Multiplication comes before the remainder: paragraph 3 gives 9 + 15 % 9 = 15.
        // Neighbouring paragraphs thus differ in line height, and a line moved to another place
        // carries its own height along.
        const double size = 9 + paragraph * 5 % 9;
        // Paragraphs 0, 3, 6 and so on take the serif family, the others the default font.
        attributes.set(platform::kFontAttributeName, paragraph % 3
                                                         ? platform::Font::defaultFont(size)
                                                         : platform::Font::withFamily("DejaVu Serif", size));
        text->appendAttributedString(*platform::make<AttributedString>(std::string_view(words), attributes));
    }
    return text;
}

// An edit of the chain's text as typing makes it: at a place in an area's text, characters give way to
// inserted, in the areas that hold them; a removed paragraph break is the first one from that place on.
struct ChainEdit {
    const char* name;
    std::size_t area;
    double along; // of the area's text
    // Counted over the chain's text, not the area's: a deletion may run on into the areas after it
    // and is cut short at the end of the text.
    std::size_t removed;
    std::string inserted;
    // What is laid out again: nothing (text no area shows), the edited paragraph and a few after it, or
    // as much after the edit as the lines move.
    enum class Reach { none, near, onward } reach = Reach::near;
    bool atBreak = false;
};

// Works in two passes. The first turns the area and the fraction into an offset in the joined
// text; the second walks the areas again and changes the ones that offset and the deletion touch.
// Nothing is reflowed here, so the caller does that next.
void editChain(std::vector<Ref<VLDTextArea>>& areas, const ChainEdit& edit) {
    std::size_t total = 0, at = 0;
    std::u16string all;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const std::size_t length = areas[i]->vldContents()->length();
        // The product is cut down to a whole offset. With 0.999 of a text of up to 1000 characters
        // that is the place before the last one, so the key lands in this area; an offset at its
        // very end would belong to the next.
        if (i == edit.area)
            at = total + static_cast<std::size_t>(edit.along * static_cast<double>(length));
        total += length;
        all += areas[i]->vldContents()->string();
    }
    if (edit.atBreak)
        at = all.find(u'\n', at);
    // Also catches a search that found no break, since npos is greater than any total. It has to
    // come before the subtraction below, which would wrap.
    ASSERT_LE(at, total);
    std::size_t removed = std::min(edit.removed, total - at);
    bool inserted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const Ref<const AttributedString> held = areas[i]->vldContents();
        const std::size_t end = start + held->length();
        // Ranges are half-open, so an offset on a boundary belongs to the start of the later area.
        // The exception is the end of the whole text, which no half-open range holds; there the
        // first area ending at it takes the insertion, and the flag stops empty areas behind it
        // from repeating it.
        const bool insertsHere = !inserted && at >= start && (at < end || end == total);
        const std::size_t cut = at >= start && at < end ? std::min(removed, end - at) : 0;
        if (insertsHere || cut > 0) {
            // The edit is made on a copy and set as new contents, leaving the string the area held
            // as it was.
            const Ref<platform::MutableAttributedString> edited = held->mutableCopy();
            edited->replaceCharactersInRange(platform::makeRange(at - start, cut),
                                             std::string_view(insertsHere ? edit.inserted : ""));
            areas[i]->setVLDContents(edited);
            inserted = inserted || insertsHere;
            removed -= cut;
            // Moves the deletion to the start of the next area. With 12 to remove and 5 left in
            // this area, 5 go here, at lands on the boundary and the next area loses the other 7.
            at += cut;
        }
        // The end comes from the length before the edit, so all offsets stay in the old text's
        // terms however much was inserted or removed.
        start = end;
    }
}

// A chain to edit: five areas of two heights, as wide as widths say, holding the mixed paragraphs.
struct ChainCase {
    // The mixed paragraphs are the same in each chain; the widths and the long word are what
    // decide whether laid lines may be carried from one area to another.
    const char* name;
    std::vector<double> widths;
    bool longWord = false;
    // Every paragraph's lines can move from area to area: an edit lays out only what it changed.
    bool moves = true;
};

// Exact equality, unlike expectRect: a line that was moved must carry the very numbers a fresh
// layout would give it, or small differences could build up over many edits.
void expectSameLines(const std::vector<platform::LayoutManager::LaidLine>& got,
                     const std::vector<platform::LayoutManager::LaidLine>& want, const std::string& label) {
    // Guards the indexing below. It returns from this helper alone, and the caller goes on with
    // its next paragraph.
    ASSERT_EQ(got.size(), want.size()) << label;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].start, want[i].start) << label << " line " << i;
        EXPECT_EQ(got[i].estimate, want[i].estimate) << label << " line " << i;
        EXPECT_EQ(got[i].height, want[i].height) << label << " line " << i;
        EXPECT_EQ(got[i].x, want[i].x) << label << " line " << i;
        EXPECT_EQ(got[i].width, want[i].width) << label << " line " << i;
    }
}

// Every container a flow layout binds to an area is counted on it, so letting go from any area of the
// chain finds the layouts that hold it, and an area none holds lets go without looking. A container let
// go of after its area is gone counts down safely.
TEST(TextChain, EveryLayoutHoldingAnAreaIsLetGoOfFromIt) {
    Chain chain({platform::makeRect(0, 0, 100, 30), platform::makeRect(0, 100, 100, 30),
                 platform::makeRect(0, 200, 100, 30)},
                kLong);
    // Number of flow containers now bound to area i, read from the counter that the area shares
    // with them.
    const auto held = [&chain](std::size_t i) {
        return chain.areas[i]->textChain().boundContainerCount()->load();
    };
    // The head's flow binds all three areas. The reflow from the middle adds a second layout over
    // areas 1 and 2, which is why the counts become 1, 2 and 2.
    chain.areas[0]->textChain().callReflowText();
    chain.areas[1]->textChain().callReflowText();
    EXPECT_EQ(held(0), 1);
    EXPECT_EQ(held(1), 2);
    EXPECT_EQ(held(2), 2);
    // Asked of the last area, which started neither reflow. Both layouts hold it, so both have to
    // go, and that takes the counts of the other two areas to zero as well.
    chain.areas[2]->textChain().cleanFlowTextStorage();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(held(i), 0) << i;
        EXPECT_EQ(chain.areas[i]->textChain().flowLayoutManager(), nullptr) << i;
    }
    // With the counts at zero there is nothing to let go of; the call must be harmless, and the
    // chain must still reflow afterwards.
    chain.areas[1]->textChain().cleanFlowTextStorage();
    chain.areas[0]->textChain().callReflowText();
    EXPECT_EQ(chain.all(), kLong);
    EXPECT_EQ(held(2), 1);

    // Declared outside the block, so the container is still there when the area it was bound to
    // has been destroyed.
    const Ref<VLDTextContainer> outlived = platform::make<VLDTextContainer>();
    {
        const Ref<VLDTextArea> gone = area("gone", platform::makeRect(0, 0, 50, 20));
        outlived->loadHostText(gone.get());
        EXPECT_EQ(gone->textChain().boundContainerCount()->load(), 1);
    }
    // The count goes down here with its area already gone, so the counter has to live as long as
    // the container that uses it.
    outlived->clearHostText();
    EXPECT_EQ(outlived->hostTextArea(), nullptr);
}
// Each edit is reflowed through the layout that is already there, the outcome is copied, and the
// chain is then cleaned and laid out whole. Shares, paragraph records and lines must agree. The
// counters of paragraphs and areas laid out show that the first way did less work, not just the
// same work twice.
TEST(TextChain, AReflowAfterAnEditLaysOutAsTheWholeChainWould) {
    const std::vector<ChainCase> chains = {
        {"areas alike", {160, 160, 160, 160, 160}},
        {"a narrower area", {160, 160, 120, 160, 160}, false, false},
        {"a word wider than the areas", {160, 160, 160, 160, 160}, true, false},
    };
    // Applied one after another, each to what the one before left.
    const std::vector<ChainEdit> edits = {
        {"a key at the start", 0, 0, 0, "k"},
        {"a key in the middle", 2, 0.5, 0, "k"},
        {"a key in the last area", 4, 0.05, 0, "k"},
        {"a key in the text that fits nowhere", 4, 1, 0, "k", ChainEdit::Reach::none},
        {"words adding a line at the start", 0, 0.02, 0, "bezier curve anchor ", ChainEdit::Reach::onward},
        {"a deletion taking a line off at the start", 0, 0.02, 20, "", ChainEdit::Reach::onward},
        {"a word where the second area starts", 1, 0, 0, "bezier ", ChainEdit::Reach::onward},
        {"words pushing the first area's last line on", 0, 0.95, 0, "stroke pattern glyph ",
         ChainEdit::Reach::onward},
        {"a deletion across an area boundary", 1, 0.9, 12, "", ChainEdit::Reach::onward},
        {"a deletion across two area boundaries", 1, 0.5, 200, "", ChainEdit::Reach::onward},
        {"a paragraph break inserted", 2, 0.3, 0, "\n", ChainEdit::Reach::onward},
        {"a paragraph break removed", 1, 0.5, 1, "", ChainEdit::Reach::onward, true},
        {"a paragraph break at the very start", 0, 0, 0, "\n", ChainEdit::Reach::onward},
        {"a paragraph pushing the areas after it on", 0, 0.2, 0, "one two three four five six seven\n",
         ChainEdit::Reach::onward},
        {"a long deletion pulling text back", 0, 0.5, 90, "", ChainEdit::Reach::onward},
        {"a key at the very end of the first area", 0, 0.999, 0, "x"},
    };
    for (const ChainCase& shape : chains) {
        SCOPED_TRACE(shape.name);
        std::vector<Rect> boxes;
        for (std::size_t i = 0; i < shape.widths.size(); ++i)
            boxes.push_back(platform::makeRect(0, i * 200.0, shape.widths[i], 120 + i % 2 * 30));
        Chain chain(boxes, "");
        // Set on the head after linking, because the Chain constructor builds its text in one font
        // from a plain string.
        chain.areas[0]->setVLDContents(mixedParagraphs(shape.longWord));
        chain.areas[0]->textChain().callReflowText();
        // The counters and paragraph records used below belong to this type, and the later casts
        // to a reference would throw on another one.
        ASSERT_TRUE(dynamic_cast<const VLDTextChainFlow*>(chain.areas[0]->textChain().flowLayoutManager()));
        for (const ChainEdit& edit : edits) {
            SCOPED_TRACE(edit.name);
            // A copy, taken before the edit: the reflow brings the record up to date, and the
            // number of paragraphs it had is needed further down.
            const auto startsBefore =
                dynamic_cast<const VLDTextChainFlow&>(*chain.areas[0]->textChain().flowLayoutManager())
                    .reflowedParagraphs();
            editChain(chain.areas, edit);
            chain.areas[0]->textChain().callReflowText();
            const std::string reflowed = chain.all();
            std::vector<std::string> shares;
            for (const Ref<VLDTextArea>& a : chain.areas)
                shares.push_back(plain(*a));
            // A reference into the layout that is dropped below. Whatever is compared later is
            // copied out of it first, and it must not be touched after the clean.
            const auto& record =
                dynamic_cast<const VLDTextChainFlow&>(*chain.areas[0]->textChain().flowLayoutManager());
            const auto starts = record.reflowedParagraphs();
            const auto firsts = record.firstCharacterShown();
            const std::size_t laidOut = record.paragraphsLaidOut();
            const std::size_t areasLaidOut = record.areasLaidOut();
            platform::LayoutManager& window = *chain.areas[0]->textChain().flowLayoutManager();
            const std::vector<platform::LineFragment> lines = window.lineFragments();
            // The layout manager's text can begin partway through the chain, and its lines are
            // counted from there. The first paragraph's location in the whole text turns them into
            // chain offsets.
            const std::size_t offset =
                window.paragraphStarts().empty() ? 0 : window.paragraphStarts()[0].location;

            // The whole chain laid out from scratch.
            chain.areas[0]->textChain().cleanFlowTextStorage();
            // With the old layout cleaned away there is nothing to reuse, so this is a full
            // layout. It also stays in place for the next edit, which means each edit starts from
            // a whole layout and not from a row of partial ones.
            chain.areas[0]->textChain().callReflowText();
            EXPECT_EQ(chain.all(), reflowed);
            for (std::size_t i = 0; i < chain.areas.size(); ++i)
                EXPECT_EQ(plain(*chain.areas[i]), shares[i]) << "area " << i;
            const auto& whole =
                dynamic_cast<const VLDTextChainFlow&>(*chain.areas[0]->textChain().flowLayoutManager());
            EXPECT_EQ(firsts, whole.firstCharacterShown());
            // Has to hold before the loop indexes both lists by the same number.
            ASSERT_EQ(starts.size(), whole.reflowedParagraphs().size());
            for (std::size_t i = 0; i < starts.size(); ++i) {
                const auto& want = whole.reflowedParagraphs()[i];
                const std::string label = "paragraph " + std::to_string(i);
                EXPECT_EQ(starts[i].location, want.location) << label;
                EXPECT_TRUE(starts[i].flow == want.flow) << label;
                EXPECT_EQ(starts[i].length, want.length) << label;
                EXPECT_EQ(starts[i].movable, want.movable) << label;
                expectSameLines(starts[i].lines, want.lines, label);
            }
            // The edited text lies past what the last area shows. The shares changed, but no line
            // did, so the line checks below have nothing to look at.
            if (edit.reach == ChainEdit::Reach::none) {
                EXPECT_EQ(laidOut, 0u);
                EXPECT_EQ(areasLaidOut, 0u);
                continue;
            }
            if (edit.reach == ChainEdit::Reach::near) {
                EXPECT_LE(areasLaidOut, 2u) << "a key that moves no line stays in its area";
            }
            // Only the edited paragraphs (two at most here) are shaped again, and those the chain's end
            // cut before or cuts now, or shows anew; the lines of the others are moved.
            if (shape.moves) {
                // Written as a choice because the sizes are unsigned: a deletion that leaves fewer
                // paragraphs would wrap to a huge allowance.
                const std::size_t cameIntoView =
                    starts.size() > startsBefore.size() ? starts.size() - startsBefore.size() : 0;
                // The 4 is made up of two edited paragraphs, one that the chain's end cut before
                // and one that it cuts now.
                EXPECT_LE(laidOut, 4 + cameIntoView);
            }
            // Every line laid out again is a line of the whole layout.
            const std::vector<platform::LineFragment>& wholeLines =
                chain.areas[0]->textChain().flowLayoutManager()->lineFragments();
            // Sets an upper limit on the work for edits that move no line; without it a reflow
            // that laid out the whole chain would pass the line comparison too.
            if (edit.reach == ChainEdit::Reach::near) {
                EXPECT_LT(lines.size(), wholeLines.size() / 2) << "laid out again from the edit only";
            }
            for (const platform::LineFragment& line : lines) {
                // Searched by content, not by index, since the partial layout may begin at any
                // line of the whole one. Position, height, used width and baseline are compared
                // exactly.
                const auto same =
                    std::find_if(wholeLines.begin(), wholeLines.end(), [&](const platform::LineFragment& w) {
                        return w.characterRange.location == line.characterRange.location + offset &&
                               w.characterRange.length == line.characterRange.length &&
                               w.containerIndex == line.containerIndex &&
                               w.rect.origin.y == line.rect.origin.y &&
                               w.rect.size.height == line.rect.size.height &&
                               w.usedRect.size.width == line.usedRect.size.width &&
                               w.baseline == line.baseline;
                    });
                EXPECT_NE(same, wholeLines.end()) << "line at " << line.characterRange.location + offset;
            }
        }
        // Checked after the last edit: had the deletions emptied the fifth area, the cases aimed
        // at it would have tested nothing.
        EXPECT_FALSE(plain(*chain.areas[4]).empty()) << "the text still reaches the last area";
    }
}

// A line added above a paragraph too tall for the rest of its area: that paragraph still starts the next
// area, so the flow settles there and the areas after it are neither laid out nor handed new text.
TEST(TextChain, ALineAddedStopsLayingOutWhereTheFlowSettles) {
    // The chain is built with no text, as the contents need two font sizes and are put together
    // below.
    Chain chain({platform::makeRect(0, 0, 200, 100), platform::makeRect(0, 200, 200, 100),
                 platform::makeRect(0, 400, 200, 100), platform::makeRect(0, 600, 200, 100)},
                "");
    const Ref<platform::MutableAttributedString> text = platform::make<platform::MutableAttributedString>();
    const auto append = [&](const std::string& words, double size) {
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(size));
        text->appendAttributedString(*platform::make<AttributedString>(std::string_view(words), attributes));
    };
    // Four lines of size 12 leave room for a fifth in a height of 100, but not for the line of
    // size 40 after them. With or without the extra line, the tall paragraph opens the second
    // area.
    append("layer\nglyph\nstroke\nby\n", 12);
    append("Tall\n", 40);
    // Enough short lines to fill what the second and third areas have left and still reach the
    // fourth.
    for (int i = 0; i < 14; ++i)
        append("kerning pattern\n", 12);
    chain.areas[0]->setVLDContents(text);
    chain.areas[0]->textChain().callReflowText();
    // Searching backwards from position 0 can match at 0 alone, so this is a test of how the text
    // begins.
    ASSERT_EQ(plain(*chain.areas[1]).rfind("Tall", 0), 0u) << "the tall paragraph starts the second area";
    const std::string third = plain(*chain.areas[2]), fourth = plain(*chain.areas[3]);
    ASSERT_FALSE(fourth.empty()) << "the text reaches the last area";

    const Ref<platform::MutableAttributedString> edited = chain.areas[0]->vldContents()->mutableCopy();
    // A lone break adds an empty line on top. The later text keeps its lines and moves by one
    // character in the chain's offsets.
    edited->replaceCharactersInRange(platform::makeRange(0, 0), std::string_view("\n"));
    chain.areas[0]->setVLDContents(edited);
    chain.areas[0]->textChain().callReflowText();
    const auto& flow =
        dynamic_cast<const VLDTextChainFlow&>(*chain.areas[0]->textChain().flowLayoutManager());
    EXPECT_EQ(plain(*chain.areas[1]).rfind("Tall", 0), 0u);
    // Two of the four areas: the head, whose lines moved, and the second, where the flow starts
    // with the same text as before and can stop.
    EXPECT_EQ(flow.areasLaidOut(), 2u);
    EXPECT_EQ(plain(*chain.areas[2]), third);
    EXPECT_EQ(plain(*chain.areas[3]), fourth);
}

// A key typed on the empty line after the chain's last paragraph break and taken off again leaves an
// empty last paragraph: the reflow has nothing to lay out there and must end as a whole layout does.
TEST(TextChain, AKeyTakenOffTheEmptyLastLineReflowsAsAWholeLayout) {
    // The second box is tall enough for all the rest, so the empty line after the closing break is
    // really part of what is laid out.
    Chain chain({platform::makeRect(0, 0, 200, 60), platform::makeRect(0, 100, 200, 400)}, kLong + "\n");
    chain.areas[0]->textChain().callReflowText();
    const std::string before = chain.all();
    // Types or deletes one character at the end of the last area, then reflows from the head, as
    // an edit anywhere in the chain is laid out through the head's flow.
    const auto typeAtEnd = [&](bool typing) {
        VLDTextArea& last = *chain.areas[1];
        const Ref<platform::MutableAttributedString> text = last.vldContents()->mutableCopy();
        // The deletion starts at end - 1, which would wrap on an empty text.
        ASSERT_GT(text->length(), 0u);
        const std::size_t end = text->length();
        text->replaceCharactersInRange(platform::makeRange(typing ? end : end - 1, typing ? 0 : 1),
                                       std::string_view(typing ? "k" : ""));
        last.setVLDContents(text);
        chain.areas[0]->textChain().callReflowText();
    };
    typeAtEnd(true);
    EXPECT_EQ(chain.all(), before + "k");
    // The state the test is about: the last paragraph has been laid out with a letter in it and is
    // now empty.
    typeAtEnd(false);
    EXPECT_EQ(chain.all(), before);
    // Shares and first characters are copied before the clean, which drops the layout they come
    // from.
    const std::vector<std::string> shares = {plain(*chain.areas[0]), plain(*chain.areas[1])};
    const auto firsts =
        dynamic_cast<const VLDTextChainFlow&>(*chain.areas[0]->textChain().flowLayoutManager())
            .firstCharacterShown();
    chain.areas[0]->textChain().cleanFlowTextStorage();
    chain.areas[0]->textChain().callReflowText();
    EXPECT_EQ(plain(*chain.areas[0]), shares[0]);
    EXPECT_EQ(plain(*chain.areas[1]), shares[1]);
    EXPECT_EQ(firsts, dynamic_cast<const VLDTextChainFlow&>(*chain.areas[0]->textChain().flowLayoutManager())
                          .firstCharacterShown());
}

// The chain runs 0 to 1 to 2. Refusals come back as a null link, and the checks after them show
// that a refused attempt leaves the areas' links as they were.
TEST(TextChain, LinksAreRefusedWhereTheyWouldLoopOrDoubleUp) {
    Chain chain({platform::makeRect(0, 0, 100, 30), platform::makeRect(0, 100, 100, 30),
                 platform::makeRect(0, 200, 100, 30)},
                "");
    EXPECT_FALSE(VLDTextLinkPath::linkTextAreas(*chain.areas[2], *chain.areas[0])) << "cycle two links up";
    EXPECT_FALSE(VLDTextLinkPath::linkTextAreas(*chain.areas[1], *chain.areas[0])) << "cycle one link up";
    EXPECT_FALSE(VLDTextLinkPath::linkTextAreas(*chain.areas[0], *chain.areas[0])) << "itself";
    // This one closes no loop; it fails because area 2 already has area 1 before it, and text can
    // arrive from one side alone.
    EXPECT_FALSE(VLDTextLinkPath::linkTextAreas(*chain.areas[0], *chain.areas[2])) << "already linked in";
    // Made by the plain helper, which does not allow links. The out end of area 2 is free, so the
    // missing permission is what refuses it.
    const Ref<VLDTextArea> closed = area("", platform::makeRect(0, 300, 100, 30));
    EXPECT_FALSE(VLDTextLinkPath::linkTextAreas(*chain.areas[2], *closed)) << "links not allowed";

    EXPECT_EQ(chain.areas[0]->textChain().preLinkTextO(), nullptr);
    EXPECT_EQ(chain.areas[0]->textChain().postLinkTextO(), chain.areas[1].get());
    EXPECT_EQ(chain.areas[2]->textChain().preLinkTextO(), chain.areas[1].get());
    EXPECT_EQ(chain.areas[0]->textChain().linkedTextConnectors().size(), 1u);
    // One link in and one out. The refused attempts must not have left half-made connectors in the
    // list.
    EXPECT_EQ(chain.areas[1]->textChain().linkedTextConnectors().size(), 2u);
    EXPECT_TRUE(closed->textChain().linkedTextConnectors().empty());
    // The middle area's in end is taken, so its knob offers no link; the head has nothing before
    // it and its knob is free.
    EXPECT_FALSE(chain.areas[1]->textLinkAllowedToKnob(VLDTextAreaHandles::kKnobInLink));
    EXPECT_TRUE(chain.areas[0]->textLinkAllowedToKnob(VLDTextAreaHandles::kKnobInLink));

    // Linking off removes both links of the middle area.
    chain.areas[1]->textChain().removeTextLinkedConnectors();
    EXPECT_TRUE(chain.areas[1]->textChain().linkedTextConnectors().empty());
    // The link is gone from its other end too: the head no longer finds an area after it.
    EXPECT_EQ(chain.areas[0]->textChain().postLinkTextO(), nullptr);
}

TEST(TextChain, AStoredChainThatLoopsIsCutWhereItCloses) {
    Chain chain({platform::makeRect(0, 0, 100, 30), platform::makeRect(0, 100, 100, 30)}, kLong);
    // A loop as only a broken file could hold it: glued directly, past the checks of a new link.
    const Ref<VLDTextLinkPath> back = platform::make<VLDTextLinkPath>();
    back->connectSource(*chain.areas[1], *chain.areas[0]);
    // Confirms that the loop really exists; otherwise the rest would pass on an ordinary chain.
    ASSERT_EQ(chain.areas[1]->textChain().postLinkTextO(), chain.areas[0].get());
    chain.areas[0]->setNeedsReflow(true);
    // Started from the area that closes the loop. Following the links in either direction from
    // here comes back to where it began, so each walk has to notice an area it has already met.
    chain.areas[1]->textChain().fullReflowText();
    chain.areas[0]->textChain().callReflowText();
    EXPECT_EQ(chain.all(), kLong) << "nothing lost or doubled";
    // Each area gets one container. Going around the loop again would add more, and would share
    // the text out twice.
    EXPECT_EQ(chain.areas[0]->textChain().flowLayoutManager()->textContainers().size(), 2u);
    // Removed by hand, because the chain's destructor knows just the links it made itself.
    back->removeConnections();
}

// Index 0 is the end a link comes in at and 1 the end it leaves from.
TEST(TextChain, TheNearestLinkEndAndTheLinkCount) {
    const Ref<VLDTextArea> text = area("", platform::makeRect(0, 0, 100, 40));
    const Ref<VLDTextLinkPath> link = platform::make<VLDTextLinkPath>();
    const VLDConnectorSpec& spec = link->connectorSpec();
    const Point in = text->pointForConnectionIndex(VLDTextArea::kInLinkConnectionIndex, spec);
    const Point out = text->pointForConnectionIndex(VLDTextArea::kOutLinkConnectionIndex, spec);
    EXPECT_EQ(text->maxConnectionsForConnectorSpec(spec), 2);
    // Halfway between the two ends the distances are equal, and the out end wins the tie.
    EXPECT_EQ(text->connectionIndexNearestPoint({(in.x + out.x) / 2, (in.y + out.y) / 2}, spec, nullptr), 1);
    EXPECT_EQ(text->connectionIndexNearestPoint(in, spec, nullptr), 0);
    // The same point that gave 0 gives no index once the area itself is passed last, in keeping
    // with the rule that an area cannot be linked to itself.
    EXPECT_EQ(text->connectionIndexNearestPoint(in, spec, text.get()), -1);
}

} // namespace text_flow_tests
