#pragma once

#include <functional>

class QComboBox;
struct VLDHatchMenu;

// Fills popup with the hatch panel's menu: separators, items that cannot be chosen greyed, the named
// dash patterns with their pictures; then selects the menu's choice and enables the pop-up as it says.
void showHatchMenuPopup(QComboBox& popup, const VLDHatchMenu& menu);

// Passes the index of each item the user picks (not the window's own writes) to chosen.
void connectHatchMenuPopup(QComboBox& popup, std::function<bool()> writing, std::function<void(int)> chosen);
