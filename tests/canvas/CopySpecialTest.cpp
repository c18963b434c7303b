// Copy special: the texts the selected paths post for other programs, and the column separator toggles.

#include "MenuStateFixture.h"
#include "canvas/commands/CopySpecialCommands.h"
#include "canvas/commands/GroupCommands.h"
#include "preferences/AppHooksFakes.h"

#include "exchange/export/ExportDisplayHooks.h"
#include "foundation/VLDNumberStrings.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using platform::BezierPath;
using platform::Point;
using platform::Ref;
using Kind = CopySpecialCommands::CopeeTextKind;

namespace {

// Coordinates written as plain numbers, as if the drawing used points with no scale; lengths are shown
// with the decimals of shown (none: the drawing has no such setting).
struct PlainDisplay final : ExportDisplayHooks {
    // The hooks are installed for the whole program by address, so the display built last is the
    // one that answers. Destruction clears them and does not bring back an earlier display.
    PlainDisplay() { installExportDisplayHooks(this); }
    ~PlainDisplay() override { installExportDisplayHooks(nullptr); }
    // The installed hooks point at this very object, and a copy would clear them on its own
    // destruction while the first is still in use.
    PlainDisplay(const PlainDisplay&) = delete;
    PlainDisplay& operator=(const PlainDisplay&) = delete;

    void loadDisplayDimensions(const VLDDocument&) override {}
    std::optional<std::string> across(const VLDDocument&, double x, const VLDLayer*) const override {
        return plain(x);
    }
    std::optional<std::string> down(const VLDDocument&, double y, const VLDLayer*) const override {
        return plain(y);
    }
    std::optional<std::int32_t> lengthPrecision(const VLDDocument&, const VLDLayer* layer) const override {
        asked = layer;
        return shown;
    }
    static std::optional<std::string> plain(double v) {
        // A stream's default format keeps six significant digits and drops trailing zeros: 10.0
        // gives 10 and 0.3 gives 0.3, but 1.23456789 would give 1.23457.
        std::ostringstream text;
        text << v;
        return text.str();
    }

    std::optional<std::int32_t> shown;
    // The layer the last precision was asked for.
    mutable const VLDLayer* asked = nullptr;
};

Ref<VLDBezier> pathOf(const std::function<void(BezierPath&)>& build) {
    const Ref<BezierPath> outline = BezierPath::path();
    build(*outline);
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(outline);
    return path;
}

// move, two lines and a close
const auto kTriangle = [](BezierPath& p) {
    // Four elements but three points: the close has no coordinates, so it shows as a trailing line
    // end in the text form and as a row of its own, X, in the table form.
    p.moveTo({0, 0});
    p.lineTo({10, 0});
    p.lineTo({10, 20});
    p.closePath();
};

// Member order matters: display comes before f, so the hooks are in place before the canvas is
// built and are cleared only after it is destroyed.
struct CopyFixture {
    FakeAppHooks app;
    PlainDisplay display;
    CanvasFixture f{{namedLayer("A", VLDLayer::kLayerStateActive)}};

    // The graphics added to the drawing and selected, in order.
    void select(const std::vector<Ref<VLDGraphic>>& graphics) {
        // Clearing first makes a second call replace the selection, while graphics from earlier
        // calls stay in the document.
        f.view->clearSelection();
        for (const Ref<VLDGraphic>& graphic : graphics) {
            f.document->addGraphic(graphic);
            f.view->selectGraphic(graphic);
        }
    }
    std::string text(Kind kind) const {
        return CopySpecialCommands::copeeSpecialText(*f.view, kind).value_or("<none>");
    }
};

} // namespace

