#include "exchange/svg/VLDXMLElement.h"

#include "exchange/svg/writer/VLDSVGStyles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Ref;

namespace {

template <typename Element = VLDXMLElement>
Ref<Element> element(std::string name, std::vector<std::string> names, std::vector<std::string> values) {
    auto made = platform::make<Element>(std::move(name));
    made->setAttributeNames(std::move(names));
    made->setAttributeValues(std::move(values));
    return made;
}

SVGWriteContext switches(bool tidy, bool ids) {
    SVGWriteContext context;
    context.tidyFormatting = tidy;
    context.svgDOMIds = ids;
    return context;
}

std::string written(const VLDXMLElement& e, const std::string& indent, const SVGWriteContext& context) {
    std::string data;
    e.writeToData(data, indent, context);
    return data;
}

} // namespace

TEST(VLDXMLElement, AttributesOnLinesQuotedAndLeftOutAsTheSwitchesSay) {
    struct Case {
        const char* name;
        std::vector<std::string> names, values;
        bool newlines, required, tidy, ids;
        const char* text;
    };
    const Case cases[] = {
        {"one per line, the id dropped without a line",
         {"version", "id"},
         {"1.1", "a"},
         true,
         false,
         true,
         false,
         "   <path\n       version=\"1.1\"/>\n"},
        {"a required id keeps its line",
         {"version", "id"},
         {"1.1", "a"},
         true,
         true,
         true,
         false,
         "   <path\n       version=\"1.1\"\n       id=\"a\"/>\n"},
        {"without tidy output the attributes stay on the tag line",
         {"version", "id"},
         {"1.1", "a"},
         true,
         false,
         false,
         true,
         "   <path version=\"1.1\" id=\"a\"/>\n"},
        {"without newlines, one line",
         {"version", "id"},
         {"1.1", "a"},
         false,
         false,
         true,
         true,
         "   <path version=\"1.1\" id=\"a\"/>\n"},
        {"only the first id is left out",
         {"id", "d", "id"},
         {"a", "M0 0", "b"},
         false,
         false,
         true,
         false,
         "   <path d=\"M0 0\" id=\"b\"/>\n"},
        {"a double quote: single quotes",
         {"font-family"},
         {"\"Times\" bold"},
         false,
         false,
         true,
         true,
         "   <path font-family='\"Times\" bold'/>\n"},
        {"both quotes: the apostrophe escaped",
         {"title"},
         {"\"it's\""},
         false,
         false,
         true,
         true,
         "   <path title='\"it&apos;s\"'/>\n"},
        {"markup escaped in every value",
         {"d", "title"},
         {"a&b<c>d", "x'y"},
         false,
         false,
         true,
         true,
         "   <path d=\"a&amp;b&lt;c&gt;d\" title=\"x'y\"/>\n"},
        {"no attributes", {}, {}, true, false, true, true, "   <path/>\n"},
    };
    for (const Case& c : cases) {
        const Ref<VLDXMLElement> path = element("path", c.names, c.values);
        path->setUseNewlines(c.newlines);
        path->setRequiredID(c.required);
        EXPECT_EQ(written(*path, "   ", switches(c.tidy, c.ids)), c.text) << c.name;
    }
}

