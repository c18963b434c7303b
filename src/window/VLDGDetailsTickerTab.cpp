/*
 * Shows a pattern ticker's base line and lets its pattern, interval, phase, height and offset be
 * edited. Loading reports the ticker's values through the drawer's VLDDisplayDetails, with the
 * graphic's layer passed along. The numeric actions fill a TickerValue and hand it to
 * tickerValueAction, which reads the entry, compares it with the stored value, registers undo,
 * sets the value and announces the change. The pattern popup has its own route, by name, in the
 * same order. Undo replays the same action with the old value, so a replay passes the same checks
 * as typing.
 */
#include "window/VLDGDetailsTickerTab.h"

#include "attributes/VLDTickPattern.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/PlaneGeometry.h"
#include "model/GraphicLayer.h"
#include "model/VLDGraphic.h"
#include "shapes/chart/VLDPatternTicker.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/BezierPath.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <cmath>

namespace tab = gdetails_tab;

namespace {

// The cast is unchecked. It holds because the lambdas below get their graphic from
// tickerValueAction, which found it with focusGraphicWithClass<VLDPatternTicker>; a new caller
// needs the same guarantee.
VLDPatternTicker& tickerOf(VLDGraphic& graphic) {
    return static_cast<VLDPatternTicker&>(graphic);
}

const VLDPatternTicker& tickerOf(const VLDGraphic& graphic) {
    return static_cast<const VLDPatternTicker&>(graphic);
}

// The reverse of the conversion in nativeLength. Without a layer both pass the length through
// unchanged, so a recorded undo value still comes back as the same length.
double docOfNative(double length, const VLDGraphic& graphic) {
    const GraphicLayer* layer = graphic.graphicLayer();
    return layer ? layer->docLengthFromNativeLength(length) : length;
}

} // namespace

// The popup is filled once, here. Loading then selects by comparing titles with the localised name
// of the style, so the titles added must be those same names.
VLDGDetailsTickerTab::VLDGDetailsTickerTab(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {
    for (const std::string& name : VLDTickPattern::tickPatternNameStrings())
        pattern->addItemWithTitle(name);
    // The base line is shown, not typed: the line's own tab moves its ends.
    for (platform::TextField* field :
         {xStart.get(), yStart.get(), xEnd.get(), yEnd.get(), length.get(), direction.get()})
        field->setEnabled(false);
}

std::vector<std::string_view> VLDGDetailsTickerTab::identifiers() const {
    return {tab::kGridTicker};
}

// The rows hold raw pointers to this tab's controls and lambdas that capture this, so they must
// not be used after the tab is gone.
std::vector<VLDGDetailsRow> VLDGDetailsTickerTab::rows(std::string_view identifier) {
    if (identifier != tab::kGridTicker)
        return {};
    VLDGDetailsRow patternRow;
    patternRow.kind = VLDGDetailsRow::Kind::popup;
    patternRow.label = "Pattern";
    patternRow.popup = pattern.get();
    patternRow.action = [this](const std::string& title) { gridTickerPatternPopupAction(title); };
    // These rows get no action, in line with the fields the constructor disabled.
    const auto shown = [](std::string label, platform::TextField& field) {
        VLDGDetailsRow row;
        row.label = std::move(label);
        row.field = &field;
        return row;
    };
    return {
        shown("Start X", *xStart),
        shown("Start Y", *yStart),
        shown("End X", *xEnd),
        shown("End Y", *yEnd),
        shown("Length", *length),
        shown("Angle", *direction),
        patternRow,
        fieldRow("Interval", *interval,
                 [this](const VLDFieldEntry& e) { gridTickerIntervalTextFieldAction(e); }),
        fieldRow("Start", *phase, [this](const VLDFieldEntry& e) { gridTickerPhaseTextFieldAction(e); }),
        fieldRow("Height", *height, [this](const VLDFieldEntry& e) { gridTickerHeightTextFieldAction(e); }),
        fieldRow("Offset", *offset, [this](const VLDFieldEntry& e) { gridTickerOffsetTextFieldAction(e); }),
    };
}

// The colour passed in is ignored: gridTickerLoadTabViewForGraphic picks red or black from
// moveLock itself. Without display details there is nothing to report through, so the tab
// declines.
bool VLDGDetailsTickerTab::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                   const platform::Ref<const platform::Color>&) {
    if (identifier != tab::kGridTicker || !dynamic_cast<VLDPatternTicker*>(&graphic) ||
        !drawer.displayDetails())
        return false;
    gridTickerLoadTabViewForGraphic(graphic);
    return true;
}

