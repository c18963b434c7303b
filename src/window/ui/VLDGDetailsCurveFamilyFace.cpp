/*
 * Builds four pages, for Bezier, continuous Bezier, polygon side and orthogonal paths, and shows
 * the one whose tab identifier reload() is given. Each page starts with the same row, a number
 * field and stepper that pick a vertex, point, side or corner, followed by fields for that
 * element. Input goes to the matching tab under the drawer's curveTabs(), and the show methods
 * copy the tab's fields back into the controls. While they do, the shared reloading flag keeps
 * steppers and popups from sending the values back. The drawer and its tabs must outlive the face,
 * as the handlers hold references to them.
 */
#include "window/ui/VLDGDetailsCurveFamilyFace.h"

#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsBezierTab.h"
#include "window/VLDGDetailsContinuousBezierTab.h"
#include "window/VLDGDetailsCurveTabs.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsOrthPathTab.h"
#include "window/VLDGDetailsPathTab.h"
#include "window/VLDGDetailsPolygonSideTab.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

using gdetails_face::localized;
using gdetails_face::qString;
using gdetails_face::showField;
using gdetails_face::typedField;
using PathTab = VLDGDetailsPathTab::PathTab;

namespace {

// Limits a 64-bit value to what a QSpinBox can hold. 3000000000 becomes 2147483647, where a bare
// cast would typically turn it into -1294967296.
int spinValue(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// A field whose typed text goes to action as an entry.
QLineEdit* entryField(QWidget* owner, const bool& reloading, const char* name,
                      std::function<void(const VLDFieldEntry&)> action) {
    // The action is moved into the handler, which owns it from then on, so callers may pass a
    // temporary lambda. reloading is handed on by reference, not as a copy of its value at build
    // time.
    QLineEdit* edit = typedField(owner, reloading, [action = std::move(action)](const std::string& text) {
        action(VLDFieldEntry::typed(text));
    });
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Label and field pairs from row on, two to a row, or one to a row (its field spanning the rest) when
// the labels are words.
void placePairs(QGridLayout* grid, QWidget* owner, int row,
                std::initializer_list<std::pair<QString, QLineEdit*>> pairs, bool onePerRow = false) {
    // Counts grid columns: a pair fills 0 and 1, the next 2 and 3, and at 4 the next row begins.
    // row is a copy, so callers work out for themselves where the following row starts.
    int column = 0;
    for (const auto& [label, field] : pairs) {
        grid->addWidget(new QLabel(label, owner), row, column);
        if (onePerRow) {
            // The row moves on after its use here. Six pairs from row 1 fill rows 1 to 6, so the
            // caller's next free row is 7.
            grid->addWidget(field, row++, 1, 1, 3);
            continue;
        }
        grid->addWidget(field, row, column + 1);
        column += 2;
        if (column == 4) {
            column = 0;
            ++row;
        }
    }
}

// lastRow is the empty row below the content. It takes the spare height, which keeps the rows
// above together, while columns 1 and 3 share the spare width.
void finishGrid(QGridLayout* grid, int lastRow) {
    grid->setRowStretch(lastRow, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

} // namespace

VLDGDetailsCurveFamilyFace::VLDGDetailsCurveFamilyFace(VLDGDetailsDrawer& owner, QWidget* parent)
    : QWidget(parent), drawer(owner) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    buildBezierPage();
    buildSmoothPage();
    buildPolygonPage();
    buildOrthogonalPage();
    // The pages stack in one column and all start hidden. A hidden widget takes no room in a
    // layout, so the page that reload() shows sits at the top.
    for (QWidget* page : {bezier.widget, smooth.widget, polygon.widget, orthogonal.widget}) {
        column->addWidget(page);
        page->hide();
    }
    column->addStretch(1);
}

// Makes the part the four pages share: the widget, its grid and row 0 with number, stepper and
// count. The number field and the stepper both end in pick, which forwards to the page's own tab.
// The handlers capture pick and this, not the local Page, so returning the Page by value leaves
// them valid.
VLDGDetailsCurveFamilyFace::Page
VLDGDetailsCurveFamilyFace::buildPage(const char* name, const char* numberLabel,
                                      void (*pick)(VLDGDetailsDrawer&, long long)) {
    Page page;
    page.widget = new QWidget(this);
    page.widget->setObjectName(QString::fromLatin1(name));
    page.grid = new QGridLayout(page.widget);
    page.number = typedField(page.widget, reloading, [this, pick](const std::string& text) {
        // atoll reads leading digits and gives 0 where there are none: "12a" picks 12 and "abc"
        // picks 0. No range is applied here, so pick gets the number as typed.
        pick(drawer, std::atoll(text.c_str()));
    });
    page.number->setObjectName(QString::fromLatin1(name) + QStringLiteral("Number"));
    page.stepper = new QSpinBox(page.widget);
    // A number typed into the stepper is sent when complete, so typing 12 does not pick element 1
    // on the way.
    page.stepper->setKeyboardTracking(false);
    connect(page.stepper, &QSpinBox::valueChanged, this, [this, pick](int value) {
        // Setting the range or the value from a show method also fires valueChanged. Without this
        // test, showing an element would pick it again.
        if (!reloading)
            pick(drawer, value);
    });
    page.count = new QLabel(page.widget);
    page.grid->addWidget(new QLabel(localized(numberLabel), page.widget), 0, 0);
    page.grid->addWidget(page.number, 0, 1);
    page.grid->addWidget(page.stepper, 0, 2);
    page.grid->addWidget(page.count, 0, 3);
    return page;
}

// Adds to the shared row the end point, the two control points and the segment type, in rows 1 to
// 7.
void VLDGDetailsCurveFamilyFace::buildBezierPage() {
    bezier = buildPage("BezTab", "Vertex", [](VLDGDetailsDrawer& d, long long v) {
        d.curveTabs().bezierTab().bSegIndexStepperAction(v);
    });
    // Steps past either end go round: with a range of 1 to 5, up from 5 gives 1.
    bezier.stepper->setWrapping(true);
    VLDGDetailsBezierTab& tab = drawer.curveTabs().bezierTab();
    using Action = void (VLDGDetailsBezierTab::*)(const VLDFieldEntry&);
    // The order here fixes what each index of bezierFields means. The labels below and the values
    // in showBezierPage() use the same indexes, so the three lists have to change together.
    const std::pair<const char*, Action> fields[] = {
        {"BSegXEndTextField", &VLDGDetailsBezierTab::bSegXEndTextFieldAction},
        {"BSegYEndTextField", &VLDGDetailsBezierTab::bSegYEndTextFieldAction},
        {"BSegXC1TextField", &VLDGDetailsBezierTab::bSegXC1TextFieldAction},
        {"BSegYC1TextField", &VLDGDetailsBezierTab::bSegYC1TextFieldAction},
        {"BSegXC2TextField", &VLDGDetailsBezierTab::bSegXC2TextFieldAction},
        {"BSegYC2TextField", &VLDGDetailsBezierTab::bSegYC2TextFieldAction}};
    // The action is copied out of the table, which is local and gone by the time a field is
    // edited.
    for (int i = 0; i < 6; ++i)
        bezierFields[i] =
            entryField(bezier.widget, reloading, fields[i].first,
                       [&tab, action = fields[i].second](const VLDFieldEntry& e) { (tab.*action)(e); });
    QGridLayout* grid = bezier.grid;
    grid->addWidget(new QLabel(localized("Vertex"), bezier.widget), 1, 0, 1, 4);
    placePairs(grid, bezier.widget, 2,
               {{QStringLiteral("X"), bezierFields[0]}, {QStringLiteral("Y"), bezierFields[1]}});
    grid->addWidget(new QLabel(localized("Control 1"), bezier.widget), 3, 0, 1, 4);
    placePairs(grid, bezier.widget, 4,
               {{QStringLiteral("X"), bezierFields[2]}, {QStringLiteral("Y"), bezierFields[3]}});
    grid->addWidget(new QLabel(localized("Control 2"), bezier.widget), 5, 0, 1, 4);
    placePairs(grid, bezier.widget, 6,
               {{QStringLiteral("X"), bezierFields[4]}, {QStringLiteral("Y"), bezierFields[5]}});
    bezierType = new QComboBox(bezier.widget);
    bezierType->setObjectName(QStringLiteral("BSegSegTypePopup"));
    connect(bezierType, &QComboBox::activated, this, [this, &tab](int index) {
        // The tab takes an unsigned index, so a negative one has to be stopped before the cast
        // would turn it into a huge number.
        if (!reloading && index >= 0)
            tab.performTypePopupItem(static_cast<std::size_t>(index));
    });
    grid->addWidget(new QLabel(localized("Type"), bezier.widget), 7, 0);
    grid->addWidget(bezierType, 7, 1, 1, 3);
    finishGrid(grid, 8);
}

// Places its six fields one to a row, since most of the labels are words and need the width.
void VLDGDetailsCurveFamilyFace::buildSmoothPage() {
    smooth = buildPage("ContinuousBezierTab", "Point", [](VLDGDetailsDrawer& d, long long v) {
        d.curveTabs().continuousBezierTab().cbPointNumberStepperAction(v);
    });
    smooth.stepper->setWrapping(true);
    VLDGDetailsContinuousBezierTab& tab = drawer.curveTabs().continuousBezierTab();
    using Action = void (VLDGDetailsContinuousBezierTab::*)(const VLDFieldEntry&);
    // This order is repeated in the labels below and in the values of showSmoothPage().
    const std::pair<const char*, Action> fields[] = {
        {"CbXPointTextField", &VLDGDetailsContinuousBezierTab::cbXPointTextFieldAction},
        {"CbYPointTextField", &VLDGDetailsContinuousBezierTab::cbYPointTextFieldAction},
        {"CbTrailingControlLengthTextField",
         &VLDGDetailsContinuousBezierTab::cbTrailingControlLengthTextFieldAction},
        {"CbLeadingControlLengthTextField",
         &VLDGDetailsContinuousBezierTab::cbLeadingControlLengthTextFieldAction},
        {"CbControlAngleTextField", &VLDGDetailsContinuousBezierTab::cbControlAngleTextFieldAction},
        {"CbErrorTextField", &VLDGDetailsContinuousBezierTab::cbErrorTextFieldAction}};
    for (int i = 0; i < 6; ++i)
        smoothFields[i] =
            entryField(smooth.widget, reloading, fields[i].first,
                       [&tab, action = fields[i].second](const VLDFieldEntry& e) { (tab.*action)(e); });
    placePairs(smooth.grid, smooth.widget, 1,
               {{QStringLiteral("X"), smoothFields[0]},
                {QStringLiteral("Y"), smoothFields[1]},
                {localized("Trailing"), smoothFields[2]},
                {localized("Leading"), smoothFields[3]},
                {localized("Angle"), smoothFields[4]},
                {localized("Error"), smoothFields[5]}},
               true);
    finishGrid(smooth.grid, 7);
}

// Coordinates sit two to a row under their headings, and length and angle follow one to a row.
void VLDGDetailsCurveFamilyFace::buildPolygonPage() {
    polygon = buildPage("PolygonTab", "Side", [](VLDGDetailsDrawer& d, long long v) {
        d.curveTabs().polygonSideTab().polygonSideStepperAction(v);
    });
    polygon.stepper->setWrapping(true);
    VLDGDetailsPolygonSideTab& tab = drawer.curveTabs().polygonSideTab();
    using Action = void (VLDGDetailsPolygonSideTab::*)(const VLDFieldEntry&);
    // Indexes 0 to 3 are the start and end coordinates, 4 the length and 5 the angle;
    // showPolygonPage() lists its values the same way.
    const std::pair<const char*, Action> fields[] = {
        {"PolygonSideXStartTextField", &VLDGDetailsPolygonSideTab::polygonSideXStartTextFieldAction},
        {"PolygonSideYStartTextField", &VLDGDetailsPolygonSideTab::polygonSideYStartTextFieldAction},
        {"PolygonSideXEndTextField", &VLDGDetailsPolygonSideTab::polygonSideXEndTextFieldAction},
        {"PolygonSideYEndTextField", &VLDGDetailsPolygonSideTab::polygonSideYEndTextFieldAction},
        {"PolygonSideLengthTextField", &VLDGDetailsPolygonSideTab::polygonSideLengthTextFieldAction},
        {"PolygonSideAngleTextField", &VLDGDetailsPolygonSideTab::polygonSideAngleTextFieldAction}};
    for (int i = 0; i < 6; ++i)
        polygonFields[i] =
            entryField(polygon.widget, reloading, fields[i].first,
                       [&tab, action = fields[i].second](const VLDFieldEntry& e) { (tab.*action)(e); });
    QGridLayout* grid = polygon.grid;
    grid->addWidget(new QLabel(localized("Start"), polygon.widget), 1, 0, 1, 4);
    placePairs(grid, polygon.widget, 2,
               {{QStringLiteral("X"), polygonFields[0]}, {QStringLiteral("Y"), polygonFields[1]}});
    grid->addWidget(new QLabel(localized("End"), polygon.widget), 3, 0, 1, 4);
    placePairs(grid, polygon.widget, 4,
               {{QStringLiteral("X"), polygonFields[2]}, {QStringLiteral("Y"), polygonFields[3]}});
    // With one pair to a row these take rows 5 and 6, which leaves row 7 for the stretch.
    placePairs(grid, polygon.widget, 5,
               {{localized("Length"), polygonFields[4]}, {localized("Angle"), polygonFields[5]}}, true);
    finishGrid(grid, 7);
}

// Unlike the other three pages, this one leaves its stepper without wrapping, because the values
// beyond the ends go to the tab. showOrthogonalPage() sets the range for that.
void VLDGDetailsCurveFamilyFace::buildOrthogonalPage() {
    orthogonal = buildPage("OrthogonalPathTab", "Corner", [](VLDGDetailsDrawer& d, long long v) {
        d.curveTabs().orthPathTab().orthPathCornerAction(v);
    });
    VLDGDetailsOrthPathTab& tab = drawer.curveTabs().orthPathTab();
    using Action = void (VLDGDetailsOrthPathTab::*)(const VLDFieldEntry&);
    const std::pair<const char*, Action> fields[] = {
        {"OrthPathXTextField", &VLDGDetailsOrthPathTab::orthPathXTextFieldAction},
        {"OrthPathYTextField", &VLDGDetailsOrthPathTab::orthPathYTextFieldAction},
        {"OrthPathRadiusTextField", &VLDGDetailsOrthPathTab::orthPathRadiusTextFieldAction}};
    for (int i = 0; i < 3; ++i)
        orthogonalFields[i] =
            entryField(orthogonal.widget, reloading, fields[i].first,
                       [&tab, action = fields[i].second](const VLDFieldEntry& e) { (tab.*action)(e); });
    QGridLayout* grid = orthogonal.grid;
    placePairs(grid, orthogonal.widget, 1,
               {{QStringLiteral("X"), orthogonalFields[0]},
                {QStringLiteral("Y"), orthogonalFields[1]},
                {localized("Radius"), orthogonalFields[2]}},
               true);
    orthogonalShape = new QComboBox(orthogonal.widget);
    orthogonalShape->setObjectName(QStringLiteral("OrthPathShapePopup"));
    // The chosen title is sent, not its index as on the Bezier page. textActivated fires for a
    // user's choice and not when code changes the selection.
    connect(orthogonalShape, &QComboBox::textActivated, this, [this, &tab](const QString& title) {
        if (!reloading)
            tab.orthPathShapeAction(title.toStdString());
    });
    grid->addWidget(new QLabel(localized("Shape"), orthogonal.widget), 4, 0);
    grid->addWidget(orthogonalShape, 4, 1, 1, 3);
    finishGrid(grid, 5);
}

// Copies the Bezier tab's fields into the page. reload() calls it with reloading set, which the
// stepper needs, since both the range and the value can fire valueChanged.
void VLDGDetailsCurveFamilyFace::showBezierPage() {
    const VLDBezierTabFields& f = drawer.curveTabs().bezierTab().fields();
    // The range is set before the value, which would otherwise be clamped to the range of the path
    // shown before.
    bezier.stepper->setRange(spinValue(f.stepperMinimum), spinValue(f.stepperMaximum));
    bezier.stepper->setValue(spinValue(f.stepper));
    showField(bezier.number, *f.number);
    bezier.count->setText(QStringLiteral("(") + qString(f.count->stringValue()) + QStringLiteral(")"));
    const platform::TextField* values[] = {f.xEnd.get(), f.yEnd.get(), f.xC1.get(),
                                           f.yC1.get(),  f.xC2.get(),  f.yC2.get()};
    for (int i = 0; i < 6; ++i)
        showField(bezierFields[i], *values[i]);
    gdetails_face::showPopup(bezierType, *f.type);
    // Selects by index, matching the handler, which also sends an index. An index of -1 leaves the
    // popup with nothing selected.
    bezierType->setCurrentIndex(static_cast<int>(f.type->indexOfSelectedItem()));
}

void VLDGDetailsCurveFamilyFace::showSmoothPage() {
    const VLDContinuousBezierTabFields& f = drawer.curveTabs().continuousBezierTab().fields();
    // Numbers start at 1, and the maximum is kept at 1 or more. A stepperMaximum of 0 thus gives
    // the range 1 to 1, in which the arrows change nothing and send nothing.
    smooth.stepper->setRange(1, spinValue(std::max<std::int64_t>(f.stepperMaximum, 1)));
    smooth.stepper->setValue(spinValue(f.stepper));
    showField(smooth.number, *f.number);
    smooth.count->setText(QStringLiteral("(") + qString(f.count->stringValue()) + QStringLiteral(")"));
    const platform::TextField* values[] = {f.x.get(),       f.y.get(),     f.trailing.get(),
                                           f.leading.get(), f.angle.get(), f.error.get()};
    for (int i = 0; i < 6; ++i)
        showField(smoothFields[i], *values[i]);
}

void VLDGDetailsCurveFamilyFace::showPolygonPage() {
    const VLDPolygonSideTabFields& f = drawer.curveTabs().polygonSideTab().fields();
    // As on the smooth page, the range never falls below 1 to 1.
    polygon.stepper->setRange(1, spinValue(std::max<std::int64_t>(f.stepperMaximum, 1)));
    polygon.stepper->setValue(spinValue(f.stepper));
    showField(polygon.number, *f.number);
    polygon.count->setText(QStringLiteral("(") + qString(f.count->stringValue()) + QStringLiteral(")"));
    const platform::TextField* values[] = {f.xStart.get(), f.yStart.get(), f.xEnd.get(),
                                           f.yEnd.get(),   f.length.get(), f.angle.get()};
    for (int i = 0; i < 6; ++i)
        showField(polygonFields[i], *values[i]);
}

void VLDGDetailsCurveFamilyFace::showOrthogonalPage() {
    const VLDOrthPathTabFields& f = drawer.curveTabs().orthPathTab().fields();
    // -1 and the count step on to the other end.
    orthogonal.stepper->setRange(-1, spinValue(f.stepperMaximum));
    // A box reports only real changes, so the range has to reach past the corners for a step off
    // the end to be sent. With a maximum of 4, up from 3 sends 4, and down from 0 sends -1.
    orthogonal.stepper->setValue(spinValue(f.stepper));
    showField(orthogonal.number, *f.corner);
    // The other pages show a count in brackets here; this one leaves the label empty.
    orthogonal.count->clear();
    const platform::TextField* values[] = {f.x.get(), f.y.get(), f.radius.get()};
    for (int i = 0; i < 3; ++i)
        showField(orthogonalFields[i], *values[i]);
    gdetails_face::showPopup(orthogonalShape, *f.shape);
}

// Shows the page that belongs to identifier and refills it from its tab, even if it was already
// visible. Pages that do not match are hidden and not refilled, so an identifier that belongs to
// none of the four leaves the face empty.
void VLDGDetailsCurveFamilyFace::reload(std::string_view identifier) {
    // Raised before any page is hidden, not just before the fields are filled. A stepper holding a
    // half-typed number reports it when it is hidden or loses the focus, and this keeps that from
    // being picked.
    reloading = true;
    const auto is = [identifier](PathTab which) {
        return identifier == VLDGDetailsPathTab::identifierOf(which);
    };
    bezier.widget->setVisible(is(PathTab::bezier));
    smooth.widget->setVisible(is(PathTab::continuousBezier));
    polygon.widget->setVisible(is(PathTab::polygonSide));
    orthogonal.widget->setVisible(is(PathTab::orthogonal));
    if (is(PathTab::bezier))
        showBezierPage();
    if (is(PathTab::continuousBezier))
        showSmoothPage();
    if (is(PathTab::polygonSide))
        showPolygonPage();
    if (is(PathTab::orthogonal))
        showOrthogonalPage();
    // Lowered only after the page is filled; from here on changes count as the user's again.
    reloading = false;
}
