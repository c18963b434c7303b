#pragma once

namespace platform {

class Alert;

// Shows a modal alert and answers the button pressed: the application a Qt dialog, tests their own
// answers. While none is installed the first button is taken.
class AlertPresenterHooks {
public:
    virtual ~AlertPresenterHooks() = default;
    // kAlertFirstButtonReturn for the first button added, and so on.
    virtual int presentAlert(const Alert& alert) = 0;
};

// Null uninstalls.
void installAlertPresenterHooks(AlertPresenterHooks* hooks);

} // namespace platform
