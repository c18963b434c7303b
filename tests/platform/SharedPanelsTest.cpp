/*
 * Tests the shared colour, font and print panels through installed hooks, without real windows.
 * For colours and fonts, a fake panel made by a factory separates two paths: a value set by the
 * program is just shown, while a value picked by the user is stored and sent to the action. The
 * print test installs a presenter that writes choices into the panel's print info and checks how
 * runModal corrects them. Hooks are process-wide state, so what a test installs has to be removed
 * before the object behind it goes away.
 */
#include "platform/ColorPanel.h"
#include "platform/ColorPanelHooks.h"
#include "platform/Font.h"
#include "platform/FontPanel.h"
#include "platform/FontPanelHooks.h"
#include "platform/PrintPanel.h"
#include "platform/PrintPanelHooks.h"

#include "FontPanelFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using platform::Color;
using platform::ColorPanel;
using platform::PrintInfo;
using platform::PrintPanel;
using platform::Ref;

namespace {

// A colour panel the test picks colours in.
class FakeColorPanel : public ColorPanel {
public:
    void orderFront() override { visible = true; }
    void close() override { visible = false; }
    bool isVisible() const override { return visible; }
    platform::Point frameOrigin() const override { return origin; }
    void setFrameOrigin(platform::Point value) override { origin = value; }

    // Stands in for the user's click: it enters through userPickedColor, the path that sends the
    // action, where setColor does not.
    void pick(const Ref<const Color>& color) { userPickedColor(color); }

    bool visible = false;
    platform::Point origin;
    std::vector<Ref<const Color>> shown;

protected:
    // Records what the panel was asked to display, so tests can count the calls. The argument is
    // just a reference lent for the call, so the record holds its own Ref.
    void showColor(const Color& color) override { shown.push_back(Ref<const Color>::retaining(&color)); }
};

// The fixture is itself the factory. SetUp installs it and TearDown removes it, so the hooks never
// point to a destroyed fixture. Google Test builds a new fixture for each test, so the count of
// panels made starts at 0 each time.
class ColorPanelTest : public ::testing::Test, ColorPanelHooks {
protected:
    void SetUp() override { installColorPanelHooks(this); }
    void TearDown() override { installColorPanelHooks(nullptr); }
    std::unique_ptr<ColorPanel> makeColorPanel() override {
        ++made;
        return std::make_unique<FakeColorPanel>();
    }

    int made = 0;
};

} // namespace

TEST_F(ColorPanelTest, TheSharedPanelIsMadeOnFirstUseAndKept) {
    EXPECT_FALSE(ColorPanel::sharedColorPanelExists()) << "asking whether it exists makes none";
    ColorPanel* panel = ColorPanel::sharedColorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ColorPanel::sharedColorPanelExists());
    EXPECT_EQ(ColorPanel::sharedColorPanel(), panel);
    EXPECT_EQ(made, 1);

    // Removing the hooks also ends the shared panel, so the pointer obtained above must not be
    // used from here on.
    installColorPanelHooks(nullptr);
    EXPECT_FALSE(ColorPanel::sharedColorPanelExists());
    EXPECT_EQ(ColorPanel::sharedColorPanel(), nullptr) << "no factory, no panel";
}

