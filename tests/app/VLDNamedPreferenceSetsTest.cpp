// Named preference sets: the defaults of the parameter panels saved, listed, loaded and deleted under
// names, for the hosted panel alone or for every participating panel at once.

#include "DrawingWindowFixture.h"
#include "PaletteWindowFake.h"
#include "app/VLDPrefList.h"
#include "app/VLDPreferencesPanel.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDParagraph.h"
#include "panels/PanelFrameworkFixtures.h"
#include "panels/VLDPanelStates.h"
#include "panels/VLDParagraphPanel.h"
#include "panels/VLDStylePanel.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using platform::makeRect;
using platform::PlistValue;

namespace {

// The user defaults and the shared paragraph panel outlive a test, so set-up starts from no
// entries and the factory paragraph, and tear-down puts both back. Set-up shows the preferences
// window last, once the window maker, the alert answer and the defaults are in place.
class NamedSetsTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        PaletteWindowFake::on(palettes).maker =
            [](VLDWindowController&) -> std::unique_ptr<VLDPaletteWindow> {
            return std::make_unique<FrameworkWindow>(makeRect(40, 60, 300, 300));
        };
        answerAlertsWith([this](const platform::Alert& alert) {
            // The answer is read when an alert appears, so a test can change the member between
            // two actions. The texts are collected to show whether a question was asked at all.
            alerts.push_back(alert.messageText());
            return answer;
        });
        writeEntries(PlistValue::array());
        paragraphs.loadDefaultPanelTarget(VLDParagraphPanel::defaultDefault());
        preferences->showWindow(this);
    }
    void TearDown() override {
        // A test may end with a panel still hosted, and the panels used here are shared, so the
        // hosting is undone before anything else.
        preferences->setHijackedPanel(nullptr);
        paragraphs.loadDefaultPanelTarget(VLDParagraphPanel::defaultDefault());
        defaults().removeObjectForKey(VLDPrefList::kPreferencesArrayKey);
        // The answer function refers to this fixture, so it must be dropped before the fixture is
        // destroyed.
        answerAlertsWith(nullptr);
        DrawingWindowFixture::TearDown();
    }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }
    static void writeEntries(const PlistValue& entries) {
        defaults().setObject(entries, VLDPrefList::kPreferencesArrayKey);
    }
    // Builds an entry of the stored form: a name, a class and a dictionary of values. A dictionary
    // left out becomes an empty one, not a null, so the entry still counts as well formed.
    static PlistValue entry(std::string_view name, std::string_view className, PlistValue dictionary = {}) {
        PlistValue made = PlistValue::dictionary();
        made.set(std::string(VLDPrefList::kNameKey), PlistValue::string(name));
        made.set(std::string(VLDPrefList::kClassKey), PlistValue::string(className));
        made.set(std::string(VLDPrefList::kDictionaryKey),
                 dictionary.isNull() ? PlistValue::dictionary() : std::move(dictionary));
        return made;
    }
    // The stored entries as name → classes, in stored order.
    static std::multimap<std::string, std::string> stored() {
        std::multimap<std::string, std::string> entries;
        for (const PlistValue& each : VLDPrefList::storedEntries())
            entries.emplace(each[VLDPrefList::kNameKey].stringValue(),
                            each[VLDPrefList::kClassKey].stringValue());
        return entries;
    }
    // Asks the list through the same count and index calls that a combo box uses, so both have to
    // agree for the result to be right.
    std::vector<std::string> comboItems() const {
        std::vector<std::string> items;
        const VLDPrefList& list = preferences->prefList();
        for (std::int64_t index = 0; index < list.numberOfItemsInComboBox(); ++index)
            items.push_back(list.comboBoxObjectValueForItemAtIndex(index));
        return items;
    }
    std::string factory() const { return VLDPrefList::factoryDefaultsName(); }
    // Changes a copy and loads that as the new default, so the current target is not altered in
    // place. It needs a target to copy, which set-up has loaded.
    void headIndent(double points) {
        const platform::Ref<VLDParagraph> paragraph = paragraphs.defaultPanelTarget()->copy();
        paragraph->setHeadIndent(points);
        paragraphs.loadDefaultPanelTarget(paragraph);
    }
    double headIndent() const { return paragraphs.defaultPanelTarget()->headIndent(); }

    VLDToolPalettes palettes;
    platform::Ref<VLDPreferencesPanel> preferences = platform::make<VLDPreferencesPanel>();
    VLDParagraphPanel& paragraphs = VLDParagraphPanel::formController();
    std::vector<std::string> alerts;
    // The second button is the one that goes ahead, so a test that says nothing about alerts lets
    // the action run.
    int answer = platform::kAlertSecondButtonReturn;
};

} // namespace

