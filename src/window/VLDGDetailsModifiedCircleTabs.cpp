/*
 * Connects the fields of two details tabs to the modified circle in focus. rows() pairs the
 * editable fields with actions, loadTab() copies the graphic's values into them, and a typed entry
 * comes back through one of the actions. An action packs a reader, a writer and a callback to
 * itself into one edit step. The readers and writers cast without a check and rely on the focus
 * graphic having been looked up by class first. The Major Arc check box takes its own route, with
 * its undo and redraw calls written out here.
 */
#include "window/VLDGDetailsModifiedCircleTabs.h"

#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphic.h"
#include "shapes/parametric/VLDCogCircle.h"
#include "shapes/parametric/VLDDoubleFlatCircle.h"
#include "shapes/parametric/VLDFlatCircle.h"
#include "shapes/parametric/VLDKeyCircle.h"
#include "shapes/parametric/VLDModifiedCircle.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

#include "platform/UndoManager.h"

#include <algorithm>

namespace {

namespace tab = gdetails_tab;

// The cast is unchecked, so the graphic must be a VLDModifiedCircle; the edit steps below keep
// this rule by asking the drawer for the focus graphic by class.
VLDModifiedCircle& modifiedOf(VLDGraphic& graphic) {
    return static_cast<VLDModifiedCircle&>(graphic);
}

const VLDModifiedCircle& modifiedOf(const VLDGraphic& graphic) {
    return static_cast<const VLDModifiedCircle&>(graphic);
}

} // namespace

std::vector<std::string_view> VLDGDetailsModifiedCircleTabs::identifiers() const {
    return {tab::kCog, tab::kFlatCircle};
}

std::vector<VLDGDetailsRow> VLDGDetailsModifiedCircleTabs::rows(std::string_view identifier) {
    using Self = VLDGDetailsModifiedCircleTabs;
    // Wraps a member function pointer as a field callback. The pointer is captured by value, since
    // the parameter is gone once entry returns; this is captured too, so the rows must not be used
    // after this object is destroyed.
    const auto entry = [this](void (Self::*action)(const VLDFieldEntry&)) {
        return [this, action](const VLDFieldEntry& e) { (this->*action)(e); };
    };
    if (identifier == tab::kCog)
        return {
            titleRow(*cogKeyTitle),
            fieldRow("Radius", *cogKeyRadius, entry(&Self::modifiedCircleRadiusTextFieldAction)),
            fieldRow("X", *cogKeyX, entry(&Self::modifiedCircleXCenterTextFieldAction)),
            fieldRow("Y", *cogKeyY, entry(&Self::modifiedCircleYCenterTextFieldAction)),
            fieldRow("Tip Radius", *cogKeyTip, entry(&Self::modifiedCircleSecondRadiusTextFieldAction)),
            fieldRow("Start Angle", *cogKeyStart, entry(&Self::cogStartAngleTextFieldAction)),
            fieldRow("End Angle", *cogKeyEnd, entry(&Self::cogEndAngleTextFieldAction)),
        };
    if (identifier != tab::kFlatCircle)
        return {};
    VLDGDetailsRow check;
    check.kind = VLDGDetailsRow::Kind::checkbox;
    check.label = "Major Arc";
    check.check = &majorArc;
    // The state arrives as text: "1" means on and any other string means off.
    check.action = [this](const std::string& on) { flatCircleMajorArcCheckboxAction(on == "1"); };
    return {
        titleRow(*flatCircleTitle),
        fieldRow("Radius", *flatRadius, entry(&Self::modifiedCircleRadiusTextFieldAction)),
        fieldRow("X", *flatX, entry(&Self::modifiedCircleXCenterTextFieldAction)),
        fieldRow("Y", *flatY, entry(&Self::modifiedCircleYCenterTextFieldAction)),
        fieldRow("Angle", *flatAngle, entry(&Self::flatCircleAngleTextFieldAction)),
        fieldRow("Side 1", *flatSide1Radius, entry(&Self::modifiedCircleSecondRadiusTextFieldAction)),
        fieldRow("Side 2", *flatSide2Radius, entry(&Self::flatCircleSecondRadiusTextFieldAction)),
        check,
    };
}

