#pragma once

#include "platform/ErrorInfo.h"
#include "platform/ItemsMadeInBatches.h"
#include "platform/PartsLaidOutAhead.h"
#include "platform/PlistValue.h"

#include <string_view>
#include <vector>

namespace platform {

// The XML form of property lists byte for byte as libplist lays it out: tabs for the nesting, "&", "<"
// and ">" escaped, reals as "%.17g" with "0.0", "nan" and "±infinity" spelled out, data in base64 lines
// that narrow with the nesting.
//
// Lays out prefix, value nested at depth, then suffix into text (only checks the value when text is
// null), copying in the parts laid out ahead where they stand. False with failure set when XML cannot
// hold the value; with stoppedAtNul set instead when a string or a dictionary key holds a NUL character,
// which only the binary form can hold.
bool layOutXmlPropertyList(const PlistValue& value, int depth, std::string_view prefix,
                           std::string_view suffix, const PartsLaidOutAhead* ahead, PlistData* text,
                           Ref<const ErrorInfo>* failure, bool* stoppedAtNul);

// The same for a whole, in pieces in order, its values checked as they are laid out: the bytes of the
// parts laid out ahead are taken over from them (ahead holds them no more), never copied.
bool layOutXmlPropertyListInPieces(const PlistValue& value, std::string_view prefix, std::string_view suffix,
                                   PartsLaidOutAhead* ahead, std::vector<PlistData>* pieces,
                                   Ref<const ErrorInfo>* failure, bool* stoppedAtNul);

// Lays out a part of a list as XML, for PartsLaidOutAhead.
void layOutXmlPart(PartsLaidOutAhead::Part& part);
// Lays out a dictionary part with one more entry, key with a list of count items made by make as they are
// written, as XML, for PartsLaidOutAhead.
void layOutXmlPartWithItemsMade(PartsLaidOutAhead::Part& part, std::string_view key, std::size_t count,
                                const ItemsMaker& make);

} // namespace platform
