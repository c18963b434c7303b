#pragma once

#include <functional>

class QWidget;

namespace platform {
class Object;
} // namespace platform

namespace platform::qt {

// Shows alerts as Qt message boxes and open and save panels as Qt file dialogs.
void installDialogPresenters();

// Makes the widget of a save panel's accessory, or null for a kind of accessory it does not know. A save
// panel with an accessory is modal to its window and shows the widget below its file list.
using SaveAccessoryViewMaker = std::function<QWidget*(Object& accessory, QWidget* parent)>;
void setSaveAccessoryViewMaker(SaveAccessoryViewMaker maker);

} // namespace platform::qt