void VLDGDetailsTickerTab::gridTickerLoadTabViewForGraphic(VLDGraphic& graphic) {
    const auto* ticker = dynamic_cast<const VLDPatternTicker*>(&graphic);
    VLDDisplayDetails* details = drawer.displayDetails();
    const platform::Ref<platform::BezierPath> path = ticker ? ticker->bezPath() : nullptr;
    // A graphic of another class gives a null path above, so this test also keeps a null ticker
    // from being used below.
    if (!details || !path || path->elementCount() < 2)
        return;
    const GraphicLayer* layer = graphic.graphicLayer();
    const platform::Ref<const platform::Color> color =
        graphic.moveLock() ? platform::Color::calibratedRGB(1, 0, 0, 1) : platform::Color::black();
    // Fields the path does not fill show nothing rather than another ticker's line.
    for (platform::TextField* field :
         {xStart.get(), yStart.get(), xEnd.get(), yEnd.get(), length.get(), direction.get()}) {
        field->setTextColor(color);
        field->setStringValue({});
    }
    // Room for three points each, because a curve element has two control points and an end point;
    // a move or a line fills just the first.
    platform::Point start[3];
    platform::Point end[3];
    if (path->elementAt(0, start) == platform::PathElement::moveTo) {
        details->reportAcross(xStart.get(), start[0].x, layer);
        details->reportDown(yStart.get(), start[0].y, layer);
        // The end, length and angle need a straight second element. With a curve there, the start
        // stays filled and these four fields stay blank.
        if (path->elementAt(1, end) == platform::PathElement::lineTo) {
            details->reportAcross(xEnd.get(), end[0].x, layer);
            details->reportDown(yEnd.get(), end[0].y, layer);
            // From (1, 2) to (4, 6) d is (3, 4), so the native length reported is 5.
            const platform::Point d{end[0].x - start[0].x, end[0].y - start[0].y};
            details->reportLength(length.get(), std::hypot(d.x, d.y), layer);
            details->reportAngle(direction.get(), angleOfVector(d.x, d.y), layer);
        }
    }
    details->reportLength(interval.get(), ticker->intervalTicker(), layer);
    details->reportLength(height.get(), ticker->tickHeight(), layer);
    // A stored -4 is reported as 4, the form gridTickerOffsetTextFieldAction reads, so typing the
    // shown distance back changes nothing.
    details->reportLength(offset.get(), std::fabs(ticker->tickOffset()), layer);
    details->reportRatio(phase.get(), ticker->tickPhaseFraction(), layer);
    const std::optional<std::string> name =
        VLDTickPattern::tickPatternName(ticker->tickPatternTicker().tickPatternStyle(), true);
    // A style without a name skips the loop and leaves the popup's selection as it was.
    for (std::size_t i = 0; name && i < pattern->numberOfItems(); ++i)
        if (pattern->itemAtIndex(i)->title() == *name)
            pattern->selectItemAtIndex(i);
}

// ---- Actions

void VLDGDetailsTickerTab::announce(VLDGraphic& ticker) {
    // The ticks are drawn from a path of their own, built again on the next draw.
    ticker.invalidateBounds();
    ticker.didChange();
    // Comes last, so that the drawer shows what the ticker now holds rather than the text as
    // typed.
    drawer.syncGDetailsDrawer();
}

void VLDGDetailsTickerTab::gridTickerPatternPopupAction(const std::string& title) {
    setTickerPatternFromString(title);
}

void VLDGDetailsTickerTab::setTickerPatternFromString(const std::string& name) {
    auto* ticker = drawer.focusGraphicWithClass<VLDPatternTicker>();
    VLDDocument* drawing = drawer.document();
    if (!ticker || !drawing)
        return;
    const int style = VLDTickPattern::tickPatternFromString(name, true);
    const int old = ticker->tickPatternTicker().tickPatternStyle();
    // Choosing the current pattern again stops here and leaves no empty undo step.
    if (style == old)
        return;
    // The name is recorded, not the style code, because undo replays this method, which takes a
    // localised name. The replay registers its own reverse step.
    const std::string oldName = VLDTickPattern::tickPatternName(old, true).value_or(std::string());
    drawing->undoManager()->registerUndo(&drawer, [this, oldName] { setTickerPatternFromString(oldName); });
    nameUndo("Change Tick Pattern");
    // Has to come before the pattern changes, while the ticker still covers its old area.
    drawer.invalidateGraphic(*ticker);
    // A copy: the pattern may be shared with the ticker it was copied from.
    const platform::Ref<VLDTickPattern> next = ticker->tickPatternTicker().copy();
    next->setTickPatternStyle(style);
    ticker->setTickPatternTicker(next);
    announce(*ticker);
}

std::optional<double> VLDGDetailsTickerTab::nativeLength(const VLDFieldEntry& entry,
                                                         const VLDGraphic& ticker) {
    const std::optional<double> typed =
        VLDFieldEditStep::readLength(entry, drawer.fieldContext(nullptr).entryUnits);
    const GraphicLayer* layer = ticker.graphicLayer();
    // Text without a number becomes NAN here. The finite test below turns that, or a conversion
    // that overflows, into no value.
    const double native = typed && layer ? layer->nativeLengthFromDocLength(*typed) : typed.value_or(NAN);
    return std::isfinite(native) ? std::optional<double>(native) : std::nullopt;
}

