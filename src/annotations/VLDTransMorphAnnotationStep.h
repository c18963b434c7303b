#pragma once

class VLDAnnotation;
class VLDBezier;
class VLDTransMorphMethod;

// What a transform/morph scaling does to the text a path carries, by the settings' annotation method:
// Font scales its font sizes, Metrics its distances (width, shift and slide of the box formats, spacing and
// shift of the contour formats), Both the distances and then the font sizes. Only a shown annotation
// changes, and only while annotation scaling is on; it is laid out along the path again.
class VLDTransMorphAnnotationStep {
public:
    // Whether the annotation changed.
    static bool applyWithAnnotation(const VLDTransMorphMethod& method, VLDAnnotation& annotation,
                                    VLDBezier& path);
    // Scales the distances of the annotation's format by the horizontal factor; the Dimension format
    // keeps its own. Always true.
    static bool scaleMetricWithAnnotation(const VLDTransMorphMethod& method, VLDAnnotation& annotation,
                                          VLDBezier& path);
};
