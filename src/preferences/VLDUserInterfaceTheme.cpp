/*
 * Holds the colours, size factors and handle style used for editing aids, supplies four built-in
 * themes and converts a theme to and from a property list. The static tables at the top give the
 * built-in colours and the names used in storage. From them come shared base lists, which serve
 * both as the colours of the built-in themes and as the reference that stored themes are written
 * against. Reads go through bounds-checked lookups with fixed fallbacks. The light, dark and
 * redish variants are derived from the colour list on first request and dropped when it changes,
 * so code that assigns the list must also invalidate them.
 */
#include "preferences/VLDUserInterfaceTheme.h"

#include "attributes/VLDAttributePlists.h"
#include "foundation/SystemHelpers.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDColorSpaces.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

using ColorList = std::vector<Ref<const Color>>;

// The writer and the reader share these keys. Changing a string makes the matching part of themes
// already stored unreadable, and that part then falls back to its default.
constexpr std::string_view kThemeNameKey = "ThemeName";
constexpr std::string_view kOutlineHandlesKey = "OutlineHandls"; // spelt so in stored themes
constexpr std::string_view kHandleShapeKey = "HandleShape";
constexpr std::string_view kPaletteThemeKey = "PaletteTheme";
constexpr std::string_view kSizesKey = "UserInterfaceThemeSizes";
constexpr std::string_view kColorsKey = "UserInterfaceThemeColors";
constexpr std::string_view kElementNameKey = "ThemeElementName";
constexpr std::string_view kElementSizeKey = "ThemeElementSize";

// What the sheet and the variants compare with.
constexpr double kSizeFactorTolerance = 0.001;
// The range of factors the theme sheet accepts; stored factors beyond it would draw absurd handles.
constexpr double kMaxSizeFactor = 16.0;
// The sheet's empty entry after the last size and the last role.
constexpr std::string_view kBlankEntryName = "  ";

constexpr double kLightFraction = 0.4;
constexpr double kDarkFraction = 0.3;
constexpr double kRedishFraction = 0.3;

// The same table serves storage, with localize false, and display, with localize true. The English
// text is therefore part of the stored format, not just a label.
constexpr VLDCodeName kHandleShapeNames[] = {{kHandleShapeSquare, "Square"}, {kHandleShapeRound, "Round"}};
constexpr VLDCodeNameTable kHandleShapeTable(kHandleShapeNames, 0);
// The codes are 9957 and 9958, so the 0 that an unmatched name reads as is neither look.
constexpr VLDCodeName kPaletteThemeNames[] = {{kPaletteThemeFlat, "Flat"}, {kPaletteThemeApple, "Apple"}};
constexpr VLDCodeNameTable kPaletteThemeTable(kPaletteThemeNames, 0);

// The codes run from 0 to 6 without a gap. sizeEntries relies on this when it dereferences the
// name of each index, and so does readSizes when it uses a code directly as an array position. A
// new size index needs an entry here and a factor in each of the size tables below.
constexpr VLDCodeName kSizeNames[] = {
    {kUISizeHandles, "Handles"},
    {kUISizePageBreak, "Page Break"},
    {kUISizeCanvasBorder, "Canvas Border"},
    {kUISizeGroupBorder, "Group Border"},
    {kUISizeGroupMargin, "Group Margin"},
    {kUISizeBezierControlLine, "Bezier Control Line"},
    {kUISizeToolPaletteBorder, "Tool Palette Border"},
};
constexpr VLDCodeNameTable kSizeTable(kSizeNames, 0);

// In display order: role 59 sits between 47 and 48.
constexpr VLDCodeName kColorNames[] = {
    {0, "Palettes Backdrop"},
    {1, "Tool Button Background"},
    {2, "Tool Button Outline"},
    {3, "Window Panel Background"},
    {4, "Layers Background"},
    {5, "Layers"},
    {6, "Graphic Details Background"},
    {7, "Graphic Details"},
    {8, "Graphic Handle"},
    {9, "Second Graphic Handle"},
    {10, "Bezier Handle"},
    {11, "Control Handle"},
    {12, "Second Control Handle"},
    {13, "Control Hightlight"}, // spelt so in stored themes
    {14, "Control Line"},
    {15, "Virtual Handles"},
    {16, "Gradient Handle"},
    {17, "Brush Host Path"},
    {18, "Wall End Handles"},
    {19, "Connector Snapped"},
    {20, "Connector Free"},
    {21, "Tick Mark Adjust"},
    {22, "Tick Pattern Adjust"},
    {23, "Generic Snap"},
    {24, "Snap On Path"},
    {25, "Snap Intersection"},
    {26, "Snap Guide Reference"},
    {27, "Snap Vertex"},
    {28, "Snap Guideline"},
    {29, "Snap Bounds"},
    {30, "Snap Intra-vertex"},
    {31, "Snap Orient"},
    {32, "Snap Drawing"},
    {33, "Light Text Edit Background"},
    {34, "Dark Text Edit Background"},
    {35, "Text Stretch"},
    {36, "Text Link"},
    {37, "Text Rotate Handle"},
    {38, "Tab Mark"},
    {39, "Tab Box"},
    {40, "Tab Disable"},
    {41, "Math Peak Adjust"},
    {42, "Rotate Handle"},
    {43, "Group Indicator"},
    {44, "Crop Indicator"},
    {45, "Frame Indicator"},
    {46, "Join Indicator"},
    {47, "Interactive Indicator"},
    {59, "Freeze Interactive"},
    {48, "Free Transform"},
    {49, "Pivot Transform"},
    {50, "Blend Indicator"},
    {51, "Bind Group Indicator"},
    {52, "Page Break"},
    {53, "Guides"},
    {54, "Annotate Hookup Line"},
    {55, "Annotate Text Highlight"},
    {56, "Handle Outline"},
    {57, "Attribute Bar"},
    {58, "Attribute Buttons"},
};
// Stored colour entries are identified by these names and not by role number. The order of the
// rows can therefore change without affecting stored themes, but the spelling of a name can't.
constexpr VLDCodeNameTable kColorTable(kColorNames, 0);

