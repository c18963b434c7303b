#include "platform/XmlParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every event as one line, in order.
class XmlParserRecordingDelegate : public platform::XmlParserDelegate {
public:
    std::vector<std::string> events;
    void didStartElement(std::string_view name, const Attributes&) override {
        events.push_back("<" + std::string(name));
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
