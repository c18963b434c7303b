// Rich text from the pasteboard and from files: what reads is written as RTF, which reads back to the
// same characters.
#include "FuzzTarget.h"
#include "FuzzValues.h"

#include "platform/AttributedString.h"
#include "platform/RichText.h"

using namespace platform;

VELONMAR_FUZZ_TARGET(rich_text) {
    RichTextDocumentAttributes document;
    const Ref<AttributedString> read = attributedStringFromRTF(fuzz::text(data), &document);
    if (!read)
        return;
    const Ref<AttributedString> back = attributedStringFromRTF(rtfFromAttributedString(*read, document));
    fuzz::check(back != nullptr, "written rich text reads back");
    // Paragraph ends of other kinds are written as one kind.
    std::u16string expected = read->string();
    for (char16_t& c : expected)
        if (c == u'\r' || c == 0x2029)
            c = u'\n';
    fuzz::check(back->string() == expected, "written rich text reads back to the same characters");
}