// Selects the constructor that colorOfRow uses. The space matters beyond the first drawing,
// because the variants are blended in each colour's own space.
enum class Space { calibrated, device, calibratedWhite };
// For calibratedWhite rows g and b are ignored: role 10 of Mavericks, written 0.5, 0, 0, becomes a
// grey of 0.5 with alpha 1.
struct RoleColor {
    int role;
    Space space;
    double r, g, b; // white in r for the white space
    double a = 1;
};

// Has a row for each role from 0 to 59, so the shorter tables below need to list only their
// differences. Stored themes leave out colours equal to their base, so editing a row here also
// changes how themes stored earlier look when they are read again. The same goes for the override
// tables.
constexpr RoleColor kElCapitanColors[] = {
    {0, Space::calibrated, 0.92574, 0.925688, 0.92574},
    {1, Space::calibrated, 1, 0.98224, 1},
    {2, Space::calibrated, 0.418, 0.418, 0.418},
    {3, Space::calibrated, 1, 0.965, 0.156},
    {4, Space::calibrated, 0.772, 0.772, 0.772},
    {5, Space::calibrated, 0.921569, 0.901961, 0.890196},
    {6, Space::calibrated, 0.972549, 0.972549, 0.945098},
    {7, Space::calibrated, 0.933333, 0.933333, 0.905882},
    {8, Space::device, 0.956, 0.427, 0.102},
    {9, Space::device, 0.156, 0.815, 0.06},
    {10, Space::device, 0.678, 0.392, 1},
    {11, Space::device, 0.117, 0.611, 0.968},
    {12, Space::device, 0.572, 0.729, 1},
    {13, Space::device, 0.996, 0.812, 0.031},
    {14, Space::device, 0.9333, 0.188, 0.027},
    {15, Space::calibrated, 0.627451, 0.627451, 0.901961, 0.8},
    {16, Space::device, 0.337, 0.745, 0.3333},
    {17, Space::device, 0.18, 0.18, 0.514},
    {18, Space::calibrated, 0.090196, 0.458824, 0.905882},
    {19, Space::device, 1, 0.216, 0.745},
    {20, Space::device, 0, 1, 0.302},
    {21, Space::calibrated, 0.419608, 0.721569, 0.368627},
    {22, Space::calibrated, 0.658824, 0.082353, 0.92549},
    {23, Space::calibrated, 0.1, 0.9, 0.1, 0.9},
    {24, Space::calibrated, 1, 0.866667, 0},
    {25, Space::calibrated, 1, 0.082353, 0.117647},
    {26, Space::calibrated, 0.945098, 0.494118, 0.141176},
    {27, Space::calibrated, 0.156863, 0.494118, 0.156863},
    {28, Space::calibrated, 0.945098, 0.945098, 0.156863},
    {29, Space::calibrated, 0.156863, 0.156863, 0.945098},
    {30, Space::calibrated, 1, 0.392157, 0.313725},
    {31, Space::calibrated, 0.2, 1, 0.12549},
    {32, Space::calibrated, 0.764706, 0.156863, 0.784314},
    {33, Space::calibrated, 0.921569, 0.921569, 0.882353},
    {34, Space::calibrated, 0.431373, 0.431373, 0.372549},
    {35, Space::calibrated, 0.152941, 0.701961, 0.529412},
    {36, Space::calibrated, 0.211765, 0.498039, 0.933333},
    {37, Space::calibrated, 0.92549, 0.658824, 0.082353},
    {38, Space::calibrated, 0.6, 0.717647, 1},
    {39, Space::calibrated, 0.941176, 0.952941, 0.984314},
    {40, Space::calibrated, 0.980392, 0.941176, 0.941176},
    {41, Space::calibrated, 0.862745, 0.313725, 0.098039},
    {42, Space::calibrated, 0.92549, 0.658824, 0.082353},
    {43, Space::calibrated, 0.996078, 0.501961, 0.031372, 0.75},
    {44, Space::calibrated, 0.784314, 0.156863, 0.235294},
    {45, Space::calibrated, 0.784314, 0.235294, 0.784314},
    {46, Space::calibrated, 0.352941, 0.352941, 0.705882},
    {47, Space::calibrated, 0.160784, 0.796078, 0.058824, 0.75},
    {48, Space::calibrated, 0.580392, 0.098039, 1, 0.75},
    {49, Space::calibrated, 0.988235, 0.223529, 0.764706, 0.58},
    {50, Space::calibrated, 0.109804, 0.784314, 0.705882},
    {51, Space::calibrated, 1, 0.77255, 0.50196},
    {52, Space::calibrated, 0.470588, 0.470588, 0.470588, 0.8},
    {53, Space::calibrated, 0.921569, 0.078431, 0.078431, 0.8},
    {54, Space::calibrated, 0.078431, 0.392157, 0.078431, 0.65},
    {55, Space::calibrated, 0.588235, 0.196078, 1, 0.4},
    {56, Space::calibrated, 0, 0, 0},
    {57, Space::calibrated, 0.863, 0.863, 0.863},
    {58, Space::calibrated, 0.882, 0.87, 0.882},
    {59, Space::calibrated, 0.435294, 0.368627, 1, 0.8},
};

