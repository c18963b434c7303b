/*
 * Exercises the list of named arrow shapes from its first creation out of a seed drawing to
 * saving, applying, removing and reading a bad file. Each test starts with a freshly seeded
 * folder, and the list is built on first use. The same list then feeds two menus: the name menu,
 * addressed by item position, and the custom submenu, whose tags are positions in the list. Which
 * end of the line a name changes depends on the panel's selected tab, so tests select the tab
 * before they act.
 */
#include "ArrowShapeFixtures.h"

#include "platform/Menu.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::PlistValue;
using platform::Ref;

namespace {

// Adds menu readers to the arrow fixture. They read the panel's state as it stands and refresh
// nothing, so a test must sync or select before it trusts them.
class NamedArrowShapesTest : public ArrowShapesFixture {
protected:
    void SetUp() override {
        ArrowShapesFixture::SetUp();
        // The seed must be in place before a test first builds the menus, because that is when the
        // list is made from it.
        seedFromFixture();
        // The beep count is static and would otherwise carry over from earlier tests.
        platform::Sound::resetBeepCount();
    }
    std::vector<std::string> nameMenu() const {
        std::vector<std::string> titles;
        // Separators have empty titles and are written as "-", so a whole menu can be compared as
        // one list.
        for (const auto& item : panel->panelState().shapeNameItems)
            titles.push_back(item.title.empty() ? "-" : item.title);
        return titles;
    }
    const VLDArrowPanelState::NamedItem& nameItem(std::string_view title) const {
        for (const auto& item : panel->panelState().shapeNameItems)
            if (item.title == title)
                return item;
        // ADD_FAILURE marks the test failed but does not leave the function, and a reference still
        // has to be returned, so the first item stands in. The menu must therefore not be empty.
        ADD_FAILURE() << "no item " << title;
        return panel->panelState().shapeNameItems.front();
    }
    // Pairs each title with its tag, since the tag is what ties an item to its entry in the list.
    std::vector<std::pair<std::string, std::int64_t>> customSubmenu() const {
        std::vector<std::pair<std::string, std::int64_t>> items;
        const Ref<platform::Menu> menu = panel->customShapesMenu();
        for (const Ref<platform::MenuItem>& item : menu->items())
            items.emplace_back(item->title(), item->tag());
        return items;
    }
    // Gives the position in the whole menu, fixed items and separators included: after Standard,
    // None, Custom and a separator, "Dart" is 4 although it is entry 0 of the list. The first
    // match wins, and an absent title gives -1.
    std::int64_t indexOfName(std::string_view title) const {
        const auto& items = panel->panelState().shapeNameItems;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].title == title)
                return static_cast<std::int64_t>(i);
        return -1;
    }
};

TEST_F(NamedArrowShapesTest, FirstUseWritesTheListFromThePlainGroupsOfTheArrowsLayer) {
    // This call is the first use: it finds no stored list, reads the seed and writes the file
    // checked below.
    panel->buildArrowMenus();
    // Not the group on the notes layer, not two paths, two texts, three members or a bare path.
    EXPECT_EQ(panel->currentArrowNames(), (std::vector<std::string>{"Dart", "Kite", "Bar"}));
    EXPECT_EQ(nameMenu(), (std::vector<std::string>{"Standard", "None", "Custom", "-", "Dart", "Kite", "Bar",
                                                    "-", "Save", "Remove"}));
    EXPECT_TRUE(nameItem("Dart").image);
    bool xml = false;
    const PlistValue stored = folder.supportList(VLDArrowPanel::kNamedArrowsFileName, &xml);
    EXPECT_TRUE(xml);
    ASSERT_TRUE(stored.asArray());
    ASSERT_EQ(stored.asArray()->size(), 3u);
    // Entry 1 must be "Kite", so the file keeps the order of the drawing as well as its names.
    EXPECT_EQ(VLDArrowShape::withImmutablePropertyList((*stored.asArray())[1])->arrowShapeName(), "Kite");
    EXPECT_TRUE(std::filesystem::exists(folder.support / "Arrows.plist"));
}

