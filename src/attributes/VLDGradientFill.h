#pragma once

#include "attributes/VLDAttributeValue.h"
#include "attributes/VLDDefaultValueSlot.h"
#include "attributes/VLDGradientRamp.h"
#include "attributes/VLDShadingFunction.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;

inline constexpr std::string_view kGradientFillDefaultsKey = "GradientFill.Tobrenn";

// The immutable gradient fill of a graphic, shared by every graphic, panel and undo record that uses the
// same gradient; VLDMutableGradientFill is the twin that changes. Type 0 means no gradient.
class VLDGradientFill : public VLDAttributeValue {
public:
    using Colors = std::vector<platform::Ref<const platform::Color>>;

    static constexpr std::string_view kClassName = "VLDGradientFill";

    // Below this a drawing step is not made narrower.
    static constexpr double kMinStepAllowed = 0.005;
    static constexpr std::int64_t kFactoryLevels = 100;
    // Levels and stops read from files are kept within these, so that a file cannot ask the renderer
    // for endless steps or make a value hold a huge list.
    static constexpr std::int64_t kMinLevels = 3;
    static constexpr std::int64_t kMaxLevels = 1000000;
    static constexpr std::size_t kMaxIntermediateStops = 1024;

    // The factory gradient: no gradient, black to white, 100 levels.
    VLDGradientFill();
    static const platform::Ref<const VLDGradientFill>& sharedDefaultDefault();
    // A new immutable gradient holding the same values as gradient.
    static platform::Ref<const VLDGradientFill> withGradientFill(const VLDGradientFill& gradient);
    // Either stored form, and older keys.
    static platform::Ref<const VLDGradientFill> withImmutablePropertyList(const platform::PlistValue& list);
    // The gradient of a PDF axial or radial shading: end colours from the function at 0 and 1 in a device
    // space of model (or, without one, of the function's output count), start and finish its domain.
    static platform::Ref<const VLDGradientFill>
    withPDFFunction(std::int32_t type, const platform::Ref<const VLDShadingFunction>& function,
                    std::optional<platform::ColorSpaceModel> model, double startDomain, double endDomain);
    // The default for new graphics: "GradientFill.Tobrenn" of the user defaults on first use, else the
    // factory default; the gradient panel replaces it through defaultGradientFillSlot.
    static platform::Ref<const VLDGradientFill> defaultGradientFill();

    std::int32_t gradientFillType() const { return values.type; }
    bool isBitmapGradient() const;
    const platform::Ref<const platform::Color>& startGradientColor() const { return values.startColor; }
    const platform::Ref<const platform::Color>& endGradientColor() const { return values.endColor; }
    double gradientRadius() const { return values.radius; }
    double gradientAngle() const { return values.angle; }
    double symmetryAngle() const { return values.symmetryAngle; }
    // Where a bitmap radial gradient starts: an offset from its centre in fractions of its rim's radius,
    // x right and y down as the centre's offset; (0, 0), the centre, for every other type.
    platform::Point gradientFocus() const;
    std::int64_t levelsOfGradient() const { return values.levels; }
    // The flag for types with an on-screen adjuster, false for the others.
    bool onScreenAdjust() const;
    bool onScreenAdjustFlag() const { return values.onScreenAdjust; }
    double overlap() const { return values.overlap; }
    const platform::Rect& burstRect() const { return values.burstRect; }
    const platform::Ref<const platform::BezierPath>& burstPath() const { return values.burstPath; }
    std::int32_t gradientConvergence() const { return values.convergence; }
    std::string gradientConvergenceName() const;
    double startGradient() const { return values.startGradient; }
    double finishGradient() const { return values.finishGradient; }
    // Empty when the gradient has none.
    const Colors& intermediateColors() const { return values.intermediateColors; }
    // One position (0…1) per intermediate colour; empty when there is no positions buffer.
    const std::vector<double>& intermediateTransitions() const { return values.intermediateTransitions; }
    const platform::Ref<const VLDShadingFunction>& pdfFunction() const { return values.pdfFunction; }

