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
// Asks the installed HelpBookHooks to show the anchor of their book; nothing happens while none are
// installed or their book has no name.
void openHelpAnchor(const std::string& anchor);
