/*
 * Checks small helpers: which file names count as visible property lists, how stored cap and join
 * numbers map to drawing styles, and the questions passed on to installed hooks. Screens and help
 * have hooks that can be absent, and the helpers must then still give a harmless answer.
 */
#include "foundation/SystemHelpers.h"
#include "foundation/DrawingHelpers.h"
#include "foundation/HelpBookFake.h"
#include "foundation/ScreenScaleFactorsHooks.h"

#include <gtest/gtest.h>

TEST(SystemHelpers, VisiblePlistFileNames) {
    struct Case {
        const char* name;
        bool visible;
    };
    // The extension is matched without regard to case and must end the name, and a name starting
    // with a dot is hidden. Length is at least not measured in plain letters: an accented letter
    // of two bytes passes as well.
    const Case cases[] = {
        // One character before the extension is enough: seven characters are more than six.
        {"Tools.PLIST", true},      {"a.plist", true}, {".plist", false}, {".hidden.plist", false},
        {"tools.plist.bak", false}, {"", false},       {"xplist", false}, {"\xC3\xA9.plist", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isVisiblePlistFileName(c.name), c.visible) << c.name;
}

TEST(SystemHelpers, CapsJoinsAndLevels) {
    EXPECT_EQ(cgLineCapFromCapStyle(1), platform::LineCapStyle::round);
    EXPECT_EQ(cgLineCapFromCapStyle(2), platform::LineCapStyle::square);
    EXPECT_EQ(cgLineCapFromCapStyle(0), platform::LineCapStyle::butt);
    // Numbers without a style of their own fall back to butt caps, and below to miter joins.
    EXPECT_EQ(cgLineCapFromCapStyle(7), platform::LineCapStyle::butt);
    EXPECT_EQ(cgLineJoinFromJoinStyle(1), platform::LineJoinStyle::round);
    EXPECT_EQ(cgLineJoinFromJoinStyle(2), platform::LineJoinStyle::bevel);
    EXPECT_EQ(cgLineJoinFromJoinStyle(3), platform::LineJoinStyle::miter);
}

TEST(SystemHelpers, ScreensAndHelpGoThroughInstalledHooks) {
    // Returns whatever factors holds at the time of the call, so the test can change the screens
    // without installing the hooks again.
    struct Screens final : ScreenScaleFactorsHooks {
        std::vector<double> screenScaleFactors() const override { return factors; }
        std::vector<double> factors;
    } screens;
    EXPECT_FALSE(hasRetinaScreen());
    screens.factors = {1.0, 2.0};
    installScreenScaleFactorsHooks(&screens);
    EXPECT_TRUE(hasRetinaScreen());
    screens.factors = {1.0, 2.5};
    EXPECT_FALSE(hasRetinaScreen());
    // The hooks are installed as a pointer to a local object, so they have to be removed before
    // the test ends.
    installScreenScaleFactorsHooks(nullptr);

    openHelpAnchor("gridPanelVelonmarA"); // no help book: nothing happens
    // Installs itself on construction and removes itself on destruction, so the call above ran
    // without a help book and the ones below reach this one.
    HelpBookFake help;
    openHelpAnchor(std::string("gridPanel") + std::string(kHelpAnchorSuffix));
    EXPECT_EQ(help.lastBook, "Velonmar Help");
    EXPECT_EQ(help.anchors, std::vector<std::string>{"gridPanelVelonmarA"});
    // A book without a name opens nothing.
    help.book.clear();
    // The count stays at 1, the anchor opened before the name was cleared.
    openHelpAnchor("gridPanelVelonmarA");
    EXPECT_EQ(help.anchors.size(), 1u);
}
