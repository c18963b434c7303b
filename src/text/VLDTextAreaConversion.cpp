#include "text/VLDTextArea.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDLine.h"

#include "platform/AttributedString.h"

using platform::Ref;

std::vector<Ref<VLDGraphic>> VLDTextArea::convertToClass(std::string_view className) const {
    if (className != VLDLine::kClassName)
        return VLDGraphic::convertToClass(className);
    const platform::Rect box = hiddenBounds();
    const double baseline = box.origin.y + box.size.height;
    const Ref<VLDLine> line =
        VLDLine::defaultLine({box.origin.x, baseline}, {box.origin.x + box.size.width, baseline});
    // The text is what shows: the line keeps the default style and arrow but draws no stroke.
    if (const Ref<const VLDGraphicStyle> style = line->graphicStyle()) {
        const Ref<VLDMutableGraphicStyle> quiet = VLDMutableGraphicStyle::withGraphicStyle(*style);
        quiet->setDrawsLine(false);
        line->setGraphicStyle(quiet);
    }
    const Ref<VLDAnnotation> annotation = platform::make<VLDAnnotation>();
    annotation->setAnnotateText(vldContents());
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    annotation->setAnnotateWidth(box.size.width > 0 ? box.size.width : VLDAnnotation::kDefaultAnnotateWidth);
    line->setAnnotation(annotation);
    return {line};
}
