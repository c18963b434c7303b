// The drawing's context menu: which items a secondary click offers for what lies under it, and the
// actions that act at the menu's point after it has closed.

#include "PasteboardFakes.h"
#include "ViewDrawing.h"
#include "annotations/VLDDimension.h"
#include "annotations/VLDReportDimension.h"
#include "document/LayerShape.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/commands/BlendGroupHooks.h"
#include "canvas/commands/ContextMenuCommands.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/TextInsertionCommands.h"
#include "model/VLDFrame.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDRectangle.h"
#include "text/TextCommandHooks.h"
#include "text/VLDEditTextView.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"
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
        // The bar goes before every entry but the first, so the line has none at either end and an
        // empty menu gives an empty string.
        if (!line.empty())
            line += '|';
        // A separator skips the title and the marks, so its state and enabling do not show in the
        // line.
        if (item->isSeparatorItem()) {
            line += '-';
            continue;
        }
        line += item->title();
        // The on mark comes before the disabled one: an item that is both would read "Title*!".
        if (item->state() == platform::ControlState::on)
            line += '*';
        if (!item->isEnabled())
            line += '!';
    }
    return line;
}

// Goes through the view's own menuForEvent with a made-up secondary click at the point, so each
// call builds a new menu from the selection and pasteboard of that moment.
Ref<platform::Menu> menuAt(CanvasFixture& f, Point point) {
    return f.view->menuForEvent(
        platform::Event::mouseEvent(platform::EventType::rightMouseDown, point, 0, 0));
}

// Acts on the first item with the title, whether or not it is enabled, and does not look into
// submenus: a caller wanting an item of one passes the submenu itself. FAIL leaves just this
// helper, so after a missing title the calling test goes on to its next check.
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
    // Inserts at the end of the active layer's list, so graphics stack in the order they are
    // added, the latest on top. The cases about forward, above and below depend on this. A tag
    // used twice would leave both graphics in the drawing but find only the second.
    void add(const Ref<VLDGraphic>& graphic, const std::string& tag) {
        document->insertGraphic(graphic, document->activeLayer()->layerGraphics().size());
        added[tag] = graphic;
    }
    // at throws for an unknown tag, where operator[] would hand the test a null graphic.
    Ref<VLDGraphic> ref(const std::string& tag) const { return added.at(tag); }
    std::map<std::string, Ref<VLDGraphic>> added;
    // Builds an open path through the points in order and gives it its outline before it joins the
    // drawing. The case's click must fall on one of these points to reach a vertex.
    Ref<VLDBezier> path(std::vector<Point> points, const std::string& tag) {
        const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
        Ref<platform::BezierPath> outline = platform::BezierPath::path();
        outline->appendPoints(points);
        bezier->setBezPath(outline);
        add(bezier, tag);
        return bezier;
    }
};

// Stands for the whole menu when nothing is selected, and for its tail when Paste comes first.
constexpr const char* kGeneral = "Zoom In|Zoom Out|Zoom Document|-|Show Major Grid|Show Minor Grid|-|Show "
                                 "Rulers|Select All";
// Ends in a separator and a bar, so a case appends its next titles directly.
constexpr const char* kPlainShape = "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Lock|-|";
// The same head for groups, with the flips before Lock. The frame and join cases append another
// "-" at once, which gives two separators in a row.
constexpr const char* kGroupShape = "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Flip Horizontal|Flip "
                                    "Vertical|Flip Plus 90|Flip Minus 90|Flip Mirror|Lock|-|";

// build fills a fresh drawing and leaves the selection that the menu should see; the menu then
// opens at point. expected is compared with the whole line, so an extra, missing or reordered item
// anywhere fails the case.
struct MenuCase {
    const char* name;
    std::function<void(MenuFixture&)> build;
    Point point;
    std::string expected;
};

} // namespace

