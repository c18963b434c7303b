#pragma once

#include "attributes/VLDDefaultValueSlot.h"

#include "foundation/StoredRepairs.h"
#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kTabletDefaultsKey = "Tablet.Tobrenn";

// How the pen's pressure acts on the line width of a graphic being drawn.
inline constexpr std::int32_t kPenActionOff = 0;
inline constexpr std::int32_t kPenActionPressure = 1;
// The width follows the highest pressure of the gesture, so it never shrinks.
inline constexpr std::int32_t kPenActionMaxPressure = 2;

// A document's pen-tablet settings: whether and how pen pressure sets the line width of graphics while
// they are dragged out, the bounds of that width, a pressure factor, and the curve-fit values of freehand
// pencil and brush paths with their zoom-dependence flags. Also the working state of one drawing gesture
// (the starting width and the highest pressure seen), which is neither copied nor stored. A plain
// settings object: changed in place, copied, kept under "VLDTablet" of the document dictionary.
template <typename Owner> struct VLDStoredField;

class VLDTablet : public platform::Object, public VLDPersistence {
public:
    // What a stored tablet may hold: widths and fit values the drawing can use, and a factor that keeps
    // the computed width finite.
    static constexpr double kMaxPenWidth = 1000;
    static constexpr double kMaxPenPressureFactor = 10;
    static constexpr double kMaxFit = 1000;

    struct FactoryTag {};
    // Working state 0 and the settings of the default tablet for new documents.
    VLDTablet();
    explicit VLDTablet(FactoryTag) {}
    static platform::Ref<VLDTablet> initDefaultDefault();
    // The factory settings overlaid with stored.
    static platform::Ref<const VLDTablet> defaultFromStoredDictionary(const platform::PlistValue& stored);
    // The settings; the copy's working state is 0.
    platform::Ref<VLDTablet> copy() const;

    // The key that resets the highest pressure during a gesture.
    static constexpr char resetPressureKey() { return 'l'; }
    void resetMaxPressure() { maxPressureSeen = 0; }
    // Starts a gesture on a graphic whose style has width.
    void initForDrawingWithLineWidth(double width);
    // The line width for a pen event of pressure: the starting width for a pressure not strictly between
    // 0 and 1 and while the pen action is off, else from the pressure (or the highest one of the gesture).
    double lineWidthWithPressure(float pressure);
    // factor × 100 (in single precision) × pressure × starting width, brought into [penMin, penMax].
    double computeLineWidthWithPressure(double pressure) const;

    bool pencilDynamic() const { return pencilDynamicFlag; }
    void setPencilDynamic(bool value) { pencilDynamicFlag = value; }
    bool brushDynamic() const { return brushDynamicFlag; }
    void setBrushDynamic(bool value) { brushDynamicFlag = value; }
    double pencilFit() const { return pencilFitValue; }
    // Held within the stored ranges; no number changes nothing.
    void setPencilFit(double value) {
        pencilFitValue = vld_stored::heldNumber(value, pencilFitValue, 0, kMaxFit);
    }
    double brushFit() const { return brushFitValue; }
    void setBrushFit(double value) {
        brushFitValue = vld_stored::heldNumber(value, brushFitValue, 0, kMaxFit);
    }
    std::int32_t penAction() const { return action; }
    void setPenAction(std::int32_t value) { action = value; }
    double penMin() const { return minWidth; }
    void setPenMin(double value) { minWidth = vld_stored::heldNumber(value, minWidth, 0, kMaxPenWidth); }
    double penMax() const { return maxWidth; }
    void setPenMax(double value) { maxWidth = vld_stored::heldNumber(value, maxWidth, 0, kMaxPenWidth); }
    float penPressureFactor() const { return pressureFactor; }
    void setPenPressureFactor(float value) {
        pressureFactor =
            static_cast<float>(vld_stored::heldNumber(value, pressureFactor, 0, kMaxPenPressureFactor));
    }
    double startingLineWidth() const { return startingWidth; }
    float maxPressure() const { return maxPressureSeen; }

    // The fit values as the freehand paths use them: divided by zoom ÷ 100 while dynamic and the zoom
    // percentage is above 1, so that zooming in fits more closely.
    double pencilFitAtZoom(double zoomPercent) const;
    double brushFitAtZoom(double zoomPercent) const;

    // Localised when asked; nothing for an unknown code.
    static std::optional<std::string> penActionName(std::int32_t code, bool localize);
    // Off for a name that matches none.
    static std::int32_t penActionFromString(std::string_view name, bool localize);
    // The display names in code order.
    static std::vector<std::string> penActionNameStrings();

    // The stored keys in the order they are written.
    static std::span<const VLDStoredField<VLDTablet>> storedFields();
    // The pen action by name under "PenAction", the numbers at the archive precision, the flags as
    // "YES"/"NO".
    platform::PlistValue propertyListRepresentation() const override;
    // Each key present sets its setting, brought into its legal range; missing keys leave theirs.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    std::int32_t action = kPenActionOff;
    double minWidth = 0.5;
    double maxWidth = 25.0;
    float pressureFactor = 0.5f;
    double startingWidth = 0;
    float maxPressureSeen = 0;
    bool pencilDynamicFlag = false;
    double pencilFitValue = 7.0;
    bool brushDynamicFlag = false;
    double brushFitValue = 6.0;
};

// The eight settings of source into target; not the working state.
void copyTabletSettings(VLDTablet& target, const VLDTablet& source);

// The default for new documents: the factory settings overlaid from "Tablet.Tobrenn"; the tablet panel
// replaces it through the slot.
platform::Ref<const VLDTablet> defaultTablet();
VLDDefaultValueSlot<VLDTablet, VLDSettingsDefaultReader<VLDTablet>>& defaultTabletSlot();
