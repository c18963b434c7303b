/*
 * Fits a graphic arriving from a library into a drawing, or hands its attributes to graphics
 * already there, as a set of transfer settings directs. Placing runs in a fixed order: scale,
 * move, reset what does not travel, convert to an image, wrap in an interactive group. Each step
 * relies on what the ones before it left behind. The steps up to the reset change the graphic in
 * place, while the later ones may return a different object, so callers must go on with the
 * returned one. Handing over goes through the installed panels, which act on the drawing's
 * selection. The settings object is shared with the caller and is changed for a while during one
 * PDF case.
 */
#include "canvas/VLDTransferApplication.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "foundation/HookSlot.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "model/VLDGroup.h"
#include "shapes/VLDBezier.h"

#include "platform/AffineTransform.h"
#include "platform/UndoManager.h"

#include <array>
#include <cmath>
#include <string>

using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// One slot serves every transfer application. It is read afresh on each reset and each hand-over,
// so a newly installed panel set takes effect from the next call.
HookSlot<TransferPanels> installedTransferPanels;

// Below this the zoom factor is taken as no zoom at all.
constexpr double kMinTransferZoom = 1e-5;
// A side shorter than this has no size to scale from.
constexpr double kMinTransferSide = 0.001;
// Scale changes within this of 1 are not worth making.
constexpr double kTransferScaleSlack = 0.05;
// Drawing-scale factors this close (relative) are the same scale.
constexpr double kSameScaleFactor = 1e-10;
// What the Screen and Drawing sizes take of their rectangle.
constexpr double kSmallShare = 0.12;
constexpr double kMediumShare = 0.3;
constexpr double kLargeShare = 0.7;

// About the centre: to the origin, transform, back.
VLDAffineTrans aboutCenter(Point center, const platform::AffineTransform& change) {
    // The centre itself stays fixed. With centre (10, 20) and a scaling of 2, the point (12, 20)
    // goes to (2, 0), then (4, 0), then (14, 20). Swapping the two translations would move the
    // graphic as well as scale it.
    platform::AffineTransform t = platform::AffineTransform::translation(-center.x, -center.y);
    t.appendTransform(change);
    t.appendTransform(platform::AffineTransform::translation(center.x, center.y));
    return VLDAffineTrans(t);
}

bool isInteractiveClass(std::string_view name) {
    return name == VLDTransferApplication::kScaleInteractiveClass ||
           name == VLDTransferApplication::kFreezeInteractiveClass ||
           name == VLDTransferApplication::kUniformScaleInteractiveClass ||
           name == VLDTransferApplication::kFreeTransformInteractiveClass;
}

// The separator is part of the result, so this only suits text added behind a first word, as in
// "Transfer, Pattern".
std::string appendedName(const char* name) {
    return ", " + localizedAppString(name);
}

} // namespace

void installTransferPanels(TransferPanels* panels) {
    installedTransferPanels.install(panels);
}

// Null while nothing is installed, so users of the result check it first.
TransferPanels* transferPanels() {
    return installedTransferPanels.installed();
}

// Reference rectangles

Rect VLDTransferApplication::screenReferenceTransfer() const {
    // The intersection is in zoomed view units, while graphics are measured in drawing units,
    // hence the division below. At 200 percent, a visible area at (400, 200) of 800 by 600 becomes
    // (200, 100) of 400 by 300.
    Rect visible = platform::intersectionRect(drawing.viewFrame(), drawing.visibleAreaBounds());
    const double zoom = drawing.zoomPercent() / 100;
    // A zoom this close to zero would blow the rectangle up or divide by zero, so the rectangle is
    // then returned undivided and without the ruler shift.
    if (std::fabs(zoom) > kMinTransferZoom) {
        visible = platform::makeRect(visible.origin.x / zoom, visible.origin.y / zoom,
                                     visible.size.width / zoom, visible.size.height / zoom);
        if (drawing.isRulerOn()) {
            // The vertical ruler takes up width and the horizontal one height. Their sizes are in
            // zoomed units too: a ruler 20 wide at 200 percent shifts the origin by 10.
            visible.origin.x -= drawing.verticalRulerRect().size.width / zoom;
            visible.origin.y -= drawing.horizontalRulerRect().size.height / zoom;
        }
    }
    return visible;
}

