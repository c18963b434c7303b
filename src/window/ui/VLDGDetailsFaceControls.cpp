/*
 * Copies the state of the model's popups, menus and text fields into Qt widgets, and sends
 * finished edits the other way. Titles and texts pass through qString, which reads them as UTF-8.
 * A combo box is emptied and rebuilt on each showing, while a menu is appended to, so a caller
 * refilling a menu empties it first. Menu clicks reach the model through the item fillMenu
 * captures, typed text through the callback given to typedField.
 */
#include "window/ui/VLDGDetailsFaceControls.h"

#include "foundation/VLDLocalization.h"

#include "platform/AttributedString.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/qt/ColorBridge.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>

namespace gdetails_face {

namespace {

// The line edit's frame and inner margins on both sides, with a pixel for the caret.
constexpr int kFieldFramePadding = 12;

} // namespace

QString qString(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<int>(value.size()));
}

QString localized(std::string_view key) {
    return qString(localizedAppString(key));
}

void showPopup(QComboBox* box, const platform::PopUpButton& popup) {
    box->clear();
    auto* items = qobject_cast<QStandardItemModel*>(box->model());
    for (std::size_t i = 0; i < popup.numberOfItems(); ++i) {
        const platform::MenuItem* item = popup.itemAtIndex(i);
        if (item->isSeparatorItem()) {
            box->insertSeparator(box->count());
            continue;
        }
        // Submenus are for menus; a combo box shows the plain items.
        if (item->hasSubmenu())
            continue;
        box->addItem(qString(item->title()));
        if (!items)
            continue;
        // The new row is the last one, which can differ from i because submenus are skipped: for
        // A, a submenu and B, B has i = 2 but row 1.
        QStandardItem* shown = items->item(box->count() - 1);
        shown->setEnabled(item->isEnabled());
        // A styled title lends the item its colour.
        const platform::AttributedString* styled = item->attributedTitle().get();
        if (styled && styled->length() > 0)
            if (const auto color = styled->attributesAtIndex(0).color(platform::kForegroundColorAttributeName))
                shown->setForeground(platform::qt::qColor(*color));
    }
    // The selection is matched by title: of two equal titles the first becomes current, and a
    // title not in the box gives -1, which leaves nothing selected.
    box->setCurrentIndex(box->findText(qString(popup.titleOfSelectedItem())));
}

void fillMenu(QMenu* menu, const platform::Menu& model) {
    for (const platform::Ref<platform::MenuItem>& item : model.items()) {
        if (item->isSeparatorItem()) {
            menu->addSeparator();
            continue;
        }
        if (item->submenu()) {
            fillMenu(menu->addMenu(qString(item->title())), *item->submenu());
            continue;
        }
        QAction* action = menu->addAction(qString(item->title()));
        action->setEnabled(item->isEnabled());
        // Off gives a plain action, on a ticked one, and a state that is neither gives a checkable
        // action without a tick.
        action->setCheckable(item->state() != platform::ControlState::off);
        action->setChecked(item->state() == platform::ControlState::on);
        platform::Ref<platform::MenuItem> kept = item;
        QObject::connect(action, &QAction::triggered, menu, [kept] { kept->performAction(); });
    }
}

void showField(QLineEdit* field, const platform::TextField& value) {
    const QString text = qString(value.stringValue());
    field->setText(text);
    // A value is shown whole: a field is never narrower than its text with the frame around it.
    const QMargins margins = field->textMargins();
    // A text 40 pixels wide with no text margins gives a minimum of 40 + 0 + 0 + 12 = 52.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() +
                           kFieldFramePadding);
    field->setToolTip(qString(value.toolTip()));
    field->setEnabled(value.isEnabled());
    field->setAlignment(value.alignment() == platform::TextField::kAlignRight    ? Qt::AlignRight
                        : value.alignment() == platform::TextField::kAlignCenter ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, platform::qt::qColor(*value.textColor()));
    field->setPalette(palette);
}

QLineEdit* typedField(QWidget* owner, const bool& reloading, std::function<void(const std::string&)> action) {
    auto* edit = new QLineEdit(owner);
    // editingFinished can fire on Return and again on focus loss; clearing the modified flag
    // before the action keeps one edit from being sent twice. The flag reloading is captured by
    // reference, so it must outlive this connection.
    QObject::connect(edit, &QLineEdit::editingFinished, owner, [edit, &reloading, action = std::move(action)] {
        if (!reloading && edit->isModified()) {
            edit->setModified(false);
            action(edit->text().toStdString());
        }
    });
    return edit;
}

} // namespace gdetails_face
