#pragma once

#include "platform/PlistValue.h"

#include <initializer_list>
#include <string_view>

// The export settings records store every option as text, apart from a few nested lists. A record read
// from a drawing or the application states sees only the entries of the type it stores, so that an entry
// of another type reads as a missing one and leaves its option at the value it had.

// The text entries of list, and the entries under nestedKeys when they are dictionaries or arrays; an
// empty dictionary for anything that is not a dictionary.
platform::PlistValue exportSettingsEntries(const platform::PlistValue& list,
                                           std::initializer_list<std::string_view> nestedKeys = {});