Rect VLDTransferApplication::docReferenceTransfer() const {
    return drawing.viewBounds();
}

Rect VLDTransferApplication::pageReferenceTransfer() const {
    // With a single page, the whole drawing stands in for the page and no page lookup is made.
    if (drawing.pagesAcross() <= 1 && drawing.pagesDown() < 2)
        return docReferenceTransfer();
    const Rect screen = screenReferenceTransfer();
    // Nine points stand for the visible area: its corners, edge middles and centre. Only pages hit
    // by one of them are candidates below.
    const double xs[] = {platform::minX(screen), platform::midX(screen), platform::maxX(screen)};
    const double ys[] = {platform::minY(screen), platform::midY(screen), platform::maxY(screen)};
    std::array<std::int64_t, 9> pages{};
    std::size_t n = 0;
    for (double y : ys) {
        for (double x : xs)
            pages[n++] = drawing.pageNumberOfPoint({x, y});
    }
    const auto boundsOfPageNumber = [this](std::int64_t page) {
        // Page numbers count from 1 and indexes from 0, so page 3 gives index 2. A number of 0 or
        // less is held at index 0, because the cast to an unsigned type would otherwise make it
        // huge.
        return drawing.boundsOfPage(static_cast<std::size_t>(std::max<std::int64_t>(page - 1, 0)));
    };
    bool allSame = true;
    for (std::int64_t page : pages)
        allSame = allSame && page == pages[0];
    if (allSame)
        return boundsOfPageNumber(pages[0]);
    // The page that shows most; a later page wins only with a strictly larger area, and with no overlap
    // at all the first page of the document.
    std::int64_t best = 1;
    double bestArea = 0;
    for (std::int64_t page : pages) {
        // The same page usually turns up several times among the nine. That does no harm, as an
        // equal area never replaces the best one. If 30 percent of the screen shows page 1 and 70
        // percent page 2, page 2 wins.
        const Rect overlap = platform::intersectionRect(boundsOfPageNumber(page), screen);
        const double area = overlap.size.width * overlap.size.height;
        if (area > bestArea) {
            bestArea = area;
            best = page;
        }
    }
    return boundsOfPageNumber(best);
}

Rect VLDTransferApplication::applyBounds() const {
    // Only positioning uses this reference code. The size codes name their own rectangle.
    switch (transfer.settings().referenceTransfer) {
    case kTransferReferenceScreen:
        return screenReferenceTransfer();
    case kTransferReferenceDrawing:
        return docReferenceTransfer();
    case kTransferReferencePage:
        return pageReferenceTransfer();
    default:
        return {};
    }
}

// Size

void VLDTransferApplication::applySize(Size size, VLDGraphic& graphic) const {
    // Scales uniformly so that the longer side of the graphic meets the matching side of the
    // target, and the other side follows. For a target of 300 by 240, a graphic of 100 by 50 gets
    // factor 3 and becomes 300 by 150, while one of 50 by 100 gets 2.4 and becomes 120 by 240. A
    // square goes by height.
    if (!graphic.acceptsUniformScalingTransform())
        return;
    const Rect bounds = graphic.hiddenBounds();
    const double bw = bounds.size.width;
    const double bh = bounds.size.height;
    double factor = 0;
    if (bw > kMinTransferSide && bh > kMinTransferSide)
        factor = bw > bh ? size.width / bw : size.height / bh;
    else if (bh > kMinTransferSide)
        factor = size.height / bh;
    else
        factor = size.width / bw;
    // A graphic with no extent at all divides by zero above, and the infinite or NaN factor is
    // refused here. The slack leaves near matches alone: 98 against 100 gives about 1.02 and
    // stays, 90 against 100 gives about 1.11 and is scaled.
    if (!std::isfinite(factor) || std::fabs(factor - 1) <= kTransferScaleSlack)
        return;
    // Scaling about the graphic's own centre keeps it where it is, which matters for a drop, where
    // no positioning follows.
    graphic.transformGraphicAndGradientFill(
        aboutCenter(graphic.nativeCenterGraphic(), platform::AffineTransform::scaling(factor, factor)));
    graphic.didChange();
}

