/*
 * Draws the rulers and their corner, keeps the numbers as label subviews, and turns a drag on a
 * ruler into a moved origin or a new guide. refreshRulerView rebuilds the labels and
 * targetViewMoved reuses them; both hand the visible document range to insertRulerTextForStart.
 * Drawing takes the tick spacing from the distance between placed labels, so ticks depend on the
 * labels being there first. The horizontal and vertical rulers supply the range, label placement,
 * tick ends, marker shapes and drag tests that the shared code calls.
 */
#include "window/VLDRulerView.h"

#include "attributes/VLDGraphicStyle.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDScale.h"
#include "foundation/VLDUnits.h"
#include "geometry/VLDBezClosure.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDGuideLine.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"
#include "window/VLDRulerStyle.h"
#include "window/VLDScrollView.h"
#include "window/WindowRulerPanels.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/EventSource.h"
#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/FontPanel.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/NotificationCenter.h"
#include "platform/Stepper.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"
#include "platform/UndoManager.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_set>

using platform::BezierPath;
using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The room a label takes beyond its text, and its margins.
constexpr double kLabelPadding = 12;
// The gap before the first character: to the left in the horizontal ruler, at the top in the
// vertical one, where the text is turned.
constexpr double kLabelInset = 3;
// With a ruler 20 high and text 12 high, a newly placed label gets y = 20 - 12 - 3 = 5; after a
// soft update, with its margin of 5, it gets y = 3.
constexpr double kPlacedLabelTopMargin = 3;
constexpr double kSoftUpdatedLabelTopMargin = 5;
constexpr double kVerticalLabelEdge = 2;
// How far two ranges may differ and still count as the same.
constexpr double kRangeTolerance = 1e-9;
// Beyond this zoom, isRangeDifferentForStart also looks at movements smaller than kRangeTolerance.
constexpr double kHugeZoomPercent = 1000000;
// A window that is not main shows its rulers this much closer to white.
constexpr double kInactiveLightening = 0.4;

// The last resort when neither the style nor the page gives a background colour.
Ref<const Color> fallbackGrey() {
    return Color::calibratedWhite(0.5, 1);
}

} // namespace

// ---- VLDRulerText

VLDRulerText::VLDRulerText() = default;
VLDRulerText::~VLDRulerText() = default;

// Dropping the layout makes the next textSize or draw measure again. The frame is not touched, so
// whoever changes the text must also place the label.
void VLDRulerText::setText(std::string text) {
    string = std::move(text);
    layout = nullptr;
    setNeedsDisplay(true);
}

void VLDRulerText::setFont(Ref<const platform::Font> font) {
    labelFont = std::move(font);
    layout = nullptr;
    setNeedsDisplay(true);
}

// The colour is part of the attributed string that was laid out, so a new colour needs a new
// layout although the size stays the same.
void VLDRulerText::setTextColor(Ref<const Color> newColor) {
    color = std::move(newColor);
    layout = nullptr;
    setNeedsDisplay(true);
}

void VLDRulerText::softUpdateRulerTextWithColor(Ref<const Color> newColor) {
    if (string.empty())
        return;
    setTextColor(std::move(newColor));
}

void VLDRulerText::setTextSelected(bool value) {
    if (selectedAll == value)
        return;
    selectedAll = value;
    setNeedsDisplay(true);
}

// Fills the cached layout and laidOutSize together, on demand. laidOutSize holds good only while
// layout is not null, which is why the setters of text, font and colour clear the layout.
void VLDRulerText::layOut() const {
    if (layout)
        return;
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, labelFont ? labelFont : platform::Font::defaultFont(10));
    attributes.set(platform::kForegroundColorAttributeName, color ? color : Color::black());
    layout = platform::make<platform::LayoutManager>();
    auto container = platform::make<platform::TextContainer>();
    // Without line padding the measured width is that of the text alone; the rulers add their own
    // room when they set the frame.
    container->setLineFragmentPadding(0);
    layout->setAttributedString(
        platform::make<platform::AttributedString>(std::string_view(string), attributes));
    layout->addTextContainer(container);
    laidOutSize = layout->usedRectForTextContainer(*container).size;
}

platform::Size VLDRulerText::textSize() const {
    layOut();
    return laidOutSize;
}

// Orders labels by their offset along the ruler. Equal offsets compare false both ways, as a sort
// requires, and the stable sort then leaves them in subview order.
bool VLDRulerText::compareRulerText(const VLDRulerText* a, const VLDRulerText* b) {
    return a != b && a->pointInNativeUnits() < b->pointInNativeUnits();
}

void VLDRulerText::drawRect(platform::GraphicsContext& context, const Rect&) {
    layOut();
    const platform::Size size = laidOutSize;
    context.saveGraphicsState();
    if (turned) {
        // Reads downward; the foot of the text toward the ruler's outer edge.
        platform::AffineTransformStruct m;
        // The matrix sends a text point (x, y) to (tX - y, tY + x). With text 12 high, tX is 14,
        // so the top of the text lies at x = 14 and its foot at x = 2, and the line starts 3
        // points down.
        m.m11 = 0;
        m.m12 = 1;
        m.m21 = -1;
        m.m22 = 0;
        m.tX = kVerticalLabelEdge + size.height;
        m.tY = kLabelInset;
        context.concatenate(platform::AffineTransform(m));
    } else {
        context.concatenate(platform::AffineTransform::translation(kLabelInset, 0));
    }
    // Painted before the glyphs, which it would otherwise cover. The rectangle is in text
    // coordinates, so it turns with the text in the vertical ruler.
    if (selectedAll)
        context.fillRect(platform::makeRect(0, 0, size.width, size.height),
                         *Color::calibratedRGB(0.7, 0.84, 1));
    // layOut gives the layout exactly one container, so front() has something to return.
    auto container = layout->textContainers().front();
    layout->drawGlyphsForGlyphRange(layout->glyphRangeForTextContainer(*container), {0, 0}, context);
    context.restoreGraphicsState();
}

// ---- VLDFontKeyRulerText

bool VLDFontKeyRulerText::becomeFirstResponder() {
    // The selection also marks the label as being edited: editedFontLabel tests it, and
    // refreshRulerView then carries this same view over instead of making a new one.
    setTextSelected(true);
    // The font panel shows the font it now edits.
    if (ruler && platform::FontPanel::sharedFontPanelExists())
        platform::FontPanel::sharedFontPanel()->setPanelFont(ruler->rulerStyle().rulerFont(), false);
    return true;
}

