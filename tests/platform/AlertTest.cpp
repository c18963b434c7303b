/*
 * Checks which button a modal alert reports for a presenter's answer, and how an error's reason
 * and suggestion become the informative text.
 */
#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Alert, AnswersAButtonOfItsOwn) {
    auto alert = make<Alert>();
    alert->setMessageText("The file could not be saved.");
    // No button was added, yet the alert answers with its first one and afterwards lists a single
    // "OK".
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
    // The answer -1 matches no button, and runModal returns 1002, the code of Cancel, instead.
    const Case cases[] = {{1001, 1001}, {1002, 1002}, {-1, 1002}, {1003, 1002}};
    for (const Case& c : cases) {
        answerAlertsWith([&](const Alert&) { return c.presented; });
        EXPECT_EQ(question->runModal(), c.answered) << "presented " << c.presented;
    }
    // The last answerer refers to loop variables that are gone by now, so it must not stay
    // installed for later alerts.
    answerAlertsWith(nullptr);
}

TEST(Alert, AnErrorShowsItsReasonOnce) {
    struct Case {
        const char* reason;
        const char* suggestion;
        const char* shown;
    };
    // A suggestion that already contains the reason is shown alone, and an empty part adds no
    // blank line.
    const Case cases[] = {
        {"Elements are nested too deeply.", "Try a shallower file.",
         "Elements are nested too deeply.\nTry a shallower file."},
        {"Elements are nested too deeply.", "Elements are nested too deeply. (at line number: 3)",
         "Elements are nested too deeply. (at line number: 3)"},
        {"", "Problem at line number: 3", "Problem at line number: 3"},
        {"No reason given.", "", "No reason given."},
    };
    for (const Case& c : cases) {
        const Ref<Alert> alert = Alert::alertWithError(
            *ErrorInfo::make("Test", 1, "The file could not be read.", c.reason, c.suggestion));
        EXPECT_EQ(alert->messageText(), "The file could not be read.");
        EXPECT_EQ(alert->informativeText(), c.shown) << c.suggestion;
    }
}