// "Yosemite" and "Yosemite Retina": the roles that differ from "El Capitan Retina".
constexpr RoleColor kYosemiteColors[] = {
    {0, Space::calibrated, 0.980392, 0.968627, 0.941176},
    {1, Space::calibrated, 0.952941, 0.937255, 0.882353},
    {2, Space::calibrated, 0.203922, 0.168627, 0.431373},
    {3, Space::calibrated, 0.470588, 0.470588, 0, 0.1},
    {4, Space::calibrated, 0.988235, 0.980392, 0.960784},
    {8, Space::device, 0.956863, 0.427451, 0.101961},
    {9, Space::device, 0.156863, 0.815686, 0.062745},
    {10, Space::device, 0.678431, 0.392157, 1},
    {11, Space::device, 0.117647, 0.611765, 0.968627},
    {12, Space::device, 0.572549, 0.729412, 1},
    {13, Space::device, 0.996078, 0.811765, 0.031372},
    {14, Space::device, 0.933333, 0.188235, 0.027451},
    {16, Space::device, 0.337255, 0.745098, 0.333333},
    {17, Space::device, 0.180392, 0.180392, 0.513725},
    {19, Space::device, 1, 0.215686, 0.745098},
    {20, Space::device, 0, 1, 0.301961},
    {57, Space::calibrated, 0.666667, 0.678431, 0.658824},
    {58, Space::calibrated, 0.901961, 0.913725, 0.894118},
};

// "Mavericks": the roles that differ from "El Capitan Retina".
constexpr RoleColor kMavericksColors[] = {
    {0, Space::calibrated, 0.933333, 0.933333, 0.905882},
    {1, Space::calibrated, 0.945098, 0.945098, 0.921569},
    {2, Space::calibrated, 0.462745, 0.462745, 0.376471},
    {3, Space::calibrated, 0.470588, 0.470588, 0, 0.1},
    {4, Space::calibrated, 0.972549, 0.972549, 0.945098},
    {5, Space::calibrated, 0.933333, 0.933333, 0.905882},
    {8, Space::device, 0.831373, 0.32549, 0.254902},
    {9, Space::calibrated, 1, 0.5, 0},
    {10, Space::calibratedWhite, 0.5, 0, 0},
    {11, Space::device, 0.337255, 0.376471, 0.905882, 0.8},
    {12, Space::device, 0.572549, 0.729412, 1},
    {13, Space::calibrated, 1, 0, 1},
    {14, Space::device, 0.921569, 0.505882, 0.819608},
    {16, Space::device, 0.337255, 0.745098, 0.333333},
    {17, Space::device, 0.180392, 0.180392, 0.513725},
    {18, Space::calibrated, 0.501961, 0.501961, 0.72549},
    {19, Space::calibrated, 1, 0, 0},
    {20, Space::calibrated, 0, 1, 0},
    {35, Space::calibrated, 0.360784, 0.6, 0.835294},
    {36, Space::calibrated, 0.490196, 0.627451, 0.490196},
    {43, Space::calibrated, 0.215686, 0.713725, 0.356863},
    {47, Space::calibrated, 0.705882, 0.647059, 0.223529, 0.8},
    {48, Space::calibrated, 0.643137, 0.27451, 0.254902, 0.8},
    {49, Space::calibrated, 0.643137, 0.392157, 0.705882, 0.8},
    {57, Space::calibrated, 0.784314, 0.796078, 0.776471},
    {58, Space::calibrated, 0.901961, 0.913725, 0.894118},
};

using SizeTable = std::array<double, kUISizeCount>;
// The factors stand in the order of the size indexes, handles first and tool palette border last.
// Here only the handles differ from the neutral factor, at 1.15.
constexpr SizeTable kMavericksSizes = {1.15, 1, 1, 1, 1, 1, 1};
// The last factor, 0.75, gives a palette inset of 0.75 * 4 = 3, against 4 for Mavericks and 2 for
// the Retina sizes.
constexpr SizeTable kYosemiteSizes = {1, 0.75, 0.75, 0.5, 0.7, 0.75, 0.75};
// Shared by the Yosemite Retina and El Capitan Retina themes, so a change here reaches both.
constexpr SizeTable kRetinaSizes = {1, 0.5, 0.5, 0.4, 0.4, 0.5, 0.5};