bool VLDFontKeyRulerText::resignFirstResponder() {
    setTextSelected(false);
    return true;
}

// clearRulerStyleEditing removes the selection without giving up first responder. Selecting here
// as well covers a click on a label that is still first responder; selecting twice costs nothing.
void VLDFontKeyRulerText::mouseDown(const platform::Event&) {
    makeFirstResponder();
    setTextSelected(true);
}

// Does nothing once the ruler has been forgotten or when no font came out of the conversion. The
// change goes to the ruler, not to this label alone.
void VLDFontKeyRulerText::changeFont(const Ref<const platform::Font>& font) {
    if (!ruler || !font)
        return;
    ruler->changeRulerFontFromLabel(font);
}

void VLDFontKeyRulerText::changeFont(const platform::FontPanel& sender) {
    changeFont(sender.convertFont(sender.panelFont()));
}

// Keeps the present point size, or takes 10 when the style has no font. A family for which no font
// can be made changes nothing.
void VLDFontKeyRulerText::changeFontFamily(const std::string& family) {
    if (!ruler)
        return;
    const Ref<const platform::Font>& current = ruler->rulerStyle().rulerFont();
    const double size = current ? current->pointSize() : 10;
    if (Ref<const platform::Font> font = platform::Font::withFamily(family, size))
        changeFont(font);
}

// ---- VLDRulerView

VLDRulerView::VLDRulerView(const Rect& frame, VLDDocumentWindowController* controller, VLDDocument* document,
                           VLDDocumentView* view, VLDDocumentRuler* ruler)
    : platform::View(frame), controller(controller), document(document), drawingView(view), ruler(ruler),
      rulerPath(platform::make<BezierPath>()) {}

VLDRulerView::~VLDRulerView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    cleanRulerText();
}

// The view can outlive its window's objects, so the plain pointers are cleared here. Font labels
// hold a ruler pointer of their own and must be told too. Afterwards zoomPercent gives 100, style
// gives null and the visible range falls back to its defaults.
void VLDRulerView::cleanControllerTriad() {
    controller = nullptr;
    document = nullptr;
    drawingView = nullptr;
    for (VLDRulerText* label : rulerTextArray())
        if (auto* fontLabel = dynamic_cast<VLDFontKeyRulerText*>(label))
            fontLabel->forgetRuler();
    ruler = nullptr;
}

VLDLayer* VLDRulerView::activeLayer() const {
    return document ? document->activeLayer() : nullptr;
}

double VLDRulerView::zoomPercent() const {
    return document ? document->zoomPercent() : 100;
}

const VLDRulerStyle* VLDRulerView::style() const {
    return ruler ? &ruler->rulerStyle() : nullptr;
}

// The interval decides the decimals, so neighbouring labels look alike: 25 gives none, 0.5 one,
// 0.25 two and 0.005 three. The limits lie a little off the round numbers, so an interval of 10
// that came out as 9.99995 still prints without decimals.
const char* VLDRulerView::formatStrForNumber(double interval) {
    const double x = std::fabs(interval);
    if (x >= 9.9999)
        return "%.0f";
    if (x > 0.3)
        return "%.1f";
    if (x > 0.01)
        return "%.2f";
    if (x > 0.001)
        return "%.3f";
    if (x > 0.0001)
        return "%.4f";
    return "%f";
}

