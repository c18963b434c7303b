#pragma once

#include "platform/Event.h"

#include <string>

// What the point-by-point creation loops of paths wait for and the keys they act on.
namespace pathcreation {

inline constexpr platform::EventMask kEventMask =
    platform::kLeftMouseDownMask | platform::kLeftMouseUpMask | platform::kMouseMovedMask |
    platform::kLeftMouseDraggedMask | platform::kKeyDownMask | platform::kFlagsChangedMask;

// Keys of the creation loops, as the first character typed without modifiers.
inline constexpr char kTabKey = 9;
inline constexpr char kEnterKey = 3;
inline constexpr char kReturnKey = 13;
inline constexpr char kDeleteKey = 127;
// Typed input drops its last character.
inline constexpr char kBackspaceKey = 8;

// The first character typed, without modifiers; 0 for none.
inline char creationKey(const platform::Event& event) {
    const std::string& typed = event.charactersIgnoringModifiers();
    return typed.empty() ? 0 : typed.front();
}

} // namespace pathcreation
