/*
 * Checks a theme as a list of 60 colours and 7 size factors with a few flags. Reads outside the
 * lists fall back to fixed answers, and variants are blended from a role's colour. The stored form
 * leaves out colours equal to the factory theme of a given system code, so writing and reading
 * have to agree on that base. Factory themes are shared objects; tests that change something work
 * on a copy.
 */
#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/Color.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::PlistValue;
using platform::Ref;

namespace {

using Theme = VLDUserInterfaceTheme;

PlistValue str(std::string_view text) {
    return PlistValue::string(text);
}

// The colour space is compared along with the numbers, since blending has to stay in the role's
// own space.
void expectRGBA(const Color& color, std::string_view space, double r, double g, double b, double a,
                const std::string& where) {
    EXPECT_EQ(color.colorSpaceName(), space) << where;
    EXPECT_NEAR(color.redComponent(), r, 1e-9) << where;
    EXPECT_NEAR(color.greenComponent(), g, 1e-9) << where;
    EXPECT_NEAR(color.blueComponent(), b, 1e-9) << where;
    EXPECT_NEAR(color.alphaComponent(), a, 1e-9) << where;
}

// The factory theme is one shared object, so a test that wants to change it takes this copy;
// changing the original would reach the other tests.
Ref<Theme> elCapitanCopy() {
    return Theme::elCapitanRetinaUserInterfaceTheme()->copy();
}

TEST(VLDUserInterfaceTheme, ReadsOutsideTheListFallBack) {
    const Ref<const Theme>& theme = Theme::elCapitanRetinaUserInterfaceTheme();
    const Ref<const Theme> empty = platform::make<Theme>();
    for (const Theme* t : {theme.get(), empty.get()}) {
        // The valid roles run from 0 to 59, so these are the nearest ones outside at either end.
        for (const int role : {-1, 60}) {
            const std::string where = "role " + std::to_string(role);
            // The variants have fallbacks of their own, plain light gray, dark gray and red; they
            // are not blended from the black that the base colour falls back to.
            EXPECT_TRUE(t->uiColor(role)->isEqual(*Color::black())) << where;
            EXPECT_TRUE(t->lightUIColor(role)->isEqual(*Color::lightGray())) << where;
            EXPECT_TRUE(t->darkUIColor(role)->isEqual(*Color::darkGray())) << where;
            EXPECT_TRUE(t->redishUIColor(role)->isEqual(*Color::calibratedRGB(1, 0, 0))) << where;
        }
    }
    // A theme without colours answers the fallbacks for every role, and 1.0 for every size.
    EXPECT_TRUE(empty->uiColor(kUIColorGraphicHandle)->isEqual(*Color::black()));
    EXPECT_TRUE(empty->lightUIColor(kUIColorGraphicHandle)->isEqual(*Color::lightGray()));
    // 0 and 6 are the ends of the valid range and -1 and 7 lie just outside it. The empty theme
    // has no entry for them either way, so they answer the same.
    for (const int index : {-1, 0, 6, 7})
        EXPECT_EQ(empty->uiSize(index), 1.0) << index;

    const Ref<Theme> changed = elCapitanCopy();
    // The factor comes first and the index second. Both indexes lie outside 0 to 6, so the list
    // must not change or grow.
    changed->setSize(3, 7);
    changed->setSize(3, -1);
    EXPECT_EQ(changed->userInterfaceThemeSizes(), theme->userInterfaceThemeSizes());
    EXPECT_EQ(changed->uiSize(7), 1.0);
    // Colours outside the list, and no colour at all, are refused.
    changed->setColor(Color::white().get(), 60);
    // The role is valid here, so it is the missing colour alone that makes the theme refuse the
    // call.
    changed->setColor(nullptr, 8);
    EXPECT_TRUE(changed->isEqualToTheme(*theme));
}

TEST(VLDUserInterfaceTheme, FactoryThemesAndTheirChoice) {
    struct Case {
        std::uint32_t code;
        bool retina;
        const char* name;
        // The border answered by the theme, not the stored factor: El Capitan's factor for it is
        // 0.5 while the border is 2.0.
        double toolPaletteBorder;
    };
    // The retina flag makes a difference at 0x1100. The codes 0x1200 and 0x1300 give the El
    // Capitan theme, even without retina, and the codes below 0x1100 give Mavericks, even with it.
    const Case cases[] = {
        {0x1100, false, "Yosemite", 3.0},          {0x1100, true, "Yosemite Retina", 2.0},
        {0x1200, false, "El Capitan Retina", 2.0}, {0x1300, true, "El Capitan Retina", 2.0},
        {0x1000, true, "Mavericks", 4.0},          {0, false, "Mavericks", 4.0},
    };
    for (const Case& c : cases) {
        const Ref<const Theme>& theme = Theme::factoryUserInterfaceThemeForSystem(c.code, c.retina);
        // The code is printed in decimal, so a failure for 0x1100 reads 4352.
        const std::string where = std::to_string(c.code) + (c.retina ? " retina" : "");
        EXPECT_EQ(theme->themeName(), c.name) << where;
        EXPECT_EQ(theme->toolPaletteBorder(), c.toolPaletteBorder) << where;
        EXPECT_EQ(theme->userInterfaceThemeColors().size(), 60u) << where;
        EXPECT_EQ(theme->userInterfaceThemeSizes().size(), 7u) << where;
        EXPECT_EQ(theme->handleShape(), kHandleShapeRound) << where;
        EXPECT_EQ(theme->paletteTheme(), kPaletteThemeFlat) << where;
        EXPECT_TRUE(theme->outlineHandles()) << where;
    }
    // Factory themes are shared, not rebuilt.
    EXPECT_EQ(Theme::factoryUserInterfaceThemeForSystem(0x1300, false).get(),
              Theme::elCapitanRetinaUserInterfaceTheme().get());

    // A few rows of the tables: each family over the El Capitan colours.
    expectRGBA(*Theme::mavericksUserInterfaceTheme()->uiColor(kUIColorGraphicHandle), "NSDeviceRGBColorSpace",
               0.831373, 0.32549, 0.254902, 1, "Mavericks 8");
    // This role is kept as a grey, not as RGB, so its white component is read here.
    const Ref<const Color> gray = Theme::mavericksUserInterfaceTheme()->uiColor(kUIColorBezierHandle);
    EXPECT_EQ(gray->colorSpaceName(), "NSCalibratedWhiteColorSpace");
    EXPECT_DOUBLE_EQ(gray->whiteComponent(), 0.5);
    expectRGBA(*Theme::yosemiteUserInterfaceTheme()->uiColor(kUIColorAttributeBar),
               "NSCalibratedRGBColorSpace", 0.666667, 0.678431, 0.658824, 1, "Yosemite 57");
    expectRGBA(*Theme::yosemiteUserInterfaceTheme()->uiColor(kUIColorFreezeInteractive),
               "NSCalibratedRGBColorSpace", 0.435294, 0.368627, 1, 0.8, "Yosemite 59");
    expectRGBA(*Theme::elCapitanRetinaUserInterfaceTheme()->uiColor(kUIColorPivotTransform),
               "NSCalibratedRGBColorSpace", 0.988235, 0.223529, 0.764706, 0.58, "El Capitan 49");
    // One size from each of three factory themes, to show that the factors differ between themes
    // as the colours do.
    EXPECT_DOUBLE_EQ(Theme::mavericksUserInterfaceTheme()->uiSize(kUISizeHandles), 1.15);
    EXPECT_DOUBLE_EQ(Theme::yosemiteUserInterfaceTheme()->uiSize(kUISizeGroupMargin), 0.7);
    EXPECT_DOUBLE_EQ(Theme::yosemiteRetinaUserInterfaceTheme()->uiSize(kUISizeGroupBorder), 0.4);
}

TEST(VLDUserInterfaceTheme, VariantsBlendInTheColoursOwnSpace) {
    const Ref<const Theme>& theme = Theme::elCapitanRetinaUserInterfaceTheme();
    // Not the main window: role 8 moved 0.4 toward white, still a device colour.
    expectRGBA(*theme->uiColor(kUIColorGraphicHandle, false), "NSDeviceRGBColorSpace", 0.6 * 0.956 + 0.4,
               0.6 * 0.427 + 0.4, 0.6 * 0.102 + 0.4, 1, "light 8");
    // For the main window the role's own colour object is returned, with no blending and no new
    // object.
    EXPECT_EQ(theme->uiColor(kUIColorGraphicHandle, true).get(), theme->uiColor(kUIColorGraphicHandle).get());
    // Alpha is blended too.
    expectRGBA(*theme->lightUIColor(kUIColorVirtualHandles), "NSCalibratedRGBColorSpace",
               0.6 * 0.627451 + 0.4, 0.6 * 0.627451 + 0.4, 0.6 * 0.901961 + 0.4, 0.6 * 0.8 + 0.4, "light 15");
    // Dark moves the colour 0.3 of the way toward (50, 50, 40) out of 255. For red that is 0.7 *
    // 0.418 + 0.3 * 0.196, about 0.351.
    expectRGBA(*theme->darkUIColor(kUIColorToolButtonOutline), "NSCalibratedRGBColorSpace",
               0.7 * 0.418 + 0.3 * 50 / 255, 0.7 * 0.418 + 0.3 * 50 / 255, 0.7 * 0.418 + 0.3 * 40 / 255, 1,
               "dark 2");
    // The same share of 0.3, but toward (180, 30, 30): red rises from 0.418 to about 0.504, and
    // green and blue fall to about 0.328.
    expectRGBA(*theme->redishUIColor(kUIColorToolButtonOutline), "NSCalibratedRGBColorSpace",
               0.7 * 0.418 + 0.3 * 180 / 255, 0.7 * 0.418 + 0.3 * 30 / 255, 0.7 * 0.418 + 0.3 * 30 / 255, 1,
               "redish 2");
    // A grey role stays grey: the dark target is taken as its grey value.
    const double targetGray = 0.3 * 50 / 255 + 0.59 * 50 / 255 + 0.11 * 40 / 255;
    // The target's grey is 0.3, 0.59 and 0.11 of its components, or 48.9/255, about 0.192. Blended
    // with 0.5 this gives 0.35 + 0.0575, about 0.4075.
    const Ref<const Color> darkGray = Theme::mavericksUserInterfaceTheme()->darkUIColor(kUIColorBezierHandle);
    EXPECT_EQ(darkGray->colorSpaceName(), "NSCalibratedWhiteColorSpace");
    EXPECT_NEAR(darkGray->whiteComponent(), 0.7 * 0.5 + 0.3 * targetGray, 1e-9);

    // A new colour is seen by the variants at once.
    const Ref<Theme> changed = elCapitanCopy();
    // The variant is read once before the change, so that a blended colour remembered from this
    // read would show up as stale below.
    EXPECT_NE(changed->lightUIColor(kUIColorGraphicHandle)->redComponent(), 1.0);
    changed->setColor(Color::calibratedRGB(1, 1, 1).get(), kUIColorGraphicHandle);
    // White moved toward white stays white: 0.6 * 1 + 0.4 = 1.
    EXPECT_DOUBLE_EQ(changed->lightUIColor(kUIColorGraphicHandle)->redComponent(), 1.0);
    // The change was made on the copy, so the shared factory theme must still have its own colour
    // for the role.
    EXPECT_TRUE(theme->uiColor(kUIColorGraphicHandle)->isEqual(*Color::deviceRGB(0.956, 0.427, 0.102)));
}

TEST(VLDUserInterfaceTheme, Equality) {
    const Ref<const Theme>& theme = Theme::elCapitanRetinaUserInterfaceTheme();
    const Ref<Theme> other = elCapitanCopy();
    // The name takes no part in equality; a renamed copy still equals the theme it came from.
    other->setThemeName("Mine");
    EXPECT_TRUE(other->isEqualToTheme(*theme));
    // Sizes are compared with a small tolerance: 0.5005 still counts as the factory's factor,
    // 0.502 no longer does.
    other->setSize(0.5005, kUISizePageBreak);
    EXPECT_TRUE(other->isEqualToTheme(*theme));
    other->setSize(0.502, kUISizePageBreak);
    EXPECT_FALSE(other->isEqualToTheme(*theme));

    struct Case {
        const char* change;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*apply)(Theme&);
    };
    // Each row changes one property. The last two change the length of a list, which must make the
    // themes unequal without reading past the shorter one.
    const Case cases[] = {
        {"shape", [](Theme& t) { t.setHandleShape(kHandleShapeSquare); }},
        {"outline", [](Theme& t) { t.setOutlineHandles(false); }},
        {"look", [](Theme& t) { t.setPaletteTheme(kPaletteThemeApple); }},
        {"colour", [](Theme& t) { t.setColor(Color::calibratedRGB(0, 0, 0.5).get(), kUIColorGuides); }},
        {"colour count", [](Theme& t) { t.setUserInterfaceThemeColors({Color::black()}); }},
        {"size count",
         [](Theme& t) {
             t.setUserInterfaceThemeSizes({1, 1});
         }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps the changes from adding up, so an inequality comes from
        // that row alone.
        const Ref<Theme> changed = elCapitanCopy();
        c.apply(*changed);
        EXPECT_FALSE(changed->isEqualToTheme(*theme)) << c.change;
    }
}

TEST(VLDUserInterfaceTheme, StoredFormKeepsColoursThatDifferFromTheBase) {
    const Ref<Theme> theme = elCapitanCopy();
    theme->setThemeName("Night");
    // No colour differs from the base for 0x1200, so the colour key is left out altogether. The
    // sizes are unchanged too, yet the seven of them are written in full.
    const PlistValue list = theme->propertyListRepresentationForSystem(0x1200);
    EXPECT_TRUE(list["UserInterfaceThemeColors"].isNull());
    ASSERT_EQ(list["UserInterfaceThemeSizes"].count(), 7u);
    EXPECT_EQ(list["UserInterfaceThemeSizes"].at(6),
              PlistValue::dictionary({{"ThemeElementName", str("Tool Palette Border")},
                                      {"ThemeElementSize", PlistValue::real(0.5)}}));
    EXPECT_EQ(list["HandleShape"], str("Round"));
    EXPECT_EQ(list["PaletteTheme"], str("Flat"));
    // The key is spelled this way in the stored form, and reading uses the same spelling;
    // correcting it on one side would lose the flag.
    EXPECT_EQ(list["OutlineHandls"], str("YES"));
    EXPECT_EQ(list["ThemeName"], str("Night"));

    const Ref<Theme> back = platform::make<Theme>();
    // The left-out colours are filled in from the base of the system given here. It has to be the
    // base used for writing if the theme is to come back the same.
    back->loadPropertyListRepresentationForSystem(list, 0x1200);
    EXPECT_TRUE(back->isEqualToTheme(*theme));
    EXPECT_EQ(back->themeName(), "Night");

    // A changed role is written by its English name; read on a Yosemite system the untouched roles
    // follow that system's factory colours.
    theme->setColor(Color::calibratedRGB(0.25, 0.5, 0.75).get(), kUIColorControlHighlight);
    // 0x1300 has the same factory theme as 0x1200, so the one changed role is still the single
    // colour written.
    const PlistValue changed = theme->propertyListRepresentationForSystem(0x1300);
    ASSERT_EQ(changed["UserInterfaceThemeColors"].count(), 1u);
    EXPECT_EQ(changed["UserInterfaceThemeColors"].at(0)["ThemeElementName"], str("Control Hightlight"));
    // Reading into a theme that already has content replaces it: the El Capitan colours from the
    // first read give way to those of Yosemite.
    back->loadPropertyListRepresentationForSystem(changed, 0x1100);
    expectRGBA(*back->uiColor(kUIColorControlHighlight), "NSCalibratedRGBColorSpace", 0.25, 0.5, 0.75, 1,
               "stored 13");
    EXPECT_TRUE(back->uiColor(kUIColorAttributeBar)
                    ->isEqual(*Theme::yosemiteUserInterfaceTheme()->uiColor(kUIColorAttributeBar)));
    // The factory list of the running system: a theme written against it reads back the same.
    const Ref<Theme> running = Theme::factoryUserInterfaceTheme()->copy();
    const Ref<Theme> reread = platform::make<Theme>();
    reread->loadPropertyListRepresentation(running->propertyListRepresentation());
    EXPECT_TRUE(reread->isEqualToTheme(*running));
}

TEST(VLDUserInterfaceTheme, ReadingStoredThemes) {
    // A readable colour under a role name that nobody knows; the next value is the reverse, a
    // known role with a colour that cannot be read.
    const PlistValue red = PlistValue::dictionary({{"ColorSpace", str("NSCalibratedRGBColorSpace")},
                                                   {"Red", str("1")},
                                                   {"Green", str("0")},
                                                   {"Blue", str("0")},
                                                   {"Opacity", str("1")},
                                                   {"ThemeElementName", str("Unknown Role")}});
    PlistValue unreadable =
        PlistValue::dictionary({{"ColorSpace", str("NoSuchSpace")}, {"ThemeElementName", str("Guides")}});
    const PlistValue sizes = PlistValue::array({
        PlistValue::dictionary({{"ThemeElementName", str("Page Break")}, {"ThemeElementSize", str("100")}}),
        PlistValue::dictionary({{"ThemeElementName", str("Group Border")}, {"ThemeElementSize", str("-3")}}),
        PlistValue::dictionary(
            {{"ThemeElementName", str("Group Margin")}, {"ThemeElementSize", PlistValue::real(NAN)}}),
        PlistValue::dictionary(
            {{"ThemeElementName", str("Canvas Border")}, {"ThemeElementSize", str("2.5")}}),
        PlistValue::dictionary({{"ThemeElementName", str("Huge")}, {"ThemeElementSize", str("0.75")}}),
        // Entries without a factor, or that are no entries, are passed over.
        PlistValue::dictionary({{"ThemeElementName", str("Handles")}}),
        str("Handles"),
    });
    const Ref<Theme> theme = platform::make<Theme>();
    // Put to false beforehand, so that the check below can tell a flag that was left alone from
    // one that was set to true.
    theme->setOutlineHandles(false);
    theme->loadPropertyListRepresentationForSystem(
        PlistValue::dictionary(
            {{"UserInterfaceThemeColors", PlistValue::array({red, unreadable, str("rgb 0 0 1 1")})},
             {"UserInterfaceThemeSizes", sizes}}),
        0x1200);
    // Factors are kept within 0…16; a factor that is not a number leaves 1.0; an unknown name sets
    // index 0.
    EXPECT_EQ(theme->userInterfaceThemeSizes(), (std::vector<double>{0.75, 16, 2.5, 0, 1, 1, 1}));
    // An unknown role name sets role 0; a colour that cannot be read leaves its role.
    expectRGBA(*theme->uiColor(kUIColorPalettesBackdrop), "NSCalibratedRGBColorSpace", 1, 0, 0, 1, "role 0");
    // The very colour object of the factory theme is found here, so the unreadable entry replaced
    // nothing.
    EXPECT_EQ(theme->uiColor(kUIColorGuides).get(),
              Theme::elCapitanRetinaUserInterfaceTheme()->uiColor(kUIColorGuides).get());
    // Missing keys: square handles, flat palettes, the outline flag as it was, no name.
    EXPECT_EQ(theme->handleShape(), kHandleShapeSquare);
    EXPECT_EQ(theme->paletteTheme(), kPaletteThemeFlat);
    EXPECT_FALSE(theme->outlineHandles());
    EXPECT_FALSE(theme->themeName());

    // Names that match nothing read as 0; "YES" only in exactly that spelling.
    theme->loadPropertyListRepresentationForSystem(
        PlistValue::dictionary(
            {{"HandleShape", str("Oval")}, {"PaletteTheme", str("flat")}, {"OutlineHandls", str("yes")}}),
        0x1200);
    // A name that is not known differs from a missing key: missing gives square handles and flat
    // palettes, while an unknown name gives 0, which is neither.
    EXPECT_EQ(theme->handleShape(), 0);
    EXPECT_EQ(theme->paletteTheme(), 0);
    EXPECT_FALSE(theme->outlineHandles());
    // Such a theme writes neither key back.
    const PlistValue written = theme->propertyListRepresentationForSystem(0x1200);
    // 0 has no name, so there is nothing to write, and the next reading treats the key as missing.
    EXPECT_TRUE(written["HandleShape"].isNull());
    EXPECT_TRUE(written["PaletteTheme"].isNull());
}

TEST(VLDUserInterfaceTheme, NameTables) {
    // One place past the last role, 60 still has a name, made of two blanks; 61 has none. The
    // sizes follow the same pattern at 7 and 8.
    EXPECT_EQ(Theme::nameFromUserInterfaceColor(60, false), "  ");
    EXPECT_FALSE(Theme::nameFromUserInterfaceColor(61, false));
    EXPECT_EQ(Theme::nameFromUserInterfaceColor(13, false), "Control Hightlight");
    EXPECT_EQ(Theme::userInterfaceColorFromName("Freeze Interactive", false), 59);
    // The blank name does not lead back to 60 but to 0, as a name that is not known does.
    EXPECT_EQ(Theme::userInterfaceColorFromName("  ", false), 0);
    EXPECT_EQ(Theme::nameFromUserInterfaceSize(7, false), "  ");
    EXPECT_FALSE(Theme::nameFromUserInterfaceSize(8, false));
    EXPECT_EQ(Theme::userInterfaceSizeFromName("Bezier Control Line", false), 5);
    EXPECT_EQ(Theme::handleShapeFromName("Round", false), kHandleShapeRound);
    EXPECT_FALSE(Theme::nameFromHandleShape(0, false));
    EXPECT_EQ(Theme::paletteThemeFromName("Apple", false), kPaletteThemeApple);

    const std::vector<std::string>& roles = Theme::allNamesUserInterfaceColor();
    ASSERT_EQ(roles.size(), 60u);
    // The list of names is not in the order of the role numbers: "Freeze Interactive" is role 59
    // but stands at position 48. A position in this list must be turned into a role by its name.
    EXPECT_EQ(roles[47], "Interactive Indicator");
    EXPECT_EQ(roles[48], "Freeze Interactive");
    EXPECT_EQ(roles[49], "Free Transform");
    EXPECT_EQ(roles[59], "Attribute Buttons");
    EXPECT_EQ(Theme::allUserInterfaceSizes().size(), 7u);
    EXPECT_EQ(Theme::allNamesHandleShape(), (std::vector<std::string>{"Square", "Round"}));
    EXPECT_EQ(Theme::allNamesPaletteTheme(), (std::vector<std::string>{"Flat", "Apple"}));
}

TEST(VLDUserInterfaceTheme, CopiesAreIndependent) {
    const Ref<Theme> theme = elCapitanCopy();
    const Ref<Theme> copy = theme->copy();
    // Both a size and a colour are changed, since a copy that shared either list with its original
    // would change the original as well.
    copy->setSize(2, kUISizeHandles);
    copy->setColor(Color::white().get(), kUIColorGuides);
    EXPECT_EQ(theme->uiSize(kUISizeHandles), 1.0);
    EXPECT_TRUE(theme->isEqualToTheme(*Theme::elCapitanRetinaUserInterfaceTheme()));
    // The description contains the theme's name, and the name came along with the copy.
    EXPECT_NE(copy->description().find("El Capitan Retina"), std::string::npos);
}

} // namespace