// Colours are copied into calibrated RGB when set and read back from their stored form in their own
// space: the same colour in another space of the same kind is still the theme's colour.
bool sameThemeColor(const Color* a, const Color* b) {
    // Comes first because it settles the common case without a conversion, and because it is the
    // only way two pattern colours can count as the same.
    if (colorsAreEqual(a, b))
        return true;
    // The null tests must stand before the colour space queries, which dereference both pointers.
    // A pattern has no RGB value to compare, so one that failed the test above counts as
    // different.
    if (!a || !b || a->colorSpaceName() == platform::kPatternColorSpace ||
        b->colorSpaceName() == platform::kPatternColorSpace)
        return false;
    // Both sides go through the same generic RGB space, so their components can be compared
    // directly. If either conversion yields nothing, the colours count as different.
    const Ref<const Color> rgbA = a->colorUsingColorSpace(platform::ColorSpace::genericRGB());
    const Ref<const Color> rgbB = b->colorUsingColorSpace(platform::ColorSpace::genericRGB());
    return rgbA && rgbB && colorsMatchWithinTolerance(rgbA.get(), rgbB.get(), kColorEqualityTolerance);
}

// Turns one table row into a colour object in the space the row names.
Ref<const Color> colorOfRow(const RoleColor& row) {
    switch (row.space) {
    case Space::device:
        return Color::deviceRGB(row.r, row.g, row.b, row.a);
    case Space::calibratedWhite:
        return Color::calibratedWhite(row.r, row.a);
    // Leaves the switch for the return below, which also gives the function a result on every
    // path.
    case Space::calibrated:
        break;
    }
    return Color::calibratedRGB(row.r, row.g, row.b, row.a);
}

