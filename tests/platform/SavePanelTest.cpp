#include "platform/SavePanel.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SavePanel, AnswersCancelAndTheAllowedExtension) {
    auto panel = make<SavePanel>();
    panel->setAllowedFileTypes({"plist", "txt"});
    EXPECT_EQ(panel->runModal(), kModalResponseCancel) << "no presenter: cancelled";

    struct Case {
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"/tmp/Layout", "/tmp/Layout.plist"},
        {"/tmp/Layout.txt", "/tmp/Layout.txt"},
        {"/tmp/Layout.pdf", "/tmp/Layout.pdf.plist"},
    };
    for (const Case& c : cases) {
        SavePanel::setPresenter(
            [&](const SavePanel&) { return std::vector<std::filesystem::path>{c.typed}; });
        EXPECT_EQ(panel->runModal(), kModalResponseOK) << c.typed;
        EXPECT_EQ(panel->url(), c.saved) << c.typed;
    }

    auto open = make<OpenPanel>();
    open->setAllowsMultipleSelection(true);
    SavePanel::setPresenter([](const SavePanel& p) {
        EXPECT_TRUE(p.isOpenPanel());
        return std::vector<std::filesystem::path>{"/a.plist", "/b.txt"};
    });
    EXPECT_EQ(open->runModal(), kModalResponseOK);
    EXPECT_EQ(open->urls().size(), 2u);
    SavePanel::setPresenter(nullptr);
}
