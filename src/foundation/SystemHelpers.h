#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Small system questions shared by many subsystems.

// YES for a name longer than 6 characters that does not begin with "." and ends with ".plist" in any case.
bool isVisiblePlistFileName(std::string_view name);

// YES when a screen has a backing scale factor of exactly 2; NO while the windowing layer has installed no
// ScreenScaleFactorsHooks.
bool hasRetinaScreen();

// Help pages are found by anchors made of a topic and this ending ("gridPanelVelonmarA").
inline constexpr std::string_view kHelpAnchorSuffix = "VelonmarA";
// Shows an anchor of a help book; installed by the application shell with its book's name.
using HelpViewer = std::function<void(const std::string& book, const std::string& anchor)>;
void setHelpBook(std::string bookName, HelpViewer viewer);
// Asks the help viewer to show the anchor; nothing happens while no help book is installed.
void openHelpAnchor(const std::string& anchor);
