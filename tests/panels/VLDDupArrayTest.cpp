// The duplicate-array sheet: the count rules of its tabs, the layers tab, what each tab hands the view,
// Repeat's copy of the settings, and the kept settings (files, defaults).

#include "panels/VLDDupArray.h"
#include "TempFolder.h"
#include "canvas/CanvasFakes.h"
#include "document/LayerShape.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "foundation/HelpBookFake.h"
#include "foundation/SystemHelpers.h"

#include "platform/Locale.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

using platform::PlistValue;
using platform::Rect;
using platform::Ref;
using Graphics = VLDDocumentView::Graphics;

namespace {

// The cast is unchecked, so it may be used just on graphics that are LayerShape objects, copies
// included.
Rect boxOf(const VLDGraphic& graphic) {
    return static_cast<const LayerShape&>(graphic).shape;
}

// Compares graphics of different sizes by position, where their origins would differ even if they
// share a centre.
platform::Point centerOf(const VLDGraphic& graphic) {
    const Rect r = boxOf(graphic);
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

// The copies' origins as "x,y", in ascending order.
std::string origins(const Graphics& copies) {
    // Coordinates are rounded to whole numbers so that tiny floating-point errors do not change
    // the text. Sorting the pairs by x and then y makes the result independent of the order in
    // which the copies were added.
    std::vector<std::pair<long, long>> points;
    for (const Ref<VLDGraphic>& copy : copies)
        points.push_back({std::lround(boxOf(*copy).origin.x), std::lround(boxOf(*copy).origin.y)});
    std::sort(points.begin(), points.end());
    std::string text;
    for (const auto& [x, y] : points)
        text += (text.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
    return text;
}

// Tags the shapes g0, g1 and so on in the order of the boxes. select() finds the originals by
// these tags, and copies() leaves them out by their first letter.
Ref<VLDLayer> layerWithShapes(std::string name, std::int32_t state, const std::vector<Rect>& boxes) {
    Ref<VLDLayer> layer = namedLayer(std::move(name), state);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        layer->addGraphic(layerShape(boxes[i], "g" + std::to_string(i)));
    return layer;
}

// Sets a non-metric locale and fresh shared defaults before the sheet is built, then loads the
// factory settings, so expected distances such as 72 and 36 points do not hang on the machine's
// locale or on an earlier test.
struct DupArrayFixture : CanvasFixture {
    explicit DupArrayFixture(std::vector<Ref<VLDLayer>> layers) : CanvasFixture(std::move(layers)) {
        platform::Locale inches;
        inches.setUsesMetricSystem(false);
        platform::Locale::setCurrent(inches);
        VLDDupArrayValues::resetSharedDefaults();
        sheet = std::make_unique<VLDDupArray>(*document, *view, std::make_unique<ToldHooks>(*this));
        values().takeValuesFrom(*VLDDupArrayValues::initDefaultDefault());
    }
    // The current locale and the shared defaults outlive the fixture, so both are reset for the
    // tests that follow.
    ~DupArrayFixture() {
        VLDDupArrayValues::resetSharedDefaults();
        platform::Locale::resetCurrent();
    }
    // This is the document's own settings object, so a test can write a value directly and pass by
    // the checks of the text fields.
    VLDDupArrayValues& values() const { return sheet->dupArrayValues(); }
    // Replaces the selection instead of adding to it; the tags are selected in the order given.
    void select(std::initializer_list<std::string> tags) {
        view->clearSelection();
        for (const std::string& tag : tags)
            view->selectGraphic(ref(tag));
    }
    // The graphics of the active layer that are not the originals g0, g1 ….
    Graphics copies() const {
        // Looks at the active layer alone, so copies placed on other layers must be counted there.
        // The rfind call with position 0 tests whether the tag starts with g.
        Graphics made;
        for (const Ref<VLDGraphic>& graphic : document->activeLayer()->layerGraphics())
            if (graphic->graphicTagString().rfind('g', 0) != 0)
                made.push_back(graphic);
        return made;
    }
    // Settings written through values() must be in place before this call, since it opens the
    // sheet, shows the tab and duplicates at once.
    void duplicateOn(std::int64_t tab) {
        sheet->runDupArray();
        sheet->selectTab(tab);
        sheet->duplicateDuplicateAction();
    }

    // Records what the sheet tells the application in the fixture.
    class ToldHooks final : public VLDDupArrayHooks {
    public:
        explicit ToldHooks(DupArrayFixture& fixture) : fixture(fixture) {}
        // Keeps the tab and the label by value, so a test can check them after the call without
        // holding on to the settings passed in.
        void didDuplicate(const VLDDupArrayValues& last, const std::string& label) override {
            fixture.lastTab = last.dupArrayTab();
            fixture.lastLabel = label;
        }
        // -1 stands for a cleared repeat, distinct from the starting -2, which means that neither
        // hook has run.
        void clearLastDuplicate() override { fixture.lastTab = -1; }
        void showMessage(const std::string& message) override { fixture.messages.push_back(message); }

    private:
        DupArrayFixture& fixture;
    };

    std::unique_ptr<VLDDupArray> sheet;
    std::int64_t lastTab = -2;
    std::string lastLabel;
    std::vector<std::string> messages;
};

// The square sits at 0,0, so the origin of an unturned copy is also its offset from the original.
Ref<VLDLayer> oneShape() {
    return layerWithShapes("Paper", VLDLayer::kLayerStateActive, {platform::makeRect(0, 0, 10, 10)});
}

} // namespace

TEST(DupArraySheet, ArrayCopiesAlongTheAxesThatAreOn) {
    DupArrayFixture f({oneShape()});
    f.select({"g0"});
    f.values().setArrayYDuplicate(false);
    f.sheet->runDupArray();
    f.sheet->selectTab(VLDDupArrayValues::kTabArray);
    EXPECT_EQ(f.sheet->state().arrayXOffset.empty(), false);
    f.sheet->duplicateDuplicateAction();
    // With Y off the copies form one row at one, two and three steps of 72 points; the original
    // keeps the first place.
    EXPECT_EQ(origins(f.copies()), "72,0 144,0 216,0");
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Duplicate Array");
    EXPECT_EQ(f.lastTab, VLDDupArrayValues::kTabArray);
    EXPECT_EQ(f.lastLabel, "Array");

    // Both on with a count of 1 each: the sync raises them to 2, a 2 × 2 grid.
    DupArrayFixture g({oneShape()});
    // This second fixture leaves both axes on as the factory settings have them, and the Array tab
    // is the one shown without selecting it.
    g.select({"g0"});
    g.sheet->runDupArray();
    g.sheet->arrayXCopiesTextFieldAction("1");
    g.sheet->arrayYCopiesTextFieldAction("1");
    EXPECT_EQ(g.sheet->state().arrayXCopies, "2");
    EXPECT_EQ(g.sheet->state().arrayYCopies, "2");
    g.sheet->duplicateDuplicateAction();
    // The counts include the original: 2 × 2 gives four places, one of them already taken, so
    // three copies are made.
    EXPECT_EQ(g.copies().size(), 3u);
}

TEST(DupArraySheet, HelpOpensTheManualAtTheSectionOfTheTabShown) {
    DupArrayFixture f({oneShape()});
    f.sheet->runDupArray();
    HelpBookFake help;
    const std::pair<std::int64_t, const char*> cases[] = {
        {VLDDupArrayValues::kTabArray, "dupArrayVelonmarA"},
        {VLDDupArrayValues::kTabPolar, "dupPolarVelonmarA"},
        {VLDDupArrayValues::kTabLayers, "dupLayersVelonmarA"},
        {VLDDupArrayValues::kTabLinear, "dupLinearVelonmarA"},
        {VLDDupArrayValues::kTabManage, "dupManageVelonmarA"}};
    for (const auto& [tab, anchor] : cases) {
        f.sheet->selectTab(tab);
        // Emptied on each turn, so the comparison with a one-element list also proves that one
        // press opens the manual just once.
        help.anchors.clear();
        f.sheet->helpDupArrayPanelAction();
        EXPECT_EQ(help.anchors, std::vector<std::string>{anchor}) << "tab " << tab;
    }
}

TEST(DupArraySheet, EachTabHoldsItsCountsToItsRule) {
    DupArrayFixture f({oneShape()});
    f.sheet->runDupArray();
    f.sheet->selectTab(VLDDupArrayValues::kTabPolar);
    // The polar tab raises 1 to 2, while the linear tab below accepts 1.
    f.sheet->polarCopiesTextFieldAction("1");
    EXPECT_EQ(f.values().polarCopies(), 2u);
    f.sheet->selectTab(VLDDupArrayValues::kTabLinear);
    // A count of 0 becomes 2, not the lowest accepted value 1.
    f.sheet->linearCopiesTextFieldAction("0");
    EXPECT_EQ(f.values().linearCopies(), 2u);
    f.sheet->linearCopiesTextFieldAction("1");
    EXPECT_EQ(f.values().linearCopies(), 1u);
    // A typed -1 is no count, not 2^64 - 1.
    f.sheet->linearCopiesTextFieldAction("-1");
    EXPECT_EQ(f.values().linearCopies(), 2u);
    f.sheet->selectTab(VLDDupArrayValues::kTabArray);
    f.sheet->arrayXCheckBoxAction(false);
    // X is already off here, so switching Y off would leave no axis; the sheet answers by
    // switching X back on.
    f.sheet->arrayYCheckBoxAction(false);
    EXPECT_TRUE(f.sheet->state().arrayX) << "one axis stays on";
}

TEST(DupArraySheet, ALinearScaleOfZeroIsPerformedAsOne) {
    DupArrayFixture f({oneShape()});
    f.select({"g0"});
    // Written straight into the settings, so the zero reaches the duplicate step itself and not a
    // text field's check.
    f.values().setLinearScaleFraction(0);
    f.values().setLinearCopies(2);
    f.duplicateOn(VLDDupArrayValues::kTabLinear);
    const Graphics made = f.copies();
    ASSERT_EQ(made.size(), 2u);
    // Each copy moves a further 36 points right and down, and its width stays 10 as at full scale.
    EXPECT_EQ(origins(made), "36,36 72,72");
    for (const Ref<VLDGraphic>& copy : made)
        EXPECT_DOUBLE_EQ(boxOf(*copy).size.width, 10);
}

TEST(DupArraySheet, ALinearStepOfHalfADegreeOrLessNeverTurns) {
    struct Case {
        double step;
        double turnOfSecondCopy;
    };
    // A 10 × 10 square turned by a degrees is 10 (cos a + sin a) wide.
    for (const Case& c : {Case{0.3, 0}, Case{0.6, 1.2}}) {
        SCOPED_TRACE(c.step);
        DupArrayFixture f({oneShape()});
        f.select({"g0"});
        f.values().setLinearCopies(2);
        f.values().setLinearRotationDegrees(c.step);
        f.duplicateOn(VLDDupArrayValues::kTabLinear);
        // At these small angles the box widens as the turn grows, so the widest copy is the second
        // one. At 1.2 degrees it is about 10.207 wide, at 0 exactly 10.
        double widest = 0;
        for (const Ref<VLDGraphic>& copy : f.copies())
            widest = std::max(widest, boxOf(*copy).size.width);
        const double a = c.turnOfSecondCopy * M_PI / 180;
        EXPECT_NEAR(widest, 10 * (std::cos(a) + std::sin(a)), 1e-6);
    }
}

TEST(DupArraySheet, APolarCopyWithoutRelativeCentresEachGraphicOnTheCirclePoint) {
    // The two graphics differ in size and position, so their centres can coincide just when each
    // one is centred on the point by itself, not when the pair moves as a group.
    DupArrayFixture f(
        {layerWithShapes("Paper", VLDLayer::kLayerStateActive,
                         {platform::makeRect(0, 0, 10, 10), platform::makeRect(50, 80, 20, 6)})});
    f.select({"g0", "g1"});
    f.values().setPolarRelative(false);
    // Three polar copies of two graphics make six new ones; unlike the array counts, this count
    // does not include the originals.
    f.values().setPolarCopies(3);
    f.values().setPolarRadius(100);
    f.values().setPolarStartDegrees(0);
    f.values().setPolarStepDegrees(90);
    f.duplicateOn(VLDDupArrayValues::kTabPolar);
    const Graphics made = f.copies();
    ASSERT_EQ(made.size(), 6u);
    // A multiset keeps both centres of a pair. A plain set would merge them and hide a missing
    // graphic.
    std::multiset<std::pair<long, long>> centres;
    for (const Ref<VLDGraphic>& copy : made)
        centres.insert({std::lround(centerOf(*copy).x), std::lround(centerOf(*copy).y)});
    // Radius 100 with steps of 90 degrees from 0 gives the points 100,0 then 0,100 then -100,0,
    // each hit by both graphics.
    const std::multiset<std::pair<long, long>> expected = {{100, 0}, {100, 0},  {0, 100},
                                                           {0, 100}, {-100, 0}, {-100, 0}};
    EXPECT_EQ(centres, expected) << "both graphics of a copy on the same point";
}

TEST(DupArraySheet, TheLayersTabFollowsTheNumberOfLayers) {
    // With no other layer to copy to, the tab explains itself in its message and its choices,
    // popup and Duplicate button are disabled.
    DupArrayFixture one({oneShape()});
    one.sheet->runDupArray();
    one.sheet->selectTab(VLDDupArrayValues::kTabLayers);
    EXPECT_EQ(one.sheet->state().layersMessage, "Can not copy to other layers, there is only one layer.");
    EXPECT_FALSE(one.sheet->state().duplicateEnabled);
    EXPECT_FALSE(one.sheet->state().selectedLayerEnabled || one.sheet->state().allLayersEnabled ||
                 one.sheet->state().onLayersEnabled || one.sheet->state().layerPopupEnabled);

    DupArrayFixture two({namedLayer("Walls", VLDLayer::kLayerStateOn), oneShape()});
    two.select({"g0"});
    two.sheet->runDupArray();
    two.sheet->selectTab(VLDDupArrayValues::kTabLayers);
    // Walls is the one possible target, so the popup picks it and its name goes into the settings.
    // The choice of all layers stays disabled, as there is just one other layer.
    EXPECT_EQ(two.sheet->state().layerSelected, 0);
    EXPECT_EQ(two.values().dupToSelectedLayerName(), "Walls");
    EXPECT_TRUE(two.sheet->state().duplicateEnabled);
    EXPECT_FALSE(two.sheet->state().allLayersEnabled);
    EXPECT_EQ(two.sheet->state().layerItems[1].title, "Paper (active)");
    two.sheet->duplicateDuplicateAction();
    EXPECT_EQ(two.document->layers()[0]->layerGraphics().size(), 1u);
    EXPECT_EQ(two.document->undoManager()->undoActionName(), "Duplicate To Layers");

    DupArrayFixture three(
        {namedLayer("Off", VLDLayer::kLayerStateOff), namedLayer("On", VLDLayer::kLayerStateOn), oneShape()});
    three.select({"g0"});
    // No layer has this name, so the popup must fall back to a layer of its own choice. That
    // fallback changes what is shown, while the stored name stays as it was.
    three.values().setDupToSelectedLayerName("Gone");
    three.sheet->runDupArray();
    three.sheet->selectTab(VLDDupArrayValues::kTabLayers);
    EXPECT_EQ(three.sheet->state().layerSelected, 1) << "the first enabled layer that is not off";
    EXPECT_EQ(three.values().dupToSelectedLayerName(), "Gone");
    EXPECT_FALSE(three.sheet->state().layerItems[2].enabled) << "the focus layer's own item";
    EXPECT_EQ(three.sheet->state().layerItems[0].title, "Off (off)");
    EXPECT_TRUE(three.sheet->state().onLayersEnabled);
    EXPECT_EQ(three.sheet->state().layersMessage, "Copy selected graphics to other layer(s).");
}

// The three choices of the layers tab: every layer but the active one, the layers that are on, or the one
// chosen in the popup; the originals stay where they are, selected.
TEST(DupArraySheet, TheLayersTabCopiesOntoTheChosenLayers) {
    struct Case {
        std::int32_t choice;
        std::vector<std::size_t> counts; // graphics on Off, On, Back and the active Paper afterwards
    };
    const Case cases[] = {
        {VLDDupArrayValues::kToAllLayers, {1, 1, 1, 1}},
        {VLDDupArrayValues::kToOnLayers, {0, 1, 1, 1}},
        {VLDDupArrayValues::kToSelectedLayer, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        DupArrayFixture f({namedLayer("Off", VLDLayer::kLayerStateOff),
                           namedLayer("On", VLDLayer::kLayerStateOn),
                           namedLayer("Back", VLDLayer::kLayerStateOn), oneShape()});
        f.select({"g0"});
        f.values().setDupToLayers(c.choice);
        // Used by the third choice alone. It names a layer that is off, which shows that a layer
        // picked by name receives its copy whatever its state, while the choice of on layers skips
        // it.
        f.values().setDupToSelectedLayerName("Off");
        f.duplicateOn(VLDDupArrayValues::kTabLayers);
        // Gathered in document order, Off, On, Back, Paper. Paper's count stays 1 for each choice,
        // because the active layer gets no copy of its own graphic.
        std::vector<std::size_t> counts;
        for (const Ref<VLDLayer>& layer : f.document->layers())
            counts.push_back(layer->layerGraphics().size());
        EXPECT_EQ(counts, c.counts) << "choice " << c.choice;
        EXPECT_EQ(f.document->undoManager()->undoActionName(), "Duplicate To Layers")
            << "choice " << c.choice;
        ASSERT_EQ(f.view->selectedGraphics().size(), 1u);
        EXPECT_EQ(f.view->selectedGraphics()[0]->graphicTagString(), "g0");
    }
}

TEST(DupArraySheet, TheManagementTabBeepsAndLeavesNothingToRepeat) {
    DupArrayFixture f({oneShape()});
    f.select({"g0"});
    // A starting value that no hook writes here, so -1 afterwards proves that the clearing hook
    // ran.
    f.lastTab = 7;
    // The beep count is shared by the whole program, so it is set to zero before the one beep is
    // counted.
    platform::Sound::resetBeepCount();
    f.duplicateOn(VLDDupArrayValues::kTabManage);
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(f.lastTab, -1) << "emptied, never filled";
    EXPECT_TRUE(f.copies().empty());
    EXPECT_FALSE(f.sheet->state().duplicateEnabled);
}

TEST(DupArraySheet, RepeatRunsTheGivenSettingsAndPutsTheSheetsOwnBack) {
    DupArrayFixture f({oneShape()});
    f.select({"g0"});
    // The settings to repeat carry their own tab, so the linear copy runs although the sheet was
    // never opened or switched to that tab.
    const Ref<VLDDupArrayValues> last = VLDDupArrayValues::initDefaultDefault();
    last->setDupArrayTab(VLDDupArrayValues::kTabLinear);
    last->setLinearCopies(3);
    // Differs from the 3 to be repeated: three copies show that the given settings were used, and
    // 9 afterwards shows that the sheet's own came back.
    f.values().setLinearCopies(9);
    f.sheet->performWithDupArrayValues(*last);
    EXPECT_EQ(f.copies().size(), 3u);
    EXPECT_EQ(f.values().linearCopies(), 9u);
    // Compares addresses: after the repeat the sheet must still work on the document's object and
    // not on a stand-alone copy.
    EXPECT_EQ(&f.values(), &f.document->dupArrayValues());
}

TEST(DupArraySheet, TooManyGraphicsAreRefusedWithAMessage) {
    DupArrayFixture f(
        {layerWithShapes("Paper", VLDLayer::kLayerStateActive,
                         {platform::makeRect(0, 0, 10, 10), platform::makeRect(20, 0, 10, 10)})});
    f.select({"g0", "g1"});
    // Two selected graphics times 6000 copies would be 12000 new graphics. The request is refused
    // as a whole, with no partial result, and the repeat is cleared too.
    f.values().setLinearCopies(6000);
    f.duplicateOn(VLDDupArrayValues::kTabLinear);
    EXPECT_EQ(f.copies().size(), 0u);
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.lastTab, -1);
    // The grid has 100 × 51 = 5100 places, so two graphics would fill 10200, originals included.
    // The messages are not emptied in between, hence a total of 2.
    f.values().setArrayXCopies(100);
    f.values().setArrayYCopies(51);
    f.duplicateOn(VLDDupArrayValues::kTabArray);
    EXPECT_EQ(f.messages.size(), 2u);
}

TEST(DupArraySheet, SettingsFilesKeepTheLastRealTabAndBadFilesAreRefused) {
    DupArrayFixture f({oneShape()});
    TempFolder folder("duparray-files");
    const std::string path = folder.path() / "settings.plist";
    f.sheet->runDupArray();
    f.sheet->selectTab(VLDDupArrayValues::kTabPolar);
    // Management is a tab without a duplicate of its own, so the file must record the tab shown
    // before it, here the polar one.
    f.sheet->selectTab(VLDDupArrayValues::kTabManage);
    f.values().setPolarCopies(6);
    ASSERT_EQ(f.sheet->saveToFile(path), std::nullopt);
    EXPECT_EQ(f.values().dupArrayTab(), VLDDupArrayValues::kTabManage) << "put back after saving";
    PlistValue written;
    ASSERT_TRUE(platform::PropertyListSerialization::readFile(path, &written, nullptr, nullptr));
    EXPECT_EQ(written["DupArrayTab"].stringValue(), "1");

    // Changed after saving, so the 6 found below can have come just from the file.
    f.values().setPolarCopies(3);
    ASSERT_EQ(f.sheet->readFromFile(path), std::nullopt);
    EXPECT_EQ(f.values().polarCopies(), 6u);
    EXPECT_EQ(f.sheet->state().tab, VLDDupArrayValues::kTabPolar);

    // The stream is a temporary that closes at the end of its statement, so the text is fully on
    // disk before the path is returned.
    const auto writeText = [&folder](const std::string& name, const std::string& text) {
        const std::string file = folder.path() / name;
        std::ofstream(file) << text;
        return file;
    };
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    // Lacks the SaveWithDrawing key. The 220 spaces bring it to 340 characters, so it is not as
    // short as the small file below and is refused for another reason.
    std::string noFlag = head + "<key>PolarCopies</key><string>5</string>";
    noFlag += std::string(220, ' ') + "</dict></plist>";
    // Well formed and with the key present, but padded to exactly 200 characters, so its size is
    // what gets it refused. The last space becomes a newline, which leaves the length unchanged.
    std::string small = head + "<key>SaveWithDrawing</key><string>NO</string></dict></plist>";
    small.resize(200, ' ');
    small.replace(small.size() - 1, 1, "\n");
    // The same content as the small file, blown up by 650000 spaces to test the upper end of the
    // size.
    const std::string large =
        head + "<key>SaveWithDrawing</key><string>NO</string>" + std::string(650000, ' ') + "</dict></plist>";
    // The word SaveWithDrawing occurs here as an item of an array, not as a key of a dictionary,
    // so finding the text in the file is not enough.
    const std::string list =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>SaveWithDrawing</string>" +
        std::string(220, ' ') + "</array></plist>";
    for (const std::string& bad :
         {writeText("noflag.plist", noFlag), writeText("small.plist", small), writeText("large.plist", large),
          writeText("array.txt", list), writeText("settings.xml", noFlag)}) {
        // Set anew on each turn; the file without the flag holds 5, so a 3 afterwards shows that
        // nothing was taken over from a refused file.
        f.values().setPolarCopies(3);
        EXPECT_NE(f.sheet->readFromFile(bad), std::nullopt) << bad;
        EXPECT_EQ(f.values().polarCopies(), 3u) << bad;
    }
}

TEST(DupArraySheet, DefaultsAreSetAndRestoredInTheSharedCopy) {
    DupArrayFixture f({oneShape()});
    f.sheet->runDupArray();
    f.sheet->selectTab(VLDDupArrayValues::kTabLinear);
    // As with saving to a file, the defaults must keep the last working tab, linear, and not the
    // management tab from which they are set.
    f.sheet->selectTab(VLDDupArrayValues::kTabManage);
    f.values().setPolarCopies(11);
    f.sheet->setAsDefault();
    EXPECT_EQ(VLDDupArrayValues::sharedDefaults().polarCopies(), 11u);
    EXPECT_EQ(VLDDupArrayValues::sharedDefaults().dupArrayTab(), VLDDupArrayValues::kTabLinear);
    // The shared copy in memory and the stored entry are checked separately; the stored one holds
    // numbers as text.
    const PlistValue stored =
        platform::UserDefaults::standardUserDefaults().objectForKey(kDupArrayDefaultsKey);
    EXPECT_EQ(stored["PolarCopies"].stringValue(), "11");

    // Restoring reaches the shared copy, this document's settings and the tab shown, and removes
    // the stored dictionary instead of writing factory values into it.
    f.sheet->restoreFactoryDefaults();
    EXPECT_EQ(VLDDupArrayValues::sharedDefaults().polarCopies(), 8u);
    EXPECT_EQ(f.values().polarCopies(), 8u);
    EXPECT_EQ(f.sheet->state().tab, VLDDupArrayValues::kTabArray);
    EXPECT_FALSE(
        platform::UserDefaults::standardUserDefaults().objectForKey(kDupArrayDefaultsKey).isDictionary());
}
