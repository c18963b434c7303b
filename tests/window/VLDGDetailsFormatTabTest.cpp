// The details drawer's display formats: what each control takes, what is saved as the default for new
// drawings and announced, what is only shown, and what undo brings back.

#include "window/WindowFixture.h"

#include "annotations/VLDDimension.h"
#include "canvas/VLDDocumentView.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDisplaySpec.h"
#include "document/VLDLayer.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDPercentFormat.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "preferences/AppHooksFakes.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsFormatTab.h"

#include "platform/Menu.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Ref;
using Tab = VLDGDetailsFormatTab;

// A drawing in its window, nothing selected, the details drawer open on its formats; announcements of
// format changes are counted.
class GDetailsFormatTabTest : public WindowFixture {
protected:
    // The base fixture runs first because the controller and document used here come from it. The
    // window is then loaded and its views set before the drawer is opened, and the observer is
    // added last, so nothing announced while the drawer opens is counted.
    void SetUp() override {
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 700));
        controller->setViews();
        // With grouping by event off, the tests open their own undo groups through step(), so one
        // undo() takes back exactly the changes made inside one step().
        document->undoManager()->setGroupsByEvent(false);
        drawer().vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
        // The null object means a change is heard whoever posts it. The lambda captures this, so
        // the registration must not outlive the test object; TearDown removes it under the same
        // observer.
        platform::NotificationCenter::defaultCenter().addObserver(
            this, Tab::kDisplayDetailsChangeNotification, nullptr,
            [this](const platform::Notification&) { ++announced; });
    }
    void TearDown() override {
        // The observer goes before the base fixture takes the window down, so nothing posted
        // during that teardown reaches the counter.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        WindowFixture::TearDown();
    }

    VLDGDetailsDrawer& drawer() { return *controller->vldGDetailsDrawer(); }
    Tab& tab() { return drawer().formatTab(); }
    VLDDisplayDetails& details() { return *document->displayDetails(); }
    platform::UndoManager& undo() { return *document->undoManager(); }
    void step(const std::function<void()>& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }
    // Changes the units on a copy of the layer's scale and hands the copy back, so the layer
    // receives a new scale rather than having its present one altered in place. The drawer is not
    // synced here; a test does that itself before reading the popups.
    void setActiveUnits(std::int32_t index) {
        VLDLayer& layer = *document->activeLayer();
        const Ref<VLDScale> scale = layer.layerScale()->copy();
        scale->setUnits(VLDUnits::unitsFromIndex(index));
        layer.setVLDScale(scale);
    }
    // The enabled titles of a popup's plain items.
    static std::vector<std::string> enabled(const platform::PopUpButton& popup) {
        // Titles are gathered in menu order, so a comparison with an expected list checks the
        // order of the choices as well as which are enabled. Separators and items that open a
        // submenu are not choices and are passed over.
        std::vector<std::string> titles;
        for (std::size_t i = 0; i < popup.numberOfItems(); ++i) {
            const platform::MenuItem* item = popup.itemAtIndex(i);
            if (!item->isSeparatorItem() && !item->hasSubmenu() && item->isEnabled())
                titles.push_back(item->title());
        }
        return titles;
    }
    // Tells only whether a default was saved at all: "stored" when the key holds a value, an empty
    // string when it holds none. The test of the typed width loads the saved list to check its
    // contents.
    std::string storedDefault() const {
        return app.states.value(Tab::kDefaultDisplayDetailsStateKey).isNull() ? "" : "stored";
    }

    // It is never handed to the controller or the tab, yet it receives what they save, so
    // constructing it is what puts it in place. As a member it exists before SetUp runs.
    FakeAppHooks app;
    // Starts at zero for each test, since the framework builds a new fixture object every time.
    // Within a test it is never reset, so the expected values are running totals.
    int announced = 0;
};

TEST_F(GDetailsFormatTabTest, NothingSelectedShowsTheFormats) {
    drawer().syncGDetailsDrawer();
    EXPECT_EQ(drawer().detailsTabIdentifier(), "None");
    EXPECT_EQ(drawer().detailsTab(), VLDGDetailsDrawer::kFormatTab);
    EXPECT_EQ(tab().displayUnitsPopUpButton().titleOfSelectedItem(), localizedAppString("Nothing"));
    EXPECT_EQ(tab().displayFormPopUpButton().titleOfSelectedItem(), localizedAppString("Decimal"));
}