TEST(CopySpecial, PathsWriteTheirLinesWithTheChosenSeparator) {
    struct Case {
        const char* name;
        std::function<void(BezierPath&)> build;
        Kind kind;
        // The separator is a set of flags: 1 is a comma, 2 a tab and 4 a space. The value 5
        // therefore joins comma and space into ", ".
        std::int32_t separator;
        const char* expected;
    };
    const Case cases[] = {
        {"text with tabs ends in a line end after the close", kTriangle, Kind::text, 2,
         "0\t0\n10\t0\n10\t20\n"},
        {"comma and space", kTriangle, Kind::text, 5, "0, 0\n10, 0\n10, 20\n"},
        {"a restart on the closed subpath's start adds no line",
         [](BezierPath& p) {
             kTriangle(p);
             // The restart at (0.3, 0.2) is near the start (0, 0) but not equal to it, and still
             // gets no row. The line end left by the close then separates 10, 20 from 5, 5.
             p.moveTo({0.3, 0.2});
             p.lineTo({5, 5});
         },
         Kind::text, 2, "0\t0\n10\t0\n10\t20\n5\t5"},
        {"polygon table has three columns", kTriangle, Kind::table, 1, "M,0,0\nL,10,0\nL,10,20\nX"},
        {"a curve makes seven columns on every line",
         [](BezierPath& p) {
             p.moveTo({0, 0});
             // curveTo takes the end point first and the control points after it, while the row
             // puts the controls first and the end last: C,10,10,20,10,30,0. Rows with one point
             // leave four empty columns before it, so x and y stay in the last two.
             p.curveTo({30, 0}, {10, 10}, {20, 10});
             p.lineTo({30, 30});
         },
         Kind::table, 1, "M,,,,,0,0\nC,10,10,20,10,30,0\nL,,,,,30,30"},
        {"a straight line interpolates to its two ends",
         [](BezierPath& p) {
             p.moveTo({0, 0});
             p.lineTo({10, 0});
         },
         Kind::interpolate, 1, "0,0\n10,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyFixture x;
        x.app.separator = c.separator;
        x.select({pathOf(c.build)});
        EXPECT_EQ(x.text(c.kind), c.expected);
    }
}

TEST(CopySpecial, InterpolationTakesNineOrTwentyFourPointsInsideACurve) {
    // An open path's text has no line end after its last row, so there is one more row than there
    // are line ends.
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n') + 1; };
    CopyFixture gentle;
    gentle.select({pathOf([](BezierPath& p) {
        p.moveTo({0, 0});
        p.curveTo({90, 0}, {30, 10}, {60, 10});
    })});
    // The two ends count as rows too: 9 inside points make 11 rows here, and 24 make the 26 of the
    // curve below.
    EXPECT_EQ(lines(gentle.text(Kind::interpolate)), 11);
    CopyFixture sharp;
    sharp.select({pathOf([](BezierPath& p) {
        p.moveTo({0, 0});
        p.curveTo({100, 0}, {0, 0}, {0, 100});
    })});
    EXPECT_EQ(lines(sharp.text(Kind::interpolate)), 26);
}

TEST(CopySpecial, OnlyPathsWriteAndEachIsSeparatedByOneLineEnd) {
    CopyFixture x;
    const Ref<VLDBezier> first = pathOf([](BezierPath& p) {
        p.moveTo({0, 0});
        p.lineTo({1, 1});
    });
    const Ref<VLDBezier> second = pathOf([](BezierPath& p) {
        p.moveTo({2, 2});
        p.lineTo({3, 3});
    });
    x.select({first, fakeTextArea("t", "words"), second});
    EXPECT_EQ(x.text(Kind::text), "0\t0\n1\t1\n2\t2\n3\t3");

    // Without a path there is no value at all, which is not the same as an empty text.
    x.select({fakeTextArea("u", "more")});
    EXPECT_FALSE(CopySpecialCommands::copeeSpecialText(*x.f.view, Kind::text).has_value());

    // A group writes its member paths' lines and no line of its own.
    x.f.view->clearSelection();
    // Both paths are already in the document, so they are only selected again; the fixture's
    // select would add them a second time.
    x.f.view->selectGraphic(first);
    x.f.view->selectGraphic(second);
    GroupCommands(*x.f.view).groupGraphicsAction();
    // Two loose paths would give the same text, so these checks make sure the grouping took place
    // before the text is compared.
    ASSERT_EQ(x.f.view->selectedGraphics().size(), 1u);
    ASSERT_TRUE(dynamic_cast<VLDGroup*>(x.f.view->selectedGraphics()[0].get()));
    EXPECT_EQ(x.text(Kind::text), "0\t0\n1\t1\n2\t2\n3\t3");
}

TEST(CopySpecial, TheCommandPostsPlainTextAndLeavesThePasteboardAloneWithoutAPath) {
    CopyFixture x;
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    pasteboard->clearContents();
    // The general pasteboard is shared, so a known string goes in first; finding it unchanged
    // shows that the command neither cleared nor wrote anything.
    pasteboard->setString("kept", platform::kPasteboardTypeString);
    x.select({fakeTextArea("t", "words")});
    CopySpecialCommands(*x.f.view).copeeSpecialPathAsText();
    EXPECT_EQ(pasteboard->stringForType(platform::kPasteboardTypeString), "kept");

    x.select({pathOf(kTriangle)});
    const std::int32_t precision = numberStringPrecision();
    CopySpecialCommands(*x.f.view).copeeSpecialPathAsSVG();
    EXPECT_EQ(numberStringPrecision(), precision);
    const std::optional<std::string> svg = pasteboard->stringForType(platform::kPasteboardTypeString);
    ASSERT_TRUE(svg.has_value());
    EXPECT_EQ(svg->front(), 'M');
    EXPECT_EQ(pasteboard->types(), std::vector<std::string>{std::string(platform::kPasteboardTypeString)});
}

TEST(CopySpecial, SVGPathDataHasTheDecimalsTheDrawingShowsLengthsWith) {
    // Each row: the decimals the drawing's display details give for the path's layer (none: no such
    // setting), and the path data copied.
    struct Case {
        std::optional<std::int32_t> shown;
        const char* expected;
    };
    // Short numbers are not padded: 5 and 0.5 look the same in every row. The setting 4 gives
    // 1.2346, yet 123.456789 still ends at two decimals, as 123.46. Without a setting all the
    // digits appear.
    const Case cases[] = {
        {std::nullopt, "M1.23456789,123.456789 L5,0.5"},
        {2, "M1.23,123.46 L5,0.5"},
        {4, "M1.2346,123.46 L5,0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh fixture starts with asked at null, so the layer check below cannot pass on what
        // an earlier row recorded.
        CopyFixture x;
        x.display.shown = c.shown;
        const Ref<VLDBezier> path = pathOf([](BezierPath& p) {
            p.moveTo({1.23456789, 123.456789});
            p.lineTo({5, 0.5});
        });
        x.select({path});
        const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
        const std::int32_t precision = numberStringPrecision();
        CopySpecialCommands(*x.f.view).copeeSpecialPathAsSVG();
        EXPECT_EQ(pasteboard->stringForType(platform::kPasteboardTypeString).value_or("<none>"), c.expected);
        EXPECT_EQ(numberStringPrecision(), precision) << "the program's precision is put back";
        EXPECT_EQ(x.display.asked, path->graphicLayer()) << "the path's own layer";
    }
}

TEST(CopySpecial, TurningTheLastSeparatorOffPicksAnother) {
    struct Case {
        std::int32_t before;
        void (CopySpecialCommands::*toggle)();
        std::int32_t after;
    };
    // Toggling flips one flag: 2 with the comma becomes 3, 3 without the tab is 1, 6 without the
    // space is 2. Where that would leave 0, a replacement is set: tab after comma or space, comma
    // after tab.
    const Case cases[] = {
        {1, &CopySpecialCommands::copeeSpecialComma, 2}, {2, &CopySpecialCommands::copeeSpecialTab, 1},
        {4, &CopySpecialCommands::copeeSpecialSpace, 2}, {2, &CopySpecialCommands::copeeSpecialComma, 3},
        {3, &CopySpecialCommands::copeeSpecialTab, 1},   {6, &CopySpecialCommands::copeeSpecialSpace, 2},
    };
    CopyFixture x;
    for (const Case& c : cases) {
        x.app.separator = c.before;
        (CopySpecialCommands(*x.f.view).*c.toggle)();
        EXPECT_EQ(x.app.separator, c.after) << c.before;
    }
}
