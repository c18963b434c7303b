#pragma once

#include "shapes/parametric/VLDMathRotRect.h"

#include <cstdint>
#include <string>
#include <string_view>

// The cubic y = a(x + s)^3 + k in a rotated rectangle: "Cubic" runs from one corner through the centre,
// flat there, to the opposite corner; the half cubics ("Plus Cubic") have their flat inflection at a
// corner. Each has a mirror twin that a mirror flip hands back.
class VLDCubicMath : public VLDMathRotRect {
public:
    static constexpr std::string_view kClassName = "VLDCubicMath";

    // The coefficients of one curve: F(x) = a (x + s)^3 + k.
    struct CubicVars {
        double a = 0;
        double s = 0;
        double k = 0;
    };

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override;
    // a, s and k for a rect of width w and height h.
    virtual void loadCubicVars(CubicVars* vars, double w, double h) const;
    bool acceptsCubicSegmentsInput() const override { return true; }
    platform::Ref<platform::BezierPath> masterRotatedRectPath() const override;

    // Whether the flat inflection sits at a corner. The half cubics are measured by the tape from the
    // bottom edge (knob 6 to 8) and the right edge (knob 3 to 8), the whole ones by the rect's own tape.
    virtual bool halfCubic() const { return false; }
    platform::Point tapeMarkCenterLineStart() const override;
    platform::Point tapeMarkCenterLineEnd() const override;
    platform::Point tapeMarkBaseLineStart() const override;
    platform::Point tapeMarkBaseLineEnd() const override;
    void tapePoint(TapeQuery& query) const override;

    // The curve's length is its one content metric.
    bool hasContent(std::int32_t metric) const override;
    std::int32_t primaryContentMetric() const override;
    double metricForContent(std::int32_t metric) const override;

    // Mirrors hand back the twin at the mirrored angle, drawn where this curve was, a single arrowhead
    // moved to the other end; quarter turns stay in place.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override {
        return heightMirrorFlipWithFlipSpec(flipSpec);
    }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The cubic the other way across the width: from (W/2, -H/2) to (-W/2, H/2) of the rect's frame.
class VLDMirrorCubicMath : public VLDCubicMath {
public:
    static constexpr std::string_view kClassName = "VLDMirrorCubicMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override;
    void loadCubicVars(CubicVars* vars, double w, double h) const override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The half cubic from (-W/2, -H/2) to (W/2, H/2), flat at its end.
class VLDPlusCubicMath : public VLDCubicMath {
public:
    static constexpr std::string_view kClassName = "VLDPlusCubicMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override;
    void loadCubicVars(CubicVars* vars, double w, double h) const override;
    bool halfCubic() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};

// The half cubic from (W/2, -H/2), flat at its start, to (-W/2, H/2).
class VLDMirrorPlusCubicMath : public VLDCubicMath {
public:
    static constexpr std::string_view kClassName = "VLDMirrorPlusCubicMath";

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    std::string_view mirrorClassMathRotRect() const override;
    void loadCubicVars(CubicVars* vars, double w, double h) const override;
    bool halfCubic() const override { return true; }

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