void VLDTransferApplication::applyScaleToGraphic(VLDGraphic& graphic) const {
    // The scale the graphic brought along. It has to be read before sizedPositionedConverted
    // clears it. Without it, or without a layer scale to compare with, the size stays as it is.
    const platform::PlistValue& carried = graphic.travelingScaleDictionary();
    const VLDScale* layerScale = drawing.activeLayerScale();
    if (!carried.isDictionary() || !layerScale)
        return;
    const Ref<VLDScale> scale = VLDScale::initDefaultDefault();
    scale->loadPropertyListRepresentation(carried);
    const double d = layerScale->scaleScale();
    const double c = scale->scaleScale();
    // The difference is measured against the sum, so the test works alike for large and small
    // scales: for two factors of 100 it is 2e-8. The second half keeps a zero divisor out of the
    // ratio. Writing the test as a negated whole also turns away NaN, for which both comparisons
    // are false.
    if (!(std::fabs(d - c) > (d + c) * kSameScaleFactor && std::fabs(d) > kSameScaleFactor))
        return;
    // A carried factor of 1 in a layer of 4 gives 0.25, so the graphic shrinks to a quarter.
    const double ratio = c / d;
    if (std::fabs(ratio - 1) <= kTransferScaleSlack)
        return;
    // An axis that counts the other way in the layer is mirrored. With a ratio of 0.5 and only the
    // vertical directions differing, the scaling is (0.5, -0.5).
    const double flipX = scale->plusToRight() != layerScale->plusToRight() ? -1 : 1;
    const double flipY = scale->plusDown() != layerScale->plusDown() ? -1 : 1;
    graphic.transformGraphicAndGradientFill(aboutCenter(
        graphic.nativeCenterGraphic(), platform::AffineTransform::scaling(flipX * ratio, flipY * ratio)));
    graphic.didChange();
}

void VLDTransferApplication::applySizeInteractionTransferToGraphic(VLDGraphic& graphic) const {
    // Both sides take the same share, so the target keeps the proportions of its rectangle: a
    // medium share of 1000 by 800 is 300 by 240.
    const auto share = [](const Rect& r, double of) { return Size{r.size.width * of, r.size.height * of}; };
    switch (transfer.settings().sizeTransfer) {
    case kTransferSizeMediumScreen:
        return applySize(share(screenReferenceTransfer(), kMediumShare), graphic);
    case kTransferSizeSmallScreen:
        return applySize(share(screenReferenceTransfer(), kSmallShare), graphic);
    case kTransferSizeLargeScreen:
        return applySize(share(screenReferenceTransfer(), kLargeShare), graphic);
    case kTransferSizeSmallDrawing:
        return applySize(share(docReferenceTransfer(), kSmallShare), graphic);
    case kTransferSizeMediumDrawing:
        return applySize(share(docReferenceTransfer(), kMediumShare), graphic);
    case kTransferSizeLargeDrawing:
        return applySize(share(docReferenceTransfer(), kLargeShare), graphic);
    // This code uses no reference rectangle, only the two drawing scales.
    case kTransferSizeScaled:
        return applyScaleToGraphic(graphic);
    default:
        return;
    }
}

// Position

