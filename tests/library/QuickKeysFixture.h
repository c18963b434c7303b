/*
 * Quick keys, the shared panel and the handlers for alerts and file panels outlive a single
 * fixture object, so SetUp puts each into a known state and TearDown takes it back. A test
 * typically writes a factory list, shows the panel, works on its keys and then reads the bound
 * letters or the stored state. The handlers write what they saw into the fixture's fields, where
 * the test can check it.
 */
#pragma once

// The quick keys over a palette set of their own (tools/ToolsFixture.h), a factory list in a temporary
// folder, the application's states faked, alerts counted and the file panels answered by the test.

#include "library/VLDQuickKeyController.h"
#include "library/VLDQuickKeyStore.h"
#include "library/VLDQuickKeyView.h"
#include "library/VLDQuickKeysView.h"
#include "tools/ToolsFixture.h"

#include "TestTempPath.h"

#include "platform/Alert.h"
#include "platform/PanelPresenterFakes.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyListSerialization.h"
#include "platform/SavePanel.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace quick_keys_fixture {

using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

// A quick-key tool dictionary: a creation tool of the class, or an action tool for a name ending in
// "ActionTool", bound to key (none when empty).
inline PlistDictionary toolDict(const std::string& key, const std::string& classOrAction) {
    PlistDictionary list;
    // The name must be longer than the ending: "AlignActionTool" becomes an Action, while a bare
    // "ActionTool" with its 10 characters counts as a Class.
    const bool action = classOrAction.size() > 10 && classOrAction.ends_with("ActionTool");
    list.set(action ? "Action" : "Class", PlistValue::string(classOrAction));
    list.set("ToolTip", PlistValue::string(classOrAction + " tip"));
    if (!key.empty())
        list.set("QuickKey", PlistValue::string(key));
    return list;
}

inline Ref<const VLDUserTool> keyTool(const std::string& key, const std::string& classOrAction) {
    return VLDUserTool::withImmutablePropertyList(toolDict(key, classOrAction));
}

// Keeps the order of tools; an empty list gives an empty array, not a missing value.
inline PlistValue toolArray(const std::vector<PlistDictionary>& tools) {
    PlistArray array;
    for (const PlistDictionary& tool : tools)
        array.push_back(PlistValue::dictionary(tool));
    return PlistValue::array(std::move(array));
}

inline std::string xmlText(const PlistValue& value) {
    platform::PlistData data;
    // A failed conversion marks the test as failed but does not stop it, and the text is then
    // whatever data holds.
    EXPECT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        value, platform::PropertyListFormat::xml, &data, nullptr));
    return std::string(data.begin(), data.end());
}

// Replaces an existing file. The folder must exist, as ofstream creates none; the stream closes on
// return, so the text can be read back at once.
inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

class QuickKeysFixture : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // Clears leftovers first, so a test starts with no factory list unless it writes one.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "resources");
        setFactoryQuickKeysFolder(root / "resources");
        setApplicationQuickKeys({});
        // The handler captures this, so TearDown has to remove it before the fixture goes.
        answerAlertsWith([this](const platform::Alert&) {
            ++alerts;
            return platform::kAlertFirstButtonReturn;
        });
        answerSavePanelsWith(
            [this](platform::SavePanel& panel) -> std::optional<std::vector<std::filesystem::path>> {
                ++panelsShown;
                // What the panel offers is noted before the answer is chosen, so a test can check
                // it for a cancelled panel too.
                offeredDirectory = panel.directory();
                offeredName = panel.nameFieldStringValue();
                // The cast holds only for an open panel, hence the test first. A save panel leaves
                // the flag as it was.
                if (panel.isOpenPanel())
                    openPanelFilterSet =
                        static_cast<bool>(static_cast<platform::OpenPanel&>(panel).shouldEnableURL());
                if (!panelAnswer)
                    return std::nullopt;
                return std::vector{*panelAnswer};
            });
    }
    void TearDown() override {
        // The panel goes first, while the quick keys, the folder and the handlers it may use are
        // still in place; the base class is torn down last, mirroring SetUp.
        VLDQuickKeyController::releaseSharedPanelController();
        setApplicationQuickKeys({});
        setFactoryQuickKeysFolder({});
        answerAlertsWith(nullptr);
        answerSavePanelsWith(nullptr);
        std::filesystem::remove_all(root);
        ToolsFixture::TearDown();
    }

    void writeFactory(const std::vector<PlistDictionary>& tools) {
        writeText(root / "resources" / std::string(kFactoryQuickKeysResource), xmlText(toolArray(tools)));
    }
    // The reference is to the one shared panel and is good until TearDown releases it.
    VLDQuickKeyController& shownPanel() {
        VLDQuickKeyController& panel = VLDQuickKeyController::sharedPanelController();
        panel.showWindow(&panel);
        EXPECT_TRUE(VLDQuickKeyController::sharedPanelVisible());
        return panel;
    }
    // The result of keyForLetter is dereferenced unchecked, so letter must have a key on the
    // panel.
    VLDQuickKeyView& key(char letter) {
        return *VLDQuickKeyController::sharedPanelController().quickKeysView().keyForLetter(
            static_cast<char16_t>(letter));
    }
    PlistValue storedQuickKeys() const { return app.appStateObjectForKey(kQuickKeysStateKey); }
    // Follows the order of the application's list: tools bound to A and then K give "AK". The cast
    // to char keeps only plain ASCII letters intact.
    std::string boundLetters() const {
        std::string letters;
        for (const Ref<const VLDUserTool>& tool : applicationQuickKeys())
            letters += static_cast<char>(tool->quickKey());
        return letters;
    }

    const std::filesystem::path root = uniqueTempPath("quick-keys");
    int alerts = 0;
    int panelsShown = 0;
    bool openPanelFilterSet = false;
    std::filesystem::path offeredDirectory;
    std::string offeredName;
    // Empty means that the user cancels; set it before the step that opens a panel.
    std::optional<std::filesystem::path> panelAnswer;
};

} // namespace quick_keys_fixture
