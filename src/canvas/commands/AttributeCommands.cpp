// The one-click attribute commands the toolbar's line, arrow and dash items send the drawing: each hands
// its value to the panel that owns the attribute, which sets it on the selection with undo.

#include "canvas/commands/AttributeCommands.h"

#include "canvas/VLDDocumentView.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "canvas/CanvasGridPair.h"
#include "canvas/CanvasWindow.h"
#include "canvas/VLDTransferApplication.h"
#include "canvas/grids/VLDGridPair.h"
#include "document/VLDDocument.h"
#include "model/VLDGraphic.h"

#include "platform/Color.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

using platform::Ref;

namespace {

// An inch is 72 points and 25.4 mm, so one millimetre is about 2.835 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
// Both preset tables are indexed by the same preset number and the range check reads only this
// one's size, so the two must stay equally long.
constexpr std::array<double, 4> kPresetPoints{0.5, 1, 3, 6};
constexpr std::array<double, 4> kPresetMillimetres{0.2, 0.5, 1, 2};
// Indexed by the digit of arrowPresetAction, whose range check follows this array's size.
constexpr std::array<std::int32_t, 3> kArrowForms{0, 17, 1};

// The dash presets 1 to 7: dash, gap, dash, gap … in points.
const std::vector<double>& dashLengths(int preset) {
    static const std::array<std::vector<double>, 7> kLengths{{
        {16, 16},
        {16, 4, 4, 16},
        {16, 4, 4, 8},
        {16, 4},
        {4, 16},
        {4, 16, 8, 4},
        {4, 4},
    }};
    // Preset 1 sits at index 0. Nothing is checked here: the caller must keep preset within 1 to
    // 7, since 0 would turn into a huge unsigned index.
    return kLengths[static_cast<std::size_t>(preset - 1)];
}

// Null without a document or when its grid pair is of another type; the snap commands then do
// nothing.
CanvasGridPair* gridOf(const VLDDocument* document) {
    return document ? dynamic_cast<CanvasGridPair*>(document->gridPair()) : nullptr;
}

} // namespace

// The preset, thicker and thinner commands all end here. Without panels, or without a window that
// gives a drawing, no width is set and only the flush runs.
void AttributeCommands::lineThicknessActionWithThickness(double points) {
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    if (TransferPanels* panels = transferPanels(); panels && drawing)
        panels->applyGraphicStyleParameter(*drawing, {TransferStyleParameter::Field::lineWidth,
                                                      platform::PlistValue::real(points), nullptr});
    flushDeferredPanelSync();
}

void AttributeCommands::lineThicknessPresetAction(int preset) {
    if (preset < 0 || preset >= static_cast<int>(kPresetPoints.size()))
        return;
    const TransferPanels* panels = transferPanels();
    const auto index = static_cast<std::size_t>(preset);
    // Preset 2, for example, is 3 points, or 1 mm turned into about 2.835 points; the width handed
    // on is in points either way. Without panels the point table is used.
    const double points = panels && panels->styleLengthsInMillimetres()
                              ? kPresetMillimetres[index] * kPointsPerMillimetre
                              : kPresetPoints[index];
    lineThicknessActionWithThickness(points);
}

namespace {

// Passes over graphics that take no style and those whose style is null, so the answer is the
// first width that can be read.
std::optional<double> leadLineWidth(const VLDDocumentView::Graphics& selection) {
    for (const Ref<VLDGraphic>& graphic : selection)
        if (graphic->acceptsStyle())
            if (const Ref<const VLDGraphicStyle> style = graphic->graphicStyle())
                return style->lineWidth();
    return std::nullopt;
}

} // namespace

void AttributeCommands::lineThickerAction() {
    if (const std::optional<double> width = leadLineWidth(view.selectedGraphics())) {
        // The one width found goes to the whole selection, so differing lines end up equal: with 2
        // and 5 points, the first leading, both get 2.6.
        lineThicknessActionWithThickness(*width * 1.3);
        view.setUndoActionName("Fatter Line");
    }
}

void AttributeCommands::lineThinnerAction() {
    if (const std::optional<double> width = leadLineWidth(view.selectedGraphics())) {
        // Not the inverse of the thicker step: 2 points go to 2.6 and then to 1.82.
        lineThicknessActionWithThickness(*width * 0.7);
        view.setUndoActionName("Thinner Line");
    }
}

Ref<const VLDArrow> AttributeCommands::arrowTemplate(const VLDDocumentView& view) {
    // A graphic that takes arrows but returns none does not end the search; the next one is asked.
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        if (graphic->acceptsArrow())
            if (Ref<const VLDArrow> arrow = graphic->arrow())
                return arrow;
    if (const TransferPanels* panels = transferPanels())
        if (Ref<const VLDArrow> arrow = panels->defaultArrow())
            return arrow;
    // arrowPresetAction dereferences the result unchecked, so the search has to end with an arrow.
    return VLDArrow::sharedDefaultDefault();
}

namespace {

// The arrow goes to the selected graphics that take one; with none, it becomes the panel's default.
void handArrowOver(const VLDDocumentView& view, const Ref<const VLDArrow>& arrow) {
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    TransferPanels* panels = transferPanels();
    // Covers both branches below: without a drawing the panel's default stays as it is too.
    if (!panels || !drawing)
        return;
    const VLDDocumentView::Graphics selection = view.selectedGraphics();
    if (std::any_of(selection.begin(), selection.end(),
                    [](const Ref<VLDGraphic>& graphic) { return graphic->acceptsArrow(); }))
        panels->applyArrow(*drawing, arrow);
    else
        panels->setDefaultArrow(arrow);
}

} // namespace