TEST(ContextMenu, OffersTheItemsOfWhatLiesUnderThePoint) {
    // Adds a shape under one tag, which serves both as layerShape's argument and as the key for
    // ref. It captures nothing, so the build functions can hold a copy of it.
    const auto shape = [](MenuFixture& f, const std::string& tag, platform::Rect rect) {
        f.add(layerShape(rect, tag), tag);
    };
    const MenuCase cases[] = {
        {"nothing selected: the general items only", [](MenuFixture&) {}, {200, 200}, kGeneral},
        {"an oval pins its centre and offers no flips",
         [](MenuFixture& f) {
             // The click at (20, 20) is the centre of the 40 point oval. Being alone, the oval
             // gets no Send items, yet their separator stays: hence "-|-" after Lock.
             const Ref<VLDOval> oval = platform::make<VLDOval>();
             oval->bezCreateWithRect(platform::makeRect(0, 0, 40, 40));
             f.add(oval, "o");
             f.view->selectGraphic(f.ref("o"));
         },
         {20, 20},
         "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Pin Center*|Lock|-|-|RGB_000000|RGB_EAFFED"},
        {"a line pins its length, centre and angle",
         [](MenuFixture& f) {
             // (25, 25) is the midpoint of the line, so the click lands on its stroke and the
             // stroke items follow.
             f.add(VLDLine::defaultLine({0, 0}, {50, 50}), "l");
             f.view->selectGraphic(f.ref("l"));
         },
         {25, 25},
         "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Pin Length|Pin Center|Pin Angle|Lock|-|-|No "
         "Stroke|Thicker|Thinner|RGB_EAFFED|RGB_000000"},
        {"the bottom of two apart can go forward and to the front",
         [shape](MenuFixture& f) {
             // a is added first and so lies at the bottom. The click at (5, 5) is inside a alone,
             // which keeps Select Above and Select Below out of the menu.
             shape(f, "a", platform::makeRect(0, 0, 10, 10));
             shape(f, "b", platform::makeRect(100, 100, 10, 10));
             f.view->selectGraphic(f.ref("a"));
         },
         {5, 5},
         std::string(kPlainShape) + "Send To Front|Send Forward|-"},
        {"the middle of three stacked can select above and below",
         [shape](MenuFixture& f) {
             // Three equal squares share the point (10, 10). With b selected there is one graphic
             // above and one below, and the expected menu shrinks to the selection items, without
             // zoom or Lock.
             for (const char* tag : {"a", "b", "c"})
                 shape(f, tag, platform::makeRect(0, 0, 20, 20));
             f.view->selectGraphic(f.ref("b"));
         },
         {10, 10},
         "Deselect All|Select Above|Select Below"},
        {"two selected: the arrange items and Group",
         [shape](MenuFixture& f) {
             // The click at (200, 200) is clear of both shapes: the menu follows the selection,
             // not what lies under the point.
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
             // The case does not select the result itself. The expected menu relies on the command
             // leaving the new frame selected, as the click lands away from it.
             GroupCommands(*f.view).frameGraphics();
         },
         {200, 200},
         std::string(kGroupShape) + "-|Remove Frame|-"},
        {"a join is unjoined",
         [](MenuFixture& f) {
             // The first path ends at (40, 30), where the second begins. As with the frame, the
             // command must leave the join selected for Unjoin to be offered.
             f.path({{0, 0}, {40, 30}}, "p1");
             f.path({{40, 30}, {100, 80}}, "p2");
             f.view->selectGraphics({f.ref("p1"), f.ref("p2")});
             GroupCommands(*f.view).joinGraphics();
         },
         {200, 200},
         std::string(kGroupShape) + "-|Unjoin|-"},
        {"the end vertex of a plain path can only drop",
         [](MenuFixture& f) {
             // (40, 40) is the last of three points. Remove and Delete stay in the menu but
             // disabled, which the "!" marks show.
             f.path({{0, 0}, {40, 0}, {40, 40}}, "p");
             f.view->selectGraphic(f.ref("p"));
         },
         {40, 40},
         "Drop|Remove!|Delete!|-"},
        {"a middle vertex of a plain path offers all three",
         [](MenuFixture& f) {
             // The same path clicked at its second point, (40, 0), which has a neighbour on each
             // side: both items lose their "!".
             f.path({{0, 0}, {40, 0}, {40, 40}}, "p");
             f.view->selectGraphic(f.ref("p"));
         },
         {40, 0},
         "Drop|Remove|Delete|-"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for every case, so no selection, graphic or menu point carries over from
        // the one before.
        MenuFixture f;
        c.build(f);
        EXPECT_EQ(describe(*menuAt(f, c.point)), c.expected);
    }
}

TEST(ContextMenu, PasteIsOfferedOnlyForSomethingPasteableAndLandsAtTheClick) {
    MenuFixture f;
    // The same click is made before and after the text is put on the pasteboard, so the pasteboard
    // alone accounts for Paste and for the stored click point.
    EXPECT_EQ(describe(*menuAt(f, {30, 40})).find("Paste"), std::string::npos);
    EXPECT_FALSE(f.view->lastFocusClickValid());

    f.pasteboard->clearContents();
    f.pasteboard->setString("words", platform::kPasteboardTypeString);
    // Paste and its separator stand before the unchanged general items.
    EXPECT_EQ(describe(*menuAt(f, {30, 40})), std::string("Paste|-|") + kGeneral);
    EXPECT_TRUE(f.view->lastFocusClickValid());
    // The stored point equals the event's point, (30, 40), which is where a paste chosen from this
    // menu is meant to land.
    EXPECT_EQ(f.view->lastFocusClickPoint(), (Point{30, 40}));
}

TEST(ContextMenu, ActionsCheckTheirPointAgainAfterTheMenuCloses) {
    MenuFixture f;
    // All three squares cover (10, 10), stacked a, b, c from the bottom.
    for (const char* tag : {"a", "b", "c"})
        f.add(layerShape(platform::makeRect(0, 0, 20, 20), tag), tag);
    f.view->selectGraphic(f.ref("b"));
    const Ref<platform::Menu> menu = menuAt(f, {10, 10});
    perform(*menu, "Select Above");
    EXPECT_EQ(f.view->selectedGraphics(), (std::vector<Ref<VLDGraphic>>{f.ref("c")}));
    // The same menu is used again although the selection has moved from b to c. Ending at b shows
    // that the action starts from the present selection: starting from b, as when the menu opened,
    // it would have reached a.
    perform(*menu, "Select Below");
    EXPECT_EQ(f.view->selectedGraphics(), (std::vector<Ref<VLDGraphic>>{f.ref("b")}));

    // Nothing lies under the point any more: the item does nothing.
    f.view->setContextMenuHitPoint({300, 250});
    // The point was changed after the menu was built. With b selected, an action still using (10,
    // 10) would select c.
    perform(*menu, "Select Above");
    EXPECT_EQ(f.view->selectedGraphics(), (std::vector<Ref<VLDGraphic>>{f.ref("b")}));

    // A vertex edit is one undo step, and does nothing once the vertex has gone.
    MenuFixture p;
    // Four points, of which the second is clicked. Deleting it leaves (0, 0), (40, 40) and (80,
    // 40).
    const Ref<VLDBezier> path = p.path({{0, 0}, {40, 0}, {40, 40}, {80, 40}}, "p");
    p.view->selectGraphic(p.ref("p"));
    const Ref<platform::Menu> vertex = menuAt(p, {40, 0});
    perform(*vertex, "Delete");
    EXPECT_EQ(path->bezPath()->elementCount(), 3);
    EXPECT_EQ(p.document->undoManager()->undoActionName(), "Change Bezier Segment");
    // No vertex is at (40, 0) any more, so the second Delete must not take a neighbouring one
    // instead.
    perform(*vertex, "Delete");
    EXPECT_EQ(path->bezPath()->elementCount(), 3);
    // One undo brings back all four points. Had the second Delete recorded a step of its own, this
    // undo would have used it up and left the count at 3.
    ASSERT_TRUE(p.document->undoManager()->undo());
    EXPECT_EQ(path->bezPath()->elementCount(), 4);
}

TEST(ContextMenu, TheFontSizeListShowsTheTextsSizeInPlaceOfTheNextStandardOne) {
    struct SizeCase {
        double size;
        const char* list;
    };
    // Traced: 16 is not a standard size, so it takes the place of 18, the next one up, and is
    // marked on. 12 is standard and is marked where it stands. 300 is above 288 and has no next
    // size to replace, so the list stays as it is with nothing marked.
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
        // The click is outside the text's 200 by 100 bounds, so the menu comes from the selected
        // text and not from a hit on it.
        const Ref<platform::Menu> menu = menuAt(f, {300, 250});
        // A plain pointer to an item that the menu holds, so menu has to stay in scope for as long
        // as sizes is used.
        const platform::MenuItem* sizes = nullptr;
        for (const Ref<platform::MenuItem>& item : menu->items())
            if (item->title() == "Font Size")
                sizes = item.get();
        // Stops here when the item is missing, because the next checks dereference it.
        ASSERT_NE(sizes, nullptr) << describe(*menu);
        EXPECT_EQ(describe(*sizes->submenu()), c.list);
        EXPECT_EQ(describe(*menu).find("Deselect All"), std::string::npos) << "a text keeps its selection";

        // Choosing 24 sets the text's size as one undo step.
        perform(*sizes->submenu(), "24");
        // 24 is in all three lists, so the one choice serves each case, and none of the cases
        // starts at that size.
        EXPECT_EQ(text->inspectingFontPointSize(), 24);
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Font Size");
    }
}

