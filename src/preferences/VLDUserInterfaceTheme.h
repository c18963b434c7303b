#pragma once

#include "attributes/VLDHandleTheme.h"
#include "foundation/VLDPersistence.h"

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Tool-palette looks of a theme.
inline constexpr std::int32_t kPaletteThemeFlat = 9957;  // palettes drawn flat in roles 0 to 3
inline constexpr std::int32_t kPaletteThemeApple = 9958; // the standard look; roles 0 to 3 unused

// Size indexes: dimensionless factors the drawing code multiplies into its own measures.
enum VLDUISizeIndex : int {
    kUISizeHandles = 0,
    kUISizePageBreak = 1,
    kUISizeCanvasBorder = 2,
    kUISizeGroupBorder = 3,
    kUISizeGroupMargin = 4,
    kUISizeBezierControlLine = 5,
    kUISizeToolPaletteBorder = 6,
};
inline constexpr int kUISizeCount = 7;

// The generation codes of the systems the factory themes were made for.
inline constexpr std::uint32_t kSystemCodeMavericks = 0x1000;
inline constexpr std::uint32_t kSystemCodeYosemite = 0x1100;
inline constexpr std::uint32_t kSystemCodeElCapitan = 0x1200;
// The program always runs as the newest generation the themes know of.
inline constexpr std::uint32_t kCurrentSystemCode = 0x1400;

// The colours and sizes of everything drawn over or around a drawing that is not part of it: knobs and
// handles, snap marks, indicators, guides, page breaks, drawer and palette backdrops. Drawing code asks
// the application's current theme for a role or a size each time it draws; only the light, dark and
// redish variants are kept, built once per colour change. Main thread only.
class VLDUserInterfaceTheme : public platform::Object, public VLDPersistence {
public:
    // No colours, no sizes, no name; outlined round handles and flat palettes.
    VLDUserInterfaceTheme() = default;
    // The colour list, sizes, flags and name; the variants are built anew on first use.
    platform::Ref<VLDUserInterfaceTheme> copy() const;

    // The inset of the tool palettes: four times the tool palette border factor.
    double toolPaletteBorder() const;

    // The role's colour; black for a role outside the list or a theme without colours.
    platform::Ref<const platform::Color> uiColor(int role) const;
    // What canvas drawing uses: uiColor in the main window, the light variant elsewhere.
    platform::Ref<const platform::Color> uiColor(int role, bool windowIsMain) const;
    // The variants: the colour blended 0.4 toward white, 0.3 toward a dark grey, 0.3 toward a red. Roles
    // outside the list give light grey, dark grey and red.
    platform::Ref<const platform::Color> lightUIColor(int role) const;
    platform::Ref<const platform::Color> darkUIColor(int role) const;
    platform::Ref<const platform::Color> redishUIColor(int role) const;
    void buildCachedThemeColors() const;
    void invalidateCachedThemeColors() { cachedVariantsValid = false; }

    // Ignored without colours or for a role outside them; otherwise a copy of the colour takes the role.
    void setColor(const platform::Color* color, int role);
    const std::vector<platform::Ref<const platform::Color>>& userInterfaceThemeColors() const {
        return colors;
    }
    void setUserInterfaceThemeColors(std::vector<platform::Ref<const platform::Color>> list);

    // The factor at index; 1.0 outside 0…6 or beyond the size data.
    double uiSize(int index) const;
    // Ignored outside 0…6 or beyond the size data.
    void setSize(double factor, int index);
    // One factor per size index; empty in a theme that has no size data.
    const std::vector<double>& userInterfaceThemeSizes() const { return sizes; }
    void setUserInterfaceThemeSizes(std::vector<double> factors) { sizes = std::move(factors); }

    bool outlineHandles() const { return outlined; }
    void setOutlineHandles(bool on) { outlined = on; }
    const std::optional<std::string>& themeName() const { return name; }
    void setThemeName(std::optional<std::string> themeName) { name = std::move(themeName); }
    std::int32_t handleShape() const { return shape; }
    void setHandleShape(std::int32_t handleShape) { shape = handleShape; }
    std::int32_t paletteTheme() const { return look; }
    void setPaletteTheme(std::int32_t paletteTheme) { look = paletteTheme; }

    // Shape, outline and look equal; colours equal role by role; factors within 0.001. Not the name.
    bool isEqualToTheme(const VLDUserInterfaceTheme& other) const;

    // The stored form keeps only the colours that differ from the base list of the system it is written
    // on; these two use the running system's.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    platform::PlistValue propertyListRepresentationForSystem(std::uint32_t systemCode) const;
    // Starts from the system's base colours and seven factors of 1.0. Size factors are kept within the
    // range the theme sheet offers; colour entries that cannot be read leave their role as it was.
    void loadPropertyListRepresentationForSystem(const platform::PlistValue& list, std::uint32_t systemCode);

    // A text for debugging.
    std::string description() const;

    // The four factory themes, built once and never changed: copy one before changing it.
    static const platform::Ref<const VLDUserInterfaceTheme>& mavericksUserInterfaceTheme();
    static const platform::Ref<const VLDUserInterfaceTheme>& yosemiteUserInterfaceTheme();
    static const platform::Ref<const VLDUserInterfaceTheme>& yosemiteRetinaUserInterfaceTheme();
    static const platform::Ref<const VLDUserInterfaceTheme>& elCapitanRetinaUserInterfaceTheme();
    // The factory theme for the running system and screens.
    static const platform::Ref<const VLDUserInterfaceTheme>& factoryUserInterfaceTheme();
    static const platform::Ref<const VLDUserInterfaceTheme>&
    factoryUserInterfaceThemeForSystem(std::uint32_t systemCode, bool retinaScreen);
    // The colours a stored theme is written against on a system.
    static const std::vector<platform::Ref<const platform::Color>>&
    baseColorListForSystem(std::uint32_t systemCode);

    // Name tables: the English names are stored, the localised ones shown. A name that matches nothing
    // reads as 0.
    static std::optional<std::string> nameFromHandleShape(std::int32_t shape, bool localize);
    static std::int32_t handleShapeFromName(std::string_view text, bool localize);
    static const std::vector<std::string>& allNamesHandleShape();
    static std::optional<std::string> nameFromPaletteTheme(std::int32_t look, bool localize);
    static std::int32_t paletteThemeFromName(std::string_view text, bool localize);
    static const std::vector<std::string>& allNamesPaletteTheme();
    // Index 7 gives two blanks (the sheet's empty entry).
    static std::optional<std::string> nameFromUserInterfaceSize(int index, bool localize);
    static int userInterfaceSizeFromName(std::string_view text, bool localize);
    static const std::vector<std::string>& allUserInterfaceSizes();
    // Role 60 gives two blanks. The list is in display order: 0 to 47, 59, 48 to 58.
    static std::optional<std::string> nameFromUserInterfaceColor(int role, bool localize);
    static int userInterfaceColorFromName(std::string_view text, bool localize);
    static const std::vector<std::string>& allNamesUserInterfaceColor();

private:
    struct Variants {
        std::vector<platform::Ref<const platform::Color>> light;
        std::vector<platform::Ref<const platform::Color>> dark;
        std::vector<platform::Ref<const platform::Color>> redish;
    };
    const Variants& variants() const;

    std::vector<platform::Ref<const platform::Color>> colors;
    std::vector<double> sizes;
    std::optional<std::string> name;
    bool outlined = true;
    std::int32_t shape = kHandleShapeRound;
    std::int32_t look = kPaletteThemeFlat;
    mutable Variants cachedVariants;
    mutable bool cachedVariantsValid = false;
};
