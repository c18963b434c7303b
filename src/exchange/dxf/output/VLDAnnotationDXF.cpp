#include "exchange/dxf/output/VLDAnnotationDXF.h"

#include "annotations/VLDAnnoContainer.h"
#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFAttributedString.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "exchange/dxf/output/VLDTextAreaDXF.h"
#include "foundation/PlaneGeometry.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"

#include "platform/AffineTransform.h"
#include "platform/LayoutManager.h"
#include "platform/TextStorage.h"

using platform::Point;
using platform::Ref;

namespace {

// The dimension box stands this many voids clear of its text.
constexpr double kBoxVoidShare = 1.3;

VLDAnnoContainer* containerOf(const platform::TextStorage& storage) {
    if (storage.layoutManagers().empty() || storage.layoutManagers().front()->textContainers().empty())
        return nullptr;
    return dynamic_cast<VLDAnnoContainer*>(storage.layoutManagers().front()->textContainers().front().get());
}

// One laid-out run as an MTEXT: its top-left is the top of its first line, turned with the run's
// container about the container's corner, as the run is drawn. A box run's width is the annotation's
// width; a contour run's its container's.
void appendRun(const platform::TextStorage& storage, double width, VLDBezier& host, DXFOutput& output,
               DXFEntityHandles& handles) {
    VLDAnnoContainer* container = containerOf(storage);
    if (!container || storage.length() == 0)
        return;
    const Ref<DXFAttributedString> text = dxfMTextString(*storage.contents(), nullptr, output);
    if (!text)
        return;
    platform::LayoutManager& layout = *storage.layoutManagers().front();
    const Point glyph = layout.locationForGlyphAtIndex(0);
    const platform::Rect rect = container->containerRect();
    const double turn = degreesToRadians(container->containerDegrees());
    platform::AffineTransform place = platform::AffineTransform::rotationByRadians(turn);
    place.appendTransform(platform::AffineTransform::translation(rect.origin.x, rect.origin.y));
    const Point top = place.transformPoint({glyph.x, glyph.y - text->baseTextHeight()});
    handles.nextEntity();
    dxfAppendMText(host, top, normalizedAngle(turn), width > 0 ? width : rect.size.width, text, nullptr,
                   output);
}

// The drawn box around a dimension's text: a rectangle of the box style, grown from the text by the
// void and half the box line, written as a shape of its own.
void appendDimensionBox(const VLDDimension& dimension, VLDBezier& host, DXFOutput& output) {
    const Ref<const VLDGraphicStyle>& style = dimension.dimensionBoxStyle();
    if (!style || !(style->drawsFill() || style->drawsLine()))
        return;
    const double margin =
        dimension.dimensionVoid() * kBoxVoidShare + (style->drawsLine() ? style->lineWidth() / 2 : 0);
    platform::Rect box = dimension.exactEnclosingRect();
    box.origin.x -= margin;
    box.origin.y -= margin;
    box.size.width += 2 * margin;
    box.size.height += 2 * margin;
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->loadNullProperties();
    rectangle->setGraphicDocument(host.graphicDocument());
    rectangle->setGraphicLayer(host.graphicLayer());
    rectangle->bezCreateWithRect(box);
    rectangle->setHiddenBounds(box);
    rectangle->setGraphicStyle(style);
    dxfEntitiesWithGraphic(*rectangle, output);
}

} // namespace

void dxfAnnotationEntities(VLDAnnotation& annotation, VLDBezier& host, DXFOutput& output) {
    if (annotation.annotationShow() != VLDAnnotation::kShowShow || !annotation.hasAnnotation())
        return;
    // A text never laid out (a drawing just read) has no runs to place yet.
    annotation.annotationBoundsForPath(host);
    if (annotation.annotationFormat() == VLDAnnotation::kFormatDimension)
        if (const auto* dimension = dynamic_cast<const VLDDimension*>(&annotation))
            appendDimensionBox(*dimension, host, output);
    const std::vector<Ref<platform::TextStorage>>& runs = annotation.textStores();
    if (runs.empty())
        return;
    // Every MTEXT takes a fresh handle; the host's own stays with the host's entities.
    DXFEntityHandles handles(host, output);
    if (annotation.usesBoxLayout()) {
        const double width =
            annotation.annotationFormat() == VLDAnnotation::kFormatDimension ? 0 : annotation.annotateWidth();
        appendRun(*runs.front(), width, host, output, handles);
        return;
    }
    for (const Ref<platform::TextStorage>& run : runs)
        appendRun(*run, 0, host, output, handles);
}

void dxfHostAnnotationEntities(VLDBezier& host, DXFOutput& output) {
    // A dimension's measurement is its annotation, written here as every other.
    if (auto* annotation = dynamic_cast<VLDAnnotation*>(host.annotation().get()))
        dxfAnnotationEntities(*annotation, host, output);
}