TEST(ContextMenu, TheTextItemsStyleTheSelectedTextAsOneNamedStep) {
    // Reads the first character only. A missing attribute counts as not underlined, the same as a
    // value of zero.
    const auto underlined = [](const VLDTextArea& text) {
        const platform::AttributeValue* value =
            text.textContents()->attributesAtIndex(0).find(platform::kUnderlineStyleAttributeName);
        return value && value->integer() != 0;
    };
    const auto kern = [](const VLDTextArea& text) {
        return VLDTextArea::kernValueWithAttributeDictionary(&text.textContents()->attributesAtIndex(0));
    };
    // applied is asked three times: it must be false before the action, true after it and false
    // again after undo. A null undoName leaves the step's name unchecked.
    struct StyleCase {
        const char* title;
        const char* undoName;
        std::function<bool(const VLDTextArea&)> applied;
    };
    // The kerning cases test the sign alone, so the size of one step may change without breaking
    // them. The alignment cases compare the numbers the text reports: 1 for right, 2 for centre, 3
    // for justified.
    const StyleCase cases[] = {
        {"Underline", nullptr, underlined},
        {"Tighten", "Tighten Kerning", [kern](const VLDTextArea& t) { return kern(t) < 0; }},
        {"Loosen", "Loosen Kerning", [kern](const VLDTextArea& t) { return kern(t) > 0; }},
        {"Right", "Text Align Right", [](const VLDTextArea& t) { return t.paragraphAlignment() == 1; }},
        {"Center", "Text Align Center", [](const VLDTextArea& t) { return t.paragraphAlignment() == 2; }},
        {"Justify", "Text Justify", [](const VLDTextArea& t) { return t.paragraphAlignment() == 3; }},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.title);
        MenuFixture f;
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 12));
        const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
        text->setVLDContents(platform::make<platform::AttributedString>(u"words", attributes));
        text->setHiddenBounds(platform::makeRect(0, 0, 200, 100));
        f.add(text, "t");
        f.view->selectGraphic(f.ref("t"));
        platform::UndoManager& undo = *f.document->undoManager();
        // Drops whatever the setup recorded, so the name read and the step undone below belong to
        // the style action.
        undo.removeAllActions();
        const Ref<platform::Menu> menu = menuAt(f, {300, 250});
        const std::string titles = describe(*menu);
        // Looks for a run of items inside the line, which fixes their order and separators but
        // leaves the rest of the menu open.
        EXPECT_NE(
            titles.find("Bold|Italic|Underline|-|Superscript|Subscript|-|Tighten|Loosen|-|Left|Right|Center|"
                        "Justify|-"),
            std::string::npos)
            << titles;
        // A style already present would let the check after the action pass without the action
        // doing anything.
        ASSERT_FALSE(c.applied(*text));
        perform(*menu, c.title);
        // Closes the event's undo group by hand, so the action stands as a finished step when its
        // name is read and it is undone.
        undo.endEventGroup();
        EXPECT_TRUE(c.applied(*text));
        if (c.undoName) {
            EXPECT_EQ(undo.undoActionName(), c.undoName);
        }
        // A single undo has to take the whole style back; an action split over two steps would
        // still show as applied.
        ASSERT_TRUE(undo.undo());
        EXPECT_FALSE(c.applied(*text));
    }
}