// Loses the sign only when nothing but zeros and a point follow it: "-0.00" becomes "0.00", while
// "-0.50" stays.
std::string VLDRulerView::formattedNumber(const char* format, double value) {
    std::string text = fmt::sprintf(format, value);
    // A value a rounding error below zero reads as zero, not as "-0".
    if (text.size() > 1 && text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

// Takes two opposite corners of the visible area through drawing view, native and document units
// in turn. On false the outputs are untouched, so callers must preset them. *last can be smaller
// than *first when the scale runs the other way.
bool VLDRulerView::visibleDrawingRange(bool horizontal, double* first, double* last) const {
    if (!controller || !drawingView || !document || !activeLayer() || !controller->graphicScrollView())
        return false;
    // The drawing view's own conversion: its bounds start wherever graphics beyond the canvas took it.
    const platform::View& clipView = controller->graphicScrollView()->contentView();
    const Rect clip = clipView.bounds();
    const Point from = drawingView->convertPointFromView(clip.origin, &clipView);
    const Point to = drawingView->convertPointFromView(
        platform::makePoint(platform::maxX(clip), platform::maxY(clip)), &clipView);
    const VLDLayer& layer = *activeLayer();
    if (horizontal) {
        *first = layer.docLengthFromNativeLength(layer.xNativePositionFromXScreenPosition(from.x));
        *last = layer.docLengthFromNativeLength(layer.xNativePositionFromXScreenPosition(to.x));
    } else {
        *first = layer.docLengthFromNativeLength(layer.yNativePositionFromYScreenPosition(from.y));
        *last = layer.docLengthFromNativeLength(layer.yNativePositionFromYScreenPosition(to.y));
    }
    return true;
}

// Labels are found among the subviews and sorted by offset, because subview order says nothing
// certain about position. The pointers are not owning: they hold only as long as the labels stay
// in the view or are retained elsewhere.
std::vector<VLDRulerText*> VLDRulerView::rulerTextArray() const {
    std::vector<VLDRulerText*> labels;
    for (const Ref<platform::View>& child : subviews())
        if (auto* label = dynamic_cast<VLDRulerText*>(child.get()))
            labels.push_back(label);
    std::stable_sort(labels.begin(), labels.end(), VLDRulerText::compareRulerText);
    return labels;
}

// Works on a separate array, so removing labels does not disturb the loop. Forgetting the last
// range makes the next targetViewMoved do its work even if the range is unchanged.
void VLDRulerView::cleanRulerText() {
    for (VLDRulerText* label : rulerTextArray())
        label->removeFromSuperview();
    clearLastRange();
}

// The returned reference keeps the label alive after cleanRulerText has taken it out of the view.
Ref<VLDFontKeyRulerText> VLDRulerView::fontKeyLabel() const {
    for (VLDRulerText* label : rulerTextArray())
        if (auto* fontLabel = dynamic_cast<VLDFontKeyRulerText*>(label))
            return Ref<VLDFontKeyRulerText>::retaining(fontLabel);
    return nullptr;
}

Ref<VLDFontKeyRulerText> VLDRulerView::editedFontLabel() const {
    // The ruler has one font label at most.
    Ref<VLDFontKeyRulerText> label = fontKeyLabel();
    return label && label->textSelected() ? label : nullptr;
}

// Rebuilds the labels from nothing, as a changed style or scale requires. A font label under edit
// must be retained before cleanRulerText removes it; insertRulerTextForStart then puts the same
// view back, so the editing survives. keptFontLabel is set only for the length of that call.
void VLDRulerView::refreshRulerView() {
    keptFontLabel = editedFontLabel();
    cleanRulerText();
    insertRulerTextForStart(rulerStartInDocUnits(), rulerEndInDocUnits(), nullptr);
    keptFontLabel = nullptr;
    if (ruler)
        ruler->checkGrids();
    setNeedsDisplay(true);
}

// The cheaper path for scrolling and zooming: a label that shows a number still wanted is moved
// instead of made again. Reused labels keep their font and colour, so a style change needs
// refreshRulerView or the soft updates.
void VLDRulerView::targetViewMoved() {
    const double start = rulerStartInDocUnits();
    const double end = rulerEndInDocUnits();
    if (!isRangeDifferentForStart(start, end))
        return;
    const std::vector<VLDRulerText*> labels = rulerTextArray();
    // Each label starts as available and is claimed when a place takes it; the labels still
    // available at the end show numbers no longer wanted and are removed.
    for (VLDRulerText* label : labels)
        label->setAvailableForReuse(true);
    // The font label moves to the new second place whatever it shows, so there is always exactly one.
    keptFontLabel = fontKeyLabel();
    // Taken out of the pool so that it is neither claimed as an ordinary label nor removed below.
    if (keptFontLabel)
        keptFontLabel->setAvailableForReuse(false);
    insertRulerTextForStart(start, end, &labels);
    keptFontLabel = nullptr;
    for (VLDRulerText* label : labels)
        if (label->availableForReuse())
            label->removeFromSuperview();
    setNeedsDisplay(true);
}

bool VLDRulerView::isRangeDifferentForStart(double start, double end) const {
    if (!lastRangeSet)
        return true;
    const double moved = std::max(std::fabs(start - lastStart), std::fabs(end - lastEnd));
    if (moved > kRangeTolerance)
        return true;
    const double zoom = zoomPercent();
    return zoom > kHugeZoomPercent && moved * zoom > 0.1;
}

void VLDRulerView::setLastStart(double start, double end) {
    lastStart = start;
    lastEnd = end;
    lastRangeSet = true;
}

// Widens the interval when the first number would not fit, measured with a label that is never put
// into a view. If the room is 20 points, a number 18 wide keeps the interval, 30 wide doubles it
// and 45 wide makes it four times as large. The later numbers are not measured.
double VLDRulerView::checkIntervalForFirstNumber(double number, double interval, const char* format) const {
    const VLDLayer* layer = activeLayer();
    const VLDRulerStyle* rulerStyle = style();
    if (!layer || !rulerStyle || !document)
        return interval;
    VLDRulerText probe;
    probe.setFont(rulerStyle->rulerFont());
    probe.setText(formattedNumber(format, number));
    const double width = probe.textSize().width;
    const double fit =
        kFirstLabelFit *
        std::fabs(document->zoomLengthFromScreenLength(layer->nativeLengthFromDocLength(interval)));
    if (width > 2 * fit)
        return 4 * interval;
    if (width > fit)
        return 2 * interval;
    return interval;
}

// Places labels from just around start to just past end. With reuse null they are new, apart from
// a kept font label. The early returns record the range too, so targetViewMoved does not try the
// same range again and again.
void VLDRulerView::insertRulerTextForStart(double start, double end,
                                           const std::vector<VLDRulerText*>* reuse) {
    const VLDLayer* layer = activeLayer();
    const VLDRulerStyle* rulerStyle = style();
    if (!layer || !rulerStyle || !document || !layer->vldScale()) {
        setLastStart(start, end);
        return;
    }
    // Asks for about 50 / labelDensity() points between labels, expressed as a document length at
    // the present zoom. The units then turn this into an interval fit for display.
    const double wanted =
        layer->docLengthFromNativeLength(document->screenLengthFromZoomLength(50 / labelDensity()));
    const double h = layer->vldScale()->units()->displayIntervalForActualInterval(std::fabs(wanted));
    // h is a divisor below, so zero, negative and non-finite values have to stop here.
    if (!(h > 0) || !std::isfinite(h) || !std::isfinite(start) || !std::isfinite(end)) {
        setLastStart(start, end);
        return;
    }
    const char* format = formatStrForNumber(h);
    // Rounds start to the nearest multiple of h: with h = 5, a start of 12 gives 10 and a start of
    // 13 gives 15. This number serves only to measure the width.
    const double firstNumber = std::floor((start + h / 2) / h) * h;
    const double t = checkIntervalForFirstNumber(firstNumber, h, format);
    // The two extra labels carry the row past the end: from 0 to 100 in steps of 10 gives 10 + 2 =
    // 12 labels, 0 to 110.
    const double count = std::fabs(std::floor(0.5 + (end - start) / t)) + 2;
    // Written so that a NaN also ends here, before the count is converted to int.
    if (!(count <= kMostLabels)) {
        setLastStart(start, end);
        return;
    }
    const bool backwards = end < start;
    const double step = backwards ? -t : t;
    // The same rounding with a signed step: for a range running down from 103 with a step of -10,
    // floor(98 / -10) is -10, which gives a first label at 100.
    const double first = std::floor((start + step / 2) / step) * step;
    const double zoom = zoomPercent() / 100;
    // Tests for exactly this class, so a class derived from it would get no font label.
    const bool fontLabelRuler = typeid(*this) == typeid(VLDHorizRulerView);
    for (int i = 0; i < static_cast<int>(count); ++i) {
        // Computed from i instead of added up, so rounding errors do not grow along the ruler.
        const double value = first + i * step;
        std::string text = formattedNumber(format, value);
        // The distance from the ruler's start, negative for a first label that rounds to before
        // it. On a backward range value - start is negative further along, so the sign is turned
        // to make offsets grow along the view.
        double offset = layer->nativeLengthFromDocLength(zoom * (value - start));
        if (backwards)
            offset = -offset;
        // The second place holds the font label because the first may lie partly before the
        // ruler's edge.
        const bool fontLabelPlace = i == 1 && fontLabelRuler;
        VLDRulerText* reused = nullptr;
        // Equal text is enough for a match, because position and value are set again below. The
        // font label's place is left out, since an ordinary label cannot take font changes.
        if (reuse && !fontLabelPlace)
            for (VLDRulerText* label : *reuse)
                if (label->availableForReuse() && label->text() == text) {
                    reused = label;
                    break;
                }
        if (reused) {
            // Claims the label, so that a later place with the same text cannot take it as well.
            reused->setAvailableForReuse(false);
            reused->setPointInNativeUnits(offset);
            reused->setPointInDocUnits(value);
            setLocationVLDRulerText(*reused, offset, false);
            continue;
        }
        Ref<VLDRulerText> label;
        if (fontLabelPlace && keptFontLabel)
            label = keptFontLabel;
        else if (fontLabelPlace)
            label = platform::make<VLDFontKeyRulerText>(ruler);
        else
            label = platform::make<VLDRulerText>();
        label->setTextColor(rulerStyle->rulerTextColor());
        label->setPointInNativeUnits(offset);
        label->setPointInDocUnits(value);
        label->setFont(rulerStyle->rulerFont());
        // Font and text must be set before setLocationVLDRulerText, which sizes the frame from the
        // measured text.
        label->setText(std::move(text));
        addSubview(label);
        setLocationVLDRulerText(*label, offset, true);
    }
    setLastStart(start, end);
}

// Changes the colour of the labels in place; it does not alter the text, so positions and frames
// stay valid.
void VLDRulerView::softUpdateRulerTextColor() {
    if (const VLDRulerStyle* rulerStyle = style())
        for (VLDRulerText* label : rulerTextArray())
            label->softUpdateRulerTextWithColor(rulerStyle->rulerTextColor());
}

// The style's colour is used if its background is switched on, then the page's colour, then mid
// grey. In a window that is not main the result is blended 40 percent toward white, or kept if no
// blend can be made.
Ref<const Color> VLDRulerView::rulerBackgroundColor() const {
    Ref<const Color> fill;
    if (const VLDRulerStyle* rulerStyle = style(); rulerStyle && rulerStyle->rulerHasBackgroundColor())
        fill = rulerStyle->rulerBackgroundColor();
    if (!fill && document && document->pagesSpec())
        fill = document->pagesSpec()->backgroundColor();
    if (!fill)
        fill = fallbackGrey();
    if (controller && !controller->windowIsMain())
        if (Ref<const Color> lighter = fill->blendedColorWithFraction(kInactiveLightening, *Color::white()))
            fill = lighter;
    return fill;
}

// Paints from back to front: background, border, ticks, markers. The vertical ruler and the
// horizontal ruler differ in whether the background is filled as a path or as a rectangle.
void VLDRulerView::drawRuler(platform::GraphicsContext& context, const Rect& dirtyRect, bool fillByPath) {
    const Ref<const Color> fill = rulerBackgroundColor();
    if (fillByPath)
        context.fillPath(*BezierPath::pathWithRect(bounds()), *fill);
    else
        context.fillRect(bounds(), *fill);
    const VLDRulerStyle* rulerStyle = style();
    if (!rulerStyle)
        return;
    // Reached only with a style present, which drawBorder in both rulers relies on.
    if (rulerStyle->rulerHasBorder())
        drawBorder(context);
    drawTicksInRect(context, dirtyRect);
    drawMarkers(context);
    // The scrollers beside the rulers are the window's own scroll bars and redraw themselves; asking the
    // views under them to redraw from here would redraw the rulers again, without end.
}

// Skips drawing while the window is being resized live. The horizontal, vertical and corner views
// override this method and draw even then.
void VLDRulerView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (ruler && ruler->rulerUpdateCause() == kRulerUpdateLiveResize)
        return;
    drawRuler(context, dirtyRect, false);
}

// Tick positions are fractions of the interval and tick lengths are fractions of baseTickHeight().
// Between labels at 100 and 140, a position of 0.25 gives a tick at 100 + 0.25 * 40 = 110.
void VLDRulerView::drawTicksFrom(platform::GraphicsContext& context, double a, double b) {
    const VLDRulerStyle* rulerStyle = style();
    if (!rulerStyle || !rulerStyle->tickPattern())
        return;
    const VLDTickPattern& pattern = *rulerStyle->tickPattern();
    rulerPath->removeAllPoints();
    // drawTick uses this same path and clears only its points, relying on the width and cap set
    // here.
    rulerPath->setLineWidth(0.6 * rulerStyle->rulerWeight());
    rulerPath->setLineCapStyle(platform::LineCapStyle::round);
    const std::vector<double>& positions = pattern.tickPositions();
    const std::vector<double>& lengths = pattern.tickLengths();
    const double full = baseTickHeight();
    // Stops at the shorter of the two lists, so a position without a length draws nothing.
    for (std::size_t i = 0; i < positions.size() && i < lengths.size(); ++i)
        drawTick(context, a + positions[i] * (b - a), lengths[i] * full);
}

void VLDRulerView::drawTick(platform::GraphicsContext& context, double at, double length) {
    const VLDRulerStyle* rulerStyle = style();
    if (!rulerStyle)
        return;
    rulerPath->removeAllPoints();
    // Both coordinates carry the position; each ruler reads the one that runs along it and sets
    // the other from its own bounds.
    rulerPath->moveTo(tickStartPointForPoint({at, at}, length));
    rulerPath->lineTo(tickEndPointForPoint({at, at}, length));
    context.strokePath(*rulerPath, *rulerStyle->rulerBorderColor());
}

// Fills the gaps between labels with ticks, limited to those that touch dirtyRect. fewest must be
// at least 2, because the first two labels give the spacing d.
void VLDRulerView::drawLabelIntervals(platform::GraphicsContext& context, const Rect& dirtyRect,
                                      bool horizontal, std::size_t fewest) {
    const std::vector<VLDRulerText*> labels = rulerTextArray();
    const VLDRulerStyle* rulerStyle = style();
    if (labels.size() < fewest || !rulerStyle)
        return;
    const double weight = rulerStyle->rulerWeight();
    const double spanFrom = horizontal ? dirtyRect.origin.x : dirtyRect.origin.y;
    const double spanTo = spanFrom + (horizontal ? dirtyRect.size.width : dirtyRect.size.height);
    const double d = labels[1]->pointInNativeUnits() - labels[0]->pointInNativeUnits();
    // Widened by half the line weight on both sides, so a tick on the boundary is not missed: a =
    // 40, d = 50 and weight 2 give a rectangle from 39 to 91.
    const auto intervalRect = [&](double a) {
        return horizontal ? platform::makeRect(a - weight / 2, 0, d + weight, bounds().size.height)
                          : platform::makeRect(0, a - weight / 2, bounds().size.width, d + weight);
    };
    const auto needsToDraw = [&](double a) { return platform::intersectsRect(intervalRect(a), dirtyRect); };
    const auto within = [&](double x) { return x >= spanFrom && x <= spanTo; };
    const double x0 = labels[0]->pointInNativeUnits();
    // The first label may lie after the visible start, as 15 does for a start of 13, so the gap
    // before it needs ticks as well.
    if (needsToDraw(x0 - d))
        drawTicksFrom(context, x0 - d, x0);
    const std::size_t n = labels.size();
    for (std::size_t i = 0; i + 2 < n; ++i) {
        const double a = labels[i]->pointInNativeUnits();
        const double b = labels[i + 1]->pointInNativeUnits();
        // An interval also counts when it covers the whole dirty span with neither end inside it,
        // as happens when a small part is redrawn.
        const bool meets = within(a) || within(b) || (a <= spanFrom && b >= spanTo);
        if (meets && needsToDraw(a))
            drawTicksFrom(context, a, b);
    }
    // The loop stops one gap short and this call draws the last one. With five labels the loop
    // fills 0 to 1, 1 to 2 and 2 to 3, and the trailing ticks start at label 3.
    const double trailing = n == 2 ? labels[1]->pointInNativeUnits() : labels[n - 2]->pointInNativeUnits();
    if (needsToDraw(trailing))
        drawTicksFrom(context, trailing, trailing + d);
}

// ---- Markers

void VLDRulerView::setMarker(int kind, double location, VLDGraphic& graphic) {
    VLDRulerMarker marker;
    marker.rulerMarker = kind;
    marker.rulerMarkerLocation = location;
    // Markers find their graphic by its tag string, made now when it has none.
    marker.markerGraphicIDString = graphic.graphicTagStringRequired();
    marker.markerGraphicGraphicStyle = graphic.graphicStyle();
    // The index entry comes first for two reasons: size() is still the position the marker will
    // get, and the tag string is moved away with the marker on the next line.
    markersByGraphic[marker.markerGraphicIDString].push_back(markers.size());
    markers.push_back(std::move(marker));
}

// Finds the first marker of that kind for the graphic, or null. Unlike setMarker it does not give
// the graphic a tag. The pointer holds until markers are next added or erased.
VLDRulerMarker* VLDRulerView::markerForGraphic(const VLDGraphic* graphic, int kind) {
    if (!graphic || graphic->graphicTagString().empty())
        return nullptr;
    const auto found = markersByGraphic.find(graphic->graphicTagString());
    if (found == markersByGraphic.end())
        return nullptr;
    for (const std::size_t at : found->second)
        if (markers[at].rulerMarker == kind)
            return &markers[at];
    return nullptr;
}

// The index stores positions in the vector, so it must be rebuilt after an erase shifts the
// markers that remain.
void VLDRulerView::indexMarkers() {
    markersByGraphic.clear();
    for (std::size_t i = 0; i < markers.size(); ++i)
        markersByGraphic[markers[i].markerGraphicIDString].push_back(i);
}

// Removes the markers the test picks, in one pass that keeps the order of the rest, and tells
// whether there were any. If marker 1 of four leaves, 2 and 3 move to positions 1 and 2.
template <typename Leaving> bool VLDRulerView::eraseMarkers(Leaving leaving) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (leaving(markers[i])) {
            // Asked for while the marker still exists, since its area is worked out from its
            // location.
            setNeedsDisplayInRect(boundsForMarker(markers[i]));
            continue;
        }
        // Skips moving a marker onto itself, which could empty its string.
        if (kept != i)
            markers[kept] = std::move(markers[i]);
        ++kept;
    }
    if (kept == markers.size())
        return false;
    markers.erase(markers.begin() + static_cast<std::ptrdiff_t>(kept), markers.end());
    indexMarkers();
    return true;
}

