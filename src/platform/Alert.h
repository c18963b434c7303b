#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class AlertStyle { warning = 0, informational = 1, critical = 2 };

// runModal answers the button pressed: the first added is kAlertFirstButtonReturn, and so on.
inline constexpr int kAlertFirstButtonReturn = 1000;
inline constexpr int kAlertSecondButtonReturn = 1001;
inline constexpr int kAlertThirdButtonReturn = 1002;

// A modal message with buttons, shown through AlertPresenterHooks: the application shows it as a Qt
// dialog, headless a test answers, and without one the first button is taken.
class Alert : public Object {
public:
    // An alert telling the error: its description as the message, its reason and suggestion below.
    static Ref<Alert> alertWithError(const ErrorInfo& error);

    const std::string& messageText() const { return message; }
    void setMessageText(std::string text) { message = std::move(text); }
    const std::string& informativeText() const { return informative; }
    void setInformativeText(std::string text) { informative = std::move(text); }
    AlertStyle alertStyle() const { return style; }
    void setAlertStyle(AlertStyle value) { style = value; }
    void addButtonWithTitle(std::string title) { buttonTitles.push_back(std::move(title)); }
    // With none added, the alert shows "OK".
    const std::vector<std::string>& buttons() const { return buttonTitles; }

    int runModal();

private:
    std::string message;
    std::string informative;
    AlertStyle style = AlertStyle::warning;
    std::vector<std::string> buttonTitles;
};

} // namespace platform