// Unlike arrowTemplate this does not ask the panels: with no dash pattern in the selection, the
// shared default is the start.
Ref<const VLDDashPattern> AttributeCommands::dashTemplate(const VLDDocumentView& view) {
    for (const Ref<VLDGraphic>& graphic : view.selectedGraphics())
        if (graphic->acceptsDashes())
            if (Ref<const VLDDashPattern> dash = graphic->dashPattern())
                return dash;
    return VLDDashPattern::sharedDefaultDefault();
}

void AttributeCommands::arrowNoneAction() {
    handArrowOver(view, VLDArrow::sharedDefaultDefault());
    flushDeferredPanelSync();
}

void AttributeCommands::arrowPresetAction(int digit, bool front, bool back) {
    if (digit < 0 || digit >= static_cast<int>(kArrowForms.size()))
        return;
    // The setters work on a mutable arrow made from the template, so what they do not touch comes
    // from the template.
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*arrowTemplate(view));
    arrow->setArrowAtFrontEnd(front);
    arrow->setArrowAtBackEnd(back);
    arrow->setArrowForm(kArrowForms[static_cast<std::size_t>(digit)]);
    handArrowOver(view, VLDArrow::withArrow(*arrow));
    flushDeferredPanelSync();
}

void AttributeCommands::dashPresetAction(int preset) {
    // The upper limit has to match the number of patterns in dashLengths.
    if (preset < 0 || preset > 7)
        return;
    const Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*dashTemplate(view));
    // Preset 4, for example, turns dashing on with 16 points drawn and 4 left open. Preset 0 must
    // not reach dashLengths, which has no entry for it.
    dash->setDash(preset != 0);
    if (preset != 0)
        dash->setPatternDash(dashLengths(preset));
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    if (TransferPanels* panels = transferPanels(); panels && drawing)
        panels->applyDashPattern(*drawing, VLDDashPattern::withDashPattern(*dash));
    flushDeferredPanelSync();
}

void AttributeCommands::tangentSnapAction() {
    // The same setter serves both snap commands: 1 asks for a tangent, 2 for a perpendicular.
    if (CanvasGridPair* grid = gridOf(view.document()))
        grid->setLookForTangent(1);
}

void AttributeCommands::perpendicularSnapAction() {
    if (CanvasGridPair* grid = gridOf(view.document()))
        grid->setLookForTangent(2);
}

void AttributeCommands::fillSwitchAction(bool on) {
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    if (TransferPanels* panels = transferPanels(); panels && drawing) {
        // Switching the fill on again does not bring the pattern or gradient back, as both are
        // replaced by the shared defaults here.
        if (!on) {
            panels->applyPattern(*drawing, VLDPattern::sharedDefaultDefault());
            panels->applyGradientFill(*drawing, VLDGradientFill::sharedDefaultDefault());
        }
        panels->applyGraphicStyleParameter(*drawing, {TransferStyleParameter::Field::drawsFill,
                                                      platform::PlistValue::integer(on ? 1 : 0), nullptr});
        // Named only when the panels were handed something, so that an earlier step does not get
        // this name.
        view.setUndoActionName("Change Draw Fill");
    }
    flushDeferredPanelSync();
}

void AttributeCommands::strokeSwitchAction(bool on) {
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    if (TransferPanels* panels = transferPanels(); panels && drawing) {
        panels->applyGraphicStyleParameter(*drawing, {TransferStyleParameter::Field::drawsLine,
                                                      platform::PlistValue::integer(on ? 1 : 0), nullptr});
        view.setUndoActionName("Change Draw Stroke");
    }
    flushDeferredPanelSync();
}

void AttributeCommands::gradientPickAction(const Ref<const VLDGradientFill>& gradient) {
    CanvasWindow* window = view.canvasWindow();
    TransferDrawing* drawing = window ? window->transferDrawing() : nullptr;
    if (TransferPanels* panels = transferPanels(); panels && drawing && !view.selectedGraphics().empty()) {
        // The pattern goes off before the gradient is set, and also when gradient is null.
        panels->applyPattern(*drawing, VLDPattern::sharedDefaultDefault());
        if (gradient)
            panels->applyGradientFill(*drawing, gradient);
        view.setUndoActionName("Gradient Fill");
    }
    flushDeferredPanelSync();
}

void AttributeCommands::textColorAction(const platform::Color* color) {
    const Ref<const platform::Color> value =
        color ? Ref<const platform::Color>::retaining(color) : platform::Color::calibratedRGB(0, 0, 0, 0);
    // Needs neither panels nor a window, as each graphic is changed directly. The list is a copy,
    // so the loop does not depend on the view's selection staying unchanged.
    const Graphics selection = view.selectedGraphics();
    for (const Ref<VLDGraphic>& graphic : selection)
        if (graphic->hasTextTarget())
            graphic->changeTextColorWithUndo(value);
    if (!selection.empty())
        view.setUndoActionName("Text Color");
    flushDeferredPanelSync();
}