bool VLDRulerView::clearMarkersForGraphic(const VLDGraphic& graphic) {
    const std::string& tag = graphic.graphicTagString();
    if (tag.empty() || !markersByGraphic.contains(tag))
        return false;
    // The captured tag belongs to the graphic, not to a marker, so it stays valid while the
    // markers are being shifted.
    return eraseMarkers([&tag](const VLDRulerMarker& marker) { return marker.markerGraphicIDString == tag; });
}

bool VLDRulerView::clearMarkersForGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    // Collecting the tags first lets one pass over the markers serve all the graphics, with one
    // rebuild of the index.
    std::unordered_set<std::string> leaving;
    for (const Ref<VLDGraphic>& graphic : graphics)
        if (const std::string& tag = graphic->graphicTagString();
            !tag.empty() && markersByGraphic.contains(tag))
            leaving.insert(tag);
    if (leaving.empty())
        return false;
    return eraseMarkers(
        [&leaving](const VLDRulerMarker& marker) { return leaving.contains(marker.markerGraphicIDString); });
}

void VLDRulerView::invalidateMarkers() {
    for (const VLDRulerMarker& marker : markers)
        setNeedsDisplayInRect(boundsForMarker(marker));
}

void VLDRulerView::invalidateMarkersForGraphic(const VLDGraphic& graphic) {
    const auto found = markersByGraphic.find(graphic.graphicTagString());
    if (found != markersByGraphic.end())
        for (const std::size_t at : found->second)
            setNeedsDisplayInRect(boundsForMarker(markers[at]));
}

