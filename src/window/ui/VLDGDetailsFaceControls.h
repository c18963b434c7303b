#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QComboBox;
class QLineEdit;
class QMenu;
class QWidget;

namespace platform {
class Menu;
class PopUpButton;
class TextField;
} // namespace platform

// What the details drawer's faces share: showing the model's popups, menus and fields in Qt widgets.
namespace gdetails_face {

QString qString(std::string_view value);
// The localised text of a key.
QString localized(std::string_view key);
// The popup's items (separators kept, enabled as the model says) with its selected item current.
void showPopup(QComboBox* box, const platform::PopUpButton& popup);
// The menu's items, submenus and checks; choosing an item performs the model item's action.
void fillMenu(QMenu* menu, const platform::Menu& model);
// The field's text, tool tip, enabling, alignment and text colour.
void showField(QLineEdit* field, const platform::TextField& value);
// A field whose finished, edited text goes to action as it stands (arithmetic, unit marks and bad text
// are the model's), unless reloading is set while the face shows the model.
QLineEdit* typedField(QWidget* owner, const bool& reloading, std::function<void(const std::string&)> action);

} // namespace gdetails_face