void VLDTransferApplication::applyPositionInteractionTransferToGraphic(VLDGraphic& graphic) const {
    // Uses the bounds as they are now, so sizing must already be done. An unknown reference code
    // gives a zero rectangle, and a centred graphic then ends up centred on the origin.
    const Rect r = applyBounds();
    const Rect b = graphic.hiddenBounds();
    const double left = r.origin.x;
    // For a reference 1000 wide starting at 0 and a graphic 200 wide, left is 0, center 400 and
    // right 800. A graphic larger than the reference gets a negative offset here and hangs over
    // both edges evenly.
    const double center = r.origin.x + r.size.width / 2 - b.size.width / 2;
    const double right = r.origin.x + r.size.width - b.size.width;
    const double top = r.origin.y;
    const double middle = r.origin.y + r.size.height / 2 - b.size.height / 2;
    const double bottom = r.origin.y + r.size.height - b.size.height;
    // Top left is the starting value, so that code and any unknown one need no case of their own.
    Point origin{left, top};
    switch (transfer.settings().positionTransfer) {
    case kTransferPositionCenter:
        origin = {center, middle};
        break;
    case kTransferPositionTopCenter:
        origin = {center, top};
        break;
    case kTransferPositionTopRight:
        origin = {right, top};
        break;
    case kTransferPositionCenterLeft:
        origin = {left, middle};
        break;
    case kTransferPositionCenterRight:
        origin = {right, middle};
        break;
    case kTransferPositionBottomLeft:
        origin = {left, bottom};
        break;
    case kTransferPositionBottomCenter:
        origin = {center, bottom};
        break;
    case kTransferPositionBottomRight:
        origin = {right, bottom};
        break;
    default:
        break;
    }
    // The graphic moves by an offset, not to a point, so its present origin is taken away. The
    // origin comes from the same bounds that supplied the width and height above.
    const Point vector{origin.x - b.origin.x, origin.y - b.origin.y};
    graphic.moveBy(vector);
    graphic.didMoveWithVector(vector);
    graphic.didChange();
}

// Scopes

void VLDTransferApplication::applyScopeTransferToGraphic(VLDGraphic& graphic) const {
    // A scope that is off means the attribute stays behind: the graphic gets the shared default in
    // its place. Scopes that are on leave the graphic's own value untouched. The hand-over in
    // applyTransferFromGraphic reads the same flags the other way round, sending on only what is
    // on.
    const VLDTransfer::Settings& s = transfer.settings();
    TransferPanels* panels = transferPanels();
    // Null for anything that is not a bezier. Dashes and arrows are set through the path, so other
    // graphics skip both resets.
    auto* path = dynamic_cast<VLDBezier*>(&graphic);
    if (!s.colorAndStyleScopeTransfer && graphic.acceptsStyle())
        graphic.setGraphicStyle(VLDGraphicStyle::sharedDefaultDefault());
    if (!s.gradientScopeTransfer && graphic.acceptsGradientFill())
        graphic.setGradientFill(VLDGradientFill::sharedDefaultDefault());
    if (!s.patternScopeTransfer && graphic.acceptsPattern())
        graphic.setGraphicPattern(VLDPattern::sharedDefaultDefault());
    if (!s.dashesScopeTransfer && graphic.acceptsDashes() && path)
        path->setDashPattern(VLDDashPattern::sharedDefaultDefault());
    // Crossover and brush can only be reset through the panels. With none installed the graphic
    // keeps both.
    if (!s.crossOverScopeTransfer && panels)
        panels->resetCrossOver(graphic);
    // A graphic that answers a dimension keeps its arrows even with the scope off. Without panels
    // nobody can be asked, and the arrows are reset.
    if (!s.arrowsScopeTransfer && graphic.acceptsArrow() && path &&
        !(panels && panels->answersDimension(graphic)))
        path->setArrow(VLDArrow::sharedDefaultDefault());
    if (!s.shadowScopeTransfer && graphic.acceptsShadow())
        graphic.setGraphicShadow(VLDShadow::sharedDefaultDefault());
    if (!s.brushScopeTransfer && panels)
        panels->resetBrush(graphic);
}

// Format and interaction

