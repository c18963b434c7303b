#include "platform/Alert.h"

#include <mutex>

namespace platform {

namespace {

std::mutex presenterMutex;
Alert::Presenter& installedPresenter() {
    static Alert::Presenter presenter;
    return presenter;
}

} // namespace

Ref<Alert> Alert::alertWithError(const ErrorInfo& error) {
    Ref<Alert> alert = make<Alert>();
    alert->setMessageText(error.localizedDescription());
    std::string details = error.failureReason();
    if (!error.recoverySuggestion().empty())
        details += (details.empty() ? "" : "\n") + error.recoverySuggestion();
    alert->setInformativeText(std::move(details));
    return alert;
}

void Alert::setPresenter(Presenter presenter) {
    std::lock_guard lock(presenterMutex);
    installedPresenter() = std::move(presenter);
}

int Alert::runModal() {
    if (buttonTitles.empty())
        buttonTitles.push_back("OK");
    Presenter presenter;
    {
        std::lock_guard lock(presenterMutex);
        presenter = installedPresenter();
    }
    const int answer = presenter ? presenter(*this) : kAlertFirstButtonReturn;
    // An answer outside the buttons (a closed dialog) counts as the last button, the one that cancels.
    const int last = kAlertFirstButtonReturn + static_cast<int>(buttonTitles.size()) - 1;
    return answer >= kAlertFirstButtonReturn && answer <= last ? answer : last;
}

} // namespace platform