TEST(ContextMenu, WhileATextIsEditedTheScriptAndKerningItemsWorkOnTheEditorsSelection) {
    MenuFixture f;
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 12));
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>(u"words", attributes));
    text->setHiddenBounds(platform::makeRect(0, 0, 200, 100));
    f.add(text, "t");
    f.view->selectGraphic(f.ref("t"));
    // The menu now has two candidates, the selected graphic and the editor's own selection. The
    // cases below tell them apart by styling part of the word.
    f.view->startEditingGraphic(*text, nullptr);
    VLDEditTextView* editor = f.view->activeEditTextView();
    ASSERT_NE(editor, nullptr);
    platform::UndoManager& undo = *f.document->undoManager();
    // Reads the text's contents afresh at each call and returns the attributes by value, so it
    // sees the edit and the undo even when the contents object has been replaced.
    const auto at = [&](std::size_t i) { return text->textContents()->attributesAtIndex(i); };
    struct Case {
        const char* title;
        const char* undoName;
        std::function<bool(const platform::TextAttributes&)> applied;
    };
    // Superscript and subscript share one attribute and differ in sign, 1 and -1, so testing for a
    // nonzero value would not tell them apart.
    const Case cases[] = {
        {"Superscript", "Superscript",
         [](const platform::TextAttributes& a) {
             return a.number(platform::kSuperscriptAttributeName) == 1;
         }},
        {"Subscript", "Subscript",
         [](const platform::TextAttributes& a) {
             return a.number(platform::kSuperscriptAttributeName) == -1;
         }},
        {"Tighten", "Tighten Kerning",
         [](const platform::TextAttributes& a) {
             return VLDTextArea::kernValueWithAttributeDictionary(&a) < 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The range starts at 1 and is 2 long: it covers "or" in "words". Index 1 is inside it and
        // index 0 outside, which the two checks below use.
        editor->setSelectedRange(platform::makeRange(1, 2));
        undo.removeAllActions();
        // Opened at (100, 50), inside the text's bounds, while the editor is active.
        const Ref<platform::Menu> menu = menuAt(f, {100, 50});
        EXPECT_NE(describe(*menu).find("Superscript|Subscript|"), std::string::npos) << describe(*menu);
        perform(*menu, c.title);
        undo.endEventGroup();
        EXPECT_TRUE(c.applied(at(1)));
        EXPECT_FALSE(c.applied(at(0))) << "only the editor's selection";
        EXPECT_EQ(undo.undoActionName(), c.undoName);
        ASSERT_TRUE(undo.undo());
        // All cases work on the same text, so the undo also restores the plain text on which the
        // next case depends.
        EXPECT_FALSE(c.applied(at(1)));
    }
    f.view->endEditing();
}

namespace {

// Stands in for the blend kind, which is installed from outside the canvas.
class ContextMenuFakeBlend : public VLDGroup {
public:
    // Differs from a plain group in its class name alone, which is what the Unblend check at the
    // end of the test turns on.
    std::string_view className() const override { return "VLDBlend"; }
};

} // namespace

TEST(ContextMenu, SeveralPathsOfferBlendOnlyWhileABlendKindIsInstalledAndABlendReadsUnblend) {
    // Declared outside the loop, so the object is alive for as long as the installed pointer may
    // be used.
    struct FakeBlends : BlendGroupHooks {
        Ref<VLDGroup> makeBlendGroup() override { return platform::make<ContextMenuFakeBlend>(); }
    } blends;
    // The round without a blend kind goes first, before anything has been installed, and skips the
    // rest of the body after the title checks.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "blend kind installed" : "no blend kind");
        if (installed)
            installBlendGroupHooks(&blends);
        MenuFixture f;
        // Two open paths that both start at (0, 0) and part from there, to (40, 30) and (40, 60).
        for (const auto& [tag, end] : {std::pair{"a", Point{40, 30}}, std::pair{"b", Point{40, 60}}}) {
            const Ref<VLDBezier> path = platform::make<VLDBezier>();
            Ref<platform::BezierPath> outline = platform::BezierPath::path();
            outline->appendPoints({{0, 0}, end});
            path->setBezPath(outline);
            f.add(path, tag);
        }
        f.view->selectGraphic(f.ref("a"));
        // Adds to the selection instead of replacing it: Join and Weld below need both paths
        // selected.
        f.view->selectGraphic(f.ref("b"));
        const Ref<platform::Menu> menu = menuAt(f, {5, 5});
        const std::string titles = describe(*menu);
        EXPECT_NE(titles.find("|Join|Weld"), std::string::npos) << titles;
        // Join and Weld are there in both rounds, so Blend is the item that depends on the
        // installed kind.
        EXPECT_EQ(titles.find("|Blend") != std::string::npos, installed) << titles;
        if (!installed)
            continue;
        perform(*menu, "Blend");
        f.document->undoManager()->endEventGroup();
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Blend");
        const auto& graphics = f.document->activeLayer()->layerGraphics();
        // The two paths are replaced by one group in the layer. The assertion also guards front(),
        // which an empty list does not allow.
        ASSERT_EQ(graphics.size(), 1u);
        EXPECT_EQ(graphics.front()->className(), "VLDBlend");
        // Selecting adds to what is already selected, so the selection is emptied first and the
        // blend stands alone in it.
        f.view->clearSelection();
        f.view->selectGraphic(graphics.front());
        EXPECT_NE(describe(*menuAt(f, {5, 5})).find("Unblend"), std::string::npos);
        // Takes the pointer back before the local object it refers to goes away with the test.
        installBlendGroupHooks(nullptr);
    }
}