bool VLDGDetailsModifiedCircleTabs::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                            const platform::Ref<const platform::Color>& lockColor) {
    VLDDisplayDetails* details = drawer.displayDetails();
    const GraphicLayer* layer = graphic.graphicLayer();
    if (!details)
        return false;
    if (auto* cog = dynamic_cast<VLDCogCircle*>(&graphic); cog && identifier == tab::kCog) {
        // A key circle is a kind of cog circle here, so it uses the same six fields and differs
        // only in the title.
        const bool key = dynamic_cast<VLDKeyCircle*>(cog) != nullptr;
        cogKeyTitle->setStringValue(localizedAppString(key ? "Key" : "Cog"));
        details->reportLength(cogKeyRadius.get(), cog->mainRadiusModifiedCircle(), layer);
        details->reportAcross(cogKeyX.get(), cog->centerModifiedCircle().x, layer);
        details->reportDown(cogKeyY.get(), cog->centerModifiedCircle().y, layer);
        details->reportLength(cogKeyTip.get(), cog->secondRadiusModifiedCircle(), layer);
        details->reportAngle(cogKeyStart.get(), cog->startAngleModifiedCircle(), layer);
        details->reportAngle(cogKeyEnd.get(), cog->endAngleModifiedCircle(), layer);
        colour(lockColor, {cogKeyRadius.get(), cogKeyX.get(), cogKeyY.get(), cogKeyTip.get(), cogKeyStart.get(),
                           cogKeyEnd.get()});
        return true;
    }
    auto* flat = dynamic_cast<VLDFlatCircle*>(&graphic);
    if (!flat || identifier != tab::kFlatCircle)
        return false;
    details->reportLength(flatRadius.get(), flat->mainRadiusModifiedCircle(), layer);
    details->reportLength(flatSide1Radius.get(), flat->secondRadiusModifiedCircle(), layer);
    // A double flat circle also passes the flat circle cast above, so this second cast tells the
    // two apart. Both branches set the enabled state, because the same controls serve whichever
    // graphic is loaded next and would otherwise keep the state of the last one.
    if (auto* twice = dynamic_cast<VLDDoubleFlatCircle*>(flat)) {
        details->reportLength(flatSide2Radius.get(), twice->secondRadiusDoubleFlatCircle(), layer);
        flatSide2Radius->setEnabled(true);
        flatCircleTitle->setStringValue(localizedAppString("2 Flat Circle"));
        // The check box keeps its state while it does not apply.
        majorArc.enabled = false;
    } else {
        // A single flat circle has no second side, so Side 2 shows the main radius and cannot be
        // edited: with a main radius of 10 and a side radius of 6, Side 1 reports 6 and Side 2
        // reports 10.
        details->reportLength(flatSide2Radius.get(), flat->mainRadiusModifiedCircle(), layer);
        flatSide2Radius->setEnabled(false);
        flatCircleTitle->setStringValue(localizedAppString("Flat Circle"));
        majorArc.enabled = true;
        majorArc.on = flat->majorArcModifiedCircle();
    }
    details->reportAcross(flatX.get(), flat->centerModifiedCircle().x, layer);
    details->reportDown(flatY.get(), flat->centerModifiedCircle().y, layer);
    details->reportAngle(flatAngle.get(), flat->flatAngleModifiedCircle(), layer);
    return true;
}

void VLDGDetailsModifiedCircleTabs::modifiedCircleRadiusTextFieldAction(const VLDFieldEntry& entry) {
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = "Change Circle Radius";
    field.current = [](const VLDGraphic& g) { return modifiedOf(g).mainRadiusModifiedCircle(); };
    field.apply = [](VLDGraphic& g, double radius) {
        modifiedOf(g).setMainRadiusModifiedCircle(radius);
        // Must follow the setter, so that the shape is built from the new radius.
        g.bezCreate();
    };
    // The focus graphic is looked up anew on each call. The callback enters the whole action again
    // with another entry, so a replayed value takes the same path as a typed one.
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDModifiedCircle>()), field, entry,
                          [this](const VLDFieldEntry& again) { modifiedCircleRadiusTextFieldAction(again); });
}

void VLDGDetailsModifiedCircleTabs::centreAction(const VLDFieldEntry& entry, bool across) {
    VLDFieldEditStep::Field field;
    field.kind = across ? VLDFieldEditStep::Kind::xPosition : VLDFieldEditStep::Kind::yPosition;
    field.undoName = across ? "Change Center X" : "Change Center Y";
    field.current = [across](const VLDGraphic& g) {
        const platform::Point c = modifiedOf(g).centerModifiedCircle();
        return across ? c.x : c.y;
    };
    // The entry is an absolute coordinate, but the graphic is moved by a difference: with the
    // centre at (30, 40), an x of 50 gives the shift (20, 0), and y is left alone.
    field.apply = [across](VLDGraphic& g, double value) {
        const platform::Point c = modifiedOf(g).centerModifiedCircle();
        VLDFieldEditStep::moveGraphic(g, across ? platform::Point{value - c.x, 0} : platform::Point{0, value - c.y});
    };
    VLDFieldEditStep::run(drawer.fieldContext(drawer.focusGraphicWithClass<VLDModifiedCircle>()), field, entry,
                          [this, across](const VLDFieldEntry& again) { centreAction(again, across); });
}

void VLDGDetailsModifiedCircleTabs::modifiedCircleXCenterTextFieldAction(const VLDFieldEntry& entry) {
    centreAction(entry, true);
}

void VLDGDetailsModifiedCircleTabs::modifiedCircleYCenterTextFieldAction(const VLDFieldEntry& entry) {
    centreAction(entry, false);
}

