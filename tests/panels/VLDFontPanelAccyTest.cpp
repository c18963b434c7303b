// The font panel's accessory and change notice: what the user picks reaches the rulers' font label while
// it is the first responder of the main window, and nothing else.

#include "panels/VLDFontPanelAccy.h"
#include "panels/FontPanelAccessoryHooks.h"
#include "panels/MainWindowDocumentFake.h"

#include "canvas/VLDDocumentView.h"
#include "panels/VLDPanel.h"
#include "platform/FontPanelFakes.h"
#include "text/VLDFontPopups.h"
#include "text/VLDTextArea.h"
#include "window/RulerFixture.h"
#include "window/VLDGDetailsDrawer.h"

#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Ref;

namespace {

// Makes the ruler fixture's drawing the main window's document, so the shared accessory can find
// the rulers and the first responder.
class FontPanelAccyTest : public RulerFixture {
    MainWindowDocumentFake frontDocument{document};

protected:
    void SetUp() override {
        RulerFixture::SetUp();
        installMainWindowDocumentHooks(&frontDocument);
    }
    void TearDown() override {
        // The hooks point at a member of this fixture, so they are taken out before anything is
        // torn down.
        installMainWindowDocumentHooks(nullptr);
        RulerFixture::TearDown();
    }
    // The font label is the second text in the horizontal ruler's array; the reference holds as
    // long as the ruler keeps that text.
    VLDFontKeyRulerText& fontLabel() {
        return *dynamic_cast<VLDFontKeyRulerText*>(horizontal().rulerTextArray()[1]);
    }
    const platform::Font& rulerFont() { return *ruler().rulerStyle().rulerFont(); }

    FakeFontPanelScope fonts;
    VLDFontPanelAccy& accessory = VLDFontPanelAccy::sharedFontPanelAccyView();
};

TEST_F(FontPanelAccyTest, TheToggleShowsThePanelWithItsAccessoryAndTheFamilies) {
    struct CountingAccessories : FontPanelAccessoryHooks {
        int made = 0;
        // Counts how often an accessory is asked for and hands out a plain one, which is enough to
        // show that it was attached.
        std::unique_ptr<platform::FontPanelAccessory> makeFontPanelAccessory(VLDFontPanelAccy&) override {
            ++made;
            return std::make_unique<platform::FontPanelAccessory>();
        }
    } accessories;
    const int& made = accessories.made;
    // Installed before the first toggle, since that is when the accessory is made.
    installFontPanelAccessoryHooks(&accessories);
    accessory.toggleFontPanel();
    FakeFontPanel& panel = fonts.panel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.accessory()) << "the accessory sits in the panel";
    EXPECT_EQ(accessory.panelState().families,
              familiesWithLeadingFirst(platform::FontManager::availableFontFamilies(),
                                       accessory.favoriteFamilies()));
    EXPECT_EQ(accessory.panelState().selectedFamily, panel.panelFont()->familyName());
    accessory.toggleFontPanel();
    EXPECT_FALSE(panel.isVisible());
    accessory.toggleFontPanel();
    // Three toggles showed, hid and showed the panel again, yet one accessory was made.
    EXPECT_EQ(made, 1) << "set up once";
    EXPECT_EQ(panel.accessoriesShown, 1);
    // The installed object is a local of this test, so the hook must go before the test returns.
    installFontPanelAccessoryHooks(nullptr);
}