// The El Capitan colours with the rows of a family laid over them.
ColorList buildColorList(std::span<const RoleColor> overrides) {
    // Black fills the slots first, so no role is left without a colour even if a table lacks its
    // row. The role is used as an index without a check, so table rows must stay below
    // kUIColorRoleCount.
    ColorList list(kUIColorRoleCount, Color::black());
    for (const RoleColor& row : kElCapitanColors)
        list[static_cast<std::size_t>(row.role)] = colorOfRow(row);
    // Runs after the base rows so that an override replaces the base colour of its role. Role 0 of
    // Yosemite, for example, first gets a red component of 0.92574 and ends with 0.980392.
    for (const RoleColor& row : overrides)
        list[static_cast<std::size_t>(row.role)] = colorOfRow(row);
    return list;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Building it inside the function also avoids depending on the initialisation order
// of globals in other source files.
const ColorList& mavericksColors() {
    static const ColorList list = buildColorList(kMavericksColors);
    return list;
}
// Both Yosemite themes use this list; they differ from each other only in size factors and name.
const ColorList& yosemiteColors() {
    static const ColorList list = buildColorList(kYosemiteColors);
    return list;
}
// No overrides are passed, so the list is the full base table as it stands.
const ColorList& elCapitanColors() {
    static const ColorList list = buildColorList({});
    return list;
}

// Handle shape, outline and look are not set here, so factory themes take the defaults of the
// class: round, outlined and flat.
Ref<const VLDUserInterfaceTheme> buildFactoryTheme(std::string_view name, const ColorList& colors,
                                                   const SizeTable& factors) {
    Ref<VLDUserInterfaceTheme> theme = platform::make<VLDUserInterfaceTheme>();
    theme->setUserInterfaceThemeColors(colors);
    // A new theme has an empty size list and setSize ignores indexes beyond it. Without this line
    // the loop below would change nothing and each factor would read as 1.0.
    theme->setUserInterfaceThemeSizes(std::vector<double>(kUISizeCount, 1.0));
    for (int i = 0; i < kUISizeCount; ++i)
        theme->setSize(factors[static_cast<std::size_t>(i)], i);
    theme->setThemeName(std::string(name));
    return theme;
}

// c moved by fraction toward target, component by component (alpha too) in c's own colour space.
Ref<const Color> blendInOwnSpace(const Color& c, const Color& target, double fraction) {
    // The conversion goes toward c's space, so the result keeps the space of the original. It can
    // yield nothing, and then the mixing further down takes over.
    const Ref<const Color> inSpace = target.colorUsingColorSpaceName(c.colorSpaceName());
    std::vector<double> mine = c.components();
    if (inSpace && !mine.empty()) {
        const std::vector<double> theirs = inSpace->components();
        // The loop indexes both vectors with one counter, so their lengths must agree.
        if (theirs.size() == mine.size()) {
            // With a fraction of 0.4, a component of 0.5 moved toward 1 becomes 0.6 * 0.5 + 0.4 *
            // 1 = 0.7. An alpha of 0.8 moved toward 1 becomes 0.88, so translucent colours also
            // grow more opaque.
            for (std::size_t i = 0; i < mine.size(); ++i)
                mine[i] = (1 - fraction) * mine[i] + fraction * theirs[i];
            if (Ref<const Color> blended = Color::withColorSpaceName(c.colorSpaceName(), mine))
                return blended;
        }
    }
    // Named and pattern colours have no components of their own: mix what they draw as.
    if (Ref<const Color> blended = c.blendedColorWithFraction(fraction, target))
        return blended;
    // When neither way of blending works, the unblended colour itself is returned. The caller thus
    // gets a colour for each input and the variant lists keep their positions.
    return Ref<const Color>::retaining(&c);
}

// The components are about 0.196, 0.196 and 0.157. A red component of 0.8 in the same space
// darkens to 0.7 * 0.8 + 0.3 * 0.196, about 0.62.
const Ref<const Color>& darkBlendTarget() {
    static const Ref<const Color> color = Color::calibratedRGB(50.0 / 255, 50.0 / 255, 40.0 / 255);
    return color;
}
const Ref<const Color>& redishBlendTarget() {
    static const Ref<const Color> color = Color::calibratedRGB(180.0 / 255, 30.0 / 255, 30.0 / 255);
    return color;
}
// The fallbacks are static objects because colorAt returns a reference to them; a temporary colour
// would be gone before the caller could copy it.
const Ref<const Color>& fallbackBlack() {
    static const Ref<const Color> color = Color::black();
    return color;
}
const Ref<const Color>& fallbackRed() {
    static const Ref<const Color> color = Color::calibratedRGB(1, 0, 0);
    return color;
}
const Ref<const Color>& fallbackLightGray() {
    static const Ref<const Color> color = Color::lightGray();
    return color;
}
const Ref<const Color>& fallbackDarkGray() {
    static const Ref<const Color> color = Color::darkGray();
    return color;
}

// Returns a reference into the list or to the fallback, so the result lasts only as long as that
// list is unchanged. The public accessors return a Ref by value and thereby hold the colour
// themselves.
const Ref<const Color>& colorAt(const ColorList& list, int role, const Ref<const Color>& fallback) {
    // The negative test must come before the cast, which would turn -1 into a huge index. An empty
    // slot within the list gets the fallback too.
    if (role < 0 || static_cast<std::size_t>(role) >= list.size() || !list[static_cast<std::size_t>(role)])
        return fallback;
    return list[static_cast<std::size_t>(role)];
}

// The bound on the vector is needed beside kUISizeCount, since a newly constructed theme has no
// sizes at all and the setter accepts a list of another length.
bool sizeIndexInRange(int index, const std::vector<double>& sizes) {
    return index >= 0 && index < kUISizeCount && static_cast<std::size_t>(index) < sizes.size();
}

// Writes all seven factors, even those equal to 1. It reads through uiSize, so a theme without
// size data is stored as seven factors of 1.0 and has a full size list once it is loaded.
PlistValue sizeEntries(const VLDUserInterfaceTheme& theme) {
    PlistValue entries = PlistValue::array();
    for (int i = 0; i < kUISizeCount; ++i) {
        entries.append(PlistValue::dictionary(
            {{std::string(kElementNameKey), PlistValue::string(*kSizeTable.name(i, false))},
             {std::string(kElementSizeKey), PlistValue::real(theme.uiSize(i))}}));
    }
    return entries;
}

// The roles whose colour differs from the base; every role when the base is shorter than the theme.
PlistValue colorEntries(const ColorList& colors, const ColorList& base) {
    PlistValue entries = PlistValue::array();
    // Guards the indexing into base in the loop below. With a shorter base the comparison is
    // skipped altogether and every role is a candidate for writing.
    const bool baseCovers = base.size() >= colors.size();
    for (std::size_t role = 0; role < colors.size(); ++role) {
        if (baseCovers && colorsAreEqual(colors[role].get(), base[role].get()))
            continue;
        // A colour whose stored form is not a dictionary is left out, because the element name has
        // to be added to that same dictionary. On reading, its role gets the base colour.
        PlistValue entry = colorToPropertyList(colors[role].get());
        if (!entry.isDictionary())
            continue;
        const std::optional<std::string> name = kColorTable.name(static_cast<std::int64_t>(role), false);
        // The name sits beside the colour's own keys in one dictionary, which is why readColors
        // hands the whole entry to colorFromPropertyList.
        entry.set(platform::PlistKey::constant(kElementNameKey),
                  PlistValue::string(name.value_or(std::string())));
        entries.append(std::move(entry));
    }
    return entries;
}

std::vector<double> readSizes(const PlistValue& entries) {
    // Sizes not mentioned in the stored entries keep the neutral factor. If an index occurs twice,
    // the later entry wins.
    std::vector<double> factors(kUISizeCount, 1.0);
    for (std::size_t i = 0; i < entries.count(); ++i) {
        const PlistValue entry = entries.at(i);
        const PlistValue size = entry[kElementSizeKey];
        // An entry without a factor would otherwise shrink the handles to nothing.
        if (!size.isNumber() && !size.isString())
            continue;
        // No range check follows because the table's codes are 0 to 6 and an unmatched name reads
        // as 0, so the index fits the seven factors.
        const int index =
            static_cast<int>(kSizeTable.fromString(entry[kElementNameKey].stringValue(), false));
        const double factor = size.doubleValue();
        // std::clamp passes NaN through and would turn infinity into the maximum, so both are
        // rejected first and the factor stays as it was. Finite values are limited: 40 becomes 16
        // and -2 becomes 0.
        if (std::isfinite(factor))
            factors[static_cast<std::size_t>(index)] = std::clamp(factor, 0.0, kMaxSizeFactor);
    }
    return factors;
}

// Works on a copy of the base, since the list passed in is shared by the whole program. Copying
// duplicates the references, not the colour objects.
ColorList readColors(const PlistValue& entries, const ColorList& base) {
    ColorList colors = base;
    for (std::size_t i = 0; i < entries.count(); ++i) {
        const PlistValue entry = entries.at(i);
        if (!entry.isDictionary())
            continue;
        const auto role =
            static_cast<std::size_t>(kColorTable.fromString(entry[kElementNameKey].stringValue(), false));
        Ref<const Color> color = colorFromPropertyList(entry);
        // An unreadable colour leaves the base colour of the role in place. The bound on role
        // covers a base list shorter than the name table.
        if (color && role < colors.size())
            colors[role] = std::move(color);
    }
    return colors;
}

} // namespace

