/*
 * Shows the corner in focus in the drawer's "Corner" tab and turns typed or picked values into
 * changes of that corner. loadTab copies the graphic into the controls, while rows hands the same
 * controls to the drawer together with the actions they send. Width, height, angle and curvature
 * edits go on to the shared rotated rectangle tabs. The start arc's coordinates go through
 * VLDFieldEditStep, and the frame checkbox registers its own undo step. The popup and the
 * curvature field are two views of one value, so picking an item ends in the same action as typing
 * a number.
 */
#include "window/VLDGDetailsCornerTab.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDPathCommandTitles.h"
#include "shapes/parametric/VLDCorner.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsRotRectTabs.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/NumberFormatter.h"
#include "platform/UndoManager.h"

#include <cmath>
#include <initializer_list>

namespace tab = gdetails_tab;

VLDGDetailsCornerTab::VLDGDetailsCornerTab(VLDGDetailsDrawer& owner, VLDGDetailsRotRectTabs& rects)
    : VLDGDetailsShapeTab(owner), rectangles(rects) {
    buildCornerCurvaturePopup();
}

std::vector<std::string_view> VLDGDetailsCornerTab::identifiers() const {
    return {tab::kCorner};
}

// The rows point at this tab's own controls and their actions capture this or the rectangle tabs,
// so they may be used only while both live. Capturing r by reference binds the tabs object, not
// the local name, so the actions stay valid after the return.
std::vector<VLDGDetailsRow> VLDGDetailsCornerTab::rows(std::string_view identifier) {
    if (identifier != tab::kCorner)
        return {};
    VLDGDetailsRotRectTabs& r = rectangles;
    VLDGDetailsRow shape;
    shape.kind = VLDGDetailsRow::Kind::popup;
    shape.label = "Shape";
    shape.popup = shapePopup.get();
    // The popup row reports a title, not an index, so the item is looked up again; the first match
    // wins and an unknown title changes nothing.
    shape.action = [this](const std::string& title) {
        for (std::size_t i = 0; i < shapePopup->numberOfItems(); ++i)
            if (shapePopup->itemAtIndex(i)->title() == title) {
                cornerSmoothPopupAction(i);
                return;
            }
    };
    VLDGDetailsRow framed;
    framed.kind = VLDGDetailsRow::Kind::checkbox;
    framed.label = "Frame";
    framed.check = &frame;
    framed.action = [this](const std::string& on) { cornerFrameAction(on == "1"); };
    return {
        titleRow(*fields.title),
        fieldRow("Start X", *acrossStart, [this](const VLDFieldEntry& e) { cornerXStartAction(e); }),
        fieldRow("Start Y", *downStart, [this](const VLDFieldEntry& e) { cornerYStartAction(e); }),
        fieldRow("Width", *fields.width, [&r](const VLDFieldEntry& e) { r.rotRectWidthTextFieldAction(e); }),
        fieldRow("Height", *fields.height,
                 [&r](const VLDFieldEntry& e) { r.rotRectHeightTextFieldAction(e); }),
        fieldRow("Angle", *fields.angle, [&r](const VLDFieldEntry& e) { r.rotRectAngleTextFieldAction(e); }),
        shape,
        fieldRow("Curvature", *curvature,
                 [&r](const VLDFieldEntry& e) { r.mathRotRectVariable1TextFieldAction(e); }),
        framed,
    };
}

// For example 0.76 is 0.26 from round but 0.01 from shaped, so it selects item 1, while 0.6 is
// near none of the three and selects item 3.
std::size_t VLDGDetailsCornerTab::curvatureItemIndex(double value) {
    // Tried in this order: the round corner first.
    for (const auto& [index, item] : {std::pair<std::size_t, double>{2, kRoundCurvature},
                                      std::pair<std::size_t, double>{1, kShapeCurvature},
                                      std::pair<std::size_t, double>{0, kSmoothCurvature}})
        if (std::fabs(value - item) <= kCurvatureMatch)
            return index;
    return kOtherCurvatureIndex;
}