TEST_F(FontPanelAccyTest, ChoicesReachTheRulersFontLabelOnlyWhileItIsTheFirstResponder) {
    accessory.toggleFontPanel();
    FakeFontPanel& panel = fonts.panel();
    const double size = rulerFont().pointSize();

    // The drawing view takes keys: the rulers keep their font.
    port.makeFirstResponder(controller->documentView());
    panel.pick(platform::Font::withFamily("DejaVu Serif", 30));
    accessory.recentFontButtonAction("DejaVu Sans Mono");
    EXPECT_NE(rulerFont().familyName(), "DejaVu Serif");
    EXPECT_NE(rulerFont().familyName(), "DejaVu Sans Mono");

    // A click on the font label finds the label: the panel shows the rulers' font, and its choices go to
    // the rulers.
    platform::View* root = &fontLabel();
    // Climbs to the topmost view, because a hit test started there also shows that no other view
    // covers the label.
    while (root->superview())
        root = root->superview();
    const platform::Rect labelBounds = fontLabel().bounds();
    // With a null target the centre is converted out of the label's own coordinates into those the
    // root's hit test takes.
    const platform::Point centre =
        fontLabel().convertPointToView({platform::midX(labelBounds), platform::midY(labelBounds)}, nullptr);
    EXPECT_EQ(root->hitTest(centre), &fontLabel());
    port.makeFirstResponder(&fontLabel());
    EXPECT_EQ(panel.panelFont()->familyName(), rulerFont().familyName());
    // The pick reuses the old size, so the family is the one thing that changes.
    panel.pick(platform::Font::withFamily("DejaVu Serif", size));
    EXPECT_EQ(rulerFont().familyName(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(rulerFont().pointSize(), size);
    // The button passes a family name without a size, so the size has to come from the rulers'
    // present font.
    accessory.recentFontButtonAction("DejaVu Sans Mono");
    EXPECT_EQ(rulerFont().familyName(), "DejaVu Sans Mono");
    EXPECT_DOUBLE_EQ(rulerFont().pointSize(), size) << "a family keeps the size";
    EXPECT_TRUE(ruler().rulerStyle().attributeUsed()) << "the drawing keeps the change";
    ASSERT_TRUE(document->undoManager()->canUndo());
    accessory.toggleFontPanel();
}

// The panel's underline, strikeout and shadow boxes reach the selected text through the accessory, each as
// one undo step; the details drawer shows the effect, and the panel follows the selection's effects.
TEST_F(FontPanelAccyTest, TheTextEffectsReachTheSelectedTextAndTheDetailsDrawerShowsThem) {
    const Ref<VLDTextArea> text = VLDTextArea::textAreaWithString("effects", 200);
    document->addGraphic(text);
    VLDDocumentView& view = *controller->documentView();
    view.selectGraphic(text);
    VLDGDetailsDrawer& drawer = *controller->vldGDetailsDrawer();
    // The drawer is opened on its text style tab first, so the sync in switchEffect fills the
    // controls read below.
    drawer.vldOpenDrawerOnEdge(VLDDrawer::kEdgeRight);
    drawer.selectTextSubTab(VLDGDetailsDrawer::kStyleTextTab);
    accessory.toggleFontPanel();
    FakeFontPanel& panel = fonts.panel();
    platform::UndoManager& undo = *document->undoManager();
    undo.setGroupsByEvent(false);
    // Empties the stack after the set-up, so what is undone below is an effect switch.
    undo.removeAllActions();
    // Reads an attribute of the first character as a number; a missing attribute reads as 0, the
    // same as a line switched off.
    const auto line = [&text](std::string_view key) {
        const platform::AttributeValue* word = text->vldContents()->attributeAtIndex(key, 0);
        return word ? word->integer() : 0;
    };
    // One switch is one undo group, and the drawer is synced by hand so its controls show the
    // result before they are read.
    const auto switchEffect = [&](platform::FontPanelEffect effect, bool on) {
        undo.beginUndoGrouping();
        panel.switchEffect(effect, on);
        undo.endUndoGrouping();
        drawer.syncGDetailsDrawer();
    };

    switchEffect(platform::FontPanelEffect::underline, true);
    EXPECT_EQ(line(platform::kUnderlineStyleAttributeName), platform::kUnderlineStyleSingle);
    EXPECT_EQ(drawer.textUnderlinePopUpButton().titleOfSelectedItem(), "Single");
    switchEffect(platform::FontPanelEffect::strikethrough, true);
    EXPECT_EQ(line(platform::kStrikethroughStyleAttributeName), platform::kUnderlineStyleSingle);
    EXPECT_EQ(drawer.textStrikePopUpButton().titleOfSelectedItem(), "Single");
    EXPECT_EQ(undo.undoActionName(), "Change Text");

    // Undoes the strikethrough alone: the underline was switched in a group of its own and stays
    // single.
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(line(platform::kStrikethroughStyleAttributeName), 0);
    EXPECT_EQ(line(platform::kUnderlineStyleAttributeName), platform::kUnderlineStyleSingle);
    // This undo ran outside switchEffect, so the drawer needs a sync of its own.
    drawer.syncGDetailsDrawer();
    EXPECT_EQ(drawer.textStrikePopUpButton().titleOfSelectedItem(), "Strike (off)");

    // The shadow switches as the lines do, and the drawer's shadow box shows it.
    switchEffect(platform::FontPanelEffect::shadow, true);
    // A shadow is told by whether the attribute is there, not by a number as the lines are.
    EXPECT_TRUE(text->vldContents()->attributeAtIndex(platform::kShadowAttributeName, 0));
    EXPECT_TRUE(drawer.textShadowCheckBox().on);
    EXPECT_EQ(undo.undoActionName(), "Change Text");
    switchEffect(platform::FontPanelEffect::shadow, false);
    EXPECT_FALSE(text->vldContents()->attributeAtIndex(platform::kShadowAttributeName, 0));
    EXPECT_FALSE(drawer.textShadowCheckBox().on);
    // Undoes the switch to off, so the shadow is back, which the last checks rely on.
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(text->vldContents()->attributeAtIndex(platform::kShadowAttributeName, 0)) << "undone";

    // The panel shows the selection's lines without sending anything.
    panel.setPanelEffects(false, true);
    accessory.updateWithSelectedGraphics(view.selectedGraphics());
    EXPECT_TRUE(panel.showsUnderline());
    EXPECT_FALSE(panel.showsStrikethrough());
    EXPECT_TRUE(panel.showsShadow());
    accessory.toggleFontPanel();
}

} // namespace

namespace {

TEST(FontPanelAccyFavorites, AFontsFamilyGoesFirstAndAFullListDropsItsLast) {
    const Ref<const platform::Font> sans = platform::Font::withName("DejaVuSans", 12);
    ASSERT_TRUE(sans);
    const std::string family = sans->familyName();
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back("Family " + std::to_string(i));
    // Family 0 to Family 10 plus the font's family: twelve names with the font's own last.
    std::vector<std::string> twelveEndingWithIt(twelve.begin(), twelve.end() - 1);
    twelveEndingWithIt.push_back(family);
    // The font's family, then Family 0 to Family 10. Both full lists end up as this, one by
    // dropping Family 11, the other by moving its last name to the front.
    std::vector<std::string> itThenEleven{family};
    itThenEleven.insert(itThenEleven.end(), twelve.begin(), twelve.end() - 1);
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"none yet", {}, {family}},
        {"already first", {family, "A"}, {family, "A"}},
        {"further down", {"A", family, "B"}, {family, "A", "B"}},
        {"new to a short list", {"A", "B"}, {family, "A", "B"}},
        {"new to a full list", twelve, itThenEleven},
        {"last of a full list", twelveEndingWithIt, itThenEleven},
    };
    VLDFontPanelAccy& accessory = VLDFontPanelAccy::sharedFontPanelAccyView();
    // The accessory is shared, so its favourites are kept and put back for the tests that follow.
    const std::vector<std::string> kept = accessory.favoriteFamilies();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        accessory.setFavoriteFamilies(c.before);
        // Checks the returned list and then the stored one, because the call also changes the
        // favourites.
        EXPECT_EQ(accessory.favoritesWithFont(*sans), c.after);
        EXPECT_EQ(accessory.favoriteFamilies(), c.after);
    }
    accessory.setFavoriteFamilies(kept);
}

} // namespace
