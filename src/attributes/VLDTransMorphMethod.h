#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class MutableAttributedString;
}

// The settings of one transform-and-morph operation: a scaling with its uniform lock, a turn, a
// translation, and whether scaling carries line widths, dash patterns, arrows, text and the text of
// annotations along, with the methods used for text areas and annotations. Attribute values scale
// themselves by the horizontal factor. It also carries the open sections of the transform/morph panel,
// which edits one for the whole program. A plain value, never stored in a drawing.
class VLDTransMorphMethod {
public:
    // What scaling does to a text area; the codes are those of the affine transform's text morph method.
    enum TextMorph : std::int32_t { kTextBox = 0, kTextStretch = 1, kTextFont = 2, kTextWidth = 3 };
    // What scaling does to the text carried along a path.
    enum AnnotationMorph : std::int32_t { kAnnotationFont = 0, kAnnotationMetrics = 1, kAnnotationBoth = 2 };

    // The smallest factor that is inverted; a smaller one is taken back as 1.
    static constexpr double minimumScaleValue() { return 0.0001; }

    bool rotateMorphMethod() const { return rotate; }
    void setRotateMorphMethod(bool on) { rotate = on; }
    double rotateDegreesMorphMethod() const { return rotateDegrees; }
    void setRotateDegreesMorphMethod(double degrees) { rotateDegrees = degrees; }
    bool translateMorphMethod() const { return translate; }
    void setTranslateMorphMethod(bool on) { translate = on; }
    // In points.
    platform::Point translateVectorMorphMethod() const { return translateVector; }
    void setTranslateVectorMorphMethod(platform::Point vector) { translateVector = vector; }
    bool scaleLineWidthMorphMethod() const { return scaleLineWidth; }
    void setScaleLineWidthMorphMethod(bool scale) { scaleLineWidth = scale; }
    bool scaleDashesMorphMethod() const { return scaleDashes; }
    void setScaleDashesMorphMethod(bool scale) { scaleDashes = scale; }
    bool scaleArrowsMorphMethod() const { return scaleArrows; }
    void setScaleArrowsMorphMethod(bool scale) { scaleArrows = scale; }
    bool scaleTextMorphMethod() const { return scaleText; }
    void setScaleTextMorphMethod(bool scale) { scaleText = scale; }
    std::int32_t textMorphMethod() const { return textMethod; }
    void setTextMorphMethod(std::int32_t code) { textMethod = code; }
    std::int32_t annotationMorphMethod() const { return annotationMethod; }
    void setAnnotationMorphMethod(std::int32_t code) { annotationMethod = code; }
    bool scaleAnnotationMorphMethod() const { return scaleAnnotation; }
    void setScaleAnnotationMorphMethod(bool scale) { scaleAnnotation = scale; }
    bool scaleMorphMethod() const { return scale; }
    void setScaleMorphMethod(bool on) { scale = on; }
    bool uniformMorphMethod() const { return uniform; }
    void setUniformMorphMethod(bool on) { uniform = on; }
    // Width is the horizontal factor, height the vertical one.
    platform::Size scaleFactorMorphMethod() const { return scaleFactor; }
    void setScaleFactorMorphMethod(platform::Size factor) { scaleFactor = factor; }
    bool morphPanelOnScreen() const { return panelOnScreen; }
    void setMorphPanelOnScreen(bool on) { panelOnScreen = on; }

    // The transform/morph panel's open sections.
    bool scaleDisclosed() const { return scaleOpen; }
    void setScaleDisclosed(bool open) { scaleOpen = open; }
    bool augmentationDisclosed() const { return augmentationOpen; }
    void setAugmentationDisclosed(bool open) { augmentationOpen = open; }
    bool rotateDisclosed() const { return rotateOpen; }
    void setRotateDisclosed(bool open) { rotateOpen = open; }
    bool translateDisclosed() const { return translateOpen; }
    void setTranslateDisclosed(bool open) { translateOpen = open; }
    bool textScalingDisclosed() const { return textScalingOpen; }
    void setTextScalingDisclosed(bool open) { textScalingOpen = open; }

    // (x, x) while the factors are locked, else (x, y).
    platform::Size workingFactor() const;
    double uniformFactorMorphMethod() const { return scaleFactor.width; }
    // Whether line widths, text, dashes or arrows are to be scaled.
    bool scalingRequired() const { return scaleLineWidth || scaleText || scaleDashes || scaleArrows; }

    // A width, dash length or arrow measure scaled by the size of the horizontal factor: a mirroring factor
    // scales as its size, and a result that would not be finite keeps the length.
    double scaledAttributeLength(double length) const;

    // The settings that take an apply back: reciprocal factors (1 for a factor too small to invert), the
    // opposite turn within [0°, 360°) and the opposite translation. A mirroring factor inverts to its own
    // reciprocal, so attribute scaling, which goes by the factor's size, is taken back exactly.
    VLDTransMorphMethod inverseMorphMethod() const;

    // Scales every font size of text by the horizontal factor, rounded to whole points; a run without a
    // font is taken as 12-point Helvetica. False for empty text.
    bool scaleTextFontSizeWithString(platform::MutableAttributedString& text) const;

    // Names of the methods, localised when asked; none for a code without one. A name that matches no
    // text method gives Stretch, one that matches no annotation method Both.
    static std::optional<std::string> nameWithTextMorphMethod(std::int32_t code, bool localize);
    static std::int32_t textMorphMethodWithName(std::string_view name, bool localize);
    static const std::vector<std::string>& namesTextMorphMethod();
    static std::optional<std::string> nameWithAnnotationMorphMethod(std::int32_t code, bool localize);
    static std::int32_t annotationMorphMethodWithName(std::string_view name, bool localize);
    static const std::vector<std::string>& namesAnnotationMorphMethod();

private:
    bool rotate = false;
    double rotateDegrees = 0;
    bool translate = false;
    platform::Point translateVector{0, 0};
    bool scaleLineWidth = true;
    bool scaleDashes = true;
    bool scaleArrows = true;
    bool scaleText = true;
    std::int32_t textMethod = kTextStretch;
    std::int32_t annotationMethod = kAnnotationBoth;
    bool scaleAnnotation = true;
    bool scale = false;
    bool uniform = true;
    platform::Size scaleFactor{1, 1};
    bool panelOnScreen = false;
    bool scaleOpen = false;
    bool augmentationOpen = false;
    bool rotateOpen = false;
    bool translateOpen = false;
    bool textScalingOpen = false;
};
