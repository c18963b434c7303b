#pragma once

#include <string>

// The path commands of the main menu's Tools, Transform submenu whose titles other controls borrow.
enum class VLDPathCommand { smoothPath, roundPath, shapePath };

// The command's title as the main menu has it; its localised English name while the menu has none.
std::string pathCommandTitle(VLDPathCommand command);
