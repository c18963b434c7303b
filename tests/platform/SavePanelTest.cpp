#include "platform/SavePanel.h"
#include "platform/PanelPresenterFakes.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SavePanel, AnswersCancelAndTheAllowedExtension) {
    auto panel = make<SavePanel>();
    panel->setAllowedFileTypes({"plist", "txt"});
    EXPECT_EQ(panel->runModal(), kModalResponseCancel) << "no presenter: cancelled";

    // The type the presenter reports chosen (none: the first stays chosen).
    struct Case {
        const char* typed;
        int chosen;
        const char* saved;
    };
    // An extension that is not allowed counts as part of the name, so ".pdf" gets ".plist" added.
    // An allowed one is kept even when another type is chosen.
    const Case cases[] = {
        {"/tmp/Layout", -1, "/tmp/Layout.plist"},         {"/tmp/Layout.txt", -1, "/tmp/Layout.txt"},
        {"/tmp/Layout.pdf", -1, "/tmp/Layout.pdf.plist"}, {"/tmp/Layout", 1, "/tmp/Layout.txt"},
        {"/tmp/Layout.plist", 1, "/tmp/Layout.plist"},
    };
    for (const Case& c : cases) {
        // The panel is reused, so an earlier case's choice would otherwise carry over.
        panel->setSelectedFileType(0);
        answerSavePanelsWith([&](SavePanel& shown) {
            if (c.chosen >= 0)
                shown.setSelectedFileType(static_cast<std::size_t>(c.chosen));
            return std::vector<std::filesystem::path>{c.typed};
        });
        EXPECT_EQ(panel->runModal(), kModalResponseOK) << c.typed;
        EXPECT_EQ(panel->url(), c.saved) << c.typed;
    }

    auto open = make<OpenPanel>();
    open->setAllowsMultipleSelection(true);
    answerSavePanelsWith([](const SavePanel& p) {
        EXPECT_TRUE(p.isOpenPanel());
        return std::vector<std::filesystem::path>{"/a.plist", "/b.txt"};
    });
    EXPECT_EQ(open->runModal(), kModalResponseOK);
    EXPECT_EQ(open->urls().size(), 2u);
    // A file the panel's filter refuses is not answered, even when named in the panel.
    open->setShouldEnableURL([](const std::filesystem::path& file) { return file.extension() == ".plist"; });
    // One refused file out of two cancels the whole answer.
    EXPECT_EQ(open->runModal(), kModalResponseCancel);
    EXPECT_TRUE(open->urls().empty());
    answerSavePanelsWith([](const SavePanel&) { return std::vector<std::filesystem::path>{"/a.plist"}; });
    EXPECT_EQ(open->runModal(), kModalResponseOK);
    answerSavePanelsWith(nullptr);
}
