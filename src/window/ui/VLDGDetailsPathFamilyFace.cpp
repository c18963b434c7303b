/*
 * Holds two pages, one for a path segment and one for a line, built once in the constructor and
 * refilled by reload. Typed text goes through typedField callbacks to the matching tab's actions;
 * the stepper, report popup and swap button get there through their own signals. reload sets the
 * reloading flag, shows the page of the given identifier and copies the tab's fields into it, and
 * the flag keeps those writes from coming back as edits. A page that isn't shown isn't refilled
 * and keeps its earlier values until its turn.
 */
#include "window/ui/VLDGDetailsPathFamilyFace.h"

#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsLineTab.h"
#include "window/VLDGDetailsPathTab.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>
#include <cstdlib>

using gdetails_face::localized;
using gdetails_face::qString;
using gdetails_face::showField;
using gdetails_face::typedField;

namespace {

// The coordinate, length and angle callbacks of both pages wrap their text here. The segment
// number doesn't, as its action takes an integer.
VLDFieldEntry typedEntry(const std::string& text) {
    return VLDFieldEntry::typed(text);
}

} // namespace

// The builders bind drawer.pathTab() and drawer.lineTab() by reference, so the drawer has to be
// able to hand out both tabs by now, and those objects must live as long as the controls can send.
// The build calls come before addWidget because they create the pages.
VLDGDetailsPathFamilyFace::VLDGDetailsPathFamilyFace(VLDGDetailsDrawer& owner, QWidget* parent)
    : QWidget(parent), drawer(owner) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    buildPathPage();
    buildLinePage();
    column->addWidget(pathPage);
    column->addWidget(linePage);
    column->addStretch(1);
}