namespace {

// A text of five letters in DejaVu Sans 12, selected, where the menus open at (300, 250).
Ref<VLDTextArea> selectedSansText(MenuFixture& f) {
    // The font is set explicitly because the tests using this text check its family name and the
    // favourites list built from it.
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::withName("DejaVuSans", 12));
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContents(platform::make<platform::AttributedString>(u"words", attributes));
    text->setHiddenBounds(platform::makeRect(0, 0, 200, 100));
    f.add(text, "t");
    f.view->selectGraphic(f.ref("t"));
    return text;
}

// Favourite families as the font panel's accessory keeps them: the asked font's family goes first.
class FavoriteFamilies : public TextCommandHooks {
public:
    // Installing in the constructor and withdrawing in the destructor ties the hooks to the
    // object's scope, even when an assertion leaves the test early.
    FavoriteFamilies() { installTextCommandHooks(this); }
    ~FavoriteFamilies() override { installTextCommandHooks(nullptr); }
    void simpleWarningWithTitle(const std::string&, const std::string&) override {}
    void notifyChangeFont(const Ref<const platform::Font>&) override {}
    // Erasing before inserting moves a family to the front without listing it twice. Asked with
    // DejaVu Sans, the list becomes Sans, Serif, Sans Mono; asked again with the same font, it
    // stays so. The stored list itself changes, so the order carries over to the next call.
    std::vector<std::string> favoritesWithFont(const platform::Font& font) override {
        std::erase(families, font.familyName());
        families.insert(families.begin(), font.familyName());
        return families;
    }
    std::vector<std::string> families{"DejaVu Serif", "DejaVu Sans Mono"};
};

} // namespace

