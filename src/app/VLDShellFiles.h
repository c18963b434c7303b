#pragma once

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// Small services of the shell: the order of windows on screen and the files of the application
// support folder. Main thread only.

// The window numbers of all windows on screen, front to back, as the palette ordering last read them.
const std::vector<std::int64_t>& windowOrderList();
void setWindowOrderList(std::vector<std::int64_t> windowNumbers);

// For sorting windows front to back by their window numbers: -1 when a stands before b in the window
// order list, 1 when after, 0 otherwise. A window missing from the list counts as index -1, so it sorts
// before every listed window and two missing windows are equal.
int compareWindowsByStackOrder(std::int64_t windowA, std::int64_t windowB);

// Whether name can be one file of a folder: not empty, not "." or "..", valid UTF-8 without a slash
// or a control character. Names read from files and settings pass this before they become paths, so
// nothing is written outside its folder.
bool isPlainFileName(std::string_view name);
// The path of the named file in the application support folder; nothing for a name that is not a
// plain file name.
std::optional<std::filesystem::path> applicationSupportFilePath(std::string_view name);

// Writes data as the named file of the application support folder, creating the folder when it is
// missing; the file is replaced whole. On failure answers false with the error and shows it in an
// alert, the write failures only the first time in a run (later ones are told to the caller alone).
bool writeApplicationSupportFile(std::string_view name, const platform::PlistData& data,
                                 platform::Ref<const platform::ErrorInfo>* error = nullptr);