TEST_F(NamedSetsTest, AWholeWindowSetKeepsOneEntryPerPersistentDefaultAndListsOnce) {
    // With no entries, the factory name is still offered. It cannot be saved to, so the button
    // stays off until another name is given.
    EXPECT_EQ(comboItems(), std::vector<std::string>{factory()});
    EXPECT_FALSE(preferences->saveToNamedButtonEnabled());
    preferences->nameDefaultsAction("Plans");
    ASSERT_TRUE(preferences->saveToNamedButtonEnabled());
    preferences->saveToNamedAction();

    const std::multimap<std::string, std::string> entries = stored();
    // With no panel hosted, the name gets the suffix "_set" on saving: "Plans" is stored as
    // "Plans_set" and not under the plain name.
    EXPECT_EQ(entries.count("Plans"), 0U);
    std::vector<std::string> classes;
    for (auto [at, end] = entries.equal_range("Plans_set"); at != end; ++at)
        classes.push_back(at->second);
    // Sorting brings equal classes next to each other, which is what adjacent_find needs to notice
    // a duplicate.
    std::sort(classes.begin(), classes.end());
    EXPECT_TRUE(std::adjacent_find(classes.begin(), classes.end()) == classes.end()) << "one entry per class";
    // The check is for presence, so further classes may be stored without failing it.
    for (const char* persistent : {"VLDParagraph", "VLDTabs", "VLDWallSpec", "VLDTablet", "VLDTransfer",
                                   "VLDAnnotation", "VLDDimension", "VLDConnectorSpec"})
        EXPECT_TRUE(std::count(classes.begin(), classes.end(), persistent)) << persistent;
    // Immutable attribute values keep no entries.
    EXPECT_FALSE(std::count(classes.begin(), classes.end(), "VLDGraphicStyle"));
    // The set has many entries under one name, one for each stored class, yet the name is listed
    // once.
    EXPECT_EQ(comboItems(), (std::vector<std::string>{factory(), "Plans_set"}));

    // Choosing the listed name and saving again appends the suffix once more, as typed names get it.
    preferences->nameDefaultsAction("Plans_set");
    preferences->saveToNamedAction();
    // The second set must be as large as the first, one entry per class again, and the first stays
    // listed beside it.
    EXPECT_EQ(stored().count("Plans_set_set"), classes.size());
    EXPECT_EQ(comboItems(), (std::vector<std::string>{factory(), "Plans_set", "Plans_set_set"}));
}

TEST_F(NamedSetsTest, LoadingASetOrTheFactoryDefaultsChangesTheDefaultsForThisRunOnly) {
    headIndent(30);
    preferences->nameDefaultsAction("Plans");
    preferences->saveToNamedAction();
    // The default moves away from the saved 30, so reading 30 after the load proves that the value
    // came from the set.
    headIndent(5);
    // Taken before either load and compared after both: loading changes the running defaults but
    // must leave the user defaults as they were.
    const PlistValue storedParagraph = defaults().objectForKey(paragraphs.userDefaultKey());

    preferences->nameDefaultsAction("Plans_set");
    preferences->setFromNamedAction();
    EXPECT_EQ(headIndent(), 30);
    preferences->nameDefaultsAction(factory());
    preferences->setFromNamedAction();
    EXPECT_EQ(headIndent(), VLDParagraphPanel::defaultDefault()->headIndent());
    EXPECT_EQ(defaults().objectForKey(paragraphs.userDefaultKey()), storedParagraph) << "nothing kept yet";
}

