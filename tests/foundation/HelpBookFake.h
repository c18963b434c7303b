#pragma once

#include "foundation/HelpBookHooks.h"

#include <string>
#include <vector>

// The program's help book while it lives: records the anchors opened and the book they were opened in.
struct HelpBookFake final : HelpBookHooks {
    HelpBookFake() { installHelpBookHooks(this); }
    ~HelpBookFake() override { installHelpBookHooks(nullptr); }
    HelpBookFake(const HelpBookFake&) = delete;
    HelpBookFake& operator=(const HelpBookFake&) = delete;
    std::string helpBookName() const override { return book; }
    void showHelpAnchor(const std::string& shownBook, const std::string& anchor) override {
        lastBook = shownBook;
        anchors.push_back(anchor);
    }

    std::string book = "Velonmar Help";
    std::string lastBook;
    std::vector<std::string> anchors;
};
