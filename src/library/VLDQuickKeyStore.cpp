/*
 * Keeps the application's quick keys in one in-memory list, converts them to and from property
 * lists, and serves them to the drawing views as a table. File, factory and stored data all pass
 * through quickKeyToolsFromPropertyLists, which drops unusable entries. recordQuickKeys changes
 * the list and the stored state together, while setApplicationQuickKeys changes the list alone.
 * The factory folder has to be set before a factory list can be loaded.
 */
#include "library/VLDQuickKeyStore.h"

#include "preferences/VLDAppHooks.h"
#include "tools/QuickKeyTableHooks.h"

#include "platform/Alert.h"
#include "platform/ErrorInfo.h"
#include "platform/PropertyListSerialization.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

struct QuickKeyStoreState {
    VLDQuickKeyList list;
    std::filesystem::path factoryFolder;
};

QuickKeyStoreState& quickKeyStoreState() {
    static QuickKeyStoreState state;
    return state;
}

} // namespace

// The reference is to the live list: its contents change with the next set or record, so iterators
// must not be kept across one.
const VLDQuickKeyList& applicationQuickKeys() {
    return quickKeyStoreState().list;
}

void setApplicationQuickKeys(VLDQuickKeyList list) {
    quickKeyStoreState().list = std::move(list);
}

void recordQuickKeys(const VLDQuickKeyList& list) {
    // The parameter is taken by value, so the list is copied before the old one is replaced; even
    // applicationQuickKeys() itself can be passed.
    setApplicationQuickKeys(list);
    PlistDictionary stored;
    if (!list.empty()) {
        platform::PlistArray tools;
        tools.reserve(list.size());
        for (const platform::Ref<const VLDUserTool>& tool : list)
            tools.push_back(PlistValue::dictionary(tool->propertyListRepresentation()));
        stored.set(std::string(kQuickKeysToolsKey), PlistValue::array(std::move(tools)));
    }
    // Written for an empty list too. After Clear the state is a dictionary with a version only,
    // which restoreQuickKeysFromAppStates tells apart from nothing stored, so the factory keys do
    // not return at the next launch.
    stored.set(std::string(kQuickKeysVersionKey), PlistValue::string(std::string(kQuickKeysVersion)));
    if (VLDAppHooks* app = appHooks())
        app->recordAppState(PlistValue::dictionary(std::move(stored)), kQuickKeysStateKey);
}

// Order is kept, and two tools with the same character both stay in the list.
VLDQuickKeyList quickKeyToolsFromPropertyLists(const PlistValue& array) {
    VLDQuickKeyList tools;
    const platform::PlistArray* entries = array.asArray();
    if (!entries)
        return tools;
    for (const PlistValue& entry : *entries) {
        const PlistDictionary* list = entry.asDictionary();
        if (!list)
            continue;
        // A tool without its one character could never be typed, nor shown on a key.
        platform::Ref<const VLDUserTool> tool = VLDUserTool::withImmutablePropertyList(*list);
        if (tool->quickKey() != 0)
            tools.push_back(std::move(tool));
    }
    return tools;
}

// A file that cannot be opened or read gives an empty list without an alert; only the parsing step
// shows one.
VLDQuickKeyList readQuickKeysFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return {};
    return readQuickKeysData(data);
}

VLDQuickKeyList readQuickKeysData(std::string_view data) {
    PlistValue root;
    platform::Ref<const platform::ErrorInfo> error;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &root, nullptr, &error)) {
        if (error)
            platform::Alert::alertWithError(*error)->runModal();
        return {};
    }
    return quickKeyToolsFromPropertyLists(root);
}

void setFactoryQuickKeysFolder(std::filesystem::path folder) {
    quickKeyStoreState().factoryFolder = std::move(folder);
}

VLDQuickKeyList loadFactoryQuickKeys() {
    const std::filesystem::path& folder = quickKeyStoreState().factoryFolder;
    // Without this test an empty folder would make the resource name relative to the current
    // directory.
    if (folder.empty())
        return {};
    const std::filesystem::path resource = folder / kFactoryQuickKeysResource;
    std::error_code failure;
    if (!std::filesystem::exists(resource, failure) || std::filesystem::is_directory(resource, failure))
        return {};
    return readQuickKeysFile(resource);
}

void restoreQuickKeysFromAppStates(const PlistValue& stored) {
    if (stored.isNull()) {
        // Recording the factory list stores a dictionary, so later launches take the other branch.
        recordQuickKeys(loadFactoryQuickKeys());
        return;
    }
    const PlistDictionary* record = stored.asDictionary();
    const PlistValue* tools = record ? record->find(kQuickKeysToolsKey) : nullptr;
    if (tools && tools->isArray())
        setApplicationQuickKeys(quickKeyToolsFromPropertyLists(*tools));
}

// The table is rebuilt from the live list at each request, so changed quick keys need no new
// installation.
void installApplicationQuickKeyTable(bool install) {
    struct ApplicationQuickKeyTable : QuickKeyTableHooks {
        std::vector<VLDQuickKeyRecord> quickKeyTable() override {
            std::vector<VLDQuickKeyRecord> table;
            for (const platform::Ref<const VLDUserTool>& tool : applicationQuickKeys())
                table.push_back({tool->quickKey(), tool->classStringUserTool(), tool->actionUserTool()});
            return table;
        }
    };
    // Static because the hooks keep a pointer to it after this function returns.
    static ApplicationQuickKeyTable table;
    installQuickKeyTableHooks(install ? &table : nullptr);
}
