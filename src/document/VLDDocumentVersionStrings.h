#pragma once

#include "platform/PlistValue.h"

class VLDDocument;

// The key of the drawing's version texts in its stored dictionary.
inline constexpr std::string_view kDocDictVersionStringsKey = "ArrayVersionStrings";

// For every version string of the drawing, its text and then its tag string, in one flat array; the
// null value when there is none.
platform::PlistValue documentIDVersionStringPairs(const VLDDocument& document);
// Gives each version string whose tag a pair names that pair's text. Entries that are not strings and a
// trailing half pair are skipped.
void readVersionKeysWithArray(VLDDocument& document, const platform::PlistValue& pairs);
