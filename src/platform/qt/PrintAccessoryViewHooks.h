#pragma once

class QWidget;

namespace platform {
class Object;
} // namespace platform

namespace platform::qt {

// Makes the widget of an application's print panel page, or null for a kind of page it does not know. While
// none is installed no accessory widget is shown.
class PrintAccessoryViewHooks {
public:
    virtual ~PrintAccessoryViewHooks() = default;
    virtual QWidget* makePrintAccessoryView(Object& accessory, QWidget* parent) = 0;
};

// Main thread only; null uninstalls.
void installPrintAccessoryViewHooks(PrintAccessoryViewHooks* hooks);

} // namespace platform::qt
