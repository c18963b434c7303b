#pragma once

#include "platform/ErrorInfo.h"
#include "platform/PlistValue.h"

#include <string_view>

namespace platform {

// What the XML form starts with, as every writer lays it out.
inline constexpr std::string_view kXmlPropertyListProlog =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// The two readers of the XML property-list form behind PropertyListSerialization.
//
// The plain reader takes only the form written here and by the usual writers: the standard prolog, the
// elements without attributes or spaces in their tags, text with the five named entities, decimal
// integers and reals, base64 in whole groups of four, dates as "YYYY-MM-DDTHH:MM:SSZ", every key
// followed by its value. Within that form every reader of property lists agrees on the value, so it is
// read in one pass without a node tree. Anything else it leaves alone (false, value untouched) for the
// full reader, which decides what is accepted and what is refused: the plain reader never refuses.
// Given gaveBack, the reader may hand the pages of the text it has read back to the system as it goes
// (see giveBackBufferPages), and sets gaveBack when it did: the text is then spent, and when the reader
// gave up after that the full reader needs it read anew. Given fileMapped, the text is a file mapped into
// memory, whose pages read from the file again once handed back: the reader hands back what it and its
// scout have passed, and nothing is spent.
bool readPlainXmlPropertyList(std::string_view text, PlistValue* value, bool* gaveBack = nullptr,
                              bool fileMapped = false);

// The full reader: the nesting checked first, then libplist's parser.
bool readXmlPropertyListThroughLibrary(std::string_view text, PlistValue* value, Ref<const ErrorInfo>* error);

} // namespace platform
