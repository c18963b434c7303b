/*
 * Drives the free transform panel's window from one table of six numbers, each tying a state value
 * to the actions of its slider and its field. The constructor makes a grid row per entry, and
 * showPanelState walks the same table to write the values back, so an index means the same number
 * in the table, in sliders and in fields. Edits and clicks call the panel; the pop-up menu and the
 * enabling of buttons are then redrawn from its state.
 */
#include "panels/ui/VLDFreeTransformPanelWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

using FreeTransformShownState = VLDFreeTransformPanelState;
using FreeTransformPanelClass = VLDFreeTransformPanel;

QString freeTransformTitle(const std::string& title) {
    return QString::fromStdString(title);
}

} // namespace

// Row order on screen is the order here. Rotation alone has separate actions for slider and field;
// the other five send both to one action. The table is static, so references into it stay valid
// for the life of the program.
const std::array<VLDFreeTransformNumber, 6>& freeTransformNumbers() {
    static const std::array<VLDFreeTransformNumber, 6> numbers = {{
        {&FreeTransformShownState::size, &FreeTransformPanelClass::scaleTransformAction,
         &FreeTransformPanelClass::scaleTransformAction, "Size:"},
        {&FreeTransformShownState::rotation, &FreeTransformPanelClass::rotateSliderTransformAction,
         &FreeTransformPanelClass::rotateTransformAction, "Rotate:"},
        {&FreeTransformShownState::m11, &FreeTransformPanelClass::m11TransformAction,
         &FreeTransformPanelClass::m11TransformAction, "Across:"},
        {&FreeTransformShownState::m12, &FreeTransformPanelClass::m12TransformAction,
         &FreeTransformPanelClass::m12TransformAction, "Pitch:"},
        {&FreeTransformShownState::m21, &FreeTransformPanelClass::m21TransformAction,
         &FreeTransformPanelClass::m21TransformAction, "Tilt:"},
        {&FreeTransformShownState::m22, &FreeTransformPanelClass::m22TransformAction,
         &FreeTransformPanelClass::m22TransformAction, "Down:"},
    }};
    return numbers;
}

// setMenu does not take ownership, so the menu is made a child of the button and goes away with
// it. showFreeTransformPopUp relies on this menu being there.
QPushButton* makeFreeTransformPopUp(QWidget* parent) {
    auto* popUp = new QPushButton(parent);
    popUp->setMenu(new QMenu(popUp));
    return popUp;
}

// Rebuilds the whole menu from the panel's state, so it can be called again after any change.
// Handlers capture the panel by reference, which must therefore outlive the button, and copy what
// they need from the item, since the state may have changed by the time an entry is picked.
void showFreeTransformPopUp(QPushButton& popUp, VLDFreeTransformPanel& panel) {
    using Kind = FreeTransformShownState::MenuItem::Kind;
    const FreeTransformShownState& state = panel.panelState();
    QMenu* menu = popUp.menu();
    menu->clear();
    for (const FreeTransformShownState::MenuItem& item : state.popUp) {
        if (item.kind == Kind::separator) {
            menu->addSeparator();
            continue;
        }
        // Both named kinds open a submenu and share one handler; the copied flag decides which
        // action receives the tag.
        if (item.kind == Kind::absolute || item.kind == Kind::delta) {
            QMenu* submenu = menu->addMenu(freeTransformTitle(item.title));
            const bool absolute = item.kind == Kind::absolute;
            for (const auto& [title, tag] : item.submenu)
                submenu->addAction(freeTransformTitle(title), &popUp, [&panel, absolute, tag = tag] {
                    if (absolute)
                        panel.absoluteNamedTransformAction(tag);
                    else
                        panel.deltaNamedTransformAction(tag);
                });
            // A submenu without entries stays visible but greyed out.
            submenu->setEnabled(!item.submenu.empty());
            continue;
        }
        QAction* action = menu->addAction(
            freeTransformTitle(item.title), &popUp, [&panel, kind = item.kind, flip = item.flip] {
                switch (kind) {
                case Kind::flip:
                    // The state carries the flip as a plain value, turned back into the panel's
                    // own type here.
                    panel.flipFreeTransformAction(static_cast<VLDFreeTransformPanel::Flip>(flip));
                    break;
                case Kind::saveAbsolute:
                    panel.saveAbsoluteNamedTransformAction();
                    break;
                case Kind::saveDelta:
                    panel.saveDeltaNamedTransformAction();
                    break;
                case Kind::remove:
                    panel.removeNamedTransformAction();
                    break;
                default:
                    // Kinds with no command of their own only ask the panel to sync.
                    panel.syncPanel();
                    break;
                }
            });
        action->setEnabled(item.enabled);
    }
    // The button's caption is the first item's title: with items A, separator, B it reads A. An
    // empty list leaves it blank.
    popUp.setText(state.popUp.empty() ? QString() : freeTransformTitle(state.popUp.front().title));
    popUp.setEnabled(state.popUpEnabled);
}

