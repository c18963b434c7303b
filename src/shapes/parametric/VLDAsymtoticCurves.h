/*
 * Defines the concrete curves of the family, ten from one template and one written out by hand.
 * The template turns the constants of a traits struct into answers to virtual calls, so
 * VLDAsymtotic can draw, limit and step a curve without knowing which member it is. A twin's
 * traits derive from the plain ones and hide only the names and the mirrored flag, so both share
 * function and bounds. The structs of a pair refer to each other by class-name strings, which must
 * stay in step.
 */
#pragma once

#include "shapes/parametric/VLDAsymtotic.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

// The members of the asymptotic family. Each pair draws one function, the twin with its values the
// other way across the width; a traits struct gives the class name, menu name, function and bounds.
template <typename Traits> class VLDAsymtoticCurve : public VLDAsymtotic {
public:
    static constexpr std::string_view kClassName = Traits::kClassName;

    // One traits value serves both sides, so a new curve starts symmetric about 0. The limits go
    // in unclamped, so kDefaultLimit must itself lie within kMaxLimit.
    VLDAsymtoticCurve() {
        setLeftLimitAsmytotic(-Traits::kDefaultLimit);
        setRightLimitAsmytotic(Traits::kDefaultLimit);
        setCubicSegments(Traits::kCubicSegments);
    }
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu() { return localizedAsymptoticName(Traits::kMenuName); }
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // The twin is given by name and not by type, so neither instantiation depends on the other.
    std::string_view mirrorClassMathRotRect() const override { return Traits::kMirrorClassName; }
    double asymptoticFunction(double t) const override { return Traits::value(t); }
    bool mirroredAsymptotic() const override { return Traits::kMirrored; }
    double maxAsymtoticLimit() const override { return Traits::kMaxLimit; }
    double quantUnitAsymtotic() const override { return Traits::kQuantUnit; }
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        // The traits constant picks the flip: either the inherited one alone, or the inherited one
        // followed by a move that restores the drawn center.
        return Traits::kKeepsCenterOnFlip ? centeredAsymptoticFlip(flipSpec)
                                          : VLDAsymtotic::flipWithFlipSpec(flipSpec);
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override {
        // Inside the template the bare name means this very instantiation, so a twin makes another
        // twin.
        return platform::make<VLDAsymtoticCurve>();
    }
};