// A typed width is taken only strictly between the narrowest and widest fields, shown at once and saved
// with the next format change; the slider holds the width to the narrowest.
TEST_F(GDetailsFormatTabTest, WidthsAreHeldToTheirRangeAndSavedWithTheNextChange) {
    // A reference to the drawing's own spec, so each read below sees what the last action left
    // there.
    VLDDisplaySpec& lengths = details().lengthsDisplaySpec();
    const double before = lengths.fieldWidthDisplaySpec();
    // The entries cover a width that is too large, the two ends of the range, plain text, a
    // division by zero, a number beyond what a double can hold and an empty entry. After each of
    // them the width must be the one read before the loop.
    for (const char* refused : {"600", "512", "32", "abc", "1/0", "1e400", ""}) {
        tab().displayWidthAction(refused);
        EXPECT_EQ(lengths.fieldWidthDisplaySpec(), before) << refused;
    }
    tab().displayWidthAction("40");
    EXPECT_EQ(lengths.fieldWidthDisplaySpec(), 40);
    // The accepted width is in the spec, but nothing was announced, handed to the application or
    // stored. All three wait for the next format change.
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(app.displayDetailsCount, 0);
    EXPECT_EQ(storedDefault(), "");
    // Changing the units saves the whole set of formats, which is how the 40 typed earlier reaches
    // the stored default along with the new units.
    tab().displayUnitsPopupAction(localizedAppString("Abbreviate"));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(app.displayDetailsCount, 1);
    // The stored list is loaded into a fresh object, so the checks read what was really saved and
    // not the drawing's live formats.
    Ref<VLDDisplayDetails> saved = platform::make<VLDDisplayDetails>();
    saved->loadPropertyListRepresentation(app.states.value(Tab::kDefaultDisplayDetailsStateKey));
    EXPECT_EQ(saved->lengthsDisplaySpec().fieldWidthDisplaySpec(), 40);
    EXPECT_EQ(saved->lengthsDisplaySpec().unitsDisplaySpec(), VLDDimension::kUnitsAbbreviate);
    // The application got the same formats for new drawings.
    EXPECT_EQ(app.displayDetails, details().propertyListRepresentation());

    // Unlike a typed 10, which would be refused, a slider value below the range is raised to the
    // minimum and taken. It also counts as a change, so the total of announcements goes from 1 to
    // 2.
    tab().exampleWidthSliderAction(10);
    EXPECT_EQ(lengths.fieldWidthDisplaySpec(), VLDDisplaySpec::kMinimumFieldWidth);
    EXPECT_EQ(announced, 2);
}

// Each limit is bracketed by a code that is taken and one that is refused: percents take 837 but
// not 838, help tips 845 but not 846, angles 837 but not 844. Lengths are only shown to take 844.
TEST_F(GDetailsFormatTabTest, EachSubTabTakesPrecisionsUpToItsLimit) {
    struct Case {
        std::int64_t subTab;
        std::int32_t code;
        bool taken;
    };
    // 844 is ".00-12-00", 838 ".000000", 837 ".00000", 845 ".00-13-00", 846 ".00-14-00".
    const Case cases[] = {
        {Tab::kLengthsTab, 844, true}, {Tab::kAnglesTab, 844, false},  {Tab::kPercentTab, 844, false},
        {Tab::kAnglesTab, 837, true},  {Tab::kPercentTab, 838, false}, {Tab::kPercentTab, 837, true},
        {Tab::kHelpTipTab, 845, true}, {Tab::kHelpTipTab, 846, false},
    };
    for (const Case& c : cases) {
        // The spec is picked by the case while the tab is never switched, so each precision action
        // has to reach its own spec whichever sub-tab is showing.
        VLDDisplaySpec& spec = c.subTab == Tab::kLengthsTab   ? details().lengthsDisplaySpec()
                               : c.subTab == Tab::kAnglesTab  ? details().anglesDisplaySpec()
                               : c.subTab == Tab::kPercentTab ? details().percentDisplaySpec()
                                                              : details().helpTipDisplaySpec();
        // A known starting value tells the two outcomes apart: a refused title leaves the 1 in
        // place. It also clears what an earlier case set in the same spec.
        spec.setPrecisionDisplaySpec(1);
        // The actions take the popup's title, not the code, so the code is turned into its name
        // first.
        const std::string title = *VLDDimension::dimensionPrecisionName(c.code);
        switch (c.subTab) {
        case Tab::kLengthsTab:
            tab().displayPrecisionAction(title);
            break;
        case Tab::kAnglesTab:
            tab().anglePrecisionAction(title);
            break;
        case Tab::kPercentTab:
            tab().percentPrecisionAction(title);
            break;
        default:
            tab().helpTipPrecisionAction(title);
            break;
        }
        // The spec keeps the precision as an offset from kPrecisionNone, so a code that was taken
        // is compared after that base is subtracted.
        EXPECT_EQ(spec.precisionDisplaySpec(), c.taken ? c.code - VLDDimension::kPrecisionNone : 1)
            << c.subTab << " " << title;
    }
}