VLDFreeTransformPanelWindow::VLDFreeTransformPanelWindow(VLDFreeTransformPanel& owner)
    : VLDPanelWindow(owner), panel(owner), popUp(makeFreeTransformPopUp(this)) {
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    for (std::size_t i = 0; i < freeTransformNumbers().size(); ++i) {
        const VLDFreeTransformNumber& number = freeTransformNumbers()[i];
        auto* slider = new QSlider(Qt::Horizontal, this);
        auto* field = new QLineEdit(this);
        field->setMaximumWidth(80);
        const int row = static_cast<int>(i);
        grid->addWidget(new QLabel(localized(number.title), this), row, 0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(field, row, 2);
        // sliderReleased fires when the handle is let go, so a drag sends one action rather than a
        // stream of them. The position is divided by kPanelSliderSteps to give the panel its
        // value.
        connect(slider, &QSlider::sliderReleased, this, [this, slider, action = number.sliderAction] {
            if (!writing())
                (panel.*action)(slider->value() / kPanelSliderSteps);
        });
        // The field gets three callbacks: one telling whether the window is writing its controls,
        // one passing on the number typed, and one queueing a sync of the panel.
        connectNumericField(
            field, this, [this] { return writing(); },
            [this, action = number.fieldAction](double value) { (panel.*action)(value); },
            [this] { panel.queueSyncPanel(); });
        // Kept under the table's index, which showPanelState uses to find them again.
        sliders[i] = slider;
        fields[i] = field;
    }
    column->addWidget(popUp);
    auto* buttons = new QGridLayout;
    column->addLayout(buttons);
    // These five are kept as members because showPanelState enables or disables them; the two
    // after them are never changed later and need only their parent.
    add = button("Add", &FreeTransformPanelClass::addButtonAction);
    remove = button("Remove", &FreeTransformPanelClass::removeButtonAction);
    clear = button("Clear", &FreeTransformPanelClass::clearButtonAction);
    apply = button("Apply", &FreeTransformPanelClass::applyButtonAction);
    onOff = button("On", &FreeTransformPanelClass::onOffFreeTransformButtonAction);
    QPushButton* rescale = button("Rescale", &FreeTransformPanelClass::rescaleSlidersTransformAction);
    QPushButton* help = button("?", &FreeTransformPanelClass::helpFreeTransformAction);
    const QPushButton* placed[] = {add, remove, clear, apply, onOff, rescale, help};
    // Four buttons to a row: apply, at index 3, ends row 0 in column 3; onOff, at 4, starts row 1;
    // help, at 6, lands in row 1, column 2. The bound must match the length of placed.
    for (int i = 0; i < 7; ++i)
        buttons->addWidget(const_cast<QPushButton*>(placed[i]), i / 4, i % 4);
}

// Takes the action as a member pointer, so one handler serves all seven buttons. Clicks are
// ignored while the window is writing its controls.
QPushButton* VLDFreeTransformPanelWindow::button(const char* title, void (VLDFreeTransformPanel::*action)()) {
    auto* made = new QPushButton(localized(title), this);
    connect(made, &QPushButton::clicked, this, [this, action] {
        if (!writing())
            (panel.*action)();
    });
    return made;
}

// Reads the state and calls no panel action itself. Each table entry's member pointer picks the
// value for its row, so index 1 puts the rotation into the second slider and field.
void VLDFreeTransformPanelWindow::showPanelState() {
    const FreeTransformShownState& state = panel.panelState();
    for (std::size_t i = 0; i < freeTransformNumbers().size(); ++i)
        showFieldWithSlider(fields[i], sliders[i], state.*freeTransformNumbers()[i].shown);
    showFreeTransformPopUp(*popUp, panel);
    add->setEnabled(state.addEnabled);
    remove->setEnabled(state.removeEnabled);
    clear->setEnabled(state.clearEnabled);
    apply->setEnabled(state.applyEnabled);
    onOff->setEnabled(state.onOffEnabled);
    // The title comes from the state and replaces the caption given at construction.
    onOff->setText(localized(state.onOffTitle));
}