// Gives the distance from the ruler's start in native units, turned for a backward range just as
// the label offsets are, so markers and numbers agree. Without a layer the position comes back
// unchanged.
double VLDRulerView::convertLocation(double nativePosition) const {
    const VLDLayer* layer = activeLayer();
    if (!layer)
        return nativePosition;
    const double start = rulerStartInDocUnits();
    const double offset = nativePosition - layer->nativeLengthFromDocLength(start);
    return rulerEndInDocUnits() < start ? -offset : offset;
}

Rect VLDRulerView::boundsForMarker(const VLDRulerMarker& marker) const {
    const Ref<BezierPath> path = pathForMarker(marker);
    if (!path)
        return {};
    // Includes the width of the stroke, so that a redraw of this area takes in the outline's outer
    // edge as well.
    return strokeBoundsWithDrawsLine(*path, true, kMarkerLineWidth, 1, 1, 10);
}

void VLDRulerView::drawMarkers(platform::GraphicsContext& context) {
    // Above the limit no markers are drawn at all, rather than only some of them.
    if (markers.size() > kMostMarkersDrawn)
        return;
    for (const VLDRulerMarker& marker : markers)
        if (const Ref<BezierPath> path = pathForMarker(marker))
            drawMarker(context, marker, *path);
}

void VLDRulerView::drawMarker(platform::GraphicsContext& context, const VLDRulerMarker& marker,
                              const BezierPath& shape) {
    // The line width is set on a copy because the shape comes in as const.
    Ref<BezierPath> path = shape.copy();
    path->setLineWidth(kMarkerLineWidth);
    const VLDGraphicStyle* graphicStyle = marker.markerGraphicGraphicStyle.get();
    const bool fills = graphicStyle && graphicStyle->drawsFill();
    // A marker is always given some visible form: without a style it gets a black outline, and a
    // style that draws neither fill nor line still gets its line.
    const bool lines = !graphicStyle || graphicStyle->drawsLine() || !graphicStyle->drawsFill();
    const auto halfOf = [](const Ref<const Color>& c) {
        return (c ? c : Color::black())->colorWithAlphaComponent(0.5);
    };
    if (fills)
        context.fillPath(*path, *halfOf(graphicStyle->fillColor()));
    if (lines)
        context.strokePath(*path, *halfOf(graphicStyle ? graphicStyle->lineColor() : nullptr));
}