    // VLDArchiveHash and VLDImmutablePersistence.
    std::string_view className() const override { return kClassName; }
    unsigned hashIndex() const override;
    // The receiver is the stored value, other the candidate.
    bool targetMatches(const VLDArchiveHash& other) const override;
    // A new list in the form the reverse-compatibility setting chooses now.
    platform::PlistValue propertyListRepresentation() const override;
    // Null without intermediate colours; else the colours in the current setting's colour form.
    platform::PlistValue intermediateColorsArchiveArray() const;
    // Null without positions or colours; else one number string per colour.
    platform::PlistValue intermediateTransitionsArchiveArray() const;

    // The colour ramp.
    double modulateFraction(double fraction) const;
    double applyGradientConvergence(double fraction) const;
    platform::Ref<const platform::Color> colorForPercent(double fraction) const;
    double gradientLineWidthForDimension(double dimension) const;
    // The stop list of a bitmap gradient; mirrored for Bitmap Radial, whose location 0 is the centre.
    VLDGradientStops bitmapGradientStops() const;
    // The position of stop index; before and after get the neighbours' positions (0 and 1 at the ends).
    double transitionsAtIndex(std::size_t index, double* before, double* after) const;
    double transitionValueAtIndex(std::size_t index) const;
    // The position of the stop the gradient panel inspects for this value: the stop the panel names (the
    // first while no panel is installed), or the last stop when that index is past the stops.
    double inspectingTransitionValue() const;

    // Colours of new stops and colours the user picks, in the gradient's colour model.
    platform::Ref<const platform::Color> defaultGradientIntermediateColor() const;
    platform::Ref<const platform::Color> vettedGradientColor(const platform::Color& color) const;
    // The display title of the colours' common space, or "Various".
    std::string vldColorSpaceName() const;
    platform::Ref<const VLDGradientFill> mapToColorSpace(std::string_view colorSpaceTitle) const;

    // Whether transition and modulation are plain enough for a file's own gradient element: linear, and
    // the modulation within 2 percent of 0 to 100.
    bool gradientGeometryAllowsSVGRepresentation() const;
    // Whether a gradient element of a file can stand for the bands on a graphic with these geometric
    // bounds: the linear types, and centred round ones whose shape the element's ellipse follows.
    bool gradientHasSVGRepresentationForBounds(const platform::Rect& bounds) const;

    // The value as the type's bitmap or vector equivalent; the value itself when it has none.
    platform::Ref<const VLDGradientFill> convertGradientToBitmap() const;
    platform::Ref<const VLDGradientFill> convertGradientToVector() const;
    // The value turned and scaled with its graphic: the radius vector carried through transform gives the
    // new angle and radius. The value itself when the radius is too short to have a direction.
    platform::Ref<const VLDGradientFill> applyTransform(const platform::AffineTransform& transform) const;

    // The list of a graphic whose gradient is switched off.
    static void fillNullGradientPropertyList(platform::PlistDictionary* list);
    // Whether two stored gradients agree in class, angle, radius, symmetry and ramp, colours aside.
    static bool gradientPlistsMatchApartFromColors(const platform::PlistValue& a,
                                                   const platform::PlistValue& b);

protected:
    friend class VLDMutableGradientFill;

    struct Values {
        std::int32_t type = 0;
        platform::Ref<const platform::Color> startColor;
        platform::Ref<const platform::Color> endColor;
        double radius = 0;
        double angle = 0;
        double symmetryAngle = 0;
        platform::Point focus{};
        std::int64_t levels = kFactoryLevels;
        bool onScreenAdjust = true;
        double overlap = 1;
        platform::Rect burstRect{};
        platform::Ref<const platform::BezierPath> burstPath;
        std::int32_t convergence = 0;
        double startGradient = 0;
        double finishGradient = 100;
        Colors intermediateColors;
        std::vector<double> intermediateTransitions;
        platform::Ref<const VLDShadingFunction> pdfFunction;
    };
    explicit VLDGradientFill(const Values& v) : values(v) {}
    // Levels, overlap, convergence, ends, stops and PDF function: what every copy and conversion keeps.
    static void copyRampSettings(const Values& from, Values& to);

