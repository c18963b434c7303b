#pragma once

#include "effects/VLDBrush.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's brush library and its files: "Brushes.plist" in the application support folder (an XML
// property list whose root array holds one brush per entry, in the user's order), the factory brushes of
// the bundled seed drawing (the brushes of the paths on its layer "Paper"), and exported brush files.
// Main thread only.
class VLDBrushLibrary {
public:
    using Brushes = std::vector<platform::Ref<const VLDBrush>>;

    static constexpr std::string_view kLibraryFileName = "Brushes.plist";
    static constexpr std::string_view kFactoryResourceName = "FactoryBrushes.vmdraw.gz";
    static constexpr std::string_view kFactoryLayerName = "Paper";
    // A library file that could not be read is kept under this name beside it before it is replaced.
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    // Brush files are taken in from kImportMinBytes to kImportMaxBytes bytes; an export of
    // kExportMinBytes or fewer is not written.
    static constexpr std::uintmax_t kImportMinBytes = 51;
    static constexpr std::uintmax_t kImportMaxBytes = 199999;
    static constexpr std::size_t kExportMinBytes = 20;
    // Appends at the end.
    static constexpr std::size_t kAppend = static_cast<std::size_t>(-1);

    // What reading the library file found: the brushes, and whether a file was there that could not be
    // read (not a property list, or a root that is no array), which was then kept aside.
    struct Read {
        Brushes brushes;
        bool damaged = false;
    };
    static Read readLibrary();
    // Writes the brushes (names made distinct first) over the file. On failure shows an alert and answers
    // false.
    static bool writeLibrary(Brushes& brushes);

    // The factory brushes in drawing order; empty when the seed is missing or unreadable.
    static Brushes factoryBrushes();
    // The factory brushes not in library, names aside.
    static Brushes missingFactoryBrushes(const Brushes& library);

    // Adds brushes at index (kAppend or past the end appends), a group keeping its order; a brush already
    // in the library (names aside) is not added and its library twin is answered among the duplicates.
    struct Inserted {
        std::size_t added = 0;
        Brushes duplicates;
    };
    static Inserted insertBrushes(Brushes& library, const Brushes& brushes, std::size_t index);
    // Removes, for each brush given, the first library brush equal to it including the name.
    static bool deleteBrushes(Brushes& library, const Brushes& brushes);
    // The warning's text for the duplicates; empty for none.
    static std::string duplicateWarningText(const Brushes& duplicates);

    // Whether the file may be imported: "plist" or "txt" (any case), kImportMinBytes to kImportMaxBytes
    // bytes, a property list whose root is a non-empty array whose first entry is a dictionary with
    // "BrushType".
    static bool importAcceptsFile(const std::filesystem::path& path);
    // The brushes of an accepted file; empty for any other.
    static Brushes brushesOfFile(const std::filesystem::path& path);
    // The brushes as the XML property list written by an export and a copy; nothing for no brushes and
    // for data of kExportMinBytes or fewer.
    static std::optional<platform::PlistData> exportData(const Brushes& brushes);
    // The brushes of exported data or drag data (XML or binary); empty for anything else.
    static Brushes brushesOfData(const platform::PlistData& data);
};