Ref<VLDGraphic> VLDTransferApplication::applyFormatTransferWithGraphic(const Ref<VLDGraphic>& graphic) const {
    switch (transfer.settings().formatTransfer) {
    case kTransferFormatPDF: {
        const Rect visible = graphic->visibleBounds();
        // Nothing visible means nothing to draw, so the graphic passes through unconverted, as it
        // does when no image can be made.
        if (platform::isEmptyRect(visible))
            return graphic;
        Ref<VLDGraphic> pdf = drawing.pdfImageGraphicForGraphic(graphic, visible);
        if (!pdf)
            return graphic;
        // The PDF page comes in upside down in the flipped drawing.
        return pdf->flipWithFlipSpec(1);
    }
    case kTransferFormatTIF:
        if (Ref<VLDGraphic> image = drawing.tiffImageGraphicForGraphic(graphic))
            return image;
        return graphic;
    default:
        return graphic;
    }
}

Ref<VLDGraphic> VLDTransferApplication::interaction(std::string_view groupClass,
                                                    const Ref<VLDGraphic>& graphic) const {
    Ref<VLDGraphic> wrapped = graphic;
    const std::string_view own = graphic->className();
    // A graphic already in another kind of interactive group is represented by that group's front
    // member. A frozen graphic set to scale thus ends in a scale group alone, not in a scale group
    // around a freeze group. Free transform groups are wrapped whole.
    if (isInteractiveClass(own) && own != groupClass && own != kFreeTransformInteractiveClass) {
        const auto* group = dynamic_cast<const VLDGroup*>(graphic.get());
        if (group && !group->groupArray().empty())
            wrapped = group->groupArray().front();
    }
    Ref<VLDGroup> group =
        platform::refCast<VLDGroup>(VLDArchiveClassRegistry::newObjectOfGraphicClass(groupClass));
    // The class may be unregistered or not a group. The fallback is the graphic as it came in, not
    // the member taken out above.
    if (!group)
        return graphic;
    group->groupAddGraphic(wrapped);
    // The new group takes over the grid of what it holds and joins the drawing's document, if
    // there is one.
    group->setGridRef(wrapped->gridRef());
    if (GraphicDocument* document = drawing.graphicDocument())
        group->setGraphicDocument(document);
    group->didChange();
    return group;
}

Ref<VLDGraphic>
VLDTransferApplication::applyInteractionTransferWithGraphic(const Ref<VLDGraphic>& graphic) const {
    switch (transfer.settings().interactionTransfer) {
    case kTransferInteractionScale:
        return interaction(kScaleInteractiveClass, graphic);
    case kTransferInteractionFrozen:
        return interaction(kFreezeInteractiveClass, graphic);
    case kTransferInteractionUniformScale:
        return interaction(kUniformScaleInteractiveClass, graphic);
    default:
        return graphic;
    }
}

// Placing

Ref<VLDGraphic> VLDTransferApplication::sizedPositionedConverted(const Ref<VLDGraphic>& graphic,
                                                                 bool position) {
    // Positioning and resetting come before the conversion because an image shows the graphic as
    // it is at that moment, and attributes reset later would still be in the picture. Wrapping
    // comes last so that the group holds the converted graphic.
    if (position)
        applyPositionInteractionTransferToGraphic(*graphic);
    applyScopeTransferToGraphic(*graphic);
    Ref<VLDGraphic> result = applyInteractionTransferWithGraphic(applyFormatTransferWithGraphic(graphic));
    // Cleared on the object that is handed back, once sizing has made use of the carried scale.
    result->setTravelingScaleDictionary({});
    return result;
}

