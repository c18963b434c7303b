/*
 * Builds one hidden form page for each entry of a table of tab kinds, then shows and refills the
 * chosen page at each reload. The constructor makes the pages once, and their widget pointers stay
 * in a map keyed by tab identifier. An edit travels from a widget through its callback to an
 * action of the drawer or its tabs, and the model's values come back through reload. The two
 * directions share the reloading flag: while it is set, the callbacks ignore the signals raised by
 * filling the widgets. The drawer must outlive the widgets, because the callbacks hold references
 * to it.
 */
#include "window/ui/VLDGDetailsRectFamilyFace.h"

#include "foundation/VLDLocalization.h"
#include "window/VLDFieldEditStep.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsCircleTab.h"
#include "window/VLDGDetailsRectTabs.h"
#include "window/VLDGDetailsShapeTabs.h"
#include "window/VLDGDetailsTabRules.h"
#include "window/ui/VLDGDetailsFaceControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>

using gdetails_face::localized;
using gdetails_face::qString;

namespace {

namespace tab = gdetails_tab;

// What each page shows beyond its width and height.
struct PageKind {
    std::string_view identifier;
    // Each flag adds controls in buildPage. The parameters and brace kinds share the first name
    // and value pair; parameters adds a second pair, and brace puts a stepper beside the first.
    bool title, pin, opposite, square, radius, corner, parameters, brace;
};
// Values follow the order of the members of PageKind. The kRoundRect entry sets pin and radius, so
// its page has Pin, X and Y, Width and Height, and Radius.
constexpr PageKind kPageKinds[] = {
    {tab::kOval, false, true, true, false, false, false, false, false},
    {tab::kSquare, false, true, true, true, false, false, false, false},
    {tab::kDiamond, false, false, false, false, false, false, false, false},
    {tab::kRoundRect, false, true, false, false, true, false, false, false},
    {tab::kRadiusRectangle, false, true, false, false, true, true, false, false},
    {tab::kBoundedShape, true, true, false, false, false, false, true, false},
    {tab::kBrace, true, true, false, false, false, false, false, true},
};

VLDFieldEntry entryOf(const std::string& text) {
    return VLDFieldEntry::typed(text);
}

} // namespace

VLDGDetailsRectFamilyFace::VLDGDetailsRectFamilyFace(VLDGDetailsDrawer& owner, QWidget* parent)
    : QWidget(parent), drawer(owner) {
    // The layout must be in place before the loop, since buildPage adds its page through layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    for (const PageKind& kind : kPageKinds)
        buildPage(kind.identifier);
    column->addStretch(1);
}

// editingFinished comes on Return and again when focus leaves, so the modified flag decides
// whether there is anything to send. The action is copied into the callback, which outlives the
// caller's argument.
QLineEdit* VLDGDetailsRectFamilyFace::field(QWidget* owner,
                                            const std::function<void(const std::string&)>& action) {
    auto* edit = new QLineEdit(owner);
    // Typed text goes to the drawer as it stands: arithmetic, unit marks and bad text are the drawer's.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, action] {
        if (!reloading && edit->isModified()) {
            // Cleared before the action runs, so focus leaving after Return does not send the same
            // text twice.
            edit->setModified(false);
            action(edit->text().toStdString());
        }
    });
    return edit;
}

