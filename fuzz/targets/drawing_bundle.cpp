// A drawing package opened as the document opens it. The input is a property list whose dictionary maps
// member names to their contents (data, or a dictionary for a folder); every member name is also parsed
// as a layer file name.
#include "FuzzDrawing.h"

#include "document/DocumentReading.h"
#include "document/DocumentTypes.h"

#include "platform/PropertyListSerialization.h"

namespace {

// Members of folders within the package, as deep as packages go.
platform::Ref<platform::FileWrapper> wrapperOf(const platform::PlistValue& value, int depth) {
    if (const platform::PlistData* contents = value.asData())
        return platform::FileWrapper::regularFile(*contents);
    const platform::PlistDictionary* members = value.asDictionary();
    if (members == nullptr || depth > platform::FileWrapper::kMaxFolderDepth)
        return nullptr;
    platform::Ref<platform::FileWrapper> folder = platform::FileWrapper::directory();
    for (const auto& [name, member] : *members) {
        std::uint64_t index = 0;
        bool visible = false;
        if (std::optional<std::string> layer = parseLayerFileName(name, &index, &visible))
            fuzz::check(name.view().rfind(*layer, 0) == 0, "a layer file's layer name starts its file name");
        // Names no folder can hold are refused by the folder, as they never come from a disk.
        if (platform::Ref<platform::FileWrapper> wrapper = wrapperOf(member, depth + 1))
            folder->addFileWrapper(name, std::move(wrapper));
    }
    return folder;
}

} // namespace

VELONMAR_FUZZ_TARGET(drawing_bundle) {
    platform::PlistValue package;
    if (!platform::PropertyListSerialization::propertyListFromData(data, &package, nullptr, nullptr) ||
        !package.isDictionary())
        return;
    fuzz::openDrawing(wrapperOf(package, 0), *typeNameForDocumentType(kDocumentTypeBundle),
                      "drawing.vmdbundle");
}
