#pragma once

#include "plugins/common/PlugInInstance.h"

#include "platform/PlistValue.h"

#include <string>
#include <string_view>

// The metadata importer as a component: its factory, identifiers and interface table. Slot 4 holds the
// import function of the interface last asked for: by path or by file URL.

inline constexpr std::string_view kMetadataImporterFactoryID = "97E4E929-5769-489A-AC2D-46829CFC241C";
inline constexpr std::string_view kMetadataImporterTypeID = "8B08C4BF-415B-11D8-B3F9-0003936726FC";
inline constexpr std::string_view kMetadataImporterPathInterfaceID = "6EBC27C4-899C-11D8-84AE-0003936726FC";
inline constexpr std::string_view kMetadataImporterURLInterfaceID = "13F60F02-3622-4F35-9891-EC10E6CD08F8";
inline constexpr std::size_t kMetadataImportSlot = 4;

// The import function of slot 4: the file named by a path or a file URL, read under the content type.
using MetadataImportFunction = bool (*)(PlugInInstance* instance, platform::PlistValue* attributes,
                                        std::string_view contentType, const std::string& location);

const PlugInKind& metadataImporterKind();
PlugInInstance* MetadataImporterPluginFactory(const PlugInUUID& requestedType);

// A "file://" URL's file, read; false for other URLs and for files that give nothing.
bool GetMetadataForURL(PlugInInstance* instance, platform::PlistValue* attributes,
                       std::string_view contentType, const std::string& url);
// The same for a path, through its file URL.
bool getMetadataForFilePath(PlugInInstance* instance, platform::PlistValue* attributes,
                            std::string_view contentType, const std::string& path);
// The file URL of an absolute path, every byte outside the unreserved ones escaped; empty for a relative
// path.
std::string importerFileURLWithPath(const std::string& path);
// The path of a file URL; nothing for other URLs or broken escapes.
std::optional<std::string> importerPathOfFileURL(std::string_view url);
