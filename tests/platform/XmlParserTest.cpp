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
