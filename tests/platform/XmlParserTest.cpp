#include "platform/XmlParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every event as one line, in order.
class XmlParserRecordingDelegate : public platform::XmlParserDelegate {
public:
    std::vector<std::string> events;
    void didStartElement(std::string_view name, const Attributes& attributes) override {
        std::string event = "<" + std::string(name);
        for (const auto& [key, value] : attributes)
            event += " " + key + "=" + value;
        events.push_back(std::move(event));
    }
    void didEndElement(std::string_view name) override { events.push_back("/" + std::string(name)); }
    void foundCharacters(std::string_view text) override {
        // Expat may hand text over in pieces; consecutive pieces are one run here.
        if (!events.empty() && events.back().starts_with("t:"))
            events.back() += text;
        else
            events.push_back("t:" + std::string(text));
    }
    void foundComment(std::string_view text) override { events.push_back("c:" + std::string(text)); }
    void foundCDATA(std::string_view text) override { events.push_back("d:" + std::string(text)); }
};

} // namespace

TEST(XmlParser, CommentsAndCDATASectionsArriveWholeAndApartFromText) {
    const std::string text = "<!-- before --><a>x<![CDATA[\n.c {fill:red}\n<b/>]]>y<!--in--></a>";
    XmlParserRecordingDelegate delegate;
    platform::XmlParser parser(std::vector<std::uint8_t>(text.begin(), text.end()), &delegate);
    ASSERT_TRUE(parser.parse());
    const std::vector<std::string> expected{"c: before ", "<a",   "t:x", "d:\n.c {fill:red}\n<b/>",
                                            "t:y",        "c:in", "/a"};
    EXPECT_EQ(delegate.events, expected);
}

// A large file is handed to the parser in pieces: characters, names, values and comments that a piece's end
// cuts arrive whole, and the events are those of the file read at once.
TEST(XmlParser, LargeFilesParseAsWholesAcrossThePiecesTheyAreGivenIn) {
    std::string text = "<r>";
    std::vector<std::string> expected{"<r"};
    // Characters of two and three bytes everywhere, so that the pieces' ends fall inside characters too.
    for (int i = 0; text.size() < (std::size_t{5} << 17); ++i) {
        const std::string n = std::to_string(i);
        text += "<e\u00e9" + n + " v=\"\u20ac" + n + "\">\u00e9" + n + "</e\u00e9" + n + "><!--\u20ac" + n +
                "-->";
        expected.insert(expected.end(),
                        {"<e\u00e9" + n + " v=\u20ac" + n, "t:\u00e9" + n, "/e\u00e9" + n, "c:\u20ac" + n});
    }
    text += "</r>";
    expected.push_back("/r");
    XmlParserRecordingDelegate delegate;
    platform::XmlParser parser(std::vector<std::uint8_t>(text.begin(), text.end()), &delegate);
    ASSERT_TRUE(parser.parse());
    EXPECT_EQ(delegate.events, expected);

    // A file cut short still fails at its end, after all its pieces.
    const std::string cut = text.substr(0, text.size() - 2);
    XmlParserRecordingDelegate cutDelegate;
    platform::XmlParser cutParser(std::vector<std::uint8_t>(cut.begin(), cut.end()), &cutDelegate);
    EXPECT_FALSE(cutParser.parse());
    ASSERT_TRUE(cutParser.parserError());
    EXPECT_EQ(cutDelegate.events.size(), expected.size() - 1);
}

// A document declared in an encoding the parser has no table of its own for reads through iconv's, single
// bytes and sequences of two alike; one no converter knows is refused as before.
TEST(XmlParser, DocumentsInOtherDeclaredEncodingsReadAsTheirText) {
    struct Case {
        const char* encoding;
        std::string bytes; // of "Привет" or "日本語" in that encoding
        const char* text;
    };
    const Case cases[] = {
        {"windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2", "t:\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4", "t:\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"Shift_JIS", "\x93\xfa\x96\x7b\x8c\xea", "t:\u65e5\u672c\u8a9e"},
        {"EUC-JP", "\xc6\xfc\xcb\xdc\xb8\xec", "t:\u65e5\u672c\u8a9e"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
                                 "\"?><a n=\"" + c.bytes + "\">" + c.bytes + "</a>";
        XmlParserRecordingDelegate delegate;
        platform::XmlParser parser(std::vector<std::uint8_t>(text.begin(), text.end()), &delegate);
        ASSERT_TRUE(parser.parse()) << c.encoding;
        const std::string value = std::string(c.text).substr(2);
        EXPECT_EQ(delegate.events, (std::vector<std::string>{"<a n=" + value, c.text, "/a"})) << c.encoding;
    }
    const std::string unknown = "<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?><a/>";
    XmlParserRecordingDelegate delegate;
    platform::XmlParser parser(std::vector<std::uint8_t>(unknown.begin(), unknown.end()), &delegate);
    EXPECT_FALSE(parser.parse());
    EXPECT_TRUE(delegate.events.empty());
}