Ref<VLDGraphic> VLDTransferApplication::applyTransferWithGraphic(const Ref<VLDGraphic>& graphic,
                                                                 bool position) {
    if (!graphic || !transfer.settings().graphicScopeTransfer)
        return graphic;
    // Runs before the fit test, since the chosen size may be what brings the graphic inside the
    // drawing or pushes it out.
    applySizeInteractionTransferToGraphic(*graphic);
    if (platform::containsRect(drawing.viewBounds(), graphic->visibleBounds()) ||
        transfer.settings().formatTransfer != kTransferFormatPDF)
        return sizedPositionedConverted(graphic, position);

    // A PDF of a graphic that does not fit in the drawing is made of a graphic brought inside it; the
    // transfer's own codes are put back afterwards.
    const VLDTransfer::Settings kept = transfer.settings();
    // Three codes are borrowed: large size, top left, measured against the drawing. In a drawing
    // of 1000 by 800, a graphic of 2000 by 500 gets factor 0.35 and becomes 700 by 175 at the top
    // left corner.
    VLDTransfer::Settings inside = kept;
    inside.referenceTransfer = kTransferReferenceDrawing;
    inside.positionTransfer = kTransferPositionTopLeft;
    inside.sizeTransfer = kTransferSizeLargeDrawing;
    transfer.setSettings(inside);
    applySizeInteractionTransferToGraphic(*graphic);
    // Positioning is forced on, even for a drop, because the graphic has to lie inside the drawing
    // before the PDF is made.
    Ref<VLDGraphic> result = sizedPositionedConverted(graphic, true);
    // Starts from the settings as they are now and puts back just the three borrowed codes, so any
    // other setting changed in between survives. Leaving this function before the restore would
    // leave the borrowed codes in the caller's transfer.
    VLDTransfer::Settings restored = transfer.settings();
    restored.referenceTransfer = kept.referenceTransfer;
    restored.positionTransfer = kept.positionTransfer;
    restored.sizeTransfer = kept.sizeTransfer;
    transfer.setSettings(restored);
    return result;
}

// Handing over properties