    // The stored keys of both forms; the store match compares by them.
    static std::span<const VLDStoredField<Values>> storedFields();
    // Reads a stored list into v; colorForm tells whether the list's colours were in the compact form.
    static void readPropertyList(const platform::PlistValue& list, Values* v, bool* colorForm);

    // A cached list in the colour form the reverse-compatibility setting no longer writes.
    bool cachedPropertyListIsStale(const platform::PlistValue& cached) const override;

    Values values;
};

class VLDMutableGradientFill : public VLDGradientFill {
public:
    struct ColorsAndTransitions {
        Colors colors;
        std::vector<double> transitions;
    };

    VLDMutableGradientFill() = default;
    static platform::Ref<VLDMutableGradientFill> withGradientFill(const VLDGradientFill& gradient);
    // gradient converted to type.
    static platform::Ref<VLDMutableGradientFill> withGradientFill(const VLDGradientFill& gradient,
                                                                  std::int32_t type);
    static platform::Ref<VLDMutableGradientFill> withImmutablePropertyList(const platform::PlistValue& list);

    std::string_view className() const override { return "VLDMutableGradientFill"; }
    bool isMutableTwin() const override { return true; }

    void setOnScreenAdjust(bool flag);
    void setPDFFunction(platform::Ref<const VLDShadingFunction> function);
    void setOverlap(double overlap);
    void setStartGradientColor(platform::Ref<const platform::Color> color);
    void setEndGradientColor(platform::Ref<const platform::Color> color);
    void setGradientRadius(double radius);
    // Radians, not normalised.
    void setGradientAngle(double radians);
    void setSymmetryAngle(double radians);
    // Kept inside the rim by gradientFocusWithinRim.
    void setGradientFocus(platform::Point focus);
    void setIntermediateColors(Colors colors);
    void setIntermediateTransitions(std::vector<double> transitions);
    void setIntermediateColorsAndTransitions(ColorsAndTransitions stops);
    void clearIntermediateColorsAndTransitions();
    ColorsAndTransitions intermediateColorsAndTransitions() const;
    // Below 3 becomes 3.
    void setLevelsOfGradient(std::int64_t levels);
    void setBurstRect(const platform::Rect& rect);
    void setBurstPath(platform::Ref<const platform::BezierPath> path);
    // Moves the burst rect, keeping its size where it fits, so that its centre follows the radius and angle.
    void setBurstRectFromRadiusAngle();
    // Applies a drag by *vector of an adjuster knob (VLDGradientAdjuster.h) on a graphic with hidden
    // bounds `bounds` and handles 2 h wide: the symmetry knob turns the symmetry angle, the adjuster knob
    // the angle and the radius (Command: the angle only, Control: the radius only, Shift: 30-degree
    // steps). On return *vector is how far the knob itself moved. Returns knob.
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector, std::uint64_t modifierFlags,
                                    const platform::Rect& bounds, double halfHandleWidth);
    void setGradientConvergence(std::int32_t curve);
    // A localised curve name; an unknown one gives "Linear".
    void setGradientConvergenceWithName(std::string_view name);
    void setStartGradient(double percent);
    void setFinishGradient(double percent);
    // Stored colours (compact strings or dictionaries); nothing changes for a null or empty array.
    void loadIntermediateColorsWithArray(const platform::PlistValue& array);
    // Numbers or number strings; nothing changes for a null or empty array.
    void loadIntermediateTransitionsWithArray(const platform::PlistValue& array);
    // Reverses the ramp: end colour first, stops mirrored.
    void flipColors();

private:
    explicit VLDMutableGradientFill(const Values& v) : VLDGradientFill(v) {}
};

// A gradient focus moved just inside the rim where it lies on or beyond it; the centre for one not finite.
platform::Point gradientFocusWithinRim(platform::Point focus);

// The gradient new graphics receive, shared with the gradient panel's default; read on first use from
// the user defaults, else the factory gradient.
VLDDefaultValueSlot<VLDGradientFill>& defaultGradientFillSlot();

// The burst shape a burst type starts with: the square, the inscribed oval or the rounded square,
// normalised; the square for type 15 and any other type.
platform::Ref<const platform::BezierPath> standardBurstPath(std::int32_t type);