void VLDGDetailsPathFamilyFace::buildPathPage() {
    pathPage = new QWidget(this);
    pathPage->setObjectName(QStringLiteral("PathTab"));
    auto* grid = new QGridLayout(pathPage);
    VLDGDetailsPathTab& tab = drawer.pathTab();
    // atoll reads leading digits and reports no error: "3x" gives 3, and text with no leading
    // number, such as "abc", reaches the action as 0.
    pathNumber = typedField(pathPage, reloading,
                            [&tab](const std::string& t) { tab.pSegNumTextFieldAction(std::atoll(t.c_str())); });
    pathNumber->setObjectName(QStringLiteral("PSegNumTextField"));
    pathStepper = new QSpinBox(pathPage);
    pathStepper->setKeyboardTracking(false);
    // Stepping up from the maximum goes to 0 and stepping down from 0 goes to the maximum, so the
    // user can go round the path either way.
    pathStepper->setWrapping(true);
    // The stepper passes its raw value to an action of its own, apart from the number field's. The
    // flag check matters because setRange and setValue in showPathPage emit valueChanged as well.
    connect(pathStepper, &QSpinBox::valueChanged, this, [this, &tab](int value) {
        if (!reloading)
            tab.pathIndexStepperAction(value);
    });
    pathCount = new QLabel(pathPage);
    grid->addWidget(new QLabel(localized("Segment"), pathPage), 0, 0);
    grid->addWidget(pathNumber, 0, 1);
    grid->addWidget(pathStepper, 0, 2);
    grid->addWidget(pathCount, 0, 3);
    const auto field = [&](const char* name, void (VLDGDetailsPathTab::*action)(const VLDFieldEntry&)) {
        QLineEdit* edit =
            typedField(pathPage, reloading, [&tab, action](const std::string& t) { (tab.*action)(typedEntry(t)); });
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    pathXStart = field("PSegXStartTextField", &VLDGDetailsPathTab::pSegXStartTextFieldAction);
    pathYStart = field("PSegYStartTextField", &VLDGDetailsPathTab::pSegYStartTextFieldAction);
    pathXEnd = field("PSegXEndTextField", &VLDGDetailsPathTab::pSegXEndTextFieldAction);
    pathYEnd = field("PSegYEndTextField", &VLDGDetailsPathTab::pSegYEndTextFieldAction);
    pathLength = field("PSegLengthTextField", &VLDGDetailsPathTab::pSegLengthTextFieldAction);
    pathAngle = field("PSegAngleTextField", &VLDGDetailsPathTab::pSegAngleTextFieldAction);
    // Fills one row with two labelled values: labels in columns 0 and 2, fields in 1 and 3. Row
    // numbers are written out by hand, with headings on rows 1 and 3, so inserting a row means
    // renumbering those after it, the stretch row 6 included.
    const auto pair = [&](int row, const QString& left, QLineEdit* a, const QString& right, QLineEdit* b) {
        grid->addWidget(new QLabel(left, pathPage), row, 0);
        grid->addWidget(a, row, 1);
        grid->addWidget(new QLabel(right, pathPage), row, 2);
        grid->addWidget(b, row, 3);
    };
    grid->addWidget(new QLabel(localized("Start"), pathPage), 1, 0, 1, 4);
    pair(2, QStringLiteral("X"), pathXStart, QStringLiteral("Y"), pathYStart);
    grid->addWidget(new QLabel(localized("End"), pathPage), 3, 0, 1, 4);
    pair(4, QStringLiteral("X"), pathXEnd, QStringLiteral("Y"), pathYEnd);
    pair(5, localized("Length"), pathLength, localized("Angle"), pathAngle);
    grid->setRowStretch(6, 1);
    // The values take the width the labels leave.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    pathPage->hide();
}

void VLDGDetailsPathFamilyFace::buildLinePage() {
    linePage = new QWidget(this);
    linePage->setObjectName(QStringLiteral("LineTab"));
    auto* grid = new QGridLayout(linePage);
    VLDGDetailsLineTab& tab = drawer.lineTab();
    const auto field = [&](const char* name, void (VLDGDetailsLineTab::*action)(const VLDFieldEntry&)) {
        QLineEdit* edit =
            typedField(linePage, reloading, [&tab, action](const std::string& t) { (tab.*action)(typedEntry(t)); });
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    lineXStart = field("LineXStartTextField", &VLDGDetailsLineTab::lineXStartTextFieldAction);
    lineYStart = field("LineYStartTextField", &VLDGDetailsLineTab::lineYStartTextFieldAction);
    lineXEnd = field("LineXEndTextField", &VLDGDetailsLineTab::lineXEndTextFieldAction);
    lineYEnd = field("LineYEndTextField", &VLDGDetailsLineTab::lineYEndTextFieldAction);
    lineLength = field("LineLengthTextField", &VLDGDetailsLineTab::lineLengthTextFieldAction);
    lineAngle = field("LineAngleTextField", &VLDGDetailsLineTab::lineAngleTextFieldAction);
    // These three labels stay blank until showLinePage gives them the tab's texts, while the End
    // heading below is fixed. A reload is needed for a change in the tab's wording to show.
    lineStartLabel = new QLabel(linePage);
    lineLengthLabel = new QLabel(linePage);
    lineAngleLabel = new QLabel(linePage);
    lineReport = new QComboBox(linePage);
    lineReport->setObjectName(QStringLiteral("LineReportPopup"));
    // The action gets the chosen title, not its index. Setting the popup in code doesn't emit
    // textActivated, so showLinePage can select an entry without calling the action.
    connect(lineReport, &QComboBox::textActivated, this, [this, &tab](const QString& title) {
        if (!reloading)
            tab.lineReportPopupAction(title.toStdString());
    });
    auto* swap = new QPushButton(localized("Swap Ends"), linePage);
    swap->setObjectName(QStringLiteral("LineSwapEndsButton"));
    // No reloading check is needed, since filling the fields doesn't click the button.
    connect(swap, &QPushButton::clicked, this, [&tab] { tab.lineSwapEndsButtonAction(); });
    grid->addWidget(lineReport, 0, 0, 1, 3);
    grid->addWidget(swap, 0, 3);
    grid->addWidget(lineStartLabel, 1, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("X"), linePage), 2, 0);
    grid->addWidget(lineXStart, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), linePage), 2, 2);
    grid->addWidget(lineYStart, 2, 3);
    grid->addWidget(new QLabel(localized("End"), linePage), 3, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("X"), linePage), 4, 0);
    grid->addWidget(lineXEnd, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), linePage), 4, 2);
    grid->addWidget(lineYEnd, 4, 3);
    grid->addWidget(lineLengthLabel, 5, 0);
    grid->addWidget(lineLength, 5, 1);
    grid->addWidget(lineAngleLabel, 5, 2);
    grid->addWidget(lineAngle, 5, 3);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    linePage->hide();
}

