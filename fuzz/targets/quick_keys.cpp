// Quick-keys files as the import panel's filter and the reader take them, and as the keyboard shows them:
// every tool read binds one character, the tools write a file that reads back to the same tools, and the
// keyboard holds at most one tool per letter.
#include "FuzzTarget.h"

#include "library/VLDQuickKeyController.h"
#include "library/VLDQuickKeyStore.h"
#include "library/VLDQuickKeysView.h"

#include "platform/PropertyListSerialization.h"

#include <string_view>

VELONMAR_FUZZ_TARGET(quick_keys) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    const bool enabled = VLDQuickKeyController::quickKeysDataEnabled(text);
    const VLDQuickKeyList tools = readQuickKeysData(text);
    fuzz::check(!enabled || data.size() > VLDQuickKeyController::kMinImportFileSize,
                "the filter greys out short files");
    platform::PlistArray written;
    for (const platform::Ref<const VLDUserTool>& tool : tools) {
        fuzz::check(tool->quickKey() != 0, "every quick-key tool binds a character");
        written.push_back(platform::PlistValue::dictionary(tool->propertyListRepresentation()));
    }
    const VLDQuickKeyList back =
        quickKeyToolsFromPropertyLists(platform::PlistValue::array(std::move(written)));
    fuzz::check(back.size() == tools.size(), "quick keys read back to as many tools");
    for (std::size_t i = 0; i < back.size(); ++i)
        fuzz::check(back[i]->targetMatches(tools[i].get()), "quick keys read back to the same tools");
    VLDQuickKeysView keyboard;
    keyboard.loadQuickKeys(tools);
    fuzz::check(keyboard.boundTools().size() <= 26, "one tool per letter key");
    fuzz::check(keyboard.quickKeysMatch(keyboard.boundTools()) || keyboard.boundTools().empty(),
                "the keyboard matches its own tools");
}
