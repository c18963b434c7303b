#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class VLDBezier;
class VLDGraphic;

// The files of the panels' named lists ("Dashes.plist", "Shadows.plist"): one XML property list in the
// application support folder whose root is the array of entries. Reached through the attribute panel
// hooks; without them no list has a file. Main thread only.

// More entries than any menu can show; a file's entries past this many are not read.
inline constexpr std::size_t kMaxNamedListEntries = 1000;

// What reading a list's file found.
struct VLDNamedListFile {
    // No path, or no file there: the caller may seed it.
    bool missing = true;
    // The entries of the root array, at most kMaxNamedListEntries; empty when the file is not a property
    // list or its root is no array.
    platform::PlistArray entries;
    // The file is there but is no property list whose root is an array: writing over it would lose it.
    bool unreadable = false;
};
// A file of minimumBytes or fewer counts as an empty list.
VLDNamedListFile readNamedListFile(std::string_view fileName, std::size_t minimumBytes = 0);

// The entries of a property list's root array, at most kMaxNamedListEntries; empty for another root.
platform::PlistArray namedListEntries(const platform::PlistValue& root);

// Writes entries as the file's XML property list, replacing it whole. On failure shows an alert with the
// write's error (the file-save error when there is none) and answers false.
bool writeNamedListFile(std::string_view fileName, const platform::PlistArray& entries);

// Moves an unreadable list file aside, beside itself as "<name>.unreadable" (then "<name>.unreadable-2"
// and on), so that the next write keeps it; true when there is no file left in the way.
bool setAsideNamedListFile(std::string_view fileName);

// Writes a seed list's data as the file, creating the folder; false when it could not be written.
bool seedNamedListFile(std::string_view fileName, const platform::PlistData& data);

// The entries of the list's file (see readNamedListFile); without the file, and where there is a support
// folder for one, the entries of the seed's data, which is then written as the file.
platform::PlistArray readOrSeedNamedList(std::string_view fileName, std::size_t minimumBytes,
                                         const std::function<std::optional<platform::PlistData>()>& seed);

// The seed drawings are small; a resource that decompresses to more is not read.
inline constexpr std::size_t kMaxNamedSeedDrawingBytes = std::size_t(8) << 20;

// The dictionary of a bundled seed drawing (a gzip-compressed drawing); nothing when the resource is
// missing, cannot be decompressed or is no property list.
std::optional<platform::PlistValue> readSeedDrawing(std::string_view resourceName);

// One entry of a seed drawing: a plain group (no subclass) of exactly one text area and one path (or, for
// a list that asks, one other graphic of its kind).
struct VLDSeedGroup {
    platform::Ref<VLDGraphic> group;
    const VLDGraphic* text = nullptr;
    const VLDBezier* path = nullptr;
    // The member that is not the text.
    const VLDGraphic* shape = nullptr;
};
// The seed groups of the first layer of the drawing's dictionary named layerName, in order, at most
// kMaxNamedListEntries; every other graphic is skipped. The member beside the text is a path, or one that
// accepts says is of the list's kind.
std::vector<VLDSeedGroup> seedGroupsOfLayer(const platform::PlistValue& drawing, std::string_view layerName,
                                            bool (*accepts)(const VLDGraphic&) = nullptr);