TEST_F(ColorPanelTest, PicksAreSentAndSetColoursAreOnlyShown) {
    // The cast holds because makeColorPanel creates nothing but FakeColorPanel.
    auto& panel = static_cast<FakeColorPanel&>(*ColorPanel::sharedColorPanel());
    std::vector<double> sentReds;
    // The action reads the colour from the sender, so the expected reds also prove that a pick is
    // stored before the action runs.
    panel.setAction([&sentReds](ColorPanel& sender) { sentReds.push_back(sender.color()->redComponent()); });

    panel.setColor(Color::calibratedRGB(0.25, 0, 0));
    EXPECT_TRUE(sentReds.empty()) << "showing a colour is not a pick";
    ASSERT_EQ(panel.shown.size(), 1u);
    EXPECT_DOUBLE_EQ(panel.color()->redComponent(), 0.25);

    panel.pick(Color::calibratedRGB(0.5, 0, 0));
    panel.pick(Color::calibratedRGB(0.75, 0, 0));
    EXPECT_EQ(sentReds, (std::vector<double>{0.5, 0.75})) << "every step of a drag is sent";
    EXPECT_DOUBLE_EQ(panel.color()->redComponent(), 0.75);

    panel.setColor(nullptr);
    panel.pick(nullptr);
    EXPECT_DOUBLE_EQ(panel.color()->redComponent(), 0.75) << "no colour changes nothing";
    EXPECT_EQ(sentReds.size(), 2u);

    panel.setAction({});
    panel.pick(Color::calibratedRGB(1, 0, 0));
    EXPECT_EQ(sentReds.size(), 2u) << "without an action a pick goes nowhere";
}

TEST(PrintPanelTest, CancelledWithoutAPresenterAndChoicesKeptInRange) {
    installPrintPanelHooks(nullptr);
    Ref<PrintPanel> panel = platform::make<PrintPanel>();
    EXPECT_EQ(panel->runModal(), platform::kModalResponseCancel) << "nothing prints unasked";

    // The choices as the presenter enters them, then the values wanted after runModal. In the
    // first row, 0 copies become 1, and the range 0 to 9 becomes 1 to 4 because the job has 4
    // pages.
    struct Case {
        std::int64_t copies;
        bool allPages;
        std::int64_t first;
        std::int64_t last;
        std::int64_t wantCopies;
        std::int64_t wantFirst;
        std::int64_t wantLast;
    };
    const Case cases[] = {
        {0, false, 0, 9, 1, 1, 4},   // no copies and a range outside the job's 4 pages
        {2, false, 3, 2, 2, 3, 3},   // a range that ends before it starts
        {1, false, 2, -1, 1, 2, -1}, // up to the last page
        {5, true, 0, 0, 5, 0, 0},    // all pages: the range is not looked at
    };
    struct Chooser : PrintPanelHooks {
        const Case* chosen = nullptr;
        // Returning true means the user confirmed. The corrections are made after this returns,
        // since the out-of-range values are written here and the right ones are read after
        // runModal. It sets all four fields, so nothing carries over from the previous row in the
        // reused panel.
        bool presentPrintPanel(PrintPanel& shown) override {
            PrintInfo& info = shown.printInfo();
            info.copies = chosen->copies;
            info.allPages = chosen->allPages;
            info.firstPage = chosen->first;
            info.lastPage = chosen->last;
            return true;
        }
    } chooser;
    installPrintPanelHooks(&chooser);
    for (const Case& c : cases) {
        chooser.chosen = &c;
        // The page count is the upper limit for the range, so it has to be known before the panel
        // runs.
        panel->setPageCount(4);
        ASSERT_EQ(panel->runModal(), platform::kModalResponseOK);
        EXPECT_EQ(panel->printInfo().copies, c.wantCopies) << c.copies << " " << c.first << "-" << c.last;
        EXPECT_EQ(panel->printInfo().firstPage, c.wantFirst) << c.copies << " " << c.first << "-" << c.last;
        EXPECT_EQ(panel->printInfo().lastPage, c.wantLast) << c.copies << " " << c.first << "-" << c.last;
    }
    // The presenter is a local object, so it is removed before it goes out of scope.
    installPrintPanelHooks(nullptr);
}