// ---- Mouse

void VLDRulerView::mouseDown(const platform::Event& event) {
    if (ruler)
        ruler->clearRulerStyleEditing();
    if (event.clickCount() < 2) {
        mouseDragged(event);
        return;
    }
    if (WindowRulerPanels* panels = windowRulerPanels())
        panels->toggleRulerStylePanel();
}

// Runs its own event loop until the button is released or no event comes. The first movement that
// passes a ruler's test decides between moving the origin and making a guide, and that choice
// stays for the rest of the drag.
void VLDRulerView::mouseDragged(const platform::Event& downEvent) {
    VLDLayer* layer = activeLayer();
    platform::EventSource* source = eventSource();
    if (!layer || !layer->vldScale() || !document || !source)
        return;
    const Point start = convertPointFromView(downEvent.locationInWindow(), nullptr);
    Point last = start;
    // A copy, because the drag replaces the layer's scale as it goes; the old one is needed again
    // at the end.
    const Ref<VLDScale> undoScale = layer->vldScale()->copy();
    const Point startOrigin = undoScale->origin();
    const platform::ModifierFlags flags = downEvent.modifierFlags();
    enum class Mode { undecided, origin, guide } mode = Mode::undecided;
    Ref<VLDGuideLine> guide;
    while (true) {
        std::optional<platform::Event> event =
            source->nextEvent(platform::kLeftMouseUpMask | platform::kLeftMouseDraggedMask);
        if (!event || event->type() == platform::EventType::leftMouseUp)
            break;
        const Point current = convertPointFromView(event->locationInWindow(), nullptr);
        // last starts at the press and advances only in origin mode, so an undecided drag back on
        // its starting point is simply ignored.
        if (mode != Mode::guide && current == last)
            continue;
        if (mode == Mode::undecided) {
            // The origin test comes first and wins if both tests would accept the movement.
            if (scaleDragWithStartPoint(start, current))
                mode = Mode::origin;
            else if (guideDragWithStartPoint(start, current))
                mode = Mode::guide;
            else
                continue;
        }
        if (mode == Mode::origin) {
            Ref<VLDScale> moved = layer->vldScale()->copy();
            // Always worked out from the origin and the point at the press, not from the previous
            // step, so errors do not add up during a long drag.
            moved->setOrigin(originFromStartOrigin(startOrigin, start, current));
            // Only the active layer follows during the drag; the other layers are dealt with after
            // release.
            layer->setVLDScale(moved);
            refreshRulerView();
            last = current;
            continue;
        }
        if (!drawingView)
            continue;
        const Point inDrawing = drawingView->convertPointFromView(event->locationInWindow(), nullptr);
        // The guide is made on the first event in guide mode. The guides layer and snapping are
        // switched on and synchronised before the layer is asked for; later events only move the
        // guide.
        if (!guide) {
            if (auto* grids = document->gridPair()) {
                grids->setSnapGuidelines(true);
                grids->setGuidesLayer(true);
            }
            document->syncGuidesLayer();
            if (WindowRulerPanels* panels = windowRulerPanels())
                panels->queueGridPanelSync();
            const Ref<VLDGraphic> made = nuGuideLineWithPosition(inDrawing);
            guide = Ref<VLDGuideLine>::retaining(dynamic_cast<VLDGuideLine*>(made.get()));
            VLDLayer* guides = document->guidesLayer();
            if (!guide || !guides)
                continue;
            guide->setGraphicDocument(document);
            document->createTagForGraphic(*guide);
            guides->addGraphic(guide);
        } else {
            // The guide's old place must be marked before it moves and the new place after, or the
            // old line would stay on screen.
            drawingView->invalidateGraphic(*guide);
            if (auto* axis = dynamic_cast<VLDAxisGuide*>(guide.get()))
                axis->setPosition(axis->isVertical() ? inDrawing.x : inDrawing.y);
        }
        drawingView->invalidateGraphic(*guide);
        guide->didChange();
        // This loop holds control until the button is up, so the postponed panel updates are run
        // by hand at each step.
        flushDeferredPanelSync();
        drawingView->invalidateGraphic(*guide);
    }
    if (guide) {
        if (drawingView)
            drawingView->onScreen().addOnScreenGraphic(guide);
        // The new guide is one undo step: undo takes it away again.
        if (platform::UndoManager* undo = document->undoManager()) {
            // The closure holds the document's pointer and not this view, whose document pointer
            // can be cleared by cleanControllerTriad. It also holds a reference to the guide,
            // which keeps it alive for the undo.
            VLDDocument* owner = document;
            undo->registerUndo(owner, [owner, guide] {
                if (VLDLayer* guides = owner->guidesLayer())
                    guides->removeGraphic(*guide);
            });
            undo->setActionName(localizedAppString("New Guide"));
        }
    }
    // The layer already has the final scale from the drag, so the scale from before the press is
    // passed along explicitly as the old one.
    if (mode == Mode::origin) {
        const Ref<VLDScale> finalScale = layer->vldScale()->copy();
        if (document->independentLayerScales()) {
            layer->setVLDScale(finalScale, *undoScale, true);
        } else {
            // The Command key counts as it was at the press, not at release, and matters only when
            // the layers share their scale. Each layer then receives its own copy, so a later
            // change to one scale object does not reach the others.
            const bool scaleGraphics = !(flags & platform::kCommandKeyFlag);
            for (const Ref<VLDLayer>& each : document->layers())
                each->setVLDScale(finalScale->copy(), *undoScale, scaleGraphics);
        }
        if (platform::UndoManager* undo = document->undoManager())
            undo->setActionName(localizedAppString("Drag Origin"));
    }
}