bool VLDGDetailsCornerTab::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                   const platform::Ref<const platform::Color>&) {
    // The tests come before the controls are written, so a refused load leaves the tab as it was.
    VLDDisplayDetails* details = drawer.displayDetails();
    auto* corner = dynamic_cast<VLDCorner*>(&graphic);
    if (identifier != tab::kCorner || !corner || !details)
        return false;
    const GraphicLayer* layer = graphic.graphicLayer();
    const platform::Point start = corner->startCornerArc();
    details->reportAcross(acrossStart.get(), start.x, layer);
    details->reportDown(downStart.get(), start.y, layer);
    rectangles.loadRectangleFields(fields, graphic);
    curvature->setDoubleValue(corner->mathVariable1());
    curvature->setStringValue(corner->variable1Formatter().stringFromNumber(corner->mathVariable1()));
    curvature->setAlignment(platform::TextField::kAlignRight);
    frame.on = corner->frameCorner();
    // Again on each load: the main menu may have been built, or retitled, since.
    buildCornerCurvaturePopup();
    // Selected after the rebuild, because that removes the items and the old selection with them.
    shapePopup->selectItemAtIndex(curvatureItemIndex(corner->mathVariable1()));
    VLDDisplayDetails::setStringShrinkingToFit(*fields.title, graphic.graphicTypeNameForMenu());
    return true;
}

// Both coordinates share this step. The closures cast without a check, relying on run being given
// a context made for a VLDCorner; the last one re-enters with the same axis.
void VLDGDetailsCornerTab::startAction(const VLDFieldEntry& entry, bool across) {
    VLDFieldEditStep::Field field;
    field.kind = across ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = across ? "Change X Corner Start" : "Change Y Corner Start";
    field.current = [across](const VLDGraphic& g) {
        const platform::Point start = static_cast<const VLDCorner&>(g).startCornerArc();
        return across ? start.x : start.y;
    };
    // Reads the whole point and replaces one coordinate, so the other keeps its value; bezCreate
    // follows because the path depends on the start arc.
    field.apply = [across](VLDGraphic& g, double value) {
        auto& corner = static_cast<VLDCorner&>(g);
        platform::Point start = corner.startCornerArc();
        (across ? start.x : start.y) = value;
        corner.setStartCornerArc(start);
        corner.bezCreate();
    };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDCorner>()), field, entry,
                          [this, across](const VLDFieldEntry& again) { startAction(again, across); });
}

void VLDGDetailsCornerTab::cornerXStartAction(const VLDFieldEntry& entry) {
    startAction(entry, true);
}

void VLDGDetailsCornerTab::cornerYStartAction(const VLDFieldEntry& entry) {
    startAction(entry, false);
}

// Undo calls this again with the old state, which registers the opposite step and so gives redo.
// An unchanged state returns early and leaves no empty step.
void VLDGDetailsCornerTab::cornerFrameAction(bool on) {
    auto* corner = drawer.focusGraphicWithClass<VLDCorner>();
    VLDDocument* drawing = drawer.document();
    if (!corner || !drawing || corner->frameCorner() == on)
        return;
    const bool old = corner->frameCorner();
    // Registered with the drawer as target, so the drawer's cleanControllerTriad drops the step
    // along with its own.
    drawing->undoManager()->registerUndo(&drawer, [this, old] { cornerFrameAction(old); });
    nameUndo("Change Frame Corner");
    // Invalidated before the change, while the corner still has its old outline.
    drawer.invalidateGraphic(*corner);
    corner->setFrameCorner(on);
    corner->bezCreate();
    corner->didChange();
    drawer.syncGDetailsDrawer();
}

// Index 0 gives 1.0, 1 gives 0.75 and 2 gives 0.5. This order must match buildCornerCurvaturePopup
// and curvatureItemIndex.
void VLDGDetailsCornerTab::cornerSmoothPopupAction(std::size_t index) {
    static constexpr double kItemCurvatures[] = {kSmoothCurvature, kShapeCurvature, kRoundCurvature};
    if (index >= std::size(kItemCurvatures))
        return;
    rectangles.mathRotRectVariable1TextFieldAction(VLDFieldEntry::recorded(kItemCurvatures[index]));
}

// Emptied first, since loadTab calls this again on each load. The last item sits at
// kOtherCurvatureIndex.
void VLDGDetailsCornerTab::buildCornerCurvaturePopup() {
    shapePopup->removeAllItems();
    shapePopup->addItemWithTitle(pathCommandTitle(VLDPathCommand::smoothPath));
    shapePopup->addItemWithTitle(pathCommandTitle(VLDPathCommand::shapePath));
    shapePopup->addItemWithTitle(pathCommandTitle(VLDPathCommand::roundPath));
    shapePopup->addItemWithTitle(formatWithObjects("--%@--", {localizedAppString("NA")}));
}
