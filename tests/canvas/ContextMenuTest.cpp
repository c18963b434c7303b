// The drawing's context menu: which items a secondary click offers for what lies under it, and the
// actions that act at the menu's point after it has closed.

#include "PasteboardFakes.h"

#include "model/VLDFrame.h"
#include "model/VLDJoin.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using platform::Point;
using platform::Ref;

namespace {

// The menu as one line: titles joined by "|", a separator as "-", an item on marked "*", a disabled one
// marked "!".
std::string describe(const platform::Menu& menu) {
    std::string line;
    for (const Ref<platform::MenuItem>& item : menu.items()) {
        if (!line.empty())
            line += '|';
        if (item->isSeparatorItem()) {
            line += '-';
            continue;
        }
        line += item->title();
        if (item->state() == platform::ControlState::on)
            line += '*';
        if (!item->isEnabled())
            line += '!';
    }
    return line;
}

Ref<platform::Menu> menuAt(CanvasFixture& f, Point point) {
    return f.view->menuForEvent(
        platform::Event::mouseEvent(platform::EventType::rightMouseDown, point, 0, 0));
}

void perform(const platform::Menu& menu, const std::string& title) {
    for (const Ref<platform::MenuItem>& item : menu.items())
        if (item->title() == title) {
            item->performAction();
            return;
        }
    FAIL() << "no item " << title << " in " << describe(menu);
}

// A drawing of one active layer, selecting what the case puts in.
struct MenuFixture : PasteFixture {
    void add(const Ref<VLDGraphic>& graphic, const std::string& tag) {
        document->insertGraphic(graphic, document->activeLayer()->layerGraphics().size());
        added[tag] = graphic;
    }
    Ref<VLDGraphic> ref(const std::string& tag) const { return added.at(tag); }
    std::map<std::string, Ref<VLDGraphic>> added;
    Ref<VLDBezier> path(std::vector<Point> points, const std::string& tag) {
        const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        bezier->setBezPath(outline);
        add(bezier, tag);
        return bezier;
    }
};

constexpr const char* kGeneral = "Zoom In|Zoom Out|Zoom Document|-|Show Major Grid|Show Minor Grid|-|Show "
                                 "Rulers|Select All";
constexpr const char* kPlainShape = "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Lock|-|";
constexpr const char* kGroupShape = "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Flip Horizontal|Flip "
                                    "Vertical|Flip Plus 90|Flip Minus 90|Flip Mirror|Lock|-|";

struct MenuCase {
    const char* name;
    std::function<void(MenuFixture&)> build;
    Point point;
    std::string expected;
};

} // namespace

