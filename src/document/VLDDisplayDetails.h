#pragma once

#include "document/VLDDisplaySpec.h"
#include "foundation/VLDPersistence.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class GraphicLayer;
class VLDAngleFormat;
class VLDDimension;
class VLDPercentFormat;
class VLDReportInfo;
class VLDScale;
class VLDUnits;
template <typename Owner> struct VLDStoredField;

namespace platform {
class TextField;
} // namespace platform

// The number formats of a drawing's details drawer, and of the panels that borrow them: four display
// specs (lengths, angles, percentages, and the help tips that give a length a second time), the angle
// format, the percent format, the area form of the content report and the format tab shown last. Values
// are written through four dimension formatters made from the specs. A report call converts a native
// value (points of the drawing, radians, a ratio) through the layer's drawing scale, writes it into a
// field with a tool tip that gives it a second way, aligns the field and, when asked, fits its width.
// One per drawing, copied from the application's default. Main thread only.
class VLDDisplayDetails : public platform::Object, public VLDPersistence {
public:
    // Which format tab was shown last.
    enum : std::int64_t { kLengthsSpec = 0, kPercentSpec = 1, kAnglesSpec = 2, kHelpTipSpec = 3 };
    // A field never reaches closer than this to the right edge of the visible area.
    static constexpr double kFieldRightMargin = 8;
    // A fitted title keeps this much room beside its text, and never drops below the smallest size.
    static constexpr double kTitleRoom = 10;
    static constexpr double kSmallestTitleSize = 5;
    static constexpr double kRegularTitleSize = 13;

    // The drawn width of a text at a font size.
    using TextMeasure = std::function<double(std::string_view text, double fontSize)>;

    VLDDisplayDetails();
    ~VLDDisplayDetails() override;
    // The specs and formats copied deeply; the copy makes its own formatters when first loaded.
    platform::Ref<VLDDisplayDetails> copy() const;

    VLDDisplaySpec& lengthsDisplaySpec() const { return *lengths; }
    VLDDisplaySpec& anglesDisplaySpec() const { return *angles; }
    VLDDisplaySpec& helpTipDisplaySpec() const { return *helpTips; }
    VLDDisplaySpec& percentDisplaySpec() const { return *percents; }
    VLDAngleFormat& angleFormat() const { return *angleFormatValue; }
    VLDPercentFormat& percentFormat() const { return *percentFormatValue; }
    std::int32_t dimensionAreaFormDisplayDetails() const { return areaForm; }
    // A form without a name, or an index of no spec, changes nothing.
    void setDimensionAreaFormDisplayDetails(std::int32_t code) {
        if (areaFormIsNamed(code))
            areaForm = code;
    }
    std::int64_t inspectingSpecIndex() const { return inspectingIndex; }
    void setInspectingSpecIndex(std::int64_t index) {
        if (index >= kLengthsSpec && index <= kHelpTipSpec)
            inspectingIndex = index;
    }

    // Makes the formatters the first time, then sets each from its spec (the percent formatter never
    // writes units). Run after any change of a spec.
    void loadDisplayDimensions();
    void checkLoadDisplayDimensions();
    bool hasDisplayDimensions() const { return lengthsDimension != nullptr; }
    // A lengths spec in a form that only feet and inches can write falls back to decimals for any other
    // units; the other specs keep their forms.
    void makeConsistentWithUnits(const VLDUnits& units);

    // Texts of a native value through a layer's scale; nothing without a layer or formatters.
    std::optional<std::string> length(double length, const GraphicLayer* layer);
    std::optional<std::string> across(double x, const GraphicLayer* layer);
    std::optional<std::string> down(double y, const GraphicLayer* layer);
    // Radians in the angle format's form; nothing for a form that is neither degrees nor radians.
    std::optional<std::string> angle(double radians, const GraphicLayer* layer);
    std::string returnLength(double length, const VLDScale& scale);

    // Writing into a field (nothing for a null field). The length writes do nothing until the formatters
    // are loaded.
    void reportLength(platform::TextField* field, double length, const GraphicLayer* layer,
                      bool allowResize = true);
    void reportXLength(platform::TextField* field, double length, const GraphicLayer* layer,
                       bool allowResize = true);
    void reportYLength(platform::TextField* field, double length, const GraphicLayer* layer,
                       bool allowResize = true);
    void reportAcross(platform::TextField* field, double x, const GraphicLayer* layer,
                      bool allowResize = true);
    void reportDown(platform::TextField* field, double y, const GraphicLayer* layer, bool allowResize = true);
    void reportLength(platform::TextField* field, double length, const VLDScale& scale,
                      bool allowResize = true);
    void reportAngle(platform::TextField* field, double radians, const GraphicLayer* layer,
                     bool allowResize = true);
    void reportRatio(platform::TextField* field, double ratio, const GraphicLayer* layer,
                     bool allowResize = true);

    // Gives field the spec's preferred width, short of the visible area's right edge by the margin.
    static void resizeField(platform::TextField& field, const VLDDisplaySpec& spec);
    // Writes a title in the regular size and shrinks its font a point at a time while it does not fit,
    // down to the smallest size; a title of two characters or fewer is never shrunk. Without a measure the
    // default font's advances are used.
    static void setStringShrinkingToFit(platform::TextField& field, std::string text,
                                        const TextMeasure& measure = nullptr);

    platform::PlistValue propertyListRepresentation() const override;
    // Each key present replaces what it names; a missing, wrong-typed or unknown entry keeps the current
    // value.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

private:
    static std::span<const VLDStoredField<VLDDisplayDetails>> storedFields();
    static bool areaFormIsNamed(std::int32_t code);
    const VLDScale& scaleOf(const GraphicLayer* layer) const;
    std::string lengthText(double docLength, const VLDScale& scale, VLDDimension& formatter);
    void writeLength(platform::TextField& field, double docLength, const VLDScale& scale, bool allowResize);
    static void loadDimension(VLDDimension& dimension, const VLDDisplaySpec& spec);

    platform::Ref<VLDDisplaySpec> lengths;
    platform::Ref<VLDDisplaySpec> angles;
    platform::Ref<VLDDisplaySpec> helpTips;
    platform::Ref<VLDDisplaySpec> percents;
    std::int32_t areaForm;
    std::int64_t inspectingIndex = kLengthsSpec;
    platform::Ref<VLDAngleFormat> angleFormatValue;
    platform::Ref<VLDPercentFormat> percentFormatValue;
    platform::Ref<VLDDimension> lengthsDimension;
    platform::Ref<VLDDimension> angleDimension;
    platform::Ref<VLDDimension> percentDimension;
    platform::Ref<VLDDimension> helpTipDimension;
};