TEST_F(NamedArrowShapesTest, SaveIsOnlyForAnUnnamedShapeAndASavedShapeJoinsBothMenus) {
    panel->buildArrowMenus();
    panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    // A head at the front with no shape of its own counts as Standard, and there is nothing in it
    // to save.
    line->setArrow(makeArrow([](VLDMutableArrow& a) { a.setArrowAtFrontEnd(true); }));
    select();
    EXPECT_EQ(panel->panelState().shapeNameSelection, indexOfName("Standard"));
    EXPECT_FALSE(nameItem("Save").enabled);
    // Neither end has a head or a shape, which the menu shows as None.
    line->setArrow(makeArrow([](VLDMutableArrow&) {}));
    select();
    EXPECT_EQ(panel->panelState().shapeNameSelection, indexOfName("None"));
    EXPECT_FALSE(nameItem("Save").enabled);

    // The seed's dart, drawn elsewhere, shows under its name.
    Ref<platform::BezierPath> dart = outline({{0, 0}, {-12, 5}, {-9, 0}, {-12, -5}});
    // Moving the outline by 5, 5 changes all its coordinates, so it can match the stored dart only
    // if the comparison ignores position.
    dart->transformUsing(platform::AffineTransform::translation(5, 5));
    line->setArrow(makeArrow([&](VLDMutableArrow& a) { a.setStartArrowShape(shapeOf(dart, true)); }));
    select();
    EXPECT_EQ(panel->panelState().shapeNameSelection, indexOfName("Dart"));
    EXPECT_FALSE(nameItem("Save").enabled);
    EXPECT_TRUE(nameItem("Remove").enabled);

    // This path equals none of the three stored shapes. It therefore shows as Custom, the case
    // where Save is on and Remove is off.
    line->setArrow(makeArrow([](VLDMutableArrow& a) { a.setStartArrowShape(shapeOf(nthPath(2), true)); }));
    select();
    EXPECT_EQ(panel->panelState().shapeNameSelection, indexOfName("Custom"));
    EXPECT_TRUE(nameItem("Save").enabled);
    EXPECT_FALSE(nameItem("Remove").enabled);
    // Choosing Save stores nothing yet. It opens the name sheet, and the list grows only when the
    // sheet's own save action runs.
    panel->arrowCustomShapeNameAction(indexOfName("Save"));
    ASSERT_TRUE(panel->saveNamedAttributePanel());
    EXPECT_EQ(panel->saveNamedAttributePanel()->titleText(), "Arrow Name:");
    // "Kite" is already in the list, so the sheet refuses it, and the next name has to turn the
    // button on again.
    panel->saveNamedAttributePanel()->controlTextDidChange("Kite");
    EXPECT_FALSE(panel->saveNamedAttributePanel()->saveEnabled());
    panel->saveNamedAttributePanel()->controlTextDidChange("Wedge");
    panel->saveNamedAttributePanel()->saveSaveNamedDashAction();
    // The name menu and its selection are read from the panel state, so that is refreshed before
    // the new name is looked up.
    panel->syncPanel();
    EXPECT_EQ(panel->currentArrowNames().back(), "Wedge");
    // The seed fills tags 0 to 2, so the appended shape gets 3.
    EXPECT_EQ(customSubmenu().back(), (std::pair<std::string, std::int64_t>{"Wedge", 3}));
    EXPECT_EQ(panel->panelState().shapeNameSelection, indexOfName("Wedge"));
    EXPECT_TRUE(nameItem("Remove").enabled);
    EXPECT_FALSE(nameItem("Save").enabled);
    EXPECT_EQ(folder.supportList(VLDArrowPanel::kNamedArrowsFileName).asArray()->size(), 4u);
}

