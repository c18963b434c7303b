// The defaults of new text bubbles: the factory bubble, the user's one from the application states, and
// the sheet that edits a sample of it.

#include "preferences/VLDTxtBubblesPrefController.h"
#include "preferences/VLDTxtBubblesPrefView.h"

#include "preferences/AppHooksFakes.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGroup.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDOvalTextBubble.h"
#include "text/VLDRectangleTextBubble.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::PlistValue;
using platform::Ref;
using Controller = VLDTxtBubblesPrefController;

namespace {

// The application's services with no default kept, and a sheet opened on the default.
class TxtBubblesSheetTest : public testing::Test {
protected:
    // The default, once read, is kept outside this fixture, so it is dropped before and after a
    // test; otherwise one test's stored bubble would answer the next test's reads.
    void SetUp() override { clearDefaultTxtBubbleProperties(); }
    void TearDown() override { clearDefaultTxtBubbleProperties(); }

    // Runs the sheet and hands it back, so that a command can be chained to it. Tests call this
    // again on the same controller to start over with a fresh sample and no changes recorded.
    Controller& open() {
        sheet.runTxtBubblesSheet();
        return sheet;
    }
    // Dereferences what the controller returns, which is null after a Cancel, so call this only
    // while the sheet is open.
    VLDOvalTextBubble& sample() const { return *sheet.txtBubbleWithCurrentDefaultProperties(); }
    // Gives the sample a text of runs, each with its own font and its own colour.
    void setRuns(const std::vector<std::pair<std::string, Ref<const platform::Font>>>& runs) {
        // The text is put together piece by piece, so a font changes exactly where two pairs meet:
        // with "Bold " and "plain" the second font begins at index 5.
        const auto text = platform::make<platform::MutableAttributedString>();
        for (const auto& [words, font] : runs) {
            platform::TextAttributes attributes;
            attributes.set(platform::kFontAttributeName, font);
            text->appendAttributedString(platform::AttributedString(std::string_view(words), attributes));
        }
        sample().setVLDContents(text);
    }
    // Looks the attributes up again on each call, so a test sees the text as the last command left
    // it. The text must not be empty, since index 0 is read.
    const platform::TextAttributes& firstAttributes() const {
        return sample().vldContents()->attributesAtIndex(0);
    }
    std::string selectedWeightTitle() const { return sheet.sheetState().lineWeights.selectedTitle; }