namespace vld_asymptotic {

// 4 pi: the tangent's Shift steps.
inline constexpr double kFourPi = 12.566370614359172;

// The steepest power here: 32 at the default limit of 2 and 1024 at the largest, 4.
struct XToFifth {
    static constexpr std::string_view kClassName = "VLDXToFifthAsymtotic";
    // Written out as a literal because the twin's struct comes later and derives from this one;
    // the twin then takes both names from here.
    static constexpr std::string_view kMirrorClassName = "VLDMirrorXToFifthAsymtotic";
    static constexpr std::string_view kMenuName = "X To Fifth";
    static constexpr bool kMirrored = false;
    static constexpr double kDefaultLimit = 2, kMaxLimit = 4, kQuantUnit = 4;
    static constexpr std::uint64_t kCubicSegments = VLDMathRotRect::kDefaultCubicSegments;
    static constexpr bool kKeepsCenterOnFlip = false;
    static double value(double t) { return t * t * t * t * t; }
};
// Lookup through Traits finds these constants before the inherited ones, with no virtual call
// involved. Each name has to be given again, or the twin would answer with the plain curve's.
struct MirrorXToFifth : XToFifth {
    static constexpr std::string_view kClassName = XToFifth::kMirrorClassName;
    static constexpr std::string_view kMirrorClassName = XToFifth::kClassName;
    static constexpr std::string_view kMenuName = "Mirror X To Fifth";
    static constexpr bool kMirrored = true;
};
// The value is 8 at the default limit and 216 at the largest. An odd function keeps the sign of t,
// so the two ends differ for any symmetric limits other than 0.
struct XCubed {
    static constexpr std::string_view kClassName = "VLDXCubedsymtotic";
    static constexpr std::string_view kMirrorClassName = "VLDMirrorXCubedsymtotic";
    static constexpr std::string_view kMenuName = "X Cubed";
    static constexpr bool kMirrored = false;
    static constexpr double kDefaultLimit = 2, kMaxLimit = 6, kQuantUnit = 4;
    // Sets its own segment count, where the other traits take the shared default.
    static constexpr std::uint64_t kCubicSegments = 5;
    static constexpr bool kKeepsCenterOnFlip = false;
    static double value(double t) { return t * t * t; }
};
struct MirrorXCubed : XCubed {
    static constexpr std::string_view kClassName = XCubed::kMirrorClassName;
    static constexpr std::string_view kMirrorClassName = XCubed::kClassName;
    static constexpr std::string_view kMenuName = "Mirror X Cubed";
    static constexpr bool kMirrored = true;
};
// The cell names are the other way round for the tangent pair: the plain class is "Mirror Tangent".
struct Tangent {
    static constexpr std::string_view kClassName = "VLDTangentAsymtotic";
    static constexpr std::string_view kMirrorClassName = "VLDMirrorTangentAsymtotic";
    static constexpr std::string_view kMenuName = "Mirror Tangent";
    static constexpr bool kMirrored = false;
    // atan 3 and atan 20: the curve reaches tan = 20 and its slope samples stay below pi/2.
    static constexpr double kDefaultLimit = 1.2490457723982544, kMaxLimit = 1.5208379310729538;
    // A step is 1/(4 pi), about 0.08. The default limit of 1.249 gives 15.7 steps, rounded down to
    // 15, or about 1.194.
    static constexpr double kQuantUnit = kFourPi;
    static constexpr std::uint64_t kCubicSegments = VLDMathRotRect::kDefaultCubicSegments;
    static constexpr bool kKeepsCenterOnFlip = false;
    // With both limits at their largest the interval is about 3.042, so an end slope samples up to
    // 1.5208 + 0.0061 = 1.5269, still short of the pole near 1.5708.
    static double value(double t) { return std::tan(t); }
};
struct MirrorTangent : Tangent {
    static constexpr std::string_view kClassName = Tangent::kMirrorClassName;
    static constexpr std::string_view kMirrorClassName = Tangent::kClassName;
    static constexpr std::string_view kMenuName = "Tangent";
    static constexpr bool kMirrored = true;
};
struct SinHyperbolic {
    static constexpr std::string_view kClassName = "VLDSinHyperbolicAsymtotic";
    static constexpr std::string_view kMirrorClassName = "VLDMirrorSinHyperbolicAsymtotic";
    // The menu names are crossed here as they are for the tangent: the unmirrored curve carries
    // the "Mirror" label.
    static constexpr std::string_view kMenuName = "Mirror Hyperbolic Sine";
    static constexpr bool kMirrored = false;
    // The value is about 3.6 at the default limit and about 74 at the largest.
    static constexpr double kDefaultLimit = 2, kMaxLimit = 5, kQuantUnit = 4;
    static constexpr std::uint64_t kCubicSegments = VLDMathRotRect::kDefaultCubicSegments;
    static constexpr bool kKeepsCenterOnFlip = false;
    static double value(double t) { return std::sinh(t); }
};
struct MirrorSinHyperbolic : SinHyperbolic {
    static constexpr std::string_view kClassName = SinHyperbolic::kMirrorClassName;
    static constexpr std::string_view kMirrorClassName = SinHyperbolic::kClassName;
    static constexpr std::string_view kMenuName = "Hyperbolic Sine";
    static constexpr bool kMirrored = true;
};
// Unlike the others this function levels off: about 0.964 at 2 and within 0.00001 of 1 at 7. Wider
// limits therefore lengthen the flat ends and hardly change the end values.
struct TanHyperbolic {
    static constexpr std::string_view kClassName = "VLDTanHyperbolicAsymtotic";
    static constexpr std::string_view kMirrorClassName = "VLDMirrorTanHyperbolicAsymtotic";
    // Here the plain class has the plain menu name, unlike the tangent and hyperbolic sine pairs.
    static constexpr std::string_view kMenuName = "Hyperbolic Tangent";
    static constexpr bool kMirrored = false;
    static constexpr double kDefaultLimit = 2, kMaxLimit = 7, kQuantUnit = 4;
    static constexpr std::uint64_t kCubicSegments = VLDMathRotRect::kDefaultCubicSegments;
    // This pair alone takes the flip that restores the drawn center; the twin inherits the
    // setting.
    static constexpr bool kKeepsCenterOnFlip = true;
    static double value(double t) { return std::tanh(t); }
};
struct MirrorTanHyperbolic : TanHyperbolic {
    static constexpr std::string_view kClassName = TanHyperbolic::kMirrorClassName;
    static constexpr std::string_view kMirrorClassName = TanHyperbolic::kClassName;
    static constexpr std::string_view kMenuName = "Mirror Hyperbolic Tangent";
    static constexpr bool kMirrored = true;
};

} // namespace vld_asymptotic