TEST_F(NamedArrowShapesTest, StandardBeepsUnlessANamedShapeIsCalledSoAndAnAlongRepeatOfNoneTakes45) {
    panel->buildArrowMenus();
    panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    // No stored shape has this name yet, so the choice finds nothing to apply and beeps.
    panel->arrowCustomShapeNameAction(indexOfName("Standard"));
    EXPECT_EQ(platform::Sound::beepCount(), 1);

    // On the custom tab the shape being saved is the custom path, so a name can be added without
    // touching the line.
    panel->selectShapeViewTab(VLDArrowPanel::kCustomShapeTab);
    panel->setCustomPath(nthPath(7));
    panel->addCurrentArrowShapeWithName("Standard");
    panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    // Two items now have this title and indexOfName returns the first, the fixed one at 0. The
    // action must look the title up in the list and apply the shape found there.
    step([&] { panel->arrowCustomShapeNameAction(indexOfName("Standard")); });
    // The count is still 1, from the first attempt, so this choice made no sound.
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    ASSERT_TRUE(line->arrow()->startArrowShape());
    EXPECT_TRUE(line->arrow()->startArrowShape()->matchesArrowShapePath(nthPath(7).get()));
    EXPECT_EQ(doc.undo->undoActionName(), "Set Named Custom Arrow");

    panel->selectShapeViewTab(VLDArrowPanel::kAlongShapeTab);
    // The line had no shape along it and so no repeat to keep. The new one is switched on and
    // given 45.
    step([&] { panel->setNamedCustomShape("Kite"); });
    ASSERT_TRUE(line->arrow()->alongArrowShape());
    EXPECT_TRUE(line->arrow()->alongArrowShape()->onArrowShape());
    EXPECT_EQ(line->arrow()->alongArrowShape()->repeatAlongArrowShape(), 45);
}