// Each basis change is one undo step of its own name, and undo brings the old basis back.
TEST_F(GDetailsFormatTabTest, BasisChangesAreUndoneByName) {
    VLDPercentFormat& percents = details().percentFormat();
    VLDAngleFormat& angles = details().angleFormat();
    // Starting from percent makes the switch to a ratio a real change, and gives the check after
    // the loop a known form to come back to.
    percents.setPercentForm(VLDPercentFormat::kPercentFormPercent);
    struct Case {
        const char* undoName;
        std::function<void()> change;
        std::function<bool()> changed;
    };
    // Each case pairs a change with a test of its result. The lambdas capture the formats by
    // reference, so changed() reads the live state both after the change and after the undo.
    const Case cases[] = {
        {"Change Percent Form",
         [&] {
             tab().percentBasisPopupAction(
                 *VLDPercentFormat::nameWithPercentForm(VLDPercentFormat::kPercentFormRatio, true));
         },
         [&] { return percents.percentForm() == VLDPercentFormat::kPercentFormRatio; }},
        {"Change Angle Form",
         [&] {
             tab().loadAngleBasisForm(
                 *VLDAngleFormat::nameWithAngleForm(VLDAngleFormat::kAngleFormRadians, true));
         },
         [&] { return angles.angleForm() == VLDAngleFormat::kAngleFormRadians; }},
        {"Change Angle Rotation",
         [&] {
             tab().loadAngleRotation(
                 *VLDAngleFormat::nameWithAngleRotation(VLDAngleFormat::kAngleRotationClockwise, true));
         },
         [&] { return angles.angleRotation() == VLDAngleFormat::kAngleRotationClockwise; }},
        {"Change Angle Direction",
         [&] {
             tab().loadAngleDirection(
                 *VLDAngleFormat::nameWithAngleDirection(VLDAngleFormat::kAngleDirectionUp, true));
         },
         [&] { return angles.angleDirection() == VLDAngleFormat::kAngleDirectionUp; }},
    };
    for (const Case& c : cases) {
        // Emptying the stack first means the action name read below, and the one undo, can only
        // belong to this case's step.
        undo().removeAllActions();
        step(c.change);
        EXPECT_TRUE(c.changed()) << c.undoName;
        EXPECT_EQ(undo().undoActionName(), localizedAppString(c.undoName));
        undo().undo();
        // This also proves that the format did not start out in the target state, which would make
        // the earlier check pass without any change.
        EXPECT_FALSE(c.changed()) << c.undoName;
    }
    // Every case has been undone by now, so both forms are back where they began: the percent set
    // above, and the degrees a new drawing starts with.
    EXPECT_EQ(percents.percentForm(), VLDPercentFormat::kPercentFormPercent);
    EXPECT_EQ(angles.angleForm(), VLDAngleFormat::kAngleFormDegrees);
}

// The angle basis popup lists the format's summary and three submenus that change it.
TEST_F(GDetailsFormatTabTest, TheAngleBasisMenuChangesTheAngleFormat) {
    tab().selectDisplaySpecTab(Tab::kAnglesTab);
    platform::PopUpButton& basis = tab().angleBasisPopUpButton();
    // The four items are the summary at index 0 and the three submenus after it. The lookups below
    // rely on these positions, so the test stops here if the count differs.
    ASSERT_EQ(basis.numberOfItems(), 4u);
    EXPECT_EQ(basis.titleOfSelectedItem(), details().angleFormat().angleFormSummary());
    platform::Menu& forms = *basis.itemAtIndex(1)->submenu();
    // Performing the item's action takes the same path as a user's pick: the second entry of the
    // first submenu switches the form to radians.
    forms.itemAtIndex(1)->performAction();
    EXPECT_EQ(details().angleFormat().angleForm(), VLDAngleFormat::kAngleFormRadians);
    // The expected title is worked out again from the changed format, so this checks that popup
    // and format agree without fixing the wording of the summary.
    EXPECT_EQ(tab().angleBasisPopUpButton().titleOfSelectedItem(),
              details().angleFormat().angleFormSummary());
    EXPECT_EQ(announced, 1);
}

