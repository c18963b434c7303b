#include "panels/VLDNamedListFiles.h"

#include "foundation/VLDErrorCatalogue.h"
#include "panels/VLDAttributePanelHooks.h"

#include "platform/Alert.h"
#include "platform/FileReplacement.h"
#include "platform/PropertyListSerialization.h"

#include <filesystem>
#include <system_error>

using platform::ErrorInfo;
using platform::PlistValue;
using platform::Ref;

namespace {

std::optional<std::filesystem::path> namedListPath(std::string_view fileName) {
    const VLDAttributePanelHooks& hooks = attributePanelHooks();
    return hooks.applicationSupportFilePath ? hooks.applicationSupportFilePath(fileName) : std::nullopt;
}

} // namespace

platform::PlistArray namedListEntries(const PlistValue& root) {
    const platform::PlistArray* array = root.asArray();
    if (!array)
        return {};
    if (array->size() <= kMaxNamedListEntries)
        return *array;
    return platform::PlistArray(array->begin(), array->begin() + kMaxNamedListEntries);
}

VLDNamedListFile readNamedListFile(std::string_view fileName) {
    VLDNamedListFile found;
    const std::optional<std::filesystem::path> path = namedListPath(fileName);
    std::error_code failed;
    if (!path || !std::filesystem::exists(*path, failed))
        return found;
    found.missing = false;
    PlistValue root;
    // The reader refuses files past the stored-file limit and lists that expand beyond their size.
    if (platform::PropertyListSerialization::readFile(path->string(), &root, nullptr, nullptr))
        found.entries = namedListEntries(root);
    return found;
}

bool writeNamedListFile(std::string_view fileName, const platform::PlistArray& entries) {
    Ref<const ErrorInfo> error;
    platform::PlistData data;
    const std::optional<std::filesystem::path> path = namedListPath(fileName);
    if (path && platform::PropertyListSerialization::dataFromPropertyList(
                    PlistValue::array(entries), platform::PropertyListFormat::xml, &data, &error)) {
        std::string reason;
        if (platform::FileReplacement::replaceContents(*path, data, &reason))
            return true;
        error = ErrorInfo::platform(platform::PlatformErrorCode::fileWrite, "The list could not be saved.",
                                    reason);
    }
    if (!error)
        error = fileSaveError();
    platform::Alert::alertWithError(*error)->runModal();
    return false;
}

bool seedNamedListFile(std::string_view fileName, const platform::PlistData& data) {
    const VLDAttributePanelHooks& hooks = attributePanelHooks();
    return hooks.writeApplicationSupportFile && hooks.writeApplicationSupportFile(fileName, data);
}