TEST(FontPanel, IsMadeOnFirstUseAndShowsWithoutSendingWhatItIsGiven) {
    // Clears the hooks first, so the null result does not depend on which tests ran before.
    platform::installFontPanelHooks(nullptr);
    EXPECT_EQ(platform::FontPanel::sharedFontPanel(), nullptr) << "no factory, no panel";
    const FakeFontPanelScope scope;
    EXPECT_FALSE(platform::FontPanel::sharedFontPanelExists());
    FakeFontPanel& panel = scope.panel();
    EXPECT_EQ(&scope.panel(), &panel) << "kept";
    int sent = 0;
    panel.setAction([&sent](platform::FontPanel&) { ++sent; });
    panel.setPanelFont(platform::Font::withFamily("DejaVu Serif", 20), true);
    EXPECT_EQ(sent, 0) << "showing a font is not a choice";
    ASSERT_EQ(panel.shown.size(), 1u);
    EXPECT_TRUE(panel.isMultiple());
    panel.setPanelFont(nullptr, false);
    EXPECT_EQ(panel.panelFont()->familyName(), "DejaVu Serif") << "null keeps the font shown";
    panel.pick(platform::Font::withFamily("DejaVu Serif", 30));
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(panel.isMultiple());
}

// The choice changes only what the user changed in the panel: a size leaves each font's family, a family
// leaves each font's size.
TEST(FontPanel, ConvertingTakesOnlyWhatTheUserChanged) {
    const FakeFontPanelScope scope;
    FakeFontPanel& panel = scope.panel();
    const Ref<const platform::Font> sans = platform::Font::withFamily("DejaVu Sans", 10);
    const Ref<const platform::Font> mono = platform::Font::withFamily("DejaVu Sans Mono", 18);
    ASSERT_TRUE(sans && mono);
    panel.setPanelFont(sans, false);
    // The panel held size 10 in the same family, so the size is the one difference, and a
    // conversion carries over just that.
    panel.pick(sans->withSize(24));
    EXPECT_EQ(panel.convertFont(mono)->familyName(), "DejaVu Sans Mono");
    EXPECT_DOUBLE_EQ(panel.convertFont(mono)->pointSize(), 24);

    // The panel now holds size 24, so this pick at 24 changes the family alone. The 18 expected
    // below also shows that converting to 24 earlier left the original font as it was.
    panel.pick(platform::Font::withFamily("DejaVu Serif", 24));
    EXPECT_EQ(panel.convertFont(mono)->familyName(), "DejaVu Serif");
    EXPECT_DOUBLE_EQ(panel.convertFont(mono)->pointSize(), 18);
    EXPECT_EQ(panel.convertFont(nullptr), nullptr);
}

// A new family keeps each font's bold and italic; a face picked with it applies to every font.
TEST(FontPanel, AFamilyChangeKeepsEachFontsFace) {
    const FakeFontPanelScope scope;
    FakeFontPanel& panel = scope.panel();
    const Ref<const platform::Font> regular = platform::Font::withFamilyAndFace("DejaVu Sans", "Book", 12);
    const Ref<const platform::Font> bold = platform::Font::withFamilyAndFace("DejaVu Sans", "Bold", 12);
    const Ref<const platform::Font> slanted = platform::Font::withFamilyAndFace("DejaVu Sans", "Oblique", 12);
    ASSERT_TRUE(regular && bold && slanted);
    struct Case {
        const char* name;
        const char* pickedFace;
        const char* boldBecomes;
        const char* slantedBecomes;
    };
    // The slanted face is called Oblique in DejaVu Sans and Italic in DejaVu Serif, so faces are
    // matched by their traits, not by name. Book equals the face the panel showed, so it does not
    // count as a change; Bold Italic differs and replaces the face of both fonts.
    const Case cases[] = {
        {"the family alone", "Book", "Bold", "Italic"},
        {"the family and a face", "Bold Italic", "Bold Italic", "Bold Italic"},
    };
    for (const Case& test : cases) {
        // Puts the panel back to the regular font before each row. Otherwise the second pick would
        // be compared with the serif font left by the first, and the family would not count as
        // changed.
        panel.setPanelFont(regular, true);
        panel.pick(platform::Font::withFamilyAndFace("DejaVu Serif", test.pickedFace, 12));
        EXPECT_EQ(panel.convertFont(bold)->familyName(), "DejaVu Serif") << test.name;
        EXPECT_EQ(panel.convertFont(bold)->faceName(), test.boldBecomes) << test.name;
        EXPECT_EQ(panel.convertFont(slanted)->faceName(), test.slantedBecomes) << test.name;
    }
}
