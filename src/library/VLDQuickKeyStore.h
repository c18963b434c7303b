#pragma once

#include "library/VLDUserTool.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <filesystem>
#include <string_view>
#include <vector>

// The application's quick keys: user tools, each carrying the letter that picks or performs it while a
// drawing has the keyboard, kept for the run and stored in the application state "QuickKeys"
// ({"UserTools": [...], "QuickKeysVersion": "Version 1"}). Quick-keys files (export, import and the
// factory list) are property lists whose root is an array of user-tool dictionaries. Main thread only.

using VLDQuickKeyList = std::vector<platform::Ref<const VLDUserTool>>;

inline constexpr std::string_view kQuickKeysStateKey = "QuickKeys";
inline constexpr std::string_view kQuickKeysToolsKey = "UserTools";
inline constexpr std::string_view kQuickKeysVersionKey = "QuickKeysVersion";
inline constexpr std::string_view kQuickKeysVersion = "Version 1";
// The factory list ships in the program's resource folder under this name.
inline constexpr std::string_view kFactoryQuickKeysResource = "factoryQuickKeys.txt";

// The application's quick keys; empty for none.
const VLDQuickKeyList& applicationQuickKeys();
void setApplicationQuickKeys(VLDQuickKeyList list);

// Makes the list the application's quick keys and records the stored form ("UserTools" only for a
// non-empty list).
void recordQuickKeys(const VLDQuickKeyList& list);
// A tool from each dictionary of the array that binds a single character; anything else is skipped.
// Empty for a value that is no array.
VLDQuickKeyList quickKeyToolsFromPropertyLists(const platform::PlistValue& array);
// The file's tools; empty for an unreadable file, a root that is no array or no usable entry. A file that
// does not parse shows an alert built from the error.
VLDQuickKeyList readQuickKeysFile(const std::filesystem::path& path);
// The same for a file's bytes.
VLDQuickKeyList readQuickKeysData(std::string_view data);
// Where the factory list is read from: the program's resource folder, or a test's.
void setFactoryQuickKeysFolder(std::filesystem::path folder);
// The factory list's tools, read afresh; empty when the resource is missing, a folder or unusable.
VLDQuickKeyList loadFactoryQuickKeys();
// At launch, with what is stored under "QuickKeys": nothing stored records the factory list; a dictionary
// whose "UserTools" is an array makes its tools the quick keys (not recorded again); anything else changes
// nothing.
void restoreQuickKeysFromAppStates(const platform::PlistValue& stored);
// The drawing views read the application's quick keys at each key press (false takes them away).
void installApplicationQuickKeyTable(bool install = true);