Ref<VLDGraphic> VLDRulerView::nuGuideLineWithPosition(Point) const {
    return nullptr;
}

// ---- Horizontal ruler

double VLDHorizRulerView::rulerStartInDocUnits() const {
    // These values stand when visibleDrawingRange fails, so a ruler without a document or layer
    // reports 0 to 10.
    double first = 0, last = 10;
    visibleDrawingRange(true, &first, &last);
    return first;
}

double VLDHorizRulerView::rulerEndInDocUnits() const {
    double first = 0, last = 10;
    visibleDrawingRange(true, &first, &last);
    return last;
}

// Without resize only x changes, and shifts of up to 0.01 are ignored. With resize the label takes
// the measured text size and sits 3 points from the edge opposite the border line, with y at least
// 1 in a ruler too low for its text.
void VLDHorizRulerView::setLocationVLDRulerText(VLDRulerText& label, double offset, bool resize) {
    const double height = bounds().size.height;
    if (!resize) {
        if (std::fabs(label.frame().origin.x - offset) > 0.01)
            label.setFrameOrigin({offset, label.frame().origin.y});
        return;
    }
    const platform::Size text = label.textSize();
    label.setFrame(platform::makeRect(offset, 0, text.width + kLabelPadding, text.height));
    label.setFrameOrigin({offset, std::max(1.0, height - text.height - kPlacedLabelTopMargin)});
}

// Applies the style's font to the existing labels without changing their numbers or offsets. The
// frame is marked for redraw before and after, since a smaller font would otherwise leave parts of
// the old text behind.
void VLDHorizRulerView::softUpdateRulerView() {
    const double height = bounds().size.height;
    for (VLDRulerText* label : rulerTextArray()) {
        setNeedsDisplayInRect(label->frame());
        label->setFont(style() ? style()->rulerFont() : nullptr);
        const platform::Size text = label->textSize();
        label->setFrame(platform::makeRect(label->frame().origin.x,
                                           std::max(1.0, height - text.height - kSoftUpdatedLabelTopMargin),
                                           text.width + kLabelPadding, text.height));
        setNeedsDisplayInRect(label->frame());
    }
}

// Removes the selection from the font label and stops there, since a ruler has one at most. It
// does not resign first responder.
void VLDHorizRulerView::clearRulerStyleEditing() {
    if (!superview())
        return;
    for (const Ref<platform::View>& child : subviews())
        if (auto* fontLabel = dynamic_cast<VLDFontKeyRulerText*>(child.get())) {
            if (fontLabel->textSelected())
                fontLabel->setTextSelected(false);
            return;
        }
}

void VLDHorizRulerView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    drawRuler(context, dirtyRect, false);
}

void VLDHorizRulerView::drawTicksInRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    // Needs three labels, where the vertical ruler is content with two.
    drawLabelIntervals(context, dirtyRect, true, 3);
}

// Ticks start on the centre line of the border: with a weight of 2 that is 1 point in from the
// edge.
Point VLDHorizRulerView::tickStartPointForPoint(Point point, double) const {
    const double weight = style() ? style()->rulerWeight() : 0;
    return {point.x, bounds().origin.y + weight / 2};
}

Point VLDHorizRulerView::tickEndPointForPoint(Point point, double length) const {
    const Point start = tickStartPointForPoint(point, length);
    return {start.x, start.y + length};
}

// Half the weight in from the edge, so the whole stroke falls inside the view: a weight of 2
// covers 0 to 2.
void VLDHorizRulerView::drawBorder(platform::GraphicsContext& context) {
    const VLDRulerStyle* rulerStyle = style();
    BezierPath line;
    const double y = bounds().origin.y + rulerStyle->rulerWeight() / 2;
    line.moveTo({bounds().origin.x, y});
    line.lineTo({platform::maxX(bounds()), y});
    line.setLineWidth(rulerStyle->rulerWeight());
    context.strokePath(line, *rulerStyle->rulerBorderColor());
}

// Converts the marker's screen position to native units, then to a distance from the ruler's
// start, then to zoomed length. A right marker is a triangle reaching back from x, a left marker
// one reaching forward, and other kinds are a bare line.
Ref<BezierPath> VLDHorizRulerView::pathForMarker(const VLDRulerMarker& marker) const {
    const VLDLayer* layer = activeLayer();
    if (!layer || !document)
        return nullptr;
    const double x = document->zoomLengthFromScreenLength(
        convertLocation(layer->xNativePositionFromXScreenPosition(marker.rulerMarkerLocation)));
    const double h = markerHeight();
    Ref<BezierPath> path = platform::make<BezierPath>();
    path->moveTo({x, 0});
    path->lineTo({x, h});
    if (marker.rulerMarker == VLDRulerMarker::kRightMarker) {
        path->lineTo({x - kMarkerWidth, h});
        path->closePath();
    } else if (marker.rulerMarker == VLDRulerMarker::kLeftMarker) {
        path->lineTo({x + kMarkerWidth, h});
        path->closePath();
    }
    return path;
}

// The half next to the drawing favours guides, so there an origin drag needs over 12 points along
// the ruler; in the far half over 6 will do. In a ruler 20 high, a drag from (100, 15) to (107,
// 16) moves the origin, but from (100, 5) to (107, 6) stays undecided.
bool VLDHorizRulerView::scaleDragWithStartPoint(Point s, Point c) const {
    const double half = bounds().size.height / 2;
    if (s.y < half)
        return c.y > -4 && std::fabs(s.x - c.x) > 12 && std::fabs(s.y - c.y) < 12;
    return std::fabs(s.x - c.x) > 6 && std::fabs(s.y - c.y) < 12;
}

// From the half next to the drawing, leaving the ruler by over 2 points is enough: (100, 5) to
// (101, -3) starts a guide. From the far half it takes over 12 points across with less than 12
// sideways.
bool VLDHorizRulerView::guideDragWithStartPoint(Point s, Point c) const {
    const double half = bounds().size.height / 2;
    if (s.y < half)
        return c.y < -2 || (std::fabs(s.y - c.y) > 6 && std::fabs(s.x - c.x) < 12);
    return std::fabs(s.y - c.y) > 12 && std::fabs(s.x - c.x) < 12;
}

// Changes x alone. The mouse distance is in zoomed points and is converted back first, so the
// origin keeps up with the pointer at any zoom.
Point VLDHorizRulerView::originFromStartOrigin(Point origin, Point start, Point current) const {
    const double along =
        document ? document->screenLengthFromZoomLength(current.x - start.x) : current.x - start.x;
    return {origin.x + along, origin.y};
}