// The colour objects are shared with the original, which is fine because they are held as const;
// replacing a role in one theme doesn't touch the other. Members are copied one by one, so a
// member added to the class must be added here as well.
Ref<VLDUserInterfaceTheme> VLDUserInterfaceTheme::copy() const {
    Ref<VLDUserInterfaceTheme> theme = platform::make<VLDUserInterfaceTheme>();
    theme->colors = colors;
    theme->sizes = sizes;
    theme->outlined = outlined;
    theme->shape = shape;
    theme->name = name;
    theme->look = look;
    return theme;
}

// A theme without size data has a factor of 1.0 and so an inset of 4.
double VLDUserInterfaceTheme::toolPaletteBorder() const {
    return uiSize(kUISizeToolPaletteBorder) * 4;
}

// Const because it changes only the mutable cache, which lets the const accessors fill it on
// demand.
void VLDUserInterfaceTheme::buildCachedThemeColors() const {
    // Starts from empty lists because the loop appends. Otherwise a rebuild would leave the old
    // variants at the front, where the role lookups find them.
    cachedVariants = Variants();
    const Ref<const Color> white = Color::white();
    for (const Ref<const Color>& color : colors) {
        // A missing colour keeps its place, so each variant stays at its role.
        if (!color) {
            // The empty slot is noticed later by colorAt, which then returns the fallback of the
            // variant asked for.
            cachedVariants.light.emplace_back();
            cachedVariants.dark.emplace_back();
            cachedVariants.redish.emplace_back();
            continue;
        }
        cachedVariants.light.push_back(blendInOwnSpace(*color, *white, kLightFraction));
        cachedVariants.dark.push_back(blendInOwnSpace(*color, *darkBlendTarget(), kDarkFraction));
        cachedVariants.redish.push_back(blendInOwnSpace(*color, *redishBlendTarget(), kRedishFraction));
    }
    // Set last, so if building a variant throws, the cache still counts as invalid and is rebuilt
    // on the next request.
    cachedVariantsValid = true;
}

// Private variant reads go through here, so they can't see lists older than the last invalidation.
// The reference stays usable, but its contents are replaced on the next rebuild.
const VLDUserInterfaceTheme::Variants& VLDUserInterfaceTheme::variants() const {
    if (!cachedVariantsValid)
        buildCachedThemeColors();
    return cachedVariants;
}

// Reads the colour list directly and neither needs nor triggers the variant cache.
Ref<const Color> VLDUserInterfaceTheme::uiColor(int role) const {
    return colorAt(colors, role, fallbackBlack());
}

// The two branches have different fallbacks: a role without a colour is black in the main window
// and light grey elsewhere.
Ref<const Color> VLDUserInterfaceTheme::uiColor(int role, bool windowIsMain) const {
    return windowIsMain ? uiColor(role) : lightUIColor(role);
}

// The first variant request after a colour change computes all three lists, whichever one is asked
// for.
Ref<const Color> VLDUserInterfaceTheme::lightUIColor(int role) const {
    return colorAt(variants().light, role, fallbackLightGray());
}

Ref<const Color> VLDUserInterfaceTheme::darkUIColor(int role) const {
    return colorAt(variants().dark, role, fallbackDarkGray());
}

Ref<const Color> VLDUserInterfaceTheme::redishUIColor(int role) const {
    return colorAt(variants().redish, role, fallbackRed());
}

// Replaces a role that already exists and doesn't extend the list, so a theme needs its colour
// list before single colours can be set.
void VLDUserInterfaceTheme::setColor(const Color* color, int role) {
    if (!color || role < 0 || static_cast<std::size_t>(role) >= colors.size())
        return;
    // The change is made on a copy and handed to the list setter, so the variants are invalidated
    // in that one place.
    ColorList list = colors;
    list[static_cast<std::size_t>(role)] = copyOfColor(color);
    setUserInterfaceThemeColors(std::move(list));
}

// Takes the list by value, so callers can move theirs in. Dropping the variants here is required,
// or the light, dark and redish colours would still show the previous list.
void VLDUserInterfaceTheme::setUserInterfaceThemeColors(ColorList list) {
    colors = std::move(list);
    invalidateCachedThemeColors();
}

// The fallback of 1.0 is neutral, as callers multiply the factor into their own measures.
double VLDUserInterfaceTheme::uiSize(int index) const {
    return sizeIndexInRange(index, sizes) ? sizes[static_cast<std::size_t>(index)] : 1.0;
}

// The factor is stored as given; the limit of 0 to 16 is applied only when a stored theme is read.
// Variants depend on colours alone, so nothing needs invalidating.
void VLDUserInterfaceTheme::setSize(double factor, int index) {
    if (sizeIndexInRange(index, sizes))
        sizes[static_cast<std::size_t>(index)] = factor;
}

// Cheap comparisons come first, since comparing colours may need a conversion for each role.
bool VLDUserInterfaceTheme::isEqualToTheme(const VLDUserInterfaceTheme& other) const {
    if (shape != other.shape || outlined != other.outlined || look != other.look)
        return false;
    // Equal lengths must be established before the loop, which indexes both lists with one
    // counter.
    if (colors.size() != other.colors.size())
        return false;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (!sameThemeColor(colors[i].get(), other.colors[i].get()))
            return false;
    }
    if (sizes.size() != other.sizes.size())
        return false;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Written as a negated <= so that a NaN on either side counts as a difference; a plain >
        // would let it pass as equal. Factors of 0.75 and 0.7505 match, 0.75 and 0.752 do not.
        if (!(std::fabs(sizes[i] - other.sizes[i]) <= kSizeFactorTolerance))
            return false;
    }
    return true;
}