// The identifier must be in kPageKinds, as the lookup result is used without a null test; the
// constructor passes the table's own identifiers. Controls the kind lacks stay null in Page, and
// showPage relies on that.
void VLDGDetailsRectFamilyFace::buildPage(std::string_view identifier) {
    const PageKind* kind = nullptr;
    for (const PageKind& candidate : kPageKinds)
        if (candidate.identifier == identifier)
            kind = &candidate;
    Page page;
    page.widget = new QWidget(this);
    page.widget->setObjectName(qString(identifier) + QStringLiteral("Tab"));
    auto* grid = new QGridLayout(page.widget);
    // The next free grid row. A kSquare page has Pin on 0, X and Y on 1, the opposite label on 2,
    // its X and Y on 3 and Side on 4, so the closing stretch falls on row 5.
    int row = 0;
    VLDGDetailsDrawer& d = drawer;
    // The callbacks keep this reference, so the drawer must hold the same tabs object for as long
    // as the widgets live.
    VLDGDetailsRectTabs& tabs = d.rectTabs();
    // A null b leaves the right half of the row empty, as the Side and Radius lines need.
    const auto pair = [&](const QString& left, QLineEdit* a, const QString& right, QLineEdit* b) {
        grid->addWidget(new QLabel(left, page.widget), row, 0);
        grid->addWidget(a, row, 1);
        if (b) {
            grid->addWidget(new QLabel(right, page.widget), row, 2);
            grid->addWidget(b, row, 3);
        }
        ++row;
    };
    if (kind->title) {
        page.title = new QLabel(page.widget);
        grid->addWidget(page.title, row++, 0, 1, 4);
    }
    if (kind->pin) {
        page.pin = new QComboBox(page.widget);
        page.pin->setObjectName(qString(identifier) + QStringLiteral("PinPopUpButton"));
        grid->addWidget(new QLabel(localized("Pin"), page.widget), row, 0);
        grid->addWidget(page.pin, row++, 1, 1, 3);
        connect(page.pin, &QComboBox::textActivated, this, [this](const QString& title) {
            if (!reloading)
                drawer.rectPinPopupAction(title.toStdString());
        });
    }
    page.x = field(page.widget, [&d](const std::string& t) { d.rectXTextFieldAction(entryOf(t)); });
    page.y = field(page.widget, [&d](const std::string& t) { d.rectYTextFieldAction(entryOf(t)); });
    page.x->setObjectName(qString(identifier) + QStringLiteral("XTextField"));
    pair(QStringLiteral("X"), page.x, QStringLiteral("Y"), page.y);
    if (kind->opposite) {
        page.opposite = new QLabel(page.widget);
        grid->addWidget(page.opposite, row++, 0, 1, 4);
        page.xOpposite =
            field(page.widget, [&d](const std::string& t) { d.rectXLowerRightTextFieldAction(entryOf(t)); });
        page.yOpposite =
            field(page.widget, [&d](const std::string& t) { d.rectYLowerRightTextFieldAction(entryOf(t)); });
        pair(QStringLiteral("X"), page.xOpposite, QStringLiteral("Y"), page.yOpposite);
    }
    // A square has one Side field whose text goes to the circle tab, while the other kinds send a
    // width to the drawer. The flag is copied into the callback because this local is gone when it
    // runs.
    const bool square = kind->square;
    page.width = field(page.widget, [&d, square](const std::string& t) {
        if (square)
            d.shapeTabs().circle().squareSideTextFieldAction(entryOf(t));
        else
            d.rectWidthTextFieldAction(entryOf(t));
    });
    page.width->setObjectName(qString(identifier) + QStringLiteral("WidthTextField"));
    if (kind->square) {
        pair(localized("Side"), page.width, {}, nullptr);
    } else {
        page.height =
            field(page.widget, [&d](const std::string& t) { d.rectHeightTextFieldAction(entryOf(t)); });
        pair(localized("Width"), page.width, localized("Height"), page.height);
    }
    if (kind->radius) {
        const bool corner = kind->corner;
        page.radius = field(page.widget, [&tabs, corner](const std::string& t) {
            if (corner)
                tabs.radiusRectRadiusTextFieldAction(entryOf(t));
            else
                tabs.rndRectRadiusTextFieldAction(entryOf(t));
        });
        pair(localized("Radius"), page.radius, {}, nullptr);
    }
    // Only made here; the corner or brace block below places it in the grid beside its field.
    if (kind->corner || kind->brace) {
        page.stepper = new QSpinBox(page.widget);
        // The range is fixed, so a model value outside it is shown as the nearer end.
        page.stepper->setRange(-1, 5);
        page.stepper->setKeyboardTracking(false);
        const bool brace = kind->brace;
        connect(page.stepper, &QSpinBox::valueChanged, this, [this, &tabs, brace](int value) {
            if (reloading)
                return;
            if (brace)
                tabs.braceParameterStepperAction(value);
            else
                tabs.radiusRectCornerStepperAction(value);
        });
    }
    if (kind->corner) {
        page.number = field(page.widget, [&tabs](const std::string& t) {
            // atoll reads the leading whole number: "3a" gives 3, and text that starts with no
            // number gives 0.
            tabs.radiusRectCornerTextFieldAction(std::atoll(t.c_str()));
        });
        grid->addWidget(new QLabel(localized("Corner"), page.widget), row, 0);
        grid->addWidget(page.number, row, 1);
        grid->addWidget(page.stepper, row++, 2);
    }
    if (kind->parameters || kind->brace) {
        page.aName = new QLabel(page.widget);
        // kind points into the static table, so the callback can still use it after buildPage
        // returns.
        page.aValue = field(page.widget, [&tabs, kind](const std::string& t) {
            if (kind->brace)
                tabs.braceParameterTextFieldAction(entryOf(t));
            else
                tabs.boundedShapeATextFieldAction(entryOf(t));
        });
        grid->addWidget(page.aName, row, 0);
        grid->addWidget(page.aValue, row, 1);
        if (kind->brace)
            grid->addWidget(page.stepper, row, 2);
        ++row;
    }
    if (kind->parameters) {
        page.bName = new QLabel(page.widget);
        page.bValue = field(page.widget,
                            [&tabs](const std::string& t) { tabs.boundedShapeBTextFieldAction(entryOf(t)); });
        grid->addWidget(page.bName, row, 0);
        grid->addWidget(page.bValue, row++, 1);
    }
    grid->setRowStretch(row, 1);
    layout()->addWidget(page.widget);
    page.widget->hide();
    // The map gets a copy of Page, which holds plain pointers; the widgets themselves belong to
    // their Qt parents.
    pages.emplace(std::string(identifier), page);
}

