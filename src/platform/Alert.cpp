#include "platform/Alert.h"

#include "platform/AlertPresenterHooks.h"
#include "platform/HookSlot.h"

namespace platform {

namespace {

HookSlot<AlertPresenterHooks> alertPresenterHooksSlot;

} // namespace

Ref<Alert> Alert::alertWithError(const ErrorInfo& error) {
    Ref<Alert> alert = make<Alert>();
    alert->setMessageText(error.localizedDescription());
    std::string details = error.failureReason();
    // A suggestion that restates the reason (a file's error with the line it was found at) stands for it,
    // rather than the reason showing twice.
    const std::string& suggestion = error.recoverySuggestion();
    if (!details.empty() && suggestion.starts_with(details))
        details.clear();
    if (!suggestion.empty())
        details += (details.empty() ? "" : "\n") + suggestion;
    alert->setInformativeText(std::move(details));
    return alert;
}

void installAlertPresenterHooks(AlertPresenterHooks* hooks) {
    alertPresenterHooksSlot.install(hooks);
}

int Alert::runModal() {
    if (buttonTitles.empty())
        buttonTitles.push_back("OK");
    AlertPresenterHooks* hooks = alertPresenterHooksSlot.installed();
    const int answer = hooks ? hooks->presentAlert(*this) : kAlertFirstButtonReturn;
    // An answer outside the buttons (a closed dialog) counts as the last button, the one that cancels.
    const int last = kAlertFirstButtonReturn + static_cast<int>(buttonTitles.size()) - 1;
    return answer >= kAlertFirstButtonReturn && answer <= last ? answer : last;
}

} // namespace platform
