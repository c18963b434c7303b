// The frame every canvas command runs in: Repeat registration and the validators' answers.

#include "canvas/CanvasRepeat.h"
#include "canvas/VLDDocumentView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the three views into one owned string, since a string_view need not outlive the call it
// arrives in.
class CommandFrameRecordingRepeat : public CanvasRepeat {
public:
    void logRepeatWithViewAction(std::string_view action, std::string_view enableQuery,
                                 std::string_view menuName) override {
        logged.push_back(std::string(action) + " " + std::string(enableQuery) + " " + std::string(menuName));
    }
    std::vector<std::string> logged;
};

} // namespace

TEST(CommandFrame, AValidatorAppendsExactlyOneAnswerAndNothingWithoutAList) {
    // The list starts with one entry, so appending false gives {true, false}, while overwriting
    // would give {false}.
    std::vector<bool> answers{true};
    VLDDocumentView::answerValidator(&answers, false);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    VLDDocumentView::answerValidator(nullptr, true);
}

TEST(CommandFrame, ARepeatableCommandReachesTheRepeatHolderOnlyWhileOneIsInstalled) {
    // Sent before a holder is installed: the single entry expected at the end shows that this call
    // was not kept for later.
    VLDDocumentView::logRepeat("sendForward:", "sendForwardMenuActionEnabled:", "Send Forward");
    CommandFrameRecordingRepeat repeat;
    installCanvasRepeat(&repeat);
    VLDDocumentView::logRepeat("sendForward:", "sendForwardMenuActionEnabled:", "Send Forward");
    // The holder is a local, so its pointer is withdrawn before it leaves scope.
    installCanvasRepeat(nullptr);
    EXPECT_EQ(repeat.logged,
              std::vector<std::string>{"sendForward: sendForwardMenuActionEnabled: Send Forward"});
}
