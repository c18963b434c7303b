#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Alert, AnswersAButtonOfItsOwn) {
    auto alert = make<Alert>();
    alert->setMessageText("The file could not be saved.");
    EXPECT_EQ(alert->runModal(), kAlertFirstButtonReturn);
    EXPECT_EQ(alert->buttons(), (std::vector<std::string>{"OK"}));

    auto question = make<Alert>();
    question->addButtonWithTitle("Save");
    question->addButtonWithTitle("Cancel");
    question->addButtonWithTitle("Don't Save");
    struct Case {
        int presented;
        int answered;
    };
    const Case cases[] = {{1001, 1001}, {1002, 1002}, {-1, 1002}, {1003, 1002}};
    for (const Case& c : cases) {
        answerAlertsWith([&](const Alert&) { return c.presented; });
        EXPECT_EQ(question->runModal(), c.answered) << "presented " << c.presented;
    }
    answerAlertsWith(nullptr);
}