// Example with the offset and no layer: stored -2, typed 5. The typed value becomes -5, which
// differs from -2 by 3, so the step records 2 and -5 is set. Undo replays the action with 2, which
// is stored as -2 again.
void VLDGDetailsTickerTab::tickerValueAction(const VLDFieldEntry& entry, const TickerValue& value,
                                             const std::function<void(const VLDFieldEntry&)>& replay) {
    auto* ticker = drawer.focusGraphicWithClass<VLDPatternTicker>();
    VLDDocument* drawing = drawer.document();
    if (!ticker || !drawing)
        return;
    std::optional<double> typed = value.isRatio ? ratioOfEntry(entry) : nativeLength(entry, *ticker);
    // The stored form is worked out before any test, because current returns the stored form too
    // and the two are compared.
    if (typed && value.stored)
        typed = value.stored(*typed);
    const double old = value.current(*ticker);
    // Text without a number, and an interval that would leave no ticks (a beep), show the value again; an
    // unchanged value simply stops.
    if (!typed || (value.mustBePositive && !(*typed > 0))) {
        if (typed)
            platform::Sound::beep();
        drawer.syncGDetailsDrawer();
        return;
    }
    // Written as a negated test so that a NaN difference stops here as well. Going from 2 to
    // 2.0005 changes nothing; going from 2 to 2.01 does.
    if (!(std::fabs(*typed - old) > kTickerChangeLimit))
        return;
    // The replay reads this number as if it had been typed, so it must be in the field's form and
    // not the stored one.
    const double shownOld = value.shown(old, *ticker);
    // The callback is copied into the step because it runs after this call has returned. No ticker
    // is captured: the replay looks up the focus graphic again.
    drawing->undoManager()->registerUndo(&drawer,
                                         [replay, shownOld] { replay(VLDFieldEntry::recorded(shownOld)); });
    nameUndo(value.undoName);
    drawer.invalidateGraphic(*ticker);
    value.set(*ticker, *typed);
    announce(*ticker);
}

// The sign is tested on the converted length, before any undo step exists, so typing 0 or -3 beeps
// and leaves the history alone.
void VLDGDetailsTickerTab::gridTickerIntervalTextFieldAction(const VLDFieldEntry& entry) {
    TickerValue value;
    value.mustBePositive = true;
    value.current = [](const VLDGraphic& g) { return tickerOf(g).intervalTicker(); };
    value.set = [](VLDGraphic& g, double v) { tickerOf(g).setIntervalTicker(v); };
    value.shown = docOfNative;
    value.undoName = "Change Tick Interval";
    tickerValueAction(entry, value,
                      [this](const VLDFieldEntry& again) { gridTickerIntervalTextFieldAction(again); });
}

// A ratio takes no part in the layer's length conversion. It is read by ratioOfEntry and recorded
// through shownRatio, and those two must stay each other's inverse for undo to restore the old
// phase.
void VLDGDetailsTickerTab::gridTickerPhaseTextFieldAction(const VLDFieldEntry& entry) {
    TickerValue value;
    value.isRatio = true;
    value.current = [](const VLDGraphic& g) { return tickerOf(g).tickPhaseFraction(); };
    value.set = [](VLDGraphic& g, double v) { tickerOf(g).setTickPhaseFraction(v); };
    value.shown = [this](double ratio, const VLDGraphic&) { return shownRatio(ratio); };
    value.undoName = "Change Tick Start";
    tickerValueAction(entry, value,
                      [this](const VLDFieldEntry& again) { gridTickerPhaseTextFieldAction(again); });
}

// With neither flag nor a stored function set, a readable height is passed on as typed; this
// method itself does not refuse zero or a negative one.
void VLDGDetailsTickerTab::gridTickerHeightTextFieldAction(const VLDFieldEntry& entry) {
    TickerValue value;
    value.current = [](const VLDGraphic& g) { return tickerOf(g).tickHeight(); };
    value.set = [](VLDGraphic& g, double v) { tickerOf(g).setTickHeight(v); };
    value.shown = docOfNative;
    value.undoName = "Change Tick Height";
    tickerValueAction(entry, value,
                      [this](const VLDFieldEntry& again) { gridTickerHeightTextFieldAction(again); });
}

void VLDGDetailsTickerTab::gridTickerOffsetTextFieldAction(const VLDFieldEntry& entry) {
    TickerValue value;
    value.current = [](const VLDGraphic& g) { return tickerOf(g).tickOffset(); };
    // The offset lies on the far side of the line: a typed distance d is stored as -d, a negative one as 0.
    value.stored = [](double d) { return d >= 0 ? -d : 0.0; };
    value.set = [](VLDGraphic& g, double v) { tickerOf(g).setTickOffset(v); };
    // The sign must be turned back for the replay: a stored -4 is recorded as 4 and read back as
    // -4. Recording -4 itself would be read as a negative distance and stored as 0.
    value.shown = [](double stored, const VLDGraphic& g) { return docOfNative(-stored, g); };
    value.undoName = "Change Tick Offset";
    tickerValueAction(entry, value,
                      [this](const VLDFieldEntry& again) { gridTickerOffsetTextFieldAction(again); });
}