TEST(ContextMenu, OffersTheItemsOfWhatLiesUnderThePoint) {
    const auto shape = [](MenuFixture& f, const std::string& tag, platform::Rect rect) {
        f.add(layerShape(rect, tag), tag);
    };
    const MenuCase cases[] = {
        {"nothing selected: the general items only", [](MenuFixture&) {}, {200, 200}, kGeneral},
        {"an oval pins its centre and offers no flips",
         [](MenuFixture& f) {
             const Ref<VLDOval> oval = platform::make<VLDOval>();
             oval->bezCreateWithRect(platform::makeRect(0, 0, 40, 40));
             f.add(oval, "o");
             f.view->selectGraphic(f.ref("o"));
         },
         {20, 20},
         "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Pin Center*|Lock|-|-|RGB_000000|RGB_EAFFED"},
        {"a line pins its length, centre and angle",
         [](MenuFixture& f) {
             f.add(VLDLine::defaultLine({0, 0}, {50, 50}), "l");
             f.view->selectGraphic(f.ref("l"));
         },
         {25, 25},
         "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Pin Length|Pin Center|Pin Angle|Lock|-|-|No "
         "Stroke|Thicker|Thinner|RGB_EAFFED|RGB_000000"},
        {"the bottom of two apart can go forward and to the front",
         [shape](MenuFixture& f) {
             shape(f, "a", platform::makeRect(0, 0, 10, 10));
             shape(f, "b", platform::makeRect(100, 100, 10, 10));
             f.view->selectGraphic(f.ref("a"));
         },
         {5, 5},
         std::string(kPlainShape) + "Send To Front|Send Forward|-"},
        {"the middle of three stacked can select above and below",
         [shape](MenuFixture& f) {
             for (const char* tag : {"a", "b", "c"})
                 shape(f, tag, platform::makeRect(0, 0, 20, 20));
             f.view->selectGraphic(f.ref("b"));
         },
         {10, 10},
         "Deselect All|Select Above|Select Below"},
        {"two selected: the arrange items and Group",
         [shape](MenuFixture& f) {
             shape(f, "a", platform::makeRect(0, 0, 10, 10));
             shape(f, "b", platform::makeRect(50, 0, 10, 10));
             f.view->selectGraphics({f.ref("a"), f.ref("b")});
         },
         {200, 200},
         "Deselect All|Align Right|Align Left|Align Top|Align Bottom|-|Group"},
        {"a frame is removed, not ungrouped",
         [shape](MenuFixture& f) {
             shape(f, "a", platform::makeRect(0, 0, 30, 30));
             shape(f, "b", platform::makeRect(5, 5, 10, 10));
             f.view->selectGraphics({f.ref("a"), f.ref("b")});
             f.view->frameGraphics();
         },
         {200, 200},
         std::string(kGroupShape) + "-|Remove Frame|-"},
        {"a join is unjoined",
         [](MenuFixture& f) {
             f.path({{0, 0}, {40, 30}}, "p1");
             f.path({{40, 30}, {100, 80}}, "p2");
             f.view->selectGraphics({f.ref("p1"), f.ref("p2")});
             f.view->joinGraphics();
         },
         {200, 200},
         std::string(kGroupShape) + "-|Unjoin|-"},
        {"the end vertex of a plain path can only drop",
         [](MenuFixture& f) {
             f.path({{0, 0}, {40, 0}, {40, 40}}, "p");
             f.view->selectGraphic(f.ref("p"));
         },
         {40, 40},
         "Drop|Remove!|Delete!|-"},
        {"a middle vertex of a plain path offers all three",
         [](MenuFixture& f) {
             f.path({{0, 0}, {40, 0}, {40, 40}}, "p");
             f.view->selectGraphic(f.ref("p"));
         },
         {40, 0},
         "Drop|Remove|Delete|-"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture f;
        c.build(f);
        EXPECT_EQ(describe(*menuAt(f, c.point)), c.expected);
    }
}

TEST(ContextMenu, PasteIsOfferedOnlyForSomethingPasteableAndLandsAtTheClick) {
    MenuFixture f;
    EXPECT_EQ(describe(*menuAt(f, {30, 40})).find("Paste"), std::string::npos);
    EXPECT_FALSE(f.view->lastFocusClickValid());

    f.pasteboard->clearContents();
    f.pasteboard->setString("words", platform::kPasteboardTypeString);
    EXPECT_EQ(describe(*menuAt(f, {30, 40})), std::string("Paste|-|") + kGeneral);
    EXPECT_TRUE(f.view->lastFocusClickValid());
    EXPECT_EQ(f.view->lastFocusClickPoint(), (Point{30, 40}));
}

TEST(ContextMenu, ActionsCheckTheirPointAgainAfterTheMenuCloses) {
    MenuFixture f;
    for (const char* tag : {"a", "b", "c"})
        f.add(layerShape(platform::makeRect(0, 0, 20, 20), tag), tag);
    f.view->selectGraphic(f.ref("b"));
    const Ref<platform::Menu> menu = menuAt(f, {10, 10});
    perform(*menu, "Select Above");
    EXPECT_EQ(f.view->selectedGraphics(), (std::vector<Ref<VLDGraphic>>{f.ref("c")}));
    perform(*menu, "Select Below");
    EXPECT_EQ(f.view->selectedGraphics(), (std::vector<Ref<VLDGraphic>>{f.ref("b")}));

    // Nothing lies under the point any more: the item does nothing.
    f.view->setContextMenuHitPoint({300, 250});
    perform(*menu, "Select Above");
    EXPECT_EQ(f.view->selectedGraphics(), (std::vector<Ref<VLDGraphic>>{f.ref("b")}));

    // A vertex edit is one undo step, and does nothing once the vertex has gone.
    MenuFixture p;
    const Ref<VLDBezier> path = p.path({{0, 0}, {40, 0}, {40, 40}, {80, 40}}, "p");
    p.view->selectGraphic(p.ref("p"));
    const Ref<platform::Menu> vertex = menuAt(p, {40, 0});
    perform(*vertex, "Delete");
    EXPECT_EQ(path->bezPath()->elementCount(), 3);
    EXPECT_EQ(p.document->undoManager()->undoActionName(), "Change Bezier Segment");
    perform(*vertex, "Delete");
    EXPECT_EQ(path->bezPath()->elementCount(), 3);
    ASSERT_TRUE(p.document->undoManager()->undo());
    EXPECT_EQ(path->bezPath()->elementCount(), 4);
}

TEST(ContextMenu, TheFontSizeListShowsTheTextsSizeInPlaceOfTheNextStandardOne) {
    struct SizeCase {
        double size;
        const char* list;
    };
    const SizeCase cases[] = {
        {16, "9|10|11|12|13|14|16*|24|36|48|64|72|96|144|288"},
        {12, "9|10|11|12*|13|14|18|24|36|48|64|72|96|144|288"},
        {300, "9|10|11|12|13|14|18|24|36|48|64|72|96|144|288"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.size);
        MenuFixture f;
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", c.size));
        const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
        text->setVLDContents(platform::make<platform::AttributedString>(u"words", attributes));
        text->setHiddenBounds(platform::makeRect(0, 0, 200, 100));
        f.add(text, "t");
        f.view->selectGraphic(f.ref("t"));
        const Ref<platform::Menu> menu = menuAt(f, {300, 250});
        const platform::MenuItem* sizes = nullptr;
        for (const Ref<platform::MenuItem>& item : menu->items())
            if (item->title() == "Font Size")
                sizes = item.get();
        ASSERT_NE(sizes, nullptr) << describe(*menu);
        EXPECT_EQ(describe(*sizes->submenu()), c.list);
        EXPECT_EQ(describe(*menu).find("Deselect All"), std::string::npos) << "a text keeps its selection";

        // Choosing 24 sets the text's size as one undo step.
        perform(*sizes->submenu(), "24");
        EXPECT_EQ(text->inspectingFontPointSize(), 24);
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Font Size");
    }
}