// Pairs with loadPropertyListRepresentation, which uses the same system code. Both must measure
// against the same base list.
PlistValue VLDUserInterfaceTheme::propertyListRepresentation() const {
    return propertyListRepresentationForSystem(kCurrentSystemCode);
}

void VLDUserInterfaceTheme::loadPropertyListRepresentation(const PlistValue& list) {
    loadPropertyListRepresentationForSystem(list, kCurrentSystemCode);
}

// Written and read by hand rather than from a field table: the colours are written as the changes from the
// base list of the system asked for, which no table hook is handed, and a stored theme is the whole theme,
// so a missing key resets its member (sizes to 1, colours to the base list, the square flat handles) where a
// table leaves it as it is.
PlistValue VLDUserInterfaceTheme::propertyListRepresentationForSystem(std::uint32_t systemCode) const {
    PlistValue list = PlistValue::dictionary();
    list.set(platform::PlistKey::constant(kSizesKey), sizeEntries(*this));
    // If no colour differs from the base, the key is left out entirely. An unchanged El Capitan
    // theme written for the current system thus stores no colours.
    PlistValue colorList = colorEntries(colors, baseColorListForSystem(systemCode));
    if (colorList.count() > 0)
        list.set(platform::PlistKey::constant(kColorsKey), std::move(colorList));
    // A look or shape of neither known value is left out and reads back as the missing key's default.
    if (const std::optional<std::string> lookName = kPaletteThemeTable.name(look, false))
        list.set(platform::PlistKey::constant(kPaletteThemeKey), PlistValue::string(*lookName));
    if (const std::optional<std::string> shapeName = kHandleShapeTable.name(shape, false))
        list.set(platform::PlistKey::constant(kHandleShapeKey), PlistValue::string(*shapeName));
    list.set(platform::PlistKey::constant(kOutlineHandlesKey), yesNoPropertyValue(outlined));
    if (name)
        list.set(platform::PlistKey::constant(kThemeNameKey), PlistValue::string(*name));
    return list;
}

// systemCode must be the one the theme was written with, because omitted roles are filled from
// that system's base. A role 0 left out under Yosemite has a red component of 0.980392 there, but
// would read as 0.92574 against El Capitan.
void VLDUserInterfaceTheme::loadPropertyListRepresentationForSystem(const PlistValue& list,
                                                                    std::uint32_t systemCode) {
    sizes = readSizes(list[kSizesKey]);
    // Replaces the whole colour list, so earlier colours of this object don't show through where
    // the stored theme has no entry.
    colors = readColors(list[kColorsKey], baseColorListForSystem(systemCode));
    readYesNo(list, kOutlineHandlesKey, &outlined);
    // Stored themes without these keys predate them and were drawn square and flat.
    const PlistValue storedShape = list[kHandleShapeKey];
    // The square shape applies only when the key is absent. This differs from a newly constructed
    // theme, whose handles are round.
    shape = storedShape.isNull()
                ? kHandleShapeSquare
                : static_cast<std::int32_t>(kHandleShapeTable.fromString(storedShape.stringValue(), false));
    const PlistValue storedLook = list[kPaletteThemeKey];
    // A present but unknown look name is not treated as missing: it reads as 0, which is neither
    // look, and is then left out when the theme is written again.
    look = storedLook.isNull()
               ? kPaletteThemeFlat
               : static_cast<std::int32_t>(kPaletteThemeTable.fromString(storedLook.stringValue(), false));
    // The name is replaced only if the list holds a string for it; otherwise the object keeps the
    // name it had.
    if (const std::string* storedName = list[kThemeNameKey].asString())
        name = *storedName;
    // Needed because colors was assigned directly above and not through
    // setUserInterfaceThemeColors.
    invalidateCachedThemeColors();
}

std::string VLDUserInterfaceTheme::description() const {
    std::string text =
        fmt::format("User Interface Theme with name: ...{}...,\noutline handles: {} color count: {}\n",
                    name.value_or("(null)"), outlined ? 1 : 0, colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i)
        text += fmt::format("\ncolor index: {}\n{}", i, colorDescription(colors[i].get()));
    // The f format prints six decimals, so a factor of 0.75 appears as 0.750000.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        text += fmt::format("size index: {} size value: {:f}\n", i, sizes[i]);
    return text;
}

// Built on the first call and shared from then on. The const element type keeps callers from
// changing the one instance that everybody sees.
const Ref<const VLDUserInterfaceTheme>& VLDUserInterfaceTheme::mavericksUserInterfaceTheme() {
    static const Ref<const VLDUserInterfaceTheme> theme =
        buildFactoryTheme("Mavericks", mavericksColors(), kMavericksSizes);
    return theme;
}

const Ref<const VLDUserInterfaceTheme>& VLDUserInterfaceTheme::yosemiteUserInterfaceTheme() {
    static const Ref<const VLDUserInterfaceTheme> theme =
        buildFactoryTheme("Yosemite", yosemiteColors(), kYosemiteSizes);
    return theme;
}

