#pragma once

#include "platform/Alert.h"
#include "platform/AlertPresenterHooks.h"
#include "platform/SavePanel.h"
#include "platform/SavePanelPresenterHooks.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The answers a test gives to the modal alerts and file panels in place of the user; an empty answer
// uninstalls the presenter, so that alerts take their first button and panels are cancelled.
using AlertAnswer = std::function<int(const platform::Alert& alert)>;
using SavePanelAnswer =
    std::function<std::optional<std::vector<std::filesystem::path>>(platform::SavePanel& panel)>;

class AlertAnswers final : public platform::AlertPresenterHooks {
public:
    AlertAnswer answer;
    int presentAlert(const platform::Alert& alert) override { return answer(alert); }
};

class SavePanelAnswers final : public platform::SavePanelPresenterHooks {
public:
    SavePanelAnswer answer;
    std::optional<std::vector<std::filesystem::path>> presentSavePanel(platform::SavePanel& panel) override {
        return answer(panel);
    }
};

inline void answerAlertsWith(AlertAnswer answer) {
    static AlertAnswers answers;
    answers.answer = std::move(answer);
    platform::installAlertPresenterHooks(answers.answer ? &answers : nullptr);
}

inline void answerSavePanelsWith(SavePanelAnswer answer) {
    static SavePanelAnswers answers;
    answers.answer = std::move(answer);
    platform::installSavePanelPresenterHooks(answers.answer ? &answers : nullptr);
}