void VLDTransferApplication::applyTransferFromGraphic(const VLDGraphic& source) {
    const VLDTransfer::Settings& s = transfer.settings();
    TransferPanels* panels = transferPanels();
    platform::UndoManager* undo = drawing.undoManager();
    // Gathers the separate panel changes into one undo step. The end call at the bottom must be
    // reached on every path, so there is no early return in between.
    if (undo)
        undo->beginUndoGrouping();
    std::string name = localizedAppString("Transfer");
    // Set once a gradient or pattern has been named. The style is still applied after that, but
    // "Color and Style" or "Color" is left out of the action name.
    bool fillNamed = false;
    const auto* path = dynamic_cast<const VLDBezier*>(&source);

    if (panels) {
        if (s.gradientScopeTransfer && source.acceptsGradientFill()) {
            if (Ref<const VLDGradientFill> gradient = source.gradientFill()) {
                panels->applyGradientFill(drawing, gradient);
                // The gradient is handed over whatever its type, and the type only decides whether
                // the name mentions it. Pattern, dash, arrow and shadow below work the same way:
                // the value always goes, the name lists it only when in use.
                if (gradient->gradientFillType() != 0) {
                    name += appendedName("Gradient Fill");
                    fillNamed = true;
                }
            }
        }
        if (s.patternScopeTransfer && source.acceptsPattern()) {
            if (Ref<const VLDPattern> pattern = source.graphicPattern()) {
                panels->applyPattern(drawing, pattern);
                if (pattern->patternFill()) {
                    name += appendedName("Pattern");
                    fillNamed = true;
                }
            }
        }
        if (source.acceptsStyle()) {
            if (Ref<const VLDGraphicStyle> style = source.graphicStyle()) {
                // The whole style goes when its scope is on, which makes the separate fill colour
                // and line style scopes irrelevant. They count only when it is off.
                if (s.colorAndStyleScopeTransfer) {
                    panels->applyGraphicStyle(drawing, style);
                    if (!fillNamed)
                        name += appendedName("Color and Style");
                } else {
                    using Field = TransferStyleParameter::Field;
                    if (s.fillColorScopeTransfer) {
                        // Filling is switched on along with the colour, so the colour also shows
                        // on graphics that had no fill until now.
                        panels->applyGraphicStyleParameter(
                            drawing, {Field::drawsFill, platform::PlistValue::integer(1), nullptr});
                        panels->applyGraphicStyleParameter(drawing,
                                                           {Field::fillColor, {}, style->fillColor()});
                        if (!fillNamed)
                            name += appendedName("Color");
                    }
                    if (s.lineStyleScopeTransfer) {
                        if (style->drawsLine()) {
                            panels->applyGraphicStyleParameter(drawing,
                                                               {Field::lineColor, {}, style->lineColor()});
                            panels->applyGraphicStyleParameter(
                                drawing, {Field::lineWidth, style->lineWidthNumber(), nullptr});
                        } else {
                            // A source without a line passes on just that fact. The targets' line
                            // colour and width are not touched.
                            panels->applyGraphicStyleParameter(
                                drawing, {Field::drawsLine, platform::PlistValue::integer(0), nullptr});
                        }
                        name += appendedName("Line Style");
                    }
                }
            }
        }
        if (s.dashesScopeTransfer && source.acceptsDashes() && path && path->dashPattern()) {
            panels->applyDashPattern(drawing, path->dashPattern());
            if (path->dashPattern()->dash())
                name += appendedName("Dash");
        }
        // The apply call runs inside the condition, so the scope test must stay in front of it. An
        // empty answer and an "off" answer both leave the name alone. Annotation and dimension
        // follow the same pattern.
        if (s.crossOverScopeTransfer && panels->applyCrossOverFromGraphic(drawing, source).value_or(false))
            name += appendedName("Cross Over");
        if (s.arrowsScopeTransfer && source.acceptsArrow() && path && path->arrow()) {
            panels->applyArrow(drawing, path->arrow());
            if (path->arrow()->arrowIsOn())
                name += appendedName("Arrow");
        }
        if (s.shadowScopeTransfer && source.acceptsShadow()) {
            if (Ref<const VLDShadow> shadow = source.graphicShadow()) {
                panels->applyShadow(drawing, VLDShadow::withShadow(*shadow));
                if (shadow->shadowOn())
                    name += appendedName("Shadow");
            }
        }
        if (s.annotationScopeTransfer && panels->applyAnnotationFromGraphic(drawing, source).value_or(false))
            name += appendedName("Annotation");
        if (s.dimensionScopeTransfer && panels->applyDimensionFromGraphic(drawing, source).value_or(false))
            name += appendedName("Dimension");
        // Never named, since this call reports nothing about whether the brush is in use.
        if (s.brushScopeTransfer)
            panels->applyBrushFromGraphic(drawing, source);
    }

    if (undo) {
        // The name is set while the group is still open, so it belongs to this step.
        undo->setActionName(name);
        undo->endUndoGrouping();
    }
}

void VLDTransferApplication::dropTransferFromGraphic(const VLDGraphic& source, Point point) {
    // A copy, because the next call empties the selection it was taken from.
    const TransferDrawing::Graphics kept = drawing.selectedGraphics();
    drawing.deselectGraphics(kept);
    // The lookup comes after deselecting, so the earlier selection gets no preference over what
    // lies on top. With nothing under the point the selection stays empty, and the panels then
    // take the values as defaults for new graphics.
    if (Ref<VLDGraphic> target = drawing.orderedGraphicUnderPoint(point))
        drawing.selectGraphic(target);
    applyTransferFromGraphic(source);
    drawing.selectGraphics(kept);
}

// A panel set that does not override this or the two functions below answers null, so callers
// check before reading the value.
platform::Ref<const VLDGraphicStyle> TransferPanels::defaultGraphicStyle() const {
    return nullptr;
}

platform::Ref<const VLDGradientFill> TransferPanels::defaultGradientFill() const {
    return nullptr;
}

platform::Ref<const VLDArrow> TransferPanels::defaultArrow() const {
    return nullptr;
}