TEST_F(NamedSetsTest, AHostedPanelSavesListsAndDeletesOnlyItsOwnClass) {
    // The three entries differ in what a hosted paragraph panel may touch: "Thin" belongs to
    // another class, while "Wide" and "Plans_set" belong to its own.
    writeEntries(PlistValue::array(
        {entry("Thin", "VLDTabs"), entry("Wide", "VLDParagraph"), entry("Plans_set", "VLDParagraph")}));
    preferences->setHijackedPanel(&paragraphs);
    EXPECT_EQ(preferences->nameDefaultsText(), factory());
    headIndent(12);
    preferences->nameDefaultsAction("Thin");
    preferences->saveToNamedAction();
    headIndent(3);
    // Saving again under the same name replaces the panel's entry instead of adding one. "Thin"
    // therefore counts 2, one for VLDTabs and one for VLDParagraph, and the latter holds the
    // indent 3, not 12.
    preferences->saveToNamedAction();

    std::multimap<std::string, std::string> entries = stored();
    ASSERT_EQ(entries.count("Thin"), 2U);
    // The "_set" suffix does not matter for a single class, so "Plans_set" is listed as well.
    // "Thin" comes last because its paragraph entry was added after the others.
    EXPECT_EQ(VLDPrefList::prefNamesForClass(std::string("VLDParagraph")),
              (std::vector<std::string>{"Wide", "Plans_set", "Thin"}));
    EXPECT_EQ(comboItems(), (std::vector<std::string>{factory(), "Wide", "Plans_set", "Thin"}));
    EXPECT_EQ(VLDPrefList::prefDictForObject("VLDParagraph", "Thin"),
              paragraphs.defaultPanelTarget()->propertyListRepresentation());
    // The factory name takes index 0, followed by "Wide" at 1 and "Plans_set" at 2, which puts
    // "Thin" at 3.
    EXPECT_EQ(preferences->prefList().comboBoxIndexOfItemWithStringValue("Thin"), 3);
    EXPECT_EQ(preferences->prefList().comboBoxIndexOfItemWithStringValue("Nowhere"), VLDPrefList::kNotFound);

    // Deleting while a panel is hosted removes that class's entry alone, so the VLDTabs entry of
    // the same name must remain. The name shown goes back to the factory one.
    preferences->clearNamedAction();
    entries = stored();
    ASSERT_EQ(entries.count("Thin"), 1U);
    EXPECT_EQ(entries.find("Thin")->second, "VLDTabs");
    EXPECT_EQ(preferences->nameDefaultsText(), factory());

    // With nothing hosted, deleting a name removes it from every class.
    preferences->setHijackedPanel(nullptr);
    writeEntries(PlistValue::array(
        {entry("Plans_set", "VLDTabs"), entry("Plans_set", "VLDParagraph"), entry("Other_set", "VLDTabs")}));
    preferences->nameDefaultsAction("Plans_set");
    preferences->clearNamedAction();
    EXPECT_EQ(stored(), (std::multimap<std::string, std::string>{{"Other_set", "VLDTabs"}}));
}

TEST_F(NamedSetsTest, APanelOfImmutableDefaultsKeepsNoEntriesButStillKeepsItsDefault) {
    VLDStylePanel& style = VLDStylePanel::formController();
    // The key is emptied first so that the null check further down can show that neither saving
    // nor loading stored anything.
    defaults().removeObjectForKey(style.userDefaultKey());
    preferences->setHijackedPanel(&style);
    preferences->nameDefaultsAction("Bold lines");
    preferences->saveToNamedAction();
    EXPECT_TRUE(stored().empty());
    // Neither the name that was never stored nor the factory name may change the style: loading
    // has no effect on a panel whose defaults keep no entries.
    const platform::Ref<const VLDGraphicStyle> before = style.defaultPanelTarget();
    preferences->setFromNamedAction();
    preferences->nameDefaultsAction(factory());
    preferences->setFromNamedAction();
    EXPECT_EQ(style.defaultPanelTarget(), before);
    EXPECT_TRUE(defaults().objectForKey(style.userDefaultKey()).isNull());

    preferences->nameDefaultsAction("Bold lines");
    // Keeping the default is separate from the named entries: it writes the panel's current
    // default under the panel's own key, so it works here although no entry was saved.
    preferences->applyAsDefaultAction();
    EXPECT_TRUE(alerts.empty()) << "a hosted panel keeps its default without asking";
    EXPECT_TRUE(defaults().objectForKey(style.userDefaultKey()).isDictionary());
    defaults().removeObjectForKey(style.userDefaultKey());
}