TEST(VLDXMLElement, NestingKindsAndSwitches) {
    // A group holding a path, a text, a text with a child and a comment, in a document with definitions.
    const Ref<VLDXMLElement> root = element("svg", {"id"}, {"root"});
    const Ref<VLDXMLDefElement> defs = element<VLDXMLDefElement>("defs", {"id"}, {"defs_1"});
    defs->children().push_back(element("linearGradient", {"id", "x1"}, {"g1", "0"}));
    root->children().push_back(defs);
    const Ref<VLDXMLElement> group = element("g", {"id"}, {"layer"});
    group->children().push_back(element("path", {"id", "d"}, {"p", "M0 0"}));
    const Ref<VLDXMLTextElement> title = element<VLDXMLTextElement>("dc:title", {}, {});
    title->setText(" a<b ");
    group->children().push_back(title);
    const Ref<VLDXMLTextElement> text = element<VLDXMLTextElement>("text", {}, {});
    text->setText("x");
    text->children().push_back(element("tspan", {"dy"}, {"1"}));
    group->children().push_back(text);
    const Ref<VLDXMLComment> comment = platform::make<VLDXMLComment>();
    comment->setText("a -- b");
    group->children().push_back(comment);
    root->children().push_back(group);

    struct Case {
        const char* name;
        bool tidy, ids;
        const char* text;
    };
    const Case cases[] = {
        {"tidy, ids", true, true,
         "<svg id=\"root\">\n"
         "   <defs id=\"defs_1\">\n"
         "      <linearGradient id=\"g1\" x1=\"0\"/>\n"
         "   </defs>\n"
         "   <g id=\"layer\">\n"
         "      <path id=\"p\" d=\"M0 0\"/>\n"
         "      <dc:title>&#x20;a&lt;b&#x20;</dc:title>\n"
         "      <text>\n"
         "x         <tspan dy=\"1\"/>\n"
         "      </text>\n"
         "      <!-- a - - b -->\n"
         "   </g>\n"
         "</svg>\n"},
        // Definitions keep their ids; everything else loses them. A text's children keep their step.
        {"plain, no ids", false, false,
         "<svg>\n"
         "<defs>\n"
         "<linearGradient id=\"g1\" x1=\"0\"/>\n"
         "</defs>\n"
         "<g>\n"
         "<path d=\"M0 0\"/>\n"
         "<dc:title>&#x20;a&lt;b&#x20;</dc:title>\n"
         "<text>\n"
         "x   <tspan dy=\"1\"/>\n"
         "</text>\n"
         "<!-- a - - b -->\n"
         "</g>\n"
         "</svg>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(root->xmlString(switches(c.tidy, c.ids)), c.text) << c.name;
}

TEST(VLDXMLElement, ProcessingInstructionAndParent) {
    EXPECT_EQ(VLDXMLProcessingElement::processingInstructionVersion1_UTF8()->xmlString(SVGWriteContext()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    VLDXMLElement metadata("metadata");
    const Ref<VLDXMLTextElement> format = platform::make<VLDXMLTextElement>("dc:format", &metadata);
    EXPECT_EQ(format->parent(), &metadata);
    EXPECT_EQ(format->xmlString(SVGWriteContext()), "<dc:format></dc:format>\n")
        << "no text, nothing between";
    EXPECT_EQ(VLDXMLElement().xmlString(SVGWriteContext()), "") << "no name, nothing written";
}

TEST(VLDXMLElement, EscapeXMLText) {
    struct Case {
        const char* text;
        const char* escaped;
        bool same;
    };
    const Case cases[] = {
        {" a<b ", "&#x20;a&lt;b&#x20;", false},
        {"ab ", "ab&#x20;", false},
        {" ", "&#x20;", false},
        {"a b", "a b", true},
        {"", "", true},
        {"Tom & \"Jerry's\" <x>", "Tom &amp; &quot;Jerry&apos;s&quot; &lt;x&gt;", false},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        std::string scratch;
        const std::string& escaped = escapeXMLText(text, scratch);
        EXPECT_EQ(escaped, c.escaped) << c.text;
        EXPECT_EQ(&escaped == &text, c.same) << c.text << ": the text itself comes back when nothing changes";
    }
}

TEST(VLDXMLElement, DuplicateDefinitionsAreFoundWhateverWayChildrenCameIn) {
    VLDXMLElement defs("defs");
    auto gradient = [](const char* id, const char* offset) {
        Ref<VLDXMLElement> made = element("linearGradient", {"id", "x1"}, {id, "0"});
        made->children().push_back(element("stop", {"id", "offset"}, {std::string(id) + "_stop", offset}));
        return made;
    };
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(gradient("A", "0")), "#A");
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(gradient("B", "0")), "#A");
    EXPECT_EQ(defs.children().size(), 1u);

    // Children added straight to the list are found too, and the first of equal ones wins.
    defs.children().push_back(gradient("C", "1"));
    defs.children().push_back(gradient("D", "1"));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(gradient("E", "1")), "#C");
    EXPECT_EQ(defs.children().size(), 3u);

    // A list replaced behind the index's back: nothing stale is found, and what is there is.
    defs.children() = {gradient("F", "2")};
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(gradient("G", "0")), "#G");
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(gradient("H", "2")), "#F");
    EXPECT_EQ(defs.children().size(), 2u);
}

TEST(VLDXMLElement, MatrixTransformString) {
    const platform::AffineTransformStruct identity;
    const platform::AffineTransformStruct turned{0.5, -0.866025403784, 0.866025403784, 0.5, 12.375, -3};
    struct Case {
        const platform::AffineTransformStruct* transform;
        std::int32_t digits;
        const char* text;
    };
    const Case cases[] = {
        {&identity, 12, "matrix(1,0,0,1,0,0)"},
        {&turned, 3, "matrix(0.5,-0.866,0.866,0.5,12.4,-3)"},
        {nullptr, 12, "matrix(0,0,0,0,0,0)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(svgMatrixTransformString(c.transform, c.digits), c.text) << c.text;
}