// With doubleFlat false this edits the second radius of a modified circle, shown as Tip Radius or
// Side 1; with true it edits the extra radius of a double flat circle, shown as Side 2.
void VLDGDetailsModifiedCircleTabs::secondRadiusAction(const VLDFieldEntry& entry, bool doubleFlat) {
    // The class asked for here is what makes the static casts in the two lambdas valid, so the
    // lookup and the casts must change together.
    VLDGraphic* graphic = doubleFlat ? static_cast<VLDGraphic*>(drawer.focusGraphicWithClass<VLDDoubleFlatCircle>())
                                     : drawer.focusGraphicWithClass<VLDModifiedCircle>();
    VLDFieldEditStep::Field field;
    field.isSize = true;
    field.undoName = doubleFlat ? "Change Second Radius" : "Change Tip Radius";
    field.current = [doubleFlat](const VLDGraphic& g) {
        return doubleFlat ? static_cast<const VLDDoubleFlatCircle&>(g).secondRadiusDoubleFlatCircle()
                          : modifiedOf(g).secondRadiusModifiedCircle();
    };
    field.apply = [doubleFlat](VLDGraphic& g, double radius) {
        // A tip or flat side never reaches past the circle itself.
        const double held = std::min(radius, modifiedOf(g).mainRadiusModifiedCircle());
        // The limit is read when the value is applied: with a main radius of 10, an entry of 12 is
        // stored as 10 and an entry of 7 as 7.
        if (doubleFlat)
            static_cast<VLDDoubleFlatCircle&>(g).setSecondRadiusDoubleFlatCircle(held);
        else
            modifiedOf(g).setSecondRadiusModifiedCircle(held);
        g.bezCreate();
    };
    VLDFieldEditStep::run(drawer.fieldContext(graphic), field, entry,
                          [this, doubleFlat](const VLDFieldEntry& again) { secondRadiusAction(again, doubleFlat); });
}

void VLDGDetailsModifiedCircleTabs::modifiedCircleSecondRadiusTextFieldAction(const VLDFieldEntry& entry) {
    secondRadiusAction(entry, false);
}

void VLDGDetailsModifiedCircleTabs::flatCircleSecondRadiusTextFieldAction(const VLDFieldEntry& entry) {
    secondRadiusAction(entry, true);
}

// which: 0 the cog's start angle, 1 its end angle, 2 the flat circle's angle.
void VLDGDetailsModifiedCircleTabs::angleAction(const VLDFieldEntry& entry, int which) {
    // Indexed by which, so the order must follow the numbering above; a value outside 0 to 2 would
    // read past the array.
    static constexpr std::string_view kNames[] = {"Change Start Angle", "Change End Angle", "Change Flat Angle"};
    VLDGraphic* graphic = which == 2 ? static_cast<VLDGraphic*>(drawer.focusGraphicWithClass<VLDFlatCircle>())
                                     : drawer.focusGraphicWithClass<VLDCogCircle>();
    angleStep(
        graphic, entry,
        [which](const VLDGraphic& g) {
            if (which == 2)
                return static_cast<const VLDFlatCircle&>(g).flatAngleModifiedCircle();
            const auto& cog = static_cast<const VLDCogCircle&>(g);
            return which == 0 ? cog.startAngleModifiedCircle() : cog.endAngleModifiedCircle();
        },
        [which](VLDGraphic& g, double angle) {
            if (which == 2)
                static_cast<VLDFlatCircle&>(g).setFlatAngleModifiedCircle(angle);
            else if (which == 0)
                static_cast<VLDCogCircle&>(g).setStartAngleModifiedCircle(angle);
            else
                static_cast<VLDCogCircle&>(g).setEndAngleModifiedCircle(angle);
            g.bezCreate();
        },
        kNames[which], [this, which](const VLDFieldEntry& again) { angleAction(again, which); });
}

void VLDGDetailsModifiedCircleTabs::cogStartAngleTextFieldAction(const VLDFieldEntry& entry) {
    angleAction(entry, 0);
}

void VLDGDetailsModifiedCircleTabs::cogEndAngleTextFieldAction(const VLDFieldEntry& entry) {
    angleAction(entry, 1);
}

void VLDGDetailsModifiedCircleTabs::flatCircleAngleTextFieldAction(const VLDFieldEntry& entry) {
    angleAction(entry, 2);
}

// Undo calls this method again with the old state. Switching from off to on records a call with
// off; when that runs, it finds the arc on and records a call with on, which serves as the redo.
void VLDGDetailsModifiedCircleTabs::flatCircleMajorArcCheckboxAction(bool on) {
    auto* flat = drawer.focusGraphicWithClass<VLDFlatCircle>();
    VLDDocument* drawing = drawer.document();
    if (!flat || !drawing)
        return;
    const bool old = flat->majorArcModifiedCircle();
    // A state already held leaves no undo step; the drawer is still synced so that the check box
    // matches the graphic.
    if (old == on) {
        drawer.syncGDetailsDrawer();
        return;
    }
    drawing->undoManager()->registerUndo(&drawer, [this, old] { flatCircleMajorArcCheckboxAction(old); });
    nameUndo("Change Major Arc");
    // Comes before the setter, while the graphic still has the outline that has to be redrawn.
    drawer.invalidateGraphic(*flat);
    flat->setMajorArcModifiedCircle(on);
    flat->bezCreate();
    // Reported only after the path is rebuilt, and the drawer syncs last, so both work from the
    // finished shape.
    flat->didChange();
    drawer.syncGDetailsDrawer();
}
