#include "annotations/VLDTransMorphAnnotationStep.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDTransMorphMethod.h"
#include "foundation/VLDColorModification.h"
#include "model/LayerColorModification.h"
#include "shapes/VLDBezier.h"

#include "platform/MutableAttributedString.h"

bool VLDTransMorphAnnotationStep::scaleMetricWithAnnotation(const VLDTransMorphMethod& method,
                                                            VLDAnnotation& annotation, VLDBezier&) {
    switch (annotation.annotationFormat()) {
    case VLDAnnotation::kFormatBox:
    case VLDAnnotation::kFormatAlong:
        annotation.setAnnotateWidth(method.scaledAttributeLength(annotation.annotateWidth()));
        annotation.setAnnotateShift(annotation.annotateShift() * method.scaledAttributeLength(1));
        annotation.setAnnotateSlide(annotation.annotateSlide() * method.scaledAttributeLength(1));
        break;
    case VLDAnnotation::kFormatContour:
    case VLDAnnotation::kFormatMirror:
    case VLDAnnotation::kFormatFlipped:
    case VLDAnnotation::kFormatReverse:
        annotation.setAnnotateSpacing(annotation.annotateSpacing() * method.scaledAttributeLength(1));
        annotation.setAnnotateShift(annotation.annotateShift() * method.scaledAttributeLength(1));
        break;
    default:
        break;
    }
    return true;
}

bool VLDTransMorphAnnotationStep::applyWithAnnotation(const VLDTransMorphMethod& method,
                                                      VLDAnnotation& annotation, VLDBezier& path) {
    if (!method.scaleAnnotationMorphMethod() || annotation.annotationShow() != VLDAnnotation::kShowShow)
        return false;
    const platform::Ref<const platform::AttributedString> text = annotation.annotateText();
    const platform::Ref<platform::MutableAttributedString> scaled =
        text ? text->mutableCopy() : platform::make<platform::MutableAttributedString>();
    bool changed = false;
    switch (method.annotationMorphMethod()) {
    case VLDTransMorphMethod::kAnnotationFont:
        changed = method.scaleTextFontSizeWithString(*scaled);
        break;
    case VLDTransMorphMethod::kAnnotationMetrics:
        changed = scaleMetricWithAnnotation(method, annotation, path);
        break;
    case VLDTransMorphMethod::kAnnotationBoth:
        scaleMetricWithAnnotation(method, annotation, path);
        changed = method.scaleTextFontSizeWithString(*scaled);
        break;
    default:
        return false;
    }
    if (changed) {
        annotation.setAnnotateText(scaled);
        annotation.buildAnnotationForPath(path, layerColorModificationOf(path));
    }
    return changed;
}
