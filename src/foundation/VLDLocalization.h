#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text shown to the user passes through localizedAppString: the English text is its own key in
// the "LocStrings" table. The table and the localisation flag are installed once at launch (tests
// install their own) and only read afterwards, so any thread may call these.

// The translation of text, or text itself when the interface is English or the table lacks it.
std::string localizedAppString(std::string_view text);

// format (already localised) with each "%@" in turn replaced by the next of objects; a "%@" beyond them stays
// as it is.
std::string formatWithObjects(std::string_view format, std::initializer_list<std::string_view> objects);

// Localises the words kept for the whole run ("NA", "None"); called once at launch after the table is
// installed.
void cacheLocalizedWords();
// The kept localised "NA" (localised now when nothing was kept yet).
std::string notAvailableString();
// The kept localised "None", the first item of the sounds menu.
std::string localizedNoneString();
