#include "panels/VLDNamedListFiles.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDErrorCatalogue.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroup.h"
#include "panels/VLDAttributePanelHooks.h"
#include "shapes/VLDBezier.h"

#include "platform/Alert.h"
#include "platform/FileReplacement.h"
#include "platform/PropertyListSerialization.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>

using platform::ErrorInfo;
using platform::PlistValue;
using platform::Ref;

namespace {

std::optional<std::filesystem::path> namedListPath(std::string_view fileName) {
    const VLDAttributePanelHooks* hooks = attributePanelHooks();
    return hooks ? hooks->applicationSupportFilePath(fileName) : std::nullopt;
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

VLDNamedListFile readNamedListFile(std::string_view fileName, std::size_t minimumBytes) {
    VLDNamedListFile found;
    const std::optional<std::filesystem::path> path = namedListPath(fileName);
    std::error_code failed;
    if (!path || !std::filesystem::exists(*path, failed))
        return found;
    found.missing = false;
    if (minimumBytes > 0) {
        const std::uintmax_t size = std::filesystem::file_size(*path, failed);
        if (failed || size <= minimumBytes)
            return found;
    }
    PlistValue root;
    // The reader refuses files past the stored-file limit and lists that expand beyond their size.
    if (platform::PropertyListSerialization::readFile(path->string(), &root, nullptr, nullptr) &&
        root.asArray())
        found.entries = namedListEntries(root);
    else
        found.unreadable = true;
    return found;
}

bool setAsideNamedListFile(std::string_view fileName) {
    const std::optional<std::filesystem::path> path = namedListPath(fileName);
    std::error_code failed;
    if (!path || !std::filesystem::exists(*path, failed))
        return true;
    // A bounded search: past this many kept copies the file is not moved.
    constexpr int kMaxSetAsideCopies = 100;
    for (int copy = 1; copy <= kMaxSetAsideCopies; ++copy) {
        std::filesystem::path aside = *path;
        aside += copy == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(copy);
        if (std::filesystem::exists(aside, failed))
            continue;
        std::filesystem::rename(*path, aside, failed);
        return !failed;
    }
    return false;
}

bool writeNamedListFile(std::string_view fileName, const platform::PlistArray& entries) {
    Ref<const ErrorInfo> error;
    platform::PlistData data;
    const std::optional<std::filesystem::path> path = namedListPath(fileName);
    if (path && platform::PropertyListSerialization::dataFromPropertyList(
                    PlistValue::array(entries), platform::PropertyListFormat::xml, &data, &error)) {
        std::string reason;
        // The first list written may come before any seed made the folder.
        std::error_code ignored;
        std::filesystem::create_directories(path->parent_path(), ignored);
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
    VLDAttributePanelHooks* hooks = attributePanelHooks();
    return hooks && hooks->writeApplicationSupportFile(fileName, data);
}

platform::PlistArray readOrSeedNamedList(std::string_view fileName, std::size_t minimumBytes,
                                         const std::function<std::optional<platform::PlistData>()>& seed) {
    VLDNamedListFile file = readNamedListFile(fileName, minimumBytes);
    if (!file.missing)
        return std::move(file.entries);
    if (!namedListPath(fileName))
        return {};
    const std::optional<platform::PlistData> data = seed();
    if (!data)
        return {};
    seedNamedListFile(fileName, *data);
    PlistValue root;
    if (!platform::PropertyListSerialization::propertyListFromData(*data, &root, nullptr, nullptr))
        return {};
    return namedListEntries(root);
}

std::optional<PlistValue> readSeedDrawing(std::string_view resourceName) {
    const VLDAttributePanelHooks* hooks = attributePanelHooks();
    if (!hooks)
        return std::nullopt;
    const std::optional<std::filesystem::path> resource = hooks->bundleResourcePath(resourceName);
    if (!resource)
        return std::nullopt;
    const std::optional<platform::PlistData> data =
        hooks->unzipDataWithContentsOfFile(*resource, kMaxNamedSeedDrawingBytes);
    PlistValue drawing;
    if (!data ||
        !platform::PropertyListSerialization::propertyListFromData(*data, &drawing, nullptr, nullptr))
        return std::nullopt;
    return drawing;
}

std::vector<VLDSeedGroup> seedGroupsOfLayer(const PlistValue& drawing, std::string_view layerName,
                                            bool (*accepts)(const VLDGraphic&)) {
    std::vector<VLDSeedGroup> found;
    const platform::PlistArray* layers = drawing["VLDLayersList"].asArray();
    if (!layers || layers->empty())
        return found;
    Ref<VLDArchiveStore> store;
    if (drawing["ArchiveMatchStore"].isDictionary()) {
        store = platform::make<VLDArchiveStore>();
        store->loadPropertyListRepresentation(drawing["ArchiveMatchStore"]);
    }
    const PlistValue* layer = nullptr;
    for (const PlistValue& candidate : *layers) {
        if (candidate["LayerName"].isString() && candidate["LayerName"].stringValue() == layerName) {
            layer = &candidate;
            break;
        }
    }
    const platform::PlistArray* graphics = layer ? (*layer)["GraphicsList"].asArray() : nullptr;
    if (!graphics)
        return found;
    for (const PlistValue& list : *graphics) {
        if (found.size() >= kMaxNamedListEntries)
            break;
        if (!list.isDictionary())
            continue;
        Ref<VLDGraphic> graphic = VLDGraphic::graphicWithPropertyListRepresentation(list, store.get());
        if (!graphic)
            continue;
        const VLDGraphic& read = *graphic;
        if (typeid(read) != typeid(VLDGroup))
            continue;
        const std::vector<Ref<VLDGraphic>>& members = static_cast<const VLDGroup&>(read).groupArray();
        if (members.size() != 2)
            continue;
        VLDSeedGroup entry;
        for (const Ref<VLDGraphic>& member : members) {
            if (member->isTextArea())
                entry.text = member.get();
            else if (accepts && accepts(*member))
                entry.shape = member.get();
            else if (auto* bezier = dynamic_cast<const VLDBezier*>(member.get()); bezier && !accepts)
                entry.shape = entry.path = bezier;
        }
        if (!entry.text || !entry.shape)
            continue;
        entry.group = std::move(graphic);
        found.push_back(std::move(entry));
    }
    return found;
}