TEST(ContextMenu, ATextOffersTheFavouriteFamiliesWithItsOwnOnAndChoosingOneSetsIt) {
    // Declared before the fixture and therefore destroyed after it, so the hooks outlive the view
    // that may call them.
    FavoriteFamilies favorites;
    MenuFixture f;
    const Ref<VLDTextArea> text = selectedSansText(f);
    const Ref<platform::Menu> menu = menuAt(f, {300, 250});
    // The text's own family was not among the two stored favourites. It comes first because the
    // hook put it there, and it carries the on mark.
    EXPECT_NE(describe(*menu).find("|Edit|-|DejaVu Sans*|DejaVu Serif|DejaVu Sans Mono|-|Bigger|"),
              std::string::npos)
        << describe(*menu);

    perform(*menu, "DejaVu Serif");
    EXPECT_EQ(text->inspectingFont()->familyName(), "DejaVu Serif");
    // With no favourites the list and its separator are left out.
    installTextCommandHooks(nullptr);
    // The hooks are withdrawn while favorites still exists, so a new menu has no source for the
    // list. Edit is then followed by one separator, not two.
    EXPECT_NE(describe(*menuAt(f, {300, 250})).find("|Edit|-|Bigger|"), std::string::npos);
}

TEST(ContextMenu, SuperscriptAndSubscriptActOnTheSelectedTextAndOnTheEditedSelection) {
    struct Case {
        const char* title;
        double level;
    };
    // Each level is tried twice on one text, first with the graphic merely selected and then with
    // an editor open on it.
    for (const Case& c : {Case{"Superscript", 1}, Case{"Subscript", -1}}) {
        SCOPED_TRACE(c.title);
        MenuFixture f;
        const Ref<VLDTextArea> text = selectedSansText(f);
        // Reads the text's own contents. Once the editor is open the test reads the editor's
        // storage instead.
        const auto levelAt = [&text](std::size_t at) {
            return text->vldContents()->attributesAtIndex(at).number(platform::kSuperscriptAttributeName);
        };
        const Ref<platform::Menu> idle = menuAt(f, {300, 250});
        EXPECT_NE(describe(*idle).find("|Superscript|Subscript|-|"), std::string::npos) << describe(*idle);
        perform(*idle, c.title);
        f.document->undoManager()->endEventGroup();
        EXPECT_EQ(levelAt(0), c.level) << "the whole selected text";
        ASSERT_TRUE(f.document->undoManager()->undo());
        // The text must be back at level 0 before the second half, where the character outside the
        // edited range is expected to be 0.
        EXPECT_EQ(levelAt(0), 0);

        // Opens the editor through the command, acting on the text that is still selected.
        TextInsertionCommands(*f.view).editTextAction();
        VLDEditTextView* editor = f.view->activeEditTextView();
        ASSERT_NE(editor, nullptr);
        editor->setSelectedRange(platform::makeRange(0, 2));
        // A second menu is opened because the first was built before there was an editor.
        const Ref<platform::Menu> editing = menuAt(f, {300, 250});
        EXPECT_NE(describe(*editing).find("|Superscript|Subscript|-|"), std::string::npos)
            << describe(*editing);
        perform(*editing, c.title);
        const Ref<const platform::AttributedString> edited = editor->textStorage()->contents();
        // The range covers characters 0 and 1. Index 0 must take the level, while index 3 lies
        // beyond the range and keeps 0.
        EXPECT_EQ(edited->attributesAtIndex(0).number(platform::kSuperscriptAttributeName), c.level);
        EXPECT_EQ(edited->attributesAtIndex(3).number(platform::kSuperscriptAttributeName), 0)
            << "only the edited selection";
    }
}

namespace {

// Attribute panels that only note the report kinds handed to them.
class ReportPanels : public NullTransferPanels {
public:
    // Notes the number of selected graphics at the moment of the call, so the test can tell that
    // the drawing handed over has the report dimension selected. The name is copied out of its
    // view.
    void changeDimensionReport(TransferDrawing& drawing, std::string_view name) override {
        reports.emplace_back(name);
        selectedThen = drawing.selectedGraphics().size();
    }
    std::vector<std::string> reports;
    std::size_t selectedThen = 0;
};

} // namespace

TEST(ContextMenu, AReportDimensionListsTheReportKindsForTheDimensionPanel) {
    MenuFixture f;
    ViewDrawing drawing{f};
    ReportPanels panels;
    // The window leads to the drawing and the installed panels receive the choice, so both are in
    // place before an item is performed.
    f.window->transfer = &drawing;
    installTransferPanels(&panels);
    const Ref<VLDReportDimension> report = platform::make<VLDReportDimension>();
    // The outline is empty, so the report offers nothing to hit. It is selected directly and the
    // menu is opened elsewhere.
    report->setBezPath(platform::BezierPath::path());
    f.add(report, "r");
    f.view->selectGraphic(f.ref("r"));
    const Ref<platform::Menu> menu = menuAt(f, {300, 250});
    // Every name gets a bar in front, so the joined names match the end of the described menu,
    // including the bar after the item before them.
    std::string names;
    for (const std::string& name : VLDDimension::dimensionReportNameStrings())
        names += "|" + name;
    // With no names the comparison below would set an empty string against an empty string and
    // pass.
    ASSERT_FALSE(names.empty());
    const std::string titles = describe(*menu);
    // Compares just the tail, so the report kinds must be the last items, in the list's own order.
    // A menu line shorter than the names would make the subtraction wrap, and substr would throw.
    EXPECT_EQ(titles.substr(titles.size() - names.size()), names) << titles;
    EXPECT_EQ(titles.find("No Stroke"), std::string::npos) << "no colour lists for a dimension";
    const std::string third = VLDDimension::dimensionReportNameStrings().at(2);
    perform(*menu, third);
    // Comparing the whole list also shows that the panel was called once and not several times.
    EXPECT_EQ(panels.reports, std::vector<std::string>{third});
    EXPECT_EQ(panels.selectedThen, 1u);
    // The panels are a local, so they are withdrawn before the test returns.
    installTransferPanels(nullptr);
}

