/*
 * Builds the four tab pages once, at construction, and afterwards shows, hides and refills them.
 * buildPage() makes the controls that suit one tab and leaves the other Page pointers null;
 * showPage() reads those nulls to know what to skip. Input goes to the object drawer.wallTabs()
 * returns, and values come back through reload(), which asks that object for the fields of the tab
 * shown. The reloading flag is up during a refill, so that filling a control is not taken for
 * input.
 */
#include "window/ui/VLDGDetailsWallFamilyFace.h"

#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"
#include "window/VLDGDetailsWallTabs.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using gdetails_face::localized;
using gdetails_face::qString;
using gdetails_face::showField;
using gdetails_face::typedField;

namespace {

namespace tab = gdetails_tab;

using WallAction = void (VLDGDetailsWallTabs::*)(const VLDFieldEntry&);

} // namespace

VLDGDetailsWallFamilyFace::VLDGDetailsWallFamilyFace(VLDGDetailsDrawer& owner, QWidget* parent)
    : QWidget(parent), drawer(owner) {
    // The column has to be installed before the loop runs, because buildPage() adds its page
    // through layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (std::string_view identifier : {tab::kWall, tab::kWindow, tab::kBayWindow, tab::kDoor})
        buildPage(identifier);
    column->addStretch(1);
}

// Makes one page in a four-column grid, with row as the next free grid row. The order of the
// blocks below is therefore the order on screen, and a new control must advance row once.
void VLDGDetailsWallFamilyFace::buildPage(std::string_view identifier) {
    Page page;
    page.widget = new QWidget(this);
    page.widget->setObjectName(qString(identifier) + QStringLiteral("Tab"));
    auto* grid = new QGridLayout(page.widget);
    VLDGDetailsWallTabs& tabs = drawer.wallTabs();
    int row = 0;
    // The action is captured by value since it is a parameter of this lambda, while tabs refers to
    // an object that outlives the call. The name "Length" gives an object name of the identifier
    // followed by LengthTextField.
    const auto field = [&](std::string_view name, WallAction action) {
        QLineEdit* edit = typedField(page.widget, reloading, [&tabs, action](const std::string& t) {
            (tabs.*action)(VLDFieldEntry::typed(t));
        });
        edit->setObjectName(qString(identifier) + qString(name) + QStringLiteral("TextField"));
        return edit;
    };
    // The label takes column 0 and the control columns 1 to 3, which lines it up with the X and Y
    // row. Only the second call advances row, so both land on the same one.
    const auto labelled = [&](const QString& label, QWidget* control) {
        grid->addWidget(new QLabel(label, page.widget), row, 0);
        grid->addWidget(control, row++, 1, 1, 3);
    };
    page.xStart = field("XStart", &VLDGDetailsWallTabs::wallSpecXStartTextFieldAction);
    page.yStart = field("YStart", &VLDGDetailsWallTabs::wallSpecYStartTextFieldAction);
    grid->addWidget(new QLabel(localized("Start"), page.widget), row++, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("X"), page.widget), row, 0);
    grid->addWidget(page.xStart, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Y"), page.widget), row, 2);
    grid->addWidget(page.yStart, row++, 3);
    page.length = field("Length", &VLDGDetailsWallTabs::wallSpecLengthTextFieldAction);
    labelled(localized("Length"), page.length);
    if (identifier == tab::kWall) {
        page.direction = new QComboBox(page.widget);
        page.direction->setObjectName(QStringLiteral("WallDirectionPopupButton"));
        // The direction is sent as an index, so the box must list its entries in the model's
        // order. The dimension box further down sends its title instead.
        connect(page.direction, &QComboBox::activated, this, [this, &tabs](int index) {
            if (!reloading && index >= 0)
                tabs.wallSpecDirectionPopupAction(static_cast<std::size_t>(index));
        });
        labelled(localized("Direction"), page.direction);
    }
    page.thickness = field("Thickness", &VLDGDetailsWallTabs::wallSpecThicknessTextFieldAction);
    labelled(localized("Thickness"), page.thickness);
    page.dimension = new QComboBox(page.widget);
    connect(page.dimension, &QComboBox::textActivated, this, [this, &tabs](const QString& title) {
        if (!reloading)
            tabs.wallSpecWallDimensionPopupAction(title.toStdString());
    });
    labelled(localized("Dimension"), page.dimension);
    page.automate = new QCheckBox(localized("Automate"), page.widget);
    connect(page.automate, &QCheckBox::clicked, this, [this, &tabs](bool on) {
        if (!reloading)
            tabs.wallSpecAutomateButtonAction(on);
    });
    grid->addWidget(page.automate, row++, 0, 1, 4);
    if (identifier != tab::kWall) {
        page.approach = field("Approach", &VLDGDetailsWallTabs::windowApproachFractionTextFieldAction);
        labelled(localized("Approach"), page.approach);
        const bool bay = identifier == tab::kBayWindow;
        // The same Extend field drives different actions: a bay window sets its extend, while a
        // window or a door sets a thickness fraction. On a door it is also labelled "Door".
        page.extend = field("Extend", bay ? &VLDGDetailsWallTabs::bayWindowExtendTextFieldAction
                                          : &VLDGDetailsWallTabs::windowThicknessFractionTextFieldAction);
        labelled(localized(identifier == tab::kDoor ? "Door" : "Extend"), page.extend);
        if (bay) {
            page.middle = field("Middle", &VLDGDetailsWallTabs::bayWindowMiddleTextFieldAction);
            labelled(localized("Middle"), page.middle);
        }
    }
    if (identifier == tab::kDoor) {
        page.doorAngle = field("Angle", &VLDGDetailsWallTabs::doorAngleTextFieldAction);
        labelled(localized("Angle"), page.doorAngle);
        page.doorSweep = field("Sweep", &VLDGDetailsWallTabs::doorSweepTextFieldAction);
        labelled(localized("Sweep"), page.doorSweep);
        page.hingeRight = new QRadioButton(localized("Hinge Right"), page.widget);
        page.hingeLeft = new QRadioButton(localized("Hinge Left"), page.widget);
        connect(page.hingeRight, &QRadioButton::clicked, this, [this, &tabs] {
            if (!reloading)
                tabs.doorHingeRightButtonAction();
        });
        connect(page.hingeLeft, &QRadioButton::clicked, this, [this, &tabs] {
            if (!reloading)
                tabs.doorHingeLeftButtonAction();
        });
        // The two buttons share a row, so row moves on with the second one. Having the same parent
        // makes them exclude each other.
        grid->addWidget(page.hingeRight, row, 0, 1, 2);
        grid->addWidget(page.hingeLeft, row++, 2, 1, 2);
    }
    // By now row is the first unused row; giving it the stretch keeps the controls packed at the
    // top.
    grid->setRowStretch(row, 1);
    layout()->addWidget(page.widget);
    page.widget->hide();
    // The Page is copied into the map, so this must come after its last pointer is set. The copy
    // owns nothing: the widgets belong to their Qt parents.
    pages.emplace(std::string(identifier), page);
}