// Combines the Yosemite colours with the Retina sizes; handles stay at 1 while the other factors
// drop to 0.5 or 0.4.
const Ref<const VLDUserInterfaceTheme>& VLDUserInterfaceTheme::yosemiteRetinaUserInterfaceTheme() {
    static const Ref<const VLDUserInterfaceTheme> theme =
        buildFactoryTheme("Yosemite Retina", yosemiteColors(), kRetinaSizes);
    return theme;
}

const Ref<const VLDUserInterfaceTheme>& VLDUserInterfaceTheme::elCapitanRetinaUserInterfaceTheme() {
    static const Ref<const VLDUserInterfaceTheme> theme =
        buildFactoryTheme("El Capitan Retina", elCapitanColors(), kRetinaSizes);
    return theme;
}

// The screens are queried on each call, but the answer matters only for Yosemite. With the current
// code of 0x1400 the El Capitan Retina theme is chosen either way.
const Ref<const VLDUserInterfaceTheme>& VLDUserInterfaceTheme::factoryUserInterfaceTheme() {
    return factoryUserInterfaceThemeForSystem(kCurrentSystemCode, hasRetinaScreen());
}

const Ref<const VLDUserInterfaceTheme>&
VLDUserInterfaceTheme::factoryUserInterfaceThemeForSystem(std::uint32_t systemCode, bool retinaScreen) {
    // Covers El Capitan and everything newer, so a later system needs no entry of its own to get a
    // theme.
    if (systemCode >= kSystemCodeElCapitan)
        return elCapitanRetinaUserInterfaceTheme();
    if (systemCode == kSystemCodeYosemite)
        return retinaScreen ? yosemiteRetinaUserInterfaceTheme() : yosemiteUserInterfaceTheme();
    return mavericksUserInterfaceTheme();
}

// Returns the same list objects the factory themes are built from. Screen type plays no part,
// since it affects only sizes.
const ColorList& VLDUserInterfaceTheme::baseColorListForSystem(std::uint32_t systemCode) {
    // The newest generation must be tested first: 0x1200 is also at least 0x1100 and would
    // otherwise get the Yosemite list. Codes below 0x1100 end at Mavericks.
    if (systemCode >= kSystemCodeElCapitan)
        return elCapitanColors();
    if (systemCode >= kSystemCodeYosemite)
        return yosemiteColors();
    return mavericksColors();
}

// The result is empty for a value the table doesn't hold, so callers must check it before use.
std::optional<std::string> VLDUserInterfaceTheme::nameFromHandleShape(std::int32_t value, bool localize) {
    return kHandleShapeTable.name(value, localize);
}

// localize must match the way the text was produced: false for stored names, true for names shown
// to the user.
std::int32_t VLDUserInterfaceTheme::handleShapeFromName(std::string_view text, bool localize) {
    return static_cast<std::int32_t>(kHandleShapeTable.fromString(text, localize));
}

// The localised names are fetched once, so the list keeps the language in force at the first call.
const std::vector<std::string>& VLDUserInterfaceTheme::allNamesHandleShape() {
    static const std::vector<std::string> names = kHandleShapeTable.localizedNames();
    return names;
}

std::optional<std::string> VLDUserInterfaceTheme::nameFromPaletteTheme(std::int32_t value, bool localize) {
    return kPaletteThemeTable.name(value, localize);
}

// Text that matches neither look gives 0, so a caller must not assume that the result is one of
// the two look constants.
std::int32_t VLDUserInterfaceTheme::paletteThemeFromName(std::string_view text, bool localize) {
    return static_cast<std::int32_t>(kPaletteThemeTable.fromString(text, localize));
}

const std::vector<std::string>& VLDUserInterfaceTheme::allNamesPaletteTheme() {
    static const std::vector<std::string> names = kPaletteThemeTable.localizedNames();
    return names;
}

// The position just past the last size is handled before the table, which has no entry for 7.
// Other indexes outside the table go to it and give no name.
std::optional<std::string> VLDUserInterfaceTheme::nameFromUserInterfaceSize(int index, bool localize) {
    if (index == kUISizeCount)
        return std::string(kBlankEntryName);
    return kSizeTable.name(index, localize);
}

int VLDUserInterfaceTheme::userInterfaceSizeFromName(std::string_view text, bool localize) {
    return static_cast<int>(kSizeTable.fromString(text, localize));
}

// The table rows follow the size indexes, so a position in this list is also the index that uiSize
// expects.
const std::vector<std::string>& VLDUserInterfaceTheme::allUserInterfaceSizes() {
    static const std::vector<std::string> names = kSizeTable.localizedNames();
    return names;
}

// The role count itself, one past the last role, stands for the blank entry and is answered
// without the table.
std::optional<std::string> VLDUserInterfaceTheme::nameFromUserInterfaceColor(int role, bool localize) {
    if (role == kUIColorRoleCount)
        return std::string(kBlankEntryName);
    return kColorTable.name(role, localize);
}

// Unmatched text reads as role 0, so the result alone can't tell the palettes backdrop from an
// unknown name.
int VLDUserInterfaceTheme::userInterfaceColorFromName(std::string_view text, bool localize) {
    return static_cast<int>(kColorTable.fromString(text, localize));
}

// A position in this list is not a role number: position 48 holds role 59 and role 48 stands at
// position 49. Convert a chosen name with userInterfaceColorFromName and don't use its position.
const std::vector<std::string>& VLDUserInterfaceTheme::allNamesUserInterfaceColor() {
    static const std::vector<std::string> names = kColorTable.localizedNames();
    return names;
}