namespace {

// Components run from 0 to 1 and show in the menu as two hex digits each: rgb(0, 1, 0) is listed
// as RGB_00FF00.
Ref<const platform::Color> rgb(double r, double g, double b) {
    return platform::Color::calibratedRGB(r, g, b);
}

// A gradient across from start to end, its start on the left.
Ref<const VLDGradientFill> across(Ref<const platform::Color> start, Ref<const platform::Color> end) {
    // Works on a mutable copy, so the shared default gradient keeps its own colours, and hands
    // back an immutable one. From green to yellow at angle 0, the menu title is
    // RGB_00FF00/FFFF00.HZ.
    const Ref<VLDMutableGradientFill> gradient =
        VLDMutableGradientFill::withGradientFill(*VLDGradientFill::sharedDefaultDefault(), 2);
    gradient->setStartGradientColor(std::move(start));
    gradient->setEndGradientColor(std::move(end));
    gradient->setGradientAngle(0);
    return VLDGradientFill::withGradientFill(*gradient);
}

// A 40 point square at x whose line is line; its fill is drawn only when fill is given.
Ref<VLDRectangle> box(MenuFixture& f, double x, const std::string& tag, Ref<const platform::Color> line,
                      Ref<const platform::Color> fill = nullptr,
                      Ref<const VLDGradientFill> gradient = nullptr) {
    const Ref<VLDRectangle> square = platform::make<VLDRectangle>();
    square->bezCreateWithRect(platform::makeRect(x, 0, 40, 40));
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setLineColor(std::move(line));
    style->setDrawsLine(true);
    // Tested before the colour is moved out of fill below; asked afterwards, the pointer could
    // already be null. Without a fill, the style keeps the default's fill colour but does not draw
    // it.
    style->setDrawsFill(fill != nullptr);
    if (fill)
        style->setFillColor(std::move(fill));
    square->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
    if (gradient)
        square->setGradientFill(std::move(gradient));
    f.add(square, tag);
    return square;
}

// The selected square s (red line) and, further right in turn, squares with green, blue, yellow, cyan and
// magenta lines.
void rainbow(MenuFixture& f) {
    // The selected square is added first, so it lies at the bottom of the layer and the Send items
    // are offered for it.
    box(f, 0, "s", rgb(1, 0, 0));
    const Ref<const platform::Color> lines[] = {rgb(0, 1, 0), rgb(0, 0, 1), rgb(1, 1, 0), rgb(0, 1, 1),
                                                rgb(1, 0, 1)};
    // Squares are 40 wide and 60 apart, which leaves gaps of 20. They stand at 60, 120, 180, 240
    // and 300, so the order of lines is also the order of distance from s.
    double x = 60;
    for (const Ref<const platform::Color>& line : lines) {
        // The cast keeps the tag short: "n60", where the double itself would give "n60.000000".
        box(f, x, "n" + std::to_string(static_cast<int>(x)), line);
        x += 60;
    }
    f.view->selectGraphic(f.ref("s"));
}

// The head common to all the colour cases. It is checked once as a prefix, so each case spells out
// just what follows it.
constexpr const char* kSquareItems = "Deselect All|Zoom In|Zoom Out|Zoom Selection|-|Pin Center|Lock|-|";
// The first of several shapes can go forward.
const std::string kForward = "Send To Front|Send Forward|-|";

} // namespace

