/*
 * Checks that a format edited in the panel reaches a drawing only through an apply: to the
 * selected stamps, to all of them, or as the drawing's format for new stamps. Applying to existing
 * stamps puts a new graphic at the same layer index, so the fixture notes the indices first and
 * later finds each replacement by its position. Undo has to bring back the original object itself,
 * which is why the tests compare addresses.
 */
#include "panels/VLDTimeFormatPanel.h"

#include "canvas/MouseFixture.h"

#include "text/VLDPathStamp.h"
#include "text/VLDTimeStamps.h"

#include "platform/Calendar.h"
#include "platform/UndoManager.h"

#include <map>

using platform::Ref;

namespace {

class TimeFormatPanelTest : public MouseFixture {
public:
    TimeFormatPanelTest() {
        registerLoadedTextClasses();
        // New stamps show a title, so switching it off in the panel's format makes an applied
        // format visible as a missing prefix.
        panel.timeFormat()->setIncludeTitleTimeFormat(false);
    }
    template <typename Stamp> Ref<Stamp> addStamp(double y) {
        const Ref<Stamp> stamp = platform::make<Stamp>();
        document->addGraphic(stamp);
        stamp->setHiddenBounds(platform::makeRect(20, y, 100, 20));
        stamp->loadText();
        return stamp;
    }
    // The cast is unchecked, so only text graphics may be passed.
    static std::string textOf(const VLDGraphic& graphic) {
        return static_cast<const VLDTextArea&>(graphic).vldContents()->utf8String();
    }
    // The graphic of the active layer at index.
    VLDGraphic& at(std::size_t index) {
        return *document->layerGraphics().graphicsForActiveLayer().at(index);
    }
    VLDGraphic& placeOf(const VLDGraphic& graphic) { return at(places.at(&graphic)); }
    // Call this before an apply, while the graphics are still in the layer; placeOf throws for a
    // graphic that was not noted.
    void notePlaces(std::initializer_list<const VLDGraphic*> graphics) {
        for (const VLDGraphic* graphic : graphics)
            places[graphic] = graphic->graphicLayerIndex();
    }
    // Keyed by the original graphic's address. The tests hold a Ref to each original, so the key
    // stays valid after it is replaced.
    std::map<const VLDGraphic*, std::size_t> places;

    VLDTimeFormatPanel panel;
};

} // namespace

TEST_F(TimeFormatPanelTest, SelectedTimeStampsAreReplacedByCopiesInTheNewFormatWithOneUndo) {
    const Ref<VLDUserTimeStamp> user = addStamp<VLDUserTimeStamp>(20);
    const Ref<VLDCreateTimeStamp> created = addStamp<VLDCreateTimeStamp>(60);
    const Ref<VLDPathStamp> path = addStamp<VLDPathStamp>(100);
    notePlaces({user.get(), created.get(), path.get()});
    const std::string userBefore = textOf(*user);
    // A search from the end limited to position 0 succeeds only if the text starts with the title.
    ASSERT_EQ(userBefore.rfind("User Time Stamp: ", 0), 0U) << userBefore;
    view->selectGraphic(user);
    view->selectGraphic(path);
    // The panel's format has the title off, so true here can only come from the selected stamp.
    EXPECT_EQ(VLDTimeFormatPanel::firstSelectedTimeFormat(*view)->includeTitleTimeFormat(), true);

    undo().beginUndoGrouping();
    panel.applyToSelectedGraphics(*view);
    undo().endUndoGrouping();
    EXPECT_EQ(undo().undoActionName(), "Change Time Format");

    // The user stamp is a new graphic in its place, still selected, its fixed date in the new format.
    VLDGraphic& replaced = placeOf(*user);
    ASSERT_NE(&replaced, user.get());
    EXPECT_TRUE(replaced.selected());
    EXPECT_EQ(static_cast<VLDTimeStamp&>(replaced).timeStampDate(), user->timeStampDate());
    // The date is unchanged and only the title was dropped, so the new text is the old one without
    // its first 17 characters.
    EXPECT_EQ(textOf(replaced), userBefore.substr(std::string("User Time Stamp: ").size()));
    EXPECT_FALSE(VLDTimeFormatPanel::firstSelectedTimeFormat(*view)->includeTitleTimeFormat());
    // The panel's later changes are not the stamp's.
    EXPECT_NE(static_cast<VLDTimeStamp&>(replaced).vldTimeFormat().get(), panel.timeFormat().get());
    // Unselected stamps and stamps without dates stay.
    EXPECT_EQ(&placeOf(*created), created.get());
    EXPECT_EQ(&placeOf(*path), path.get());

    undo().undo();
    EXPECT_EQ(&placeOf(*user), user.get());
    EXPECT_EQ(textOf(placeOf(*user)), userBefore);

    undo().beginUndoGrouping();
    // Selection plays no part here: the create stamp was never selected and is replaced too, while
    // the path stamp, which has no date, stays.
    panel.applyToAllGraphics(*view);
    undo().endUndoGrouping();
    EXPECT_NE(&placeOf(*user), user.get());
    EXPECT_NE(&placeOf(*created), created.get());
    EXPECT_EQ(textOf(placeOf(*created)).find("Create Time Stamp"), std::string::npos);
    EXPECT_EQ(&placeOf(*path), path.get());
}