TEST(VLDUserInterfaceThemeEquality, ColourSetBackInAnotherSpaceIsUnchanged) {
    for (const auto& factory : {VLDUserInterfaceTheme::elCapitanRetinaUserInterfaceTheme(),
                                VLDUserInterfaceTheme::mavericksUserInterfaceTheme()}) {
        const platform::Ref<VLDUserInterfaceTheme> edited = factory->copy();
        // Each role is given the colour that the theme itself answers for it, which must count as
        // no change.
        for (int role = 0; role < static_cast<int>(factory->userInterfaceThemeColors().size()); ++role)
            edited->setColor(factory->uiColor(role).get(), role);
        EXPECT_TRUE(edited->isEqualToTheme(*factory)) << *factory->themeName();
        const platform::Ref<VLDUserInterfaceTheme> back = platform::make<VLDUserInterfaceTheme>();
        // Both calls use the running system's factory theme as base. The two themes here differ in
        // their colours, so at least one of them has to write colours out and get them back.
        back->loadPropertyListRepresentation(edited->propertyListRepresentation());
        EXPECT_TRUE(back->isEqualToTheme(*factory)) << *factory->themeName();
        // The counterpart to the checks above: equality that forgives a colour set back must still
        // notice a real change to a single role.
        edited->setColor(platform::Color::calibratedRGB(1, 0, 0.5).get(), 8);
        EXPECT_FALSE(edited->isEqualToTheme(*factory)) << *factory->themeName();
    }
}
