#pragma once

#include "foundation/StoredRepairs.h"
#include "foundation/VLDPersistence.h"

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

// The application-state entry of the cursor settings, and the marker of a dictionary the user made.
inline constexpr std::string_view kCursorSettingsStateKey = "CursorSettingsDefaults.Tobrenn";
inline constexpr std::string_view kUseCursorSettingsKey = "UseCursorSettings.tobrenn";

// The pointer shown while the extended cursor is on.
inline constexpr std::int32_t kExtendedCursorDefaultArrow = 0;
inline constexpr std::int32_t kExtendedCursorReticle = 1;
inline constexpr std::int32_t kExtendedCursorCircle = 2;
inline constexpr std::int32_t kExtendedCursorSquare = 3;
inline constexpr std::int32_t kExtendedCursorCross = 4;

// Where the tape's position read-outs sit: riding the edges at the pointer, or at a corner.
inline constexpr std::int32_t kReadOutAlongEdge = 0;
inline constexpr std::int32_t kReadOutTopLeft = 1;
inline constexpr std::int32_t kReadOutTopRight = 2;
inline constexpr std::int32_t kReadOutBottomRight = 3;
inline constexpr std::int32_t kReadOutBottomLeft = 4;

// How the extended cursor looks: the pointer shape; colour, width factor and dash state of the lines
// through the pointer (primary) and through the other cursor points (secondary); an optional contrasting
// underlay; and the tape's position read-outs with their place and colours. The drawing view, the
// selection tools and the tape read the application's current settings when they draw. Main thread only.
class VLDCursorSettings : public platform::Object, public VLDPersistence {
public:
    // The width factors the settings sheet offers; stored factors are kept within them too.
    static constexpr double kMinWidthFactor = 0.1;
    static constexpr double kMaxWidthFactor = 5.0;

    // Red primary and blue secondary lines, solid, width factor 0.5; no read-outs, no underlay; white
    // underlay colour, dark grey read-out text on a light grey-green; the default arrow, read-outs along
    // the edges.
    VLDCursorSettings();

    const platform::Ref<const platform::Color>& primaryExtendedCursorColor() const { return primaryColor; }
    void setPrimaryExtendedCursorColor(platform::Ref<const platform::Color> color) {
        primaryColor = std::move(color);
    }
    bool primaryDashed() const { return primaryIsDashed; }
    void setPrimaryDashed(bool on) { primaryIsDashed = on; }
    double primaryWidth() const { return primaryWidthFactor; }
    void setPrimaryWidth(double factor) { primaryWidthFactor = heldWidth(factor, primaryWidthFactor); }
    const platform::Ref<const platform::Color>& secondaryExtendedCursorColor() const {
        return secondaryColor;
    }
    void setSecondaryExtendedCursorColor(platform::Ref<const platform::Color> color) {
        secondaryColor = std::move(color);
    }
    bool secondaryDashed() const { return secondaryIsDashed; }
    void setSecondaryDashed(bool on) { secondaryIsDashed = on; }
    double secondaryWidth() const { return secondaryWidthFactor; }
    void setSecondaryWidth(double factor) { secondaryWidthFactor = heldWidth(factor, secondaryWidthFactor); }
    bool readOuts() const { return showsReadOuts; }
    void setReadOuts(bool on) { showsReadOuts = on; }
    bool readOutsOnlyWithRuler() const { return readOutsNeedRuler; }
    void setReadOutsOnlyWithRuler(bool on) { readOutsNeedRuler = on; }
    bool drawContrast() const { return drawsContrast; }
    void setDrawContrast(bool on) { drawsContrast = on; }
    const platform::Ref<const platform::Color>& contrastColor() const { return underlayColor; }
    void setContrastColor(platform::Ref<const platform::Color> color) { underlayColor = std::move(color); }
    // Also the border colour of the read-out windows.
    const platform::Ref<const platform::Color>& readOutTextColor() const { return textColor; }
    void setReadOutTextColor(platform::Ref<const platform::Color> color) { textColor = std::move(color); }
    const platform::Ref<const platform::Color>& readOutBackgroundColor() const { return backgroundColor; }
    void setReadOutBackgroundColor(platform::Ref<const platform::Color> color) {
        backgroundColor = std::move(color);
    }
    std::int32_t extendedCursorCursor() const { return cursorShape; }
    // A shape or a place the settings do not name changes nothing.
    void setExtendedCursorCursor(std::int32_t shape) {
        if (shape >= kExtendedCursorDefaultArrow && shape <= kExtendedCursorCross)
            cursorShape = shape;
    }
    std::int32_t readOutPosition() const { return position; }
    void setReadOutPosition(std::int32_t readOutPosition) {
        if (readOutPosition >= kReadOutAlongEdge && readOutPosition <= kReadOutBottomLeft)
            position = readOutPosition;
    }

    // The fourteen settings: codes by their English names, flags as "YES"/"NO", widths as number strings,
    // colours in the dictionary form.
    platform::PlistValue propertyListRepresentation() const override;
    // Only the keys present change the settings; others (the marker among them) are passed over. Widths
    // are kept within 0.1…5; a colour that cannot be read leaves the colour as it was.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

    // The dictionary of fresh settings, without the marker.
    static platform::PlistValue factoryCursorSettingsProperties();
    // Whether the dictionary carries the marker of a user's change, whatever its value.
    static bool userModifiedCursorSettingsProperties(const platform::PlistValue& properties);

    // Name tables: the English names are stored, the localised ones shown. An unknown code gives the first
    // name (never localised); an unknown name gives 0.
    static std::string nameFromExtendedCursorCursor(std::int32_t shape, bool localize);
    static std::int32_t extendedCursorCursorFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& allExtendedCursorCursorNames();
    static std::string nameFromReadOutPosition(std::int32_t readOutPosition, bool localize);
    static std::int32_t readOutPositionFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& allReadOutPositionNames();

private:
    static std::span<const VLDStoredField<VLDCursorSettings>> storedFields();
    static double heldWidth(double factor, double current) {
        return vld_stored::heldNumber(factor, current, kMinWidthFactor, kMaxWidthFactor);
    }

    platform::Ref<const platform::Color> primaryColor;
    bool primaryIsDashed = false;
    double primaryWidthFactor = 0.5;
    platform::Ref<const platform::Color> secondaryColor;
    bool secondaryIsDashed = false;
    double secondaryWidthFactor = 0.5;
    bool showsReadOuts = false;
    bool readOutsNeedRuler = false;
    bool drawsContrast = false;
    platform::Ref<const platform::Color> underlayColor;
    platform::Ref<const platform::Color> textColor;
    platform::Ref<const platform::Color> backgroundColor;
    std::int32_t cursorShape = kExtendedCursorDefaultArrow;
    std::int32_t position = kReadOutAlongEdge;
};
