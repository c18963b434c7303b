#pragma once

#include "platform/ErrorInfo.h"
#include "platform/Object.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class VLDFontMapSet;

// The font-map sets as files: one property list per set, named after the set, in the folder "FontMaps"
// of the application-support folder.

// The name of a set without one.
inline constexpr std::string_view kDefaultFontMapSetName = "Default";

std::filesystem::path fontMapsFolderPath();
// The file name of a set's name ("Default" for none); none for a name that could leave the folder or
// hide there: empty, with "/", a control character or a leading dot, or not UTF-8.
std::optional<std::string> fontMapSetFileName(const std::optional<std::string>& setName);

// The set stored under the name, named so whatever the file says; an empty set of that name when the file
// is missing or damaged; null for a name that is no safe file name.
platform::Ref<VLDFontMapSet> loadFontMapSetNamed(const std::optional<std::string>& name);
// Replaces the set's file in the folder (the font-maps folder when none is given) whole, making the
// folder when missing. A failure is shown in an alert and answered with false and the error.
bool writeFontMapSetToFolder(const VLDFontMapSet& set, const std::optional<std::filesystem::path>& folder,
                             platform::Ref<const platform::ErrorInfo>* error = nullptr);
// Writes the three factory sets unless the folder already holds the last of them.
void installFactoryFontMapSets();

// The application's active set; null until the shell installs one.
platform::Ref<VLDFontMapSet> activeFontMapSet();
void setActiveFontMapSet(platform::Ref<VLDFontMapSet> set);