TEST(ContextMenu, AShapesStrokeAndInsideListTheColoursUsedNearby) {
    // The point picks the list: (0, 20) is on the left edge of s and asks for the stroke, (20, 20)
    // is its centre and asks for the inside.
    struct ColourCase {
        const char* name;
        std::function<void(MenuFixture&)> build;
        std::uint64_t colours; // the document's number of colours to list
        Point point;
        std::string expected; // after the per-graphic items
    };
    // Traced for the rainbow: a count of 3 lists green and blue, the two nearest, as red belongs
    // to s itself. A count of 7 lists all five other line colours and then the two defaults, 5 + 2
    // = 7. A count of 0 lists no colour, not even a default, but keeps List More Colors.
    const ColourCase cases[] = {
        {"a lone stroke colour is topped up with the style defaults' fill and line colours",
         [](MenuFixture& f) {
             // Red is the shape's own stroke and is left out, so just the two default colours
             // remain, well short of the count of 12. Alone in the layer, s has no Send items, and
             // their separator opens the expected text.
             box(f, 0, "s", rgb(1, 0, 0));
             f.view->selectGraphic(f.ref("s"));
         },
         12,
         {0, 20},
         "-|No Stroke|Thicker|Thinner|RGB_EAFFED|RGB_000000"},
        {"the nearest colours up to the count, the shape's own left out: no List Fewer at two",
         rainbow,
         3,
         {0, 20},
         kForward + "No Stroke|Thicker|Thinner|List More Colors|RGB_00FF00|RGB_0000FF"},
        {"a longer list, topped up, can be shortened",
         rainbow,
         7,
         {0, 20},
         kForward + "No Stroke|Thicker|Thinner|List More Colors|List Fewer "
                    "Colors|RGB_00FF00|RGB_0000FF|RGB_FFFF00|RGB_"
                    "00FFFF|RGB_FF00FF|RGB_EAFFED|RGB_000000"},
        {"no colours asked for: the list stays empty",
         rainbow,
         0,
         {0, 20},
         kForward + "No Stroke|Thicker|Thinner|List More Colors"},
        {"inside a filled shape: No Fill and the colours around, its own fill colour left out",
         [](MenuFixture& f) {
             // Just the green fill is left out for a click inside. The red line of s itself is
             // listed, before the blue line of the other square.
             box(f, 0, "s", rgb(1, 0, 0), rgb(0, 1, 0));
             box(f, 60, "o", rgb(0, 0, 1));
             f.view->selectGraphic(f.ref("s"));
         },
         3,
         {20, 20},
         kForward + "No Fill|List More Colors|RGB_FF0000|RGB_0000FF"},
        {"inside a gradient: No Gradient, and only the other shapes' gradient pairs",
         [](MenuFixture& f) {
             // The pair from red to blue belongs to s and is missing from the list, while the
             // other square's pair follows the plain colours. The flat green under the gradient is
             // not listed either.
             box(f, 0, "s", rgb(1, 0, 0), rgb(0, 1, 0), across(rgb(1, 0, 0), rgb(0, 0, 1)));
             box(f, 60, "o", rgb(0, 0, 1), nullptr, across(rgb(0, 1, 0), rgb(1, 1, 0)));
             f.view->selectGraphic(f.ref("s"));
         },
         3,
         {20, 20},
         kForward + "No Gradient|List More Colors|RGB_FF0000|RGB_0000FF|RGB_00FF00/FFFF00.HZ"},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture f;
        c.build(f);
        // Set before the menu opens, because the colours are gathered when the menu is built.
        f.document->setNColorsToListInContextMenu(c.colours);
        const std::string menu = describe(*menuAt(f, c.point));
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with the common items. It is an assertion because the next line cuts off that many
        // characters.
        ASSERT_EQ(menu.rfind(kSquareItems, 0), 0u) << menu;
        EXPECT_EQ(menu.substr(std::string(kSquareItems).size()), c.expected);
    }
}

TEST(ContextMenu, ListMoreAndFewerChangeTheCountsByHalfDownToFour) {
    struct CountCase {
        std::uint64_t before;
        // One of the two colour actions. The test compares it with listMoreColorsAction to choose
        // the matching pair action, so any other action put here would be paired with
        // listFewerPairColorsAction.
        void (ContextMenuCommands::*action)();
        std::uint64_t after;
    };
    // Half is rounded down. 5 gains 2 and becomes 7, 1 gains 0 and stays at 1, and 12 loses 6.
    // Taking 2 from 5 would give 3, so it stops at 4, and 4 stays where it is.
    const CountCase cases[] = {
        {5, &ContextMenuCommands::listMoreColorsAction, 7},
        {5, &ContextMenuCommands::listFewerColorsAction, 4},
        {4, &ContextMenuCommands::listFewerColorsAction, 4},
        {1, &ContextMenuCommands::listMoreColorsAction, 1},
        {12, &ContextMenuCommands::listFewerColorsAction, 6},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.before);
        MenuFixture f;
        // Both counts start from the same number, so one expected value serves for both.
        f.document->setNColorsToListInContextMenu(c.before);
        f.document->setNPairColorsToListInContextMenu(c.before);
        (ContextMenuCommands(*f.view).*c.action)();
        EXPECT_EQ(f.document->nColorsToListInContextMenu(), c.after);
        // The pair count follows the same rule through its own items.
        if (c.action == &ContextMenuCommands::listMoreColorsAction)
            ContextMenuCommands(*f.view).listMorePairColorsAction();
        else
            ContextMenuCommands(*f.view).listFewerPairColorsAction();
        // The pair count was still at its starting number until its own action ran: had the colour
        // action moved it too, 5 would have gone past 7.
        EXPECT_EQ(f.document->nPairColorsToListInContextMenu(), c.after);
    }
}