TEST_F(NamedArrowShapesTest, TheCustomSubmenuPutsTheShapeOnTheEndsThatShowHeads) {
    // The first two flags are the heads before the choice. The last two say which ends must carry
    // the chosen shape afterwards.
    struct Case {
        const char* name;
        bool front, back;
        bool startExpected, endExpected;
    };
    // Ends that already show a head take the shape. With no heads at all it goes to the end alone,
    // so the choice still has a visible effect.
    const Case cases[] = {
        {"no heads", false, false, false, true},
        {"standard heads at both ends", true, true, true, true},
        {"a standard start", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->setArrow(makeArrow([&](VLDMutableArrow& a) {
            a.setArrowAtFrontEnd(c.front);
            a.setArrowAtBackEnd(c.back);
        }));
        select();
        const auto items = customSubmenu();
        // Guards the access to items()[1] below, which is "Kite" in the seeded order.
        ASSERT_EQ(items.size(), 3u);
        const Ref<platform::Menu> menu = panel->customShapesMenu();
        // Running the menu item itself also covers its link to the panel, which a direct call to
        // the panel would miss.
        step([&] { menu->items()[1]->performAction(); });
        const Ref<const VLDArrow> arrow = line->arrow();
        const Ref<const VLDArrowShape> kite = panel->arrowShapeWithName("Kite");
        // A head that was on stays on, and an end that takes the shape is switched on. Without
        // heads, the front gives false or false and stays off, while the back gives true or false
        // and comes on.
        EXPECT_EQ(arrow->arrowAtFrontEnd(), c.startExpected || c.front);
        EXPECT_EQ(arrow->arrowAtBackEnd(), c.endExpected || c.back);
        // The null test comes first because an end without a shape of its own has nothing to ask.
        // A missing shape then counts as not placed.
        EXPECT_EQ(arrow->startArrowShape() && arrow->startArrowShape()->onArrowShape() &&
                      arrow->startArrowShape()->matchesArrowShapePath(kite->arrowShapePath().get()),
                  c.startExpected);
        EXPECT_EQ(arrow->endArrowShape() && arrow->endArrowShape()->onArrowShape() &&
                      arrow->endArrowShape()->matchesArrowShapePath(kite->arrowShapePath().get()),
                  c.endExpected);
        EXPECT_EQ(doc.undo->undoActionName(), "Set Named Custom Arrow");
    }

    // On the custom tab a name changes only the custom path and the history.
    const Ref<const VLDArrow> before = line->arrow();
    panel->selectShapeViewTab(VLDArrowPanel::kCustomShapeTab);
    panel->setNamedCustomShape("Bar");
    // Comparing addresses shows that the line still has the same arrow object, not merely an equal
    // new one.
    EXPECT_EQ(line->arrow().get(), before.get());
    EXPECT_TRUE(panel->arrowShapeWithName("Bar")->matchesArrowShapePath(panel->customPath().get()));
    EXPECT_EQ(historyNames().back(), "Bar");
}

TEST_F(NamedArrowShapesTest, AfterRemoveTheSubmenuNoLongerListsItAndItsTagsMatchTheList) {
    // These are the outline points of the seed's "Kite", so the line matches entry 1 and Remove
    // has an entry to act on.
    line->setArrow(makeArrow([](VLDMutableArrow& a) {
        a.setStartArrowShape(shapeOf(outline({{0, 0}, {-6, 4}, {-14, 0}, {-6, -4}}), true));
    }));
    panel->selectShapeViewTab(VLDArrowPanel::kStartShapeTab);
    select();
    ASSERT_EQ(panel->arrowShapeMatchIndex(), 1);
    panel->arrowCustomShapeNameAction(indexOfName("Remove"));
    panel->syncPanel();
    // "Bar" moves up from tag 2 to tag 1. A submenu left with its old tags would pick the wrong
    // entry or none.
    EXPECT_EQ(customSubmenu(), (std::vector<std::pair<std::string, std::int64_t>>{{"Dart", 0}, {"Bar", 1}}));
    EXPECT_EQ(panel->currentArrowNames(), (std::vector<std::string>{"Dart", "Bar"}));
    EXPECT_EQ(folder.supportList(VLDArrowPanel::kNamedArrowsFileName).asArray()->size(), 2u);
    // Removing the name leaves the line alone. Its shape is still there but matches no entry, so
    // the menu calls it Custom.
    EXPECT_EQ(panel->panelState().shapeNameSelection, indexOfName("Custom"));
}

TEST_F(NamedArrowShapesTest, ABadListFileGivesItsGoodEntriesAndNoCrash) {
    const Ref<const VLDArrowShape> good = VLDArrowShape::withBezierPath(*nthPath(1), "Good", false);
    const Ref<const VLDArrowShape> nameless = VLDArrowShape::withBezierPath(*nthPath(2), "", false);
    const Ref<const VLDArrowShape> broken =
        VLDArrowShape::withBezierPath(*outline({{0, 0}, {NAN, 2}, {3, 1}}), "Broken", false);
    // The list mixes an integer, a string, a shape without a name, one with a NaN point and the
    // same good shape twice, so each way of dropping an entry is met in one read.
    folder.writeSupportList(
        VLDArrowPanel::kNamedArrowsFileName,
        PlistValue::array({PlistValue::integer(1), PlistValue::string("x"), nameless->immutablePropertyList(),
                           broken->immutablePropertyList(), good->immutablePropertyList(),
                           good->immutablePropertyList()}));
    panel->buildArrowMenus();
    // Read back, the broken point is a number or the shape is gone; the good one is there once.
    const std::vector<std::string> names = panel->currentArrowNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Good"), 1);
    // Two is the upper limit because "Broken" may survive with its point turned into a number.
    // Nothing else besides "Good" can.
    EXPECT_LE(names.size(), 2u);
    // Whatever survived must be drawable, so the points are checked on the shapes themselves and
    // not judged by name.
    for (const Ref<const VLDArrowShape>& shape : *panel->currentArrowShapes())
        EXPECT_TRUE(shape->arrowShapePath()->hasOnlyFinitePoints());
    // A short file counts as an empty list: it is not seeded over.
    folder.writeSupportFile(VLDArrowPanel::kNamedArrowsFileName, "<plist/>");
    // Reads the list again, as the names in memory still come from the file before.
    panel->constructLocalNamedCustomArrows();
    EXPECT_TRUE(panel->currentArrowNames().empty());
    // A huge path gets no menu picture.
    Ref<platform::BezierPath> huge = platform::BezierPath::path();
    huge->moveTo({0, 0});
    // With the opening moveTo and one lineTo for each i up to and including the limit, the path
    // has kMaxMenuImageElements + 2 elements and is sure to exceed it.
    for (std::size_t i = 0; i <= VLDArrowPanel::kMaxMenuImageElements; ++i)
        huge->lineTo({static_cast<double>(i), static_cast<double>(i % 2)});
    EXPECT_FALSE(
        VLDArrowPanel::menuImageWithArrowShape(*VLDArrowShape::withBezierPath(*huge, "Huge", false)));
    // An ordinary shape does get a picture, so the refusal above comes from the size.
    EXPECT_TRUE(VLDArrowPanel::menuImageWithArrowShape(*good));
}

} // namespace
