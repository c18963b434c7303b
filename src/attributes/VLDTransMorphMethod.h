#pragma once

#include "platform/Geometry.h"

// The settings of one transform-and-morph operation that attribute values follow when a graphic is
// scaled: whether arrows, dash patterns and line widths scale with it, and by what factors (values use
// the horizontal factor only). A plain value kept beside the attribute values that read it; the
// transform/morph panel edits one for the whole program.
class VLDTransMorphMethod {
public:
    // Which of rotation, translation and scaling an apply performs, the turn in degrees, and whether the
    // two factors are locked together.
    bool rotateMorphMethod() const { return rotate; }
    void setRotateMorphMethod(bool on) { rotate = on; }
    double rotateDegreesMorphMethod() const { return rotateDegrees; }
    void setRotateDegreesMorphMethod(double degrees) { rotateDegrees = degrees; }
    bool translateMorphMethod() const { return translate; }
    void setTranslateMorphMethod(bool on) { translate = on; }
    bool scaleMorphMethod() const { return scale; }
    void setScaleMorphMethod(bool on) { scale = on; }
    bool uniformMorphMethod() const { return uniform; }
    void setUniformMorphMethod(bool on) { uniform = on; }
    bool scaleArrowsMorphMethod() const { return scaleArrows; }
    void setScaleArrowsMorphMethod(bool scale) { scaleArrows = scale; }
    bool scaleDashesMorphMethod() const { return scaleDashes; }
    void setScaleDashesMorphMethod(bool scale) { scaleDashes = scale; }
    bool scaleLineWidthMorphMethod() const { return scaleLineWidth; }
    void setScaleLineWidthMorphMethod(bool scale) { scaleLineWidth = scale; }
    // Width is the horizontal factor, height the vertical one.
    platform::Size scaleFactorMorphMethod() const { return scaleFactor; }
    void setScaleFactorMorphMethod(platform::Size factor) { scaleFactor = factor; }
    // The settings that take an apply back: reciprocal factors and the opposite turn. A zero factor has
    // no reciprocal; callers refuse such settings first.
    VLDTransMorphMethod inverseMorphMethod() const {
        VLDTransMorphMethod inverse = *this;
        inverse.rotateDegrees = -rotateDegrees;
        inverse.scaleFactor = {1 / scaleFactor.width, 1 / scaleFactor.height};
        return inverse;
    }

private:
    bool rotate = false;
    double rotateDegrees = 0;
    bool translate = false;
    bool scale = false;
    bool uniform = true;
    bool scaleArrows = false;
    bool scaleDashes = false;
    bool scaleLineWidth = false;
    platform::Size scaleFactor{1, 1};
};