void VLDGDetailsPathFamilyFace::showPathPage() {
    const VLDPathTabFields& fields = drawer.pathTab().fields();
    // The maximum is compared as a 64-bit number before the cast, so a value too large for the
    // spin box is held to INT_MAX: 3000000000 becomes 2147483647. Casting first could turn it
    // negative.
    pathStepper->setRange(0, static_cast<int>(std::min<std::int64_t>(fields.stepperMaximum, INT_MAX)));
    // Set after the range, since setValue clamps: coming from a path whose maximum was 3, a
    // stepper value of 8 would be cut to 3.
    pathStepper->setValue(static_cast<int>(fields.stepper));
    // The number shown comes from its own field and isn't worked out from the stepper, so the tab
    // has to keep the two in step.
    showField(pathNumber, *fields.number);
    pathCount->setText(QStringLiteral("(") + qString(fields.count->stringValue()) + QStringLiteral(")"));
    // The pairs hold addresses of pointer-like fields: the first dereference gives the pointer,
    // the second the field to show, so each pointer must be set.
    for (const auto& [edit, value] : {std::pair{pathXStart, &fields.xStart},
                                      {pathYStart, &fields.yStart},
                                      {pathXEnd, &fields.xEnd},
                                      {pathYEnd, &fields.yEnd},
                                      {pathLength, &fields.length},
                                      {pathAngle, &fields.angle}})
        showField(edit, **value);
}

void VLDGDetailsPathFamilyFace::showLinePage() {
    const VLDLineTabFields& fields = drawer.lineTab().fields();
    gdetails_face::showPopup(lineReport, *fields.report);
    // Comes after showPopup, so the index given by the tab has the last word on which entry is
    // shown. An index of -1 would leave the popup with no entry selected.
    lineReport->setCurrentIndex(static_cast<int>(fields.report->indexOfSelectedItem()));
    lineStartLabel->setText(qString(fields.startLabel));
    lineLengthLabel->setText(qString(fields.lengthLabel));
    lineAngleLabel->setText(qString(fields.angleLabel));
    for (const auto& [edit, value] : {std::pair{lineXStart, &fields.xStart},
                                      {lineYStart, &fields.yStart},
                                      {lineXEnd, &fields.xEnd},
                                      {lineYEnd, &fields.yEnd},
                                      {lineLength, &fields.length},
                                      {lineAngle, &fields.angle}})
        showField(edit, **value);
}

// Only the pages are shown or hidden, not the face itself. With an identifier that is neither path
// nor line, both pages are hidden and no field is written.
void VLDGDetailsPathFamilyFace::reload(std::string_view identifier) {
    reloading = true;
    const bool path = identifier == VLDGDetailsPathTab::identifierOf(VLDGDetailsPathTab::PathTab::path);
    const bool line = identifier == VLDGDetailsPathTab::identifierOf(VLDGDetailsPathTab::PathTab::line);
    pathPage->setVisible(path);
    linePage->setVisible(line);
    if (path)
        showPathPage();
    if (line)
        showLinePage();
    // Dropped only after the show functions have finished; any sooner, the stepper's valueChanged
    // would reach pathIndexStepperAction as if the user had stepped.
    reloading = false;
}
