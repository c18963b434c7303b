#pragma once

class QWidget;

namespace platform {
class Object;
} // namespace platform

namespace platform::qt {

// Makes the widget of a save panel's accessory, or null for a kind of accessory it does not know. A save
// panel with an accessory is modal to its window and shows the widget below its file list. While none is
// installed no accessory widget is shown.
class SaveAccessoryViewHooks {
public:
    virtual ~SaveAccessoryViewHooks() = default;
    virtual QWidget* makeSaveAccessoryView(Object& accessory, QWidget* parent) = 0;
};

// Main thread only; null uninstalls.
void installSaveAccessoryViewHooks(SaveAccessoryViewHooks* hooks);

} // namespace platform::qt