TEST_F(TimeFormatPanelTest, TheFormatForNewStampsTouchesNoStampAndNothingSelectedAnswersNull) {
    const Ref<VLDCreateTimeStamp> created = addStamp<VLDCreateTimeStamp>(20);
    // As inserted: with its own copy of the format then in force.
    created->loadTimeFormat(VLDTimeFormat());
    created->loadText();
    notePlaces({created.get()});
    const std::string before = textOf(*created);
    EXPECT_FALSE(VLDTimeFormatPanel::firstSelectedTimeFormat(*view));

    panel.applyToNewStamps(*view);
    ASSERT_TRUE(document->vldTimeFormat());
    EXPECT_FALSE(document->vldTimeFormat()->includeTitleTimeFormat());
    EXPECT_NE(document->vldTimeFormat().get(), panel.timeFormat().get());
    EXPECT_TRUE(document->vldTimeFormat()->timeFormatUsedOnce()) << "the drawing saves a chosen format";
    EXPECT_EQ(&placeOf(*created), created.get());
    // The text is built again so that a stamp following the drawing's new format would lose its
    // title here.
    created->loadText();
    EXPECT_EQ(textOf(*created), before) << "a stamp with its own format keeps it";
}

TEST_F(TimeFormatPanelTest, TheFactoryDefaultReplacesTheEditedFormatAndLeavesTheDrawingsOwn) {
    const auto drawingsOwn = document->vldTimeFormat();
    // Holding the edited format keeps its address in use, so the comparison below cannot be misled
    // by a new object placed at the same address.
    const Ref<VLDTimeFormat> edited = panel.timeFormat();
    edited->setPrefixTimeFormat("At ");
    // Inverting the factory value makes the edit differ from it whichever way the default is set.
    edited->setTwelveHourClock(!VLDTimeFormat().twelveHourClock());
    panel.factoryDefaultTimeFormatAction();
    ASSERT_TRUE(panel.timeFormat());
    EXPECT_NE(panel.timeFormat().get(), edited.get()) << "the edits are dropped, not reset in place";
    EXPECT_FALSE(panel.timeFormat()->prefixTimeFormat());
    EXPECT_EQ(panel.timeFormat()->twelveHourClock(), VLDTimeFormat().twelveHourClock());
    EXPECT_TRUE(panel.timeFormat()->includeTitleTimeFormat());
    // Nothing reaches the drawing until an apply.
    EXPECT_EQ(document->vldTimeFormat(), drawingsOwn);
}
