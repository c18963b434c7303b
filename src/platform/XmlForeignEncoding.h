#pragma once

struct XML_ParserStruct;

namespace platform {

// Lets an expat parser read documents declared in encodings it does not know itself ("windows-1251",
// "KOI8-R", "Shift_JIS"), through iconv: those whose bytes are each a character or start a sequence whose
// length the first byte tells. Any other encoding still ends the parse as unknown.
void readForeignXmlEncodings(XML_ParserStruct* parser);

} // namespace platform