// The handles in fields are dereferenced only when the page has the matching control, so a tab
// need not fill those its shape lacks.
void VLDGDetailsRectFamilyFace::showPage(Page& page, const VLDRectTabFields& fields) {
    using gdetails_face::showField;
    if (page.title)
        page.title->setText(qString(fields.title->stringValue()));
    if (page.pin) {
        gdetails_face::showPopup(page.pin, *fields.pin);
        // Set after the list is filled, since the index refers to the new list.
        page.pin->setCurrentIndex(static_cast<int>(fields.pin->indexOfSelectedItem()));
    }
    if (page.opposite)
        page.opposite->setText(qString(fields.oppositeLabel));
    for (const auto& [edit, value] : {std::pair{page.x, &fields.x},
                                      {page.y, &fields.y},
                                      {page.xOpposite, &fields.xOpposite},
                                      {page.yOpposite, &fields.yOpposite},
                                      {page.width, &fields.width},
                                      {page.height, &fields.height},
                                      {page.radius, &fields.radius},
                                      {page.number, &fields.number},
                                      {page.aValue, &fields.aValue},
                                      {page.bValue, &fields.bValue}})
        if (edit)
            showField(edit, **value);
    // Raises valueChanged when the number differs; the reloading flag keeps that from counting as
    // a user's step.
    if (page.stepper)
        page.stepper->setValue(static_cast<int>(fields.stepper));
    if (page.aName)
        page.aName->setText(qString(fields.aName->stringValue()));
    if (page.bName)
        page.bName->setText(qString(fields.bName->stringValue()));
}

void VLDGDetailsRectFamilyFace::reload(std::string_view identifier) {
    reloading = true;
    for (auto& [name, page] : pages) {
        const bool shown = name == identifier;
        page.widget->setVisible(shown);
        // Hidden pages are not refilled and keep their old values until they are chosen.
        if (shown)
            showPage(page, drawer.rectTabs().fields(identifier));
    }
    reloading = false;
}