using VLDXToFifthAsymtotic = VLDAsymtoticCurve<vld_asymptotic::XToFifth>;
using VLDMirrorXToFifthAsymtotic = VLDAsymtoticCurve<vld_asymptotic::MirrorXToFifth>;
using VLDXCubedsymtotic = VLDAsymtoticCurve<vld_asymptotic::XCubed>;
using VLDMirrorXCubedsymtotic = VLDAsymtoticCurve<vld_asymptotic::MirrorXCubed>;
using VLDTangentAsymtotic = VLDAsymtoticCurve<vld_asymptotic::Tangent>;
using VLDMirrorTangentAsymtotic = VLDAsymtoticCurve<vld_asymptotic::MirrorTangent>;
using VLDSinHyperbolicAsymtotic = VLDAsymtoticCurve<vld_asymptotic::SinHyperbolic>;
using VLDMirrorSinHyperbolicAsymtotic = VLDAsymtoticCurve<vld_asymptotic::MirrorSinHyperbolic>;
using VLDTanHyperbolicAsymtotic = VLDAsymtoticCurve<vld_asymptotic::TanHyperbolic>;
using VLDMirrorTanHyperbolicAsymtotic = VLDAsymtoticCurve<vld_asymptotic::MirrorTanHyperbolic>;

// 1/(1 - t^2), even, so its own flip stands in for a twin: the lowest value 1 on the bottom-value edge,
// the value at the limit farther from 0 on the top-value edge.
class VLDOneOverOneMinusXSquaredAsymtotic : public VLDAsymtotic {
public:
    static constexpr std::string_view kClassName = "VLDOneOverOneMinusXSquaredAsymtotic";

    VLDOneOverOneMinusXSquaredAsymtotic();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // Has poles at -1 and 1 and turns negative beyond them, so the limits have to stay inside.
    double asymptoticFunction(double t) const override { return 1 / (1 - t * t); }
    // At 0.98 the value is about 25.3. With both limits there, end slopes sample up to 0.98 + 1.96
    // / 500 = 0.98392, still inside the pole. The inherited step of 1/4 makes 0.75 the largest
    // limit a stepped drag can reach.
    double maxAsymtoticLimit() const override { return 0.98; }
    void loadAsymtoticVars(AsymptoticVars* vars) const override;
    // Mirrors negate and swap the limits, the drawn curve kept in its place.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;
    // The middle of the bottom-value edge and the two corners of the top-value edge.
    std::size_t nSnappingPoints() const override { return 3; }
    // The corners are those of the rectangle: with unequal limits the curve reaches only the one
    // at its farther limit.
    platform::Point snappingPointAtIndex(std::size_t index) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
