#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How the members of a group may be edited; new groups take the application's mode.
enum : std::int32_t {
    kGroupEditFree = 819,
    kGroupEditRigid = 820,
    kGroupEditFixed = 821,
    kGroupEditSolid = 822,
    // What a name outside the table reads as: no mode at all.
    kGroupEditUnknown = 823,
};

// "Free", "Rigid", "Fixed" or "Solid", localised when asked; nothing for another code.
std::optional<std::string> groupEditName(std::int32_t code, bool localize);
// The code of the first of those names that equals text; kGroupEditUnknown otherwise.
std::int32_t groupEditFromString(std::string_view text, bool localize);