TEST_F(NamedSetsTest, ApplyAllAsDefaultAsksThenLoadsTheSetAndKeepsEveryDefault) {
    // Every panel keeps its default in the user defaults: what they held goes back afterwards.
    std::map<std::string, PlistValue> before;
    // Panels without a key keep nothing in the user defaults and are passed over. For the rest a
    // null is recorded when nothing was stored, and the end of the test relies on that.
    for (VLDPanel* panel : VLDPanelStates::allParameterPanels())
        if (!panel->userDefaultKey().empty())
            before.emplace(std::string(panel->userDefaultKey()),
                           defaults().objectForKey(panel->userDefaultKey()));
    headIndent(30);
    preferences->nameDefaultsAction("Plans");
    preferences->saveToNamedAction();
    headIndent(5);
    preferences->nameDefaultsAction("Plans_set");

    // The first button declines: the question is still asked, but the set is not loaded, so the
    // indent stays at 5.
    answer = platform::kAlertFirstButtonReturn;
    preferences->applyAsDefaultAction();
    EXPECT_EQ(alerts, std::vector<std::string>{"Apply All As Default"});
    EXPECT_EQ(headIndent(), 5);

    answer = platform::kAlertSecondButtonReturn;
    preferences->applyAsDefaultAction();
    // The value 30 comes from the set, so the set is loaded before the defaults are kept; keeping
    // them first would have stored 5.
    EXPECT_EQ(headIndent(), 30);
    // The stored dictionary is read into a fresh paragraph, so the check concerns what was written
    // to the user defaults and not the panel's running default.
    const platform::Ref<VLDParagraph> kept = VLDParagraph::initDefaultDefault();
    kept->loadPropertyListRepresentation(defaults().objectForKey(paragraphs.userDefaultKey()));
    EXPECT_EQ(kept->headIndent(), 30);
    // A key that held nothing is removed again, not set to null. The test uses EXPECT throughout,
    // so a failed check does not skip this restoring.
    for (const auto& [key, value] : before) {
        if (value.isNull())
            defaults().removeObjectForKey(key);
        else
            defaults().setObject(value, key);
    }
}

TEST_F(NamedSetsTest, OnlyWellFormedWholeWindowNamesAreListedWhileNothingIsHosted) {
    PlistValue wrongDictionary = entry("Broken_set", "VLDTabs");
    wrongDictionary.set(std::string(VLDPrefList::kDictionaryKey), PlistValue::string("not a dictionary"));
    // Of these seven entries three can be listed. "Thin" and "set" lack the suffix, the string is
    // no entry at all, and "Broken_set" has a wrong dictionary. The suffix alone, "_set", does
    // pass, and the two "Plans_set" entries give one name.
    writeEntries(PlistValue::array({entry("Thin", "VLDParagraph"), entry("_set", "VLDTabs"),
                                    entry("set", "VLDTabs"), PlistValue::string("stray"), wrongDictionary,
                                    entry("Plans_set", "VLDTabs"), entry("Plans_set", "VLDParagraph")}));
    EXPECT_EQ(comboItems(), (std::vector<std::string>{factory(), "_set", "Plans_set"}));
    EXPECT_EQ(VLDPrefList::prefDictForObject("VLDTabs", "Broken_set"), PlistValue());

    // An entry of the wrong form survives a write; it is only never read.
    preferences->nameDefaultsAction("Plans_set");
    preferences->clearNamedAction();
    // Seven entries less the two named "Plans_set" leave 5, which includes the stray string and
    // the broken entry.
    EXPECT_EQ(defaults().objectForKey(VLDPrefList::kPreferencesArrayKey).count(), 5U);

    // A stored value that is not an array reads just like an empty one, leaving the factory name
    // alone in the list.
    for (const PlistValue& nothing : {PlistValue::string("no array"), PlistValue::array()}) {
        writeEntries(nothing);
        EXPECT_EQ(comboItems(), std::vector<std::string>{factory()});
    }
}