// The guide runs across the full width of the drawing view's bounds at the pointer's height.
Ref<VLDGraphic> VLDHorizRulerView::nuGuideLineWithPosition(Point position) const {
    if (!drawingView)
        return nullptr;
    const Rect b = drawingView->bounds();
    return VLDHorizontalGuide::defaultLine({b.origin.x, position.y}, {b.origin.x + b.size.width, position.y});
}

// ---- Vertical ruler

bool VLDVertRulerView::isFlipped() const {
    // Follows the drawing view, so that offsets in y run the same way in both and numbers stand
    // beside what they measure.
    return drawingView ? drawingView->isFlipped() : true;
}

double VLDVertRulerView::rulerStartInDocUnits() const {
    double first = 0, last = 10;
    visibleDrawingRange(false, &first, &last);
    return first;
}

double VLDVertRulerView::rulerEndInDocUnits() const {
    double first = 0, last = 10;
    visibleDrawingRange(false, &first, &last);
    return last;
}

void VLDVertRulerView::setLocationVLDRulerText(VLDRulerText& label, double offset, bool resize) {
    // Set for reused labels too, before any placing, because the drawing of the text depends on
    // it.
    label.setVertical(true);
    if (!resize) {
        label.setFrameOrigin({label.frame().origin.x, offset});
        return;
    }
    const platform::Size text = label.textSize();
    // The text is turned, so its width sets the frame's height: text 20 wide gets a frame 32 high,
    // as wide as the ruler.
    label.setFrame(platform::makeRect(0, offset, bounds().size.width, text.width + kLabelPadding));
}

void VLDVertRulerView::softUpdateRulerView() {
    for (VLDRulerText* label : rulerTextArray()) {
        setNeedsDisplayInRect(label->frame());
        label->setFont(style() ? style()->rulerFont() : nullptr);
        const platform::Size text = label->textSize();
        label->setFrame(
            platform::makeRect(0, label->frame().origin.y, bounds().size.width, text.width + kLabelPadding));
        setNeedsDisplayInRect(label->frame());
    }
}

void VLDVertRulerView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    drawRuler(context, dirtyRect, true);
}

void VLDVertRulerView::drawTicksInRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    drawLabelIntervals(context, dirtyRect, false, 2);
}

// The border line is at the right edge here, next to the drawing, so ticks start there and run to
// the left.
Point VLDVertRulerView::tickStartPointForPoint(Point point, double) const {
    const double weight = style() ? style()->rulerWeight() : 0;
    return {platform::maxX(bounds()) - weight / 2, point.y};
}

Point VLDVertRulerView::tickEndPointForPoint(Point point, double length) const {
    const Point start = tickStartPointForPoint(point, length);
    return {start.x - length, start.y};
}

void VLDVertRulerView::drawBorder(platform::GraphicsContext& context) {
    const VLDRulerStyle* rulerStyle = style();
    BezierPath line;
    const double x = platform::maxX(bounds()) - rulerStyle->rulerWeight() / 2;
    line.moveTo({x, bounds().origin.y});
    line.lineTo({x, platform::maxY(bounds())});
    line.setLineWidth(rulerStyle->rulerWeight());
    context.strokePath(line, *rulerStyle->rulerBorderColor());
}

// Stands on the right edge and points left. A right marker widens toward larger y and a left one
// toward smaller y, the reverse of the signs in the horizontal ruler.
Ref<BezierPath> VLDVertRulerView::pathForMarker(const VLDRulerMarker& marker) const {
    const VLDLayer* layer = activeLayer();
    if (!layer || !document)
        return nullptr;
    const double y = document->zoomLengthFromScreenLength(
        convertLocation(layer->yNativePositionFromYScreenPosition(marker.rulerMarkerLocation)));
    const double r = platform::maxX(bounds());
    const double h = markerHeight();
    Ref<BezierPath> path = platform::make<BezierPath>();
    path->moveTo({r, y});
    path->lineTo({r - h, y});
    if (marker.rulerMarker == VLDRulerMarker::kRightMarker) {
        path->lineTo({r - h, y + kMarkerWidth});
        path->closePath();
    } else if (marker.rulerMarker == VLDRulerMarker::kLeftMarker) {
        path->lineTo({r - h, y - kMarkerWidth});
        path->closePath();
    }
    return path;
}

// The horizontal test with the axes exchanged: the half next to the drawing is now the one with x
// above w / 2, and leaving the ruler means x growing beyond w.
bool VLDVertRulerView::scaleDragWithStartPoint(Point s, Point c) const {
    const double w = bounds().size.width;
    if (s.x > w / 2)
        return c.x < w + 4 && std::fabs(s.y - c.y) > 12 && std::fabs(s.x - c.x) < 12;
    return std::fabs(s.y - c.y) > 6 && std::fabs(s.x - c.x) < 12;
}

bool VLDVertRulerView::guideDragWithStartPoint(Point s, Point c) const {
    const double w = bounds().size.width;
    if (s.x > w / 2)
        return c.x > w + 2 || (std::fabs(s.x - c.x) > 6 && std::fabs(s.y - c.y) < 12);
    return std::fabs(s.x - c.x) > 12 && std::fabs(s.y - c.y) < 12;
}

// Moves the origin in y alone, with the same conversion out of zoomed points.
Point VLDVertRulerView::originFromStartOrigin(Point origin, Point start, Point current) const {
    const double along =
        document ? document->screenLengthFromZoomLength(current.y - start.y) : current.y - start.y;
    return {origin.x, origin.y + along};
}

Ref<VLDGraphic> VLDVertRulerView::nuGuideLineWithPosition(Point position) const {
    if (!drawingView)
        return nullptr;
    const Rect b = drawingView->bounds();
    return VLDVerticalGuide::defaultLine({position.x, b.origin.y}, {position.x, b.origin.y + b.size.height});
}

// ---- Corner

void VLDCornerRulerView::drawRect(platform::GraphicsContext& context, const Rect&) {
    // The corner shares the rulers' background, including the lighter shade in a window that is
    // not main, but has no border, ticks or markers.
    context.fillPath(*BezierPath::pathWithRect(bounds()), *rulerBackgroundColor());
    // The stepper is put in its place whenever the corner is drawn, so it follows a change of
    // ruler size with the next redraw.
    if (ruler && ruler->tickStepper())
        ruler->tickStepper()->setFrame(ruler->tickStepperRect());
}