    // Declared before the sheet: members are built in this order and destroyed in reverse, so the
    // fake services exist for the controller's whole life.
    FakeAppHooks app;
    Controller sheet;
};

// Builds the dictionary that a drag carries. An empty vector still writes the "GraphicsList" key,
// with an empty array, which lets a test tell a readable drop without graphics from data that does
// not read.
PlistValue droppedGraphics(const std::vector<PlistValue>& graphics) {
    PlistValue dictionary = PlistValue::dictionary();
    PlistValue list = PlistValue::array();
    for (const PlistValue& graphic : graphics)
        list.append(graphic);
    dictionary.set("GraphicsList", list);
    return dictionary;
}

// A failed archiving is recorded as a test failure, but the helper still returns, so the caller
// goes on with whatever data there is.
platform::PlistData archived(const PlistValue& value) {
    platform::PlistData data;
    EXPECT_TRUE(platform::archivedDataWithValue(value, &data, nullptr));
    return data;
}

// Takes the shared default style and changes just the fill and the line width. Filling is switched
// on as well, so that the colour given takes part in drawing.
Ref<const VLDGraphicStyle> styleWith(const Ref<const platform::Color>& fill, double lineWidth) {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(true);
    style->setFillColor(fill);
    style->setLineWidth(lineWidth);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

} // namespace

// The factory dictionary is loaded into a real bubble before anything is checked, so the test
// covers both the entries themselves and how a bubble reads them.
TEST_F(TxtBubblesSheetTest, TheFactoryBubbleIsLightGreenOutlinedBlackWithEnterTextAndItsTip) {
    const Ref<VLDOvalTextBubble> bubble = platform::make<VLDOvalTextBubble>();
    bubble->loadPropertyListRepresentation(Controller::factoryTxtBubblesProperties());
    const Ref<const VLDGraphicStyle> style = bubble->graphicStyle();
    EXPECT_TRUE(style->drawsFill());
    // The expected components are written with five decimals, hence the tolerance of 1e-5.
    EXPECT_NEAR(style->fillColor()->redComponent(), 0.76863, 1e-5);
    EXPECT_NEAR(style->fillColor()->greenComponent(), 1.0, 1e-5);
    EXPECT_NEAR(style->fillColor()->blueComponent(), 0.72157, 1e-5);
    EXPECT_TRUE(style->drawsLine());
    // With no negative component, a sum of exactly 0 means that red, green and blue are all 0,
    // which is black.
    EXPECT_EQ(style->lineColor()->redComponent() + style->lineColor()->greenComponent() +
                  style->lineColor()->blueComponent(),
              0);
    EXPECT_EQ(style->lineWidth(), 2);
    EXPECT_EQ(style->lineCapStyle(), static_cast<unsigned>(platform::LineCapStyle::round));
    EXPECT_EQ(style->strokePosition(), kStrokePositionFront);

    EXPECT_EQ(bubble->vldContents()->string(), u"Enter Text");
    const platform::AttributeValue* paragraph =
        bubble->vldContents()->attributeAtIndex(platform::kParagraphStyleAttributeName, 0);
    // An assertion and not an expectation, because the pointer is dereferenced on the next lines;
    // the same holds for the tab stops before index 0 is read.
    ASSERT_NE(paragraph, nullptr);
    EXPECT_EQ(paragraph->paragraphStyle()->alignment(), platform::TextAlignment::left);
    EXPECT_EQ(paragraph->paragraphStyle()->headIndent(), 0);
    // The factory tab set (interval 36, one left stop at 36) is the text's own and is not written out.
    ASSERT_FALSE(paragraph->paragraphStyle()->tabStops().empty());
    EXPECT_EQ(paragraph->paragraphStyle()->tabStops()[0].location(), 36);
    EXPECT_EQ(paragraph->paragraphStyle()->defaultTabInterval(), 36);

    // The tip's fractions are compared exactly: the numbers in the dictionary have to read back as
    // the same doubles as these literals.
    EXPECT_EQ(bubble->baseWidthFractTip(), 0.1);
    EXPECT_EQ(bubble->lengthFractTip(), 0.25);
    EXPECT_EQ(bubble->positionAcrossFractTip(), 0.3);
    EXPECT_EQ(bubble->positionDownFractTip(), 1.0);
    EXPECT_EQ(bubble->angleFromNormalDegreesTip(), 25);
    EXPECT_EQ(bubble->radiusTextBubble(), 10);
}

TEST_F(TxtBubblesSheetTest, NewBubblesTakeTheUsersDefaultsElseTheFactoryOnes) {
    // With nothing stored the factory angle answers. This first read also fills the kept list,
    // which is why the -40 stored below stays unseen until the list is cleared.
    EXPECT_EQ(getDefaultTxtBubbleProperties()["AngleFromNormal"].stringValue(), "25");
    const Ref<VLDOvalTextBubble> mine = platform::make<VLDOvalTextBubble>();
    // Any angle other than the factory's 25 would do; it has to differ so that the two sources
    // cannot be mistaken for each other.
    mine->setAngleFromNormalDegreesTip(-40);
    app.states.set(std::string(Controller::kDefaultsStateKey), mine->propertyListRepresentation());
    // The list read is kept until it is cleared.
    EXPECT_EQ(getDefaultTxtBubbleProperties()["AngleFromNormal"].stringValue(), "25");
    clearDefaultTxtBubbleProperties();
    EXPECT_EQ(getDefaultTxtBubbleProperties()["AngleFromNormal"].stringValue(), "-40");
}

// Two grades of bad input are told apart. A stored value that is no dictionary is dropped as a
// whole, while a dictionary with bad entries is still used and each bad entry is dealt with by
// itself.
TEST_F(TxtBubblesSheetTest, StoredBubblesOfTheWrongFormAreSkippedOrHeldToTheirLimits) {
    // Not a dictionary at all: the factory bubble.
    app.states.set(std::string(Controller::kDefaultsStateKey), PlistValue::string("bubble"));
    EXPECT_EQ(getDefaultTxtBubbleProperties(), Controller::factoryTxtBubblesProperties());

    // Starts from the valid factory dictionary and spoils three entries, so that whatever goes
    // wrong in the bubble comes from those three.
    PlistValue stored = Controller::factoryTxtBubblesProperties();
    PlistValue style = stored["GraphicStyle"];
    ASSERT_TRUE(style.isDictionary());
    // A number written as a string is still read as a number; at 1e300 it is far above the limit,
    // so the bubble ends with kMaxLineWidth.
    style.set("LineWidth", PlistValue::string("1e300"));
    // The edit was made on the local style value, so it is put back under its key to become part
    // of the stored bubble.
    stored.set("GraphicStyle", style);
    stored.set("RadiusTextBubble", PlistValue::real(-5));
    stored.set("AngleFromNormal", PlistValue::array());
    // The comparison above has already read and kept the factory answer, so without this the
    // spoiled dictionary would not be looked at.
    clearDefaultTxtBubbleProperties();
    app.states.set(std::string(Controller::kDefaultsStateKey), stored);
    const Ref<VLDOvalTextBubble> bubble = platform::make<VLDOvalTextBubble>();
    bubble->loadNullProperties();
    // -7 is neither the factory's 25 nor 0. If it survives the load, the array stored as the angle
    // was passed over, not read as a zero or replaced by the factory value.
    bubble->setAngleFromNormalDegreesTip(-7);
    bubble->loadPropertyListRepresentation(getDefaultTxtBubbleProperties());
    EXPECT_EQ(bubble->graphicStyle()->lineWidth(), Controller::kMaxLineWidth);
    EXPECT_EQ(bubble->radiusTextBubble(), 0);
    // The entry of the wrong type reads as missing: the bubble keeps its own angle.
    EXPECT_EQ(bubble->angleFromNormalDegreesTip(), -7);
}

// The same stored default goes through the sheet twice, ended once by OK and once by Cancel.
// Restoring takes the stored entry away at once, so Cancel has to put it back, while OK has to
// leave it absent.
TEST_F(TxtBubblesSheetTest, RestoreFactoryStoresNothingOnOkAndCancelPutsTheEarlierDefaultBack) {
    const Ref<VLDOvalTextBubble> mine = platform::make<VLDOvalTextBubble>();
    mine->setRadiusTextBubble(3);
    const PlistValue earlier = mine->propertyListRepresentation();
    const std::string key(Controller::kDefaultsStateKey);

    app.states.set(key, earlier);
    open().restoreFactoryTxtBubblesButtonAction();
    EXPECT_FALSE(app.states.contains(key));
    sheet.okTxtBubblesAction();
    EXPECT_FALSE(app.states.contains(key));
    // The bubble that new bubbles would now take does not carry the user's mark, so it counts as
    // the factory one.
    EXPECT_FALSE(Controller::userModifiedTextBubblesProperties(getDefaultTxtBubbleProperties()));

    // The first half has read the default and kept it; dropping it makes the second half start
    // from the entry stored on the next line.
    clearDefaultTxtBubbleProperties();
    app.states.set(key, earlier);
    open().restoreFactoryTxtBubblesButtonAction();
    sheet.cancelTxtBubblesAction();
    // Cancel has to restore two places: the properties handed out for new bubbles and the entry in
    // the application states. Checking one would miss a Cancel that leaves them different.
    EXPECT_EQ(txtBubblesDefaultProperties(), earlier);
    EXPECT_EQ(app.states.value(key), earlier);
    // The sample is given up when the sheet ends, so the fixture's sample() must not be used from
    // here on.
    EXPECT_EQ(sheet.txtBubbleWithCurrentDefaultProperties(), nullptr);

    // A Cancel with nothing held (the sheet never ran) forgets nothing.
    Controller unopened;
    unopened.cancelTxtBubblesAction();
    EXPECT_EQ(app.states.value(key), earlier);
}

TEST_F(TxtBubblesSheetTest, OkStoresTheChangedSampleMarkedAsTheUsersAndNewBubblesTakeIt) {
    // The factory bubble is filled, so switching the fill off is a change that can be recognised
    // in the stored sample and in a bubble loaded from it.
    open().fillChkBoxTxtBubblesAction(false);
    sheet.okTxtBubblesAction();
    const PlistValue stored = app.states.value(Controller::kDefaultsStateKey);
    // The mark is the string "YES", kept in the same dictionary as the bubble's own entries, and
    // loading a bubble from that dictionary works in spite of the extra key.
    EXPECT_EQ(stored[Controller::kUserModifiedKey].stringValue(), "YES");
    EXPECT_TRUE(Controller::userModifiedTextBubblesProperties(getDefaultTxtBubbleProperties()));
    const Ref<VLDOvalTextBubble> fresh = platform::make<VLDOvalTextBubble>();
    fresh->loadPropertyListRepresentation(getDefaultTxtBubbleProperties());
    EXPECT_FALSE(fresh->graphicStyle()->drawsFill());
    // The preview's tip travels with the stored sample.
    EXPECT_EQ(fresh->baseWidthFractTip(), 0.058);
}

TEST_F(TxtBubblesSheetTest, TheLineWeightIsMarkedInTheChosenUnitElseOtherShowsIt) {
    struct Case {
        // A pointer to the unit command lets one loop drive the three commands, each checked
        // against its own row.
        void (Controller::*unit)();
        std::int64_t unitTag;
        std::string title;
        bool other;
    };
    // The weight stays 2 points throughout. That is 2/72 inch, or 0.0278, shown as "0.028", and
    // 0.0278 times 25.4 is 0.7056 millimetres, shown as "0.71". The menu has an entry for "2.0"
    // points but none for the other two, so those appear under Other.
    const Case cases[] = {
        {&Controller::pointsLineWeightAction, Controller::kPointsTag, "2.0", false},
        {&Controller::mmLineWeightAction, Controller::kMillimetresTag, "0.71", true},
        {&Controller::inchesLineWeightAction, Controller::kInchesTag, "0.028", true},
    };
    open();
    // The titles in the table are worked out from a weight of 2, so another starting weight would
    // make the rows meaningless.
    ASSERT_EQ(sample().graphicStyle()->lineWidth(), 2);
    for (const Case& test : cases) {
        (sheet.*test.unit)();
        const Controller::PopUp& weights = sheet.sheetState().lineWeights;
        EXPECT_EQ(selectedWeightTitle(), test.title);
        // Comparing two truth values checks both directions: Other is selected where the row asks
        // for it and is not selected where it does not.
        EXPECT_EQ(weights.selectedTag == Controller::kOtherWeightTag, test.other) << test.title;
        for (const Controller::MenuItem& item : weights.items) {
            // The menu mixes units with weights, so the three unit tags are picked out first.
            // Among them the mark must sit on the chosen unit and be gone from the one chosen
            // before.
            if (item.tag == Controller::kInchesTag || item.tag == Controller::kMillimetresTag ||
                item.tag == Controller::kPointsTag) {
                EXPECT_EQ(item.on, item.tag == test.unitTag) << item.title;
            }
        }
        EXPECT_EQ(sample().graphicStyle()->lineWidth(), 2) << "the unit changes only the menu";
    }
    // A weight chosen in millimetres is converted to points.
    sheet.mmLineWeightAction();
    // The loop ended in inches, so millimetres are chosen again first. 2.54 millimetres are a
    // tenth of an inch, which is 7.2 points; the tolerance allows for rounding in the conversion.
    sheet.lineWeightAction("2.54");
    EXPECT_NEAR(sample().graphicStyle()->lineWidth(), 7.2, 1e-9);
}

// The commands run in pairs, and the second of a pair must take the attribute out of the text
// again, not leave it there with a zero value.
TEST_F(TxtBubblesSheetTest, UnderlineAndKerningCommandsUndoEachOther) {
    open();
    sheet.underlineTextFontTBC();
    EXPECT_TRUE(firstAttributes().contains(platform::kUnderlineStyleAttributeName));
    sheet.underlineTextFontTBC();
    EXPECT_FALSE(firstAttributes().contains(platform::kUnderlineStyleAttributeName));

    sheet.kernLoosenTextFontTBC();
    // One loosening step adds 0.125. Tightening by the same step comes back to nothing, and then
    // the attribute is removed.
    EXPECT_EQ(firstAttributes().number(platform::kKernAttributeName), 0.125);
    sheet.kernTightenTextFontTBC();
    EXPECT_FALSE(firstAttributes().contains(platform::kKernAttributeName));

    // Kerning off and default kerning are different states: off stores an explicit 0, default
    // stores no attribute at all.
    sheet.kernOffTextFontTBC();
    ASSERT_TRUE(firstAttributes().contains(platform::kKernAttributeName));
    // -1 is passed as the value to answer when the attribute is missing, so a missing one could
    // not pass for a stored 0.
    EXPECT_EQ(firstAttributes().number(platform::kKernAttributeName, -1), 0);
    sheet.kernDefaultTextFontTBC();
    EXPECT_FALSE(firstAttributes().contains(platform::kKernAttributeName));
    // The text has its first attributes back, yet the sheet still counts as changed: the flag
    // records that commands ran and does not compare the sample with its start.
    EXPECT_TRUE(sheet.changesMade());
}

TEST_F(TxtBubblesSheetTest, BoldFollowsTheFirstRunAndUnderlineMakesTheTextOneRun) {
    open();
    const Ref<const platform::Font> plain = platform::Font::defaultFont(12);
    const Ref<const platform::Font> bold =
        platform::FontManager::convertFontToHaveTrait(plain, platform::kBoldFontMask);
    // Without a font that really is bold, the checks below would pass or fail for the wrong
    // reason, so the test stops here.
    ASSERT_TRUE(bold->traits() & platform::kBoldFontMask);
    setRuns({{"Bold ", bold}, {"plain", plain}});
    // The first run is bold, so the command takes bold away, and from the whole text; a command
    // that switched each run by itself would have made "plain" bold.
    sheet.boldTextFontTBC();
    for (const platform::AttributedString::Run& run :
         sample().vldContents()->attributeRuns(platform::makeRange(0, sample().vldContents()->length())))
        EXPECT_FALSE(run.attributes->font()->traits() & platform::kBoldFontMask);

    // The bold command has changed the fonts, so the two runs are set up again before underlining.
    setRuns({{"Bold ", bold}, {"plain", plain}});
    sheet.underlineTextFontTBC();
    const Ref<const platform::AttributedString> text = sample().vldContents();
    EXPECT_EQ(text->string(), u"Bold plain");
    platform::Range run;
    text->attributesAtIndex(0, &run);
    // The effective range of the first character covers the whole text, which is what shows that
    // one run is left.
    EXPECT_EQ(run.length, text->length());
    // Index 7 lies in "plain", which starts at 5. It is bold now because the single run takes the
    // first run's attributes.
    EXPECT_TRUE(text->attributesAtIndex(7).font()->traits() & platform::kBoldFontMask);
}

TEST_F(TxtBubblesSheetTest, NamedPatternsAreOfferedAndChosenByTheirNames) {
    // Makes a finished pattern from a name and its lengths; dashing has to be switched on
    // separately from setting the lengths.
    const auto named = [](std::string name, std::vector<double> lengths) {
        const Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
        pattern->setDash(true);
        pattern->setPatternDash(std::move(lengths));
        pattern->setNameDash(std::move(name));
        return Ref<const VLDDashPattern>(VLDDashPattern::withDashPattern(*pattern));
    };
    const std::vector<Ref<const VLDDashPattern>> patterns = {named("Long", {12, 4}), named("Dotty", {2, 2})};
    // Stands in for the source of the named patterns. It keeps a reference to the vector, so the
    // vector is declared before it and outlives it.
    struct NamedDashes final : Controller::SourceHooks {
        explicit NamedDashes(const std::vector<Ref<const VLDDashPattern>>& patterns) : patterns(patterns) {}
        Ref<VLDFineScale> styleFineScale() override { return nullptr; }
        std::vector<Ref<const VLDDashPattern>> namedDashes() override { return patterns; }
        const std::vector<Ref<const VLDDashPattern>>& patterns;
    } sources(patterns);
    sheet.setSourceHooks(&sources);
    // Tags of named patterns count up from kFirstNamedDashTag in the order of the source's list,
    // so adding 1 picks the second pattern, "Dotty".
    open().dashMenuAction(Controller::kFirstNamedDashTag + 1);
    EXPECT_EQ(sample().dashPattern()->patternDash(), (std::vector<double>{2, 2}));
    EXPECT_EQ(sheet.sheetState().dashes.selectedTag, Controller::kFirstNamedDashTag + 1);
    // The longest pattern spans the picture; the others keep their proportion.
    const Controller::MenuItem& longItem = sheet.sheetState().dashes.items[3];
    // Index 3 is the first named pattern, so three other entries stand before the named ones in
    // this menu.
    EXPECT_EQ(longItem.title, "Long");
    // "Long" measures 12 + 4 = 16 and is drawn 40 wide, a factor of 2.5, which gives 30 and 10.
    EXPECT_EQ(longItem.pictureDash, (std::vector<double>{30, 10}));
    // A name that is no pattern's dashes plainly.
    open().namedDashStrokeAction("Gone");
    // The sample gets the plain dash of 10 and 10, and the menu selects the plain Dash entry, so
    // an unknown name does not leave a named entry selected.
    EXPECT_EQ(sample().dashPattern()->patternDash(), (std::vector<double>{10, 10}));
    EXPECT_EQ(sheet.sheetState().dashes.selectedTag, Controller::kDashTag);
}

TEST_F(TxtBubblesSheetTest, SolidEndsDashingAndDashGivesAPatternWithoutLengthsTenAndTen) {
    // The line is switched off first, so that the later check shows the Dash command switching it
    // on again.
    open().strokeChkBoxTxtBubblesAction(false);
    // A sample without a pattern and one whose pattern has no lengths are both accepted as a
    // start, counted as 0.
    ASSERT_EQ(sample().dashPattern() ? sample().dashPattern()->countDash() : 0, 0);
    sheet.dashStrokeAction();
    EXPECT_TRUE(sample().dashPattern()->dash());
    EXPECT_EQ(sample().dashPattern()->patternDash(), (std::vector<double>{10, 10}));
    EXPECT_TRUE(sample().graphicStyle()->drawsLine());
    EXPECT_EQ(sheet.sheetState().dashes.selectedTag, Controller::kDashTag);

    // Off once more, this time to show that Solid brings the line back too. The pattern is still
    // there afterwards, with its dash flag down.
    sheet.strokeChkBoxTxtBubblesAction(false);
    sheet.solidStrokeAction();
    EXPECT_FALSE(sample().dashPattern()->dash());
    EXPECT_TRUE(sample().graphicStyle()->drawsLine());
    EXPECT_EQ(sheet.sheetState().dashes.selectedTag, Controller::kSolidTag);
}

TEST_F(TxtBubblesSheetTest, TheLastPartDrawnCannotBeSwitchedOffAndEachWellDescribesItsColour) {
    // The first two fields are what the test sets; the other four say which check boxes and colour
    // wells must be enabled afterwards.
    struct Case {
        bool fill, line;
        bool fillCheck, lineCheck, fillWell, lineWell;
    };
    // When one part alone is drawn, its own check box is disabled so that it cannot be switched
    // off, and the well of the part not drawn is disabled as well. In the second row the line
    // stands alone, so the line's check box and the fill's well are off.
    const Case cases[] = {
        {true, true, true, true, true, true},
        {false, true, true, false, false, true},
        {true, false, false, true, true, false},
    };
    // Fill and line get different colours, because the tool tips compared below describe them and
    // would otherwise have reason to be alike.
    open().fillColorTxtBubblesAction(*platform::Color::calibratedRGB(1, 0, 0));
    sheet.strokeColorTxtBubblesAction(*platform::Color::calibratedRGB(0, 0, 1));
    for (const Case& test : cases) {
        // The order of these two calls matters. Going from the second row to the third, the fill
        // comes on before the line goes off, so there is no moment with neither drawn.
        sheet.fillChkBoxTxtBubblesAction(test.fill);
        sheet.strokeChkBoxTxtBubblesAction(test.line);
        const Controller::SheetState& state = sheet.sheetState();
        EXPECT_EQ(state.fillCheckEnabled, test.fillCheck);
        EXPECT_EQ(state.lineCheckEnabled, test.lineCheck);
        EXPECT_EQ(state.fillWellEnabled, test.fillWell);
        EXPECT_EQ(state.lineWellEnabled, test.lineWell);
        EXPECT_EQ(state.fillChecked, test.fill);
        EXPECT_EQ(state.lineChecked, test.line);
        EXPECT_NE(state.fillToolTip, state.lineToolTip);
        EXPECT_FALSE(state.fillToolTip.empty());
    }
}

TEST_F(TxtBubblesSheetTest, ADroppedGraphicLendsTheSampleWhatItsKindAllows) {
    VLDTxtBubblesPrefView preview(platform::makeRect(0, 0, 220, 120));
    // The view hands a drop on to this controller, so the effects are read from the sheet's sample
    // and not from the view.
    preview.setHostTxtBubblesPrefController(&sheet);
    const Ref<const platform::Color> red = platform::Color::calibratedRGB(1, 0, 0);

    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    // The dropped widths 5, 9 and 7 differ from one another and from the sample's 2, so the width
    // found later tells whose style was taken. The text area's 9 must not turn up.
    rectangle->setGraphicStyle(styleWith(red, 5));
    const Ref<VLDTextArea> text = platform::make<VLDTextArea>();
    text->setVLDContentsWithString("Dropped words");
    text->setGraphicStyle(styleWith(platform::Color::calibratedRGB(0, 0, 1), 9));
    const Ref<VLDRectangleTextBubble> bubble = platform::make<VLDRectangleTextBubble>();
    bubble->setVLDContentsWithString("Bubble words");
    bubble->setGraphicStyle(styleWith(red, 7));
    const auto named = [](std::string_view className) {
        PlistValue graphic = PlistValue::dictionary();
        graphic.set("Class", PlistValue::string(className));
        return graphic;
    };

    // What was dropped comes from another process: its kind is asked of the registry, and none of
    // these classes is made to tell it.
    registerShapeGraphicClasses();
    // The real classes are registered before they are exchanged, so the factories kept below are
    // the real ones and can be put back.
    registerTextGraphicClasses();
    int made = 0;
    std::vector<std::pair<std::string_view, VLDArchiveClassRegistry::GraphicFactory>> former;
    for (const std::string_view name : {VLDRectangle::kClassName, VLDTextArea::kClassName,
                                        VLDRectangleTextBubble::kClassName, VLDGroup::kClassName}) {
        // The exchange is done in two steps: this one takes the present factory out, so that the
        // counting one installed next can hold it and call it.
        VLDArchiveClassRegistry::GraphicFactory kept =
            VLDArchiveClassRegistry::exchangeGraphicClass(name, {});
        // The factory is captured by value and the counter by reference. A name without a factory
        // answers a plain object, so that an attempt to make it is still counted.
        VLDArchiveClassRegistry::exchangeGraphicClass(name, [&made, kept]() -> Ref<platform::Object> {
            ++made;
            return kept ? kept() : platform::make<platform::Object>();
        });
        former.emplace_back(name, std::move(kept));
    }

    // An empty text means that the row does not check the text.
    struct DropCase {
        std::string_view what;
        PlistValue graphic;
        double lineWidth;
        std::u16string_view text;
    };
    // A shape or a bubble lends its whole dictionary, a text area only its text; a group, a class
    // nobody knows or none changes nothing, yet the sample counts as changed.
    const DropCase cases[] = {
        {"shape", rectangle->propertyListRepresentation(), 5, u""},
        {"text area", text->propertyListRepresentation(), 2, u"Dropped words"},
        {"text bubble", bubble->propertyListRepresentation(), 7, u"Bubble words"},
        {"group", named(VLDGroup::kClassName), 2, u"Enter Text"},
        {"unknown class", named("NoSuchGraphic"), 2, u"Enter Text"},
        {"empty class", named(""), 2, u"Enter Text"},
    };
    for (const DropCase& test : cases) {
        open();
        // Opening the sheet again must also clear the changed flag; otherwise a row could pass on
        // the change made by the row before it.
        ASSERT_FALSE(sheet.changesMade());
        const Ref<const VLDGraphicStyle> kept = sample().graphicStyle();
        ASSERT_TRUE(preview.concludeDragOperation(archived(droppedGraphics({test.graphic})))) << test.what;
        EXPECT_EQ(sample().graphicStyle()->lineWidth(), test.lineWidth) << test.what;
        if (!test.text.empty()) {
            EXPECT_EQ(sample().vldContents()->string(), test.text) << test.what;
        }
        // A width of 2 marks the rows in which the dropped graphic must not lend its style, so
        // there the whole style is compared with the one before the drop.
        if (test.lineWidth == 2) {
            EXPECT_EQ(sample().graphicStyle(), kept) << test.what;
        }
        // The position and size of the dropped graphic do not come along: the sample still fills
        // the preview's target rectangle.
        EXPECT_EQ(sample().hiddenBounds(), Controller::txtBubbleViewTargetRect()) << test.what;
        EXPECT_TRUE(sheet.changesMade()) << test.what;
    }
    EXPECT_EQ(made, 0);
    // The registry is shared by the whole process, and the counting factories refer to a local
    // variable, so the former ones must be back before this test returns.
    for (auto& [name, factory] : former)
        VLDArchiveClassRegistry::exchangeGraphicClass(name, std::move(factory));

    // Data that does not read, or holds no graphic, changes nothing.
    open();
    // The sheet has just been reopened, so the flag starts unset. A drop that is refused here must
    // leave it unset, unlike the accepted drop of an unknown class above.
    const platform::PlistData garbage = {1, 2, 3, 4, 5};
    EXPECT_FALSE(preview.concludeDragOperation(garbage));
    EXPECT_FALSE(preview.concludeDragOperation(archived(droppedGraphics({}))));
    EXPECT_FALSE(sheet.changesMade());
}

TEST_F(TxtBubblesSheetTest, ThePreviewTakesOnlyGraphicsDraggedFromElsewhere) {
    VLDTxtBubblesPrefView preview(platform::makeRect(0, 0, 220, 120));
    const std::vector<std::string> graphics = VLDTxtBubblesPrefView::tbDragTypesAllowed();
    using Drag = VLDTxtBubblesPrefView::DragInfo;
    // The first drag is the acceptable one, and the three after it differ from it in one field
    // each, so a refusal has a single cause. The last goes through draggingUpdated, which judges
    // the drag as well.
    EXPECT_EQ(preview.draggingEntered(Drag{false, graphics, true}), platform::DragOperation::copy);
    EXPECT_EQ(preview.draggingEntered(Drag{true, graphics, true}), platform::DragOperation::none);
    EXPECT_EQ(preview.draggingEntered(Drag{false, {"public.png"}, true}), platform::DragOperation::none);
    EXPECT_EQ(preview.draggingUpdated(Drag{false, graphics, false}), platform::DragOperation::none);
}