void VLDGDetailsWallFamilyFace::showPage(Page& page, const VLDWallTabFields& fields) {
    // The pairs hold the address of a field, and it is dereferenced only once the page is known to
    // have the control. A wall page, for instance, has no approach field, so fields.approach is
    // not read for it.
    for (const auto& [edit, value] : {std::pair{page.xStart, &fields.xStart},
                                      {page.yStart, &fields.yStart},
                                      {page.length, &fields.length},
                                      {page.thickness, &fields.thickness},
                                      {page.approach, &fields.approach},
                                      {page.extend, &fields.extend},
                                      {page.middle, &fields.middle},
                                      {page.doorAngle, &fields.doorAngle},
                                      {page.doorSweep, &fields.doorSweep}})
        if (edit)
            showField(edit, **value);
    for (const auto& [box, popup] : {std::pair{page.direction, &fields.direction},
                                     {page.dimension, &fields.dimension}})
        if (box) {
            gdetails_face::showPopup(box, **popup);
            // The selection is set by the model's index, not by title, after showPopup() has
            // filled the box.
            box->setCurrentIndex(static_cast<int>((*popup)->indexOfSelectedItem()));
        }
    page.automate->setChecked(fields.automate);
    // The hinge buttons are made together, so testing one is enough for both.
    if (page.hingeRight) {
        page.hingeRight->setChecked(fields.hingeRight);
        // Both buttons are set because Qt does not let the checked button of an exclusive pair be
        // unchecked directly. Going from right to left, it is this line that turns the right one
        // off.
        page.hingeLeft->setChecked(!fields.hingeRight);
    }
}

// With an identifier that has no page, the loop hides all of them and reads no fields.
void VLDGDetailsWallFamilyFace::reload(std::string_view identifier) {
    reloading = true;
    for (auto& [name, page] : pages) {
        const bool shown = name == identifier;
        page.widget->setVisible(shown);
        if (shown)
            showPage(page, drawer.wallTabs().fields(identifier));
    }
    reloading = false;
}