TEST_F(GDetailsFormatTabTest, TheOfferedFormsFollowTheActiveLayersUnits) {
    const auto names = [](std::initializer_list<const char*> list) {
        std::vector<std::string> made;
        for (const char* name : list)
            made.push_back(localizedAppString(name));
        return made;
    };
    setActiveUnits(VLDUnits::kMeters);
    tab().selectDisplaySpecTab(Tab::kLengthsTab);
    // With metres the forms built on feet, inches and yards are not enabled, and neither is
    // punctuation for the units.
    EXPECT_EQ(enabled(tab().displayFormPopUpButton()), names({"Decimal", "-(alternate)", "Fractions"}));
    EXPECT_EQ(enabled(tab().displayUnitsPopUpButton()), names({"Nothing", "Abbreviate", "Full Units"}));
    // The scale is set on the layer directly, so the tab is synced before its popups are read
    // again. With feet the three foot-based forms and punctuation join the list.
    setActiveUnits(VLDUnits::kFeet);
    tab().syncDisplayDetails();
    EXPECT_EQ(enabled(tab().displayFormPopUpButton()),
              names({"Decimal", "-(alternate)", "Fractions", "Feet-Inches", "Fraction ft-in", "Yards-Feet"}));
    EXPECT_EQ(enabled(tab().displayUnitsPopUpButton()),
              names({"Nothing", "Abbreviate", "Punctuation", "Full Units"}));
    // The angle popups are read while the lengths sub-tab is the selected one; their choices do
    // not wait for a switch to the angles.
    EXPECT_EQ(enabled(tab().angleFormPopUpButton()),
              names({"Decimal", "-(alternate)", "Fractions", "Deg-Min-Sec"}));
    EXPECT_EQ(enabled(tab().angleUnitsPopUpButton()),
              names({"Nothing", "Abbreviate", "Punctuation", "Full Units"}));
}

// Saved changes are announced once each and become the default; an alignment is only shown.
TEST_F(GDetailsFormatTabTest, SavedChangesAreAnnouncedOnceAndAlignmentsAreNot) {
    tab().displayFormPopupAction(localizedAppString("Fractions"));
    EXPECT_EQ(details().lengthsDisplaySpec().formDisplaySpec(), VLDDimension::kFormFractions);
    EXPECT_EQ(announced, 1);
    tab().dimensionAreaFormAction(*VLDDimension::dimensionAreaFormName(VLDDimension::kAreaSquareFeet, true));
    EXPECT_EQ(details().dimensionAreaFormDisplayDetails(), VLDDimension::kAreaSquareFeet);
    EXPECT_EQ(announced, 2);
    // The two changes above have already stored a default. Clearing the states lets the last check
    // show that the alignment wrote nothing.
    app.states = {};
    tab().textAlignDisplaySpecAction(localizedAppString("Center"));
    EXPECT_EQ(details().lengthsDisplaySpec().textAlignDisplaySpec(), platform::TextField::kAlignCenter);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(storedDefault(), "");
    // The help tips have no alignment of their own.
    tab().selectDisplaySpecTab(Tab::kHelpTipTab);
    // The pick of Left is ignored and the help tip spec stays aligned to the right.
    tab().textAlignDisplaySpecAction(localizedAppString("Left"));
    EXPECT_EQ(details().helpTipDisplaySpec().textAlignDisplaySpec(), platform::TextField::kAlignRight);
}

TEST_F(GDetailsFormatTabTest, TheExampleIsReadInEachSubTabsOwnWay) {
    // The length case depends on inches: an entry of 2 becomes 2 × 72 = 144 points.
    setActiveUnits(VLDUnits::kInches);
    // In percent form the entry 25 is read as 25 / 100 = 0.25.
    details().percentFormat().setPercentForm(VLDPercentFormat::kPercentFormPercent);
    struct Case {
        std::int64_t subTab;
        const char* entry;
        double expected;
    };
    const Case cases[] = {
        {Tab::kLengthsTab, "2", 144}, // two inches in points
        {Tab::kPercentTab, "25", 0.25},
        // Shown counter-clockwise from the right; kept in the model's sense, the view's y growing down.
        {Tab::kAnglesTab, "90", 270},
        {Tab::kHelpTipTab, "7", Tab::kHelpTipExample},
    };
    for (const Case& c : cases) {
        // One action serves the example field of all four sub-tabs, so the sub-tab has to be
        // selected before the entry is made; it decides how the text is read. For angles, 90 is
        // kept as 360 - 90 = 270, and for help tips the 7 is ignored and the fixed example stays.
        tab().selectDisplaySpecTab(c.subTab);
        tab().exampleWidthTextAction(c.entry);
        const VLDDisplaySpec& spec = c.subTab == Tab::kLengthsTab   ? details().lengthsDisplaySpec()
                                     : c.subTab == Tab::kAnglesTab  ? details().anglesDisplaySpec()
                                     : c.subTab == Tab::kPercentTab ? details().percentDisplaySpec()
                                                                    : details().helpTipDisplaySpec();
        EXPECT_NEAR(spec.exampleValueDisplaySpec(), c.expected, 1e-9) << c.subTab;
        // Selecting a sub-tab also moves the index of the inspected spec in the drawing's details,
        // so the two have to agree.
        EXPECT_EQ(details().inspectingSpecIndex(), c.subTab);
    }
    EXPECT_FALSE(tab().displayExampleTextField().stringValue().empty());
}

} // namespace
