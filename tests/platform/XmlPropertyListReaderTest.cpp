#include "platform/XmlPropertyListReader.h"
#include "platform/MappedFile.h"
#include "platform/PropertyListSerialization.h"
#include "platform/Stretches.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Values compared through their binary form, so that NaN equals NaN bit for bit.
std::string storedForm(const PlistValue& value) {
    PlistData data;
    if (!PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::binary, &data, nullptr))
        return "(cannot be stored)";
    return std::string(data.begin(), data.end());
}

// The reading of a text through PropertyListSerialization (the plain reader first) and through the full
// reader alone must agree: both accept with the same value, or both refuse.
void expectSameReading(std::string_view text, const std::string& name) {
    PlistValue read, full;
    const bool accepted = PropertyListSerialization::propertyListFromData(text, &read, nullptr, nullptr);
    const bool fullAccepted = readXmlPropertyListThroughLibrary(text, &full, nullptr);
    ASSERT_EQ(accepted, fullAccepted) << name;
    if (accepted) {
        EXPECT_EQ(storedForm(read), storedForm(full)) << name;
    }
    PlistValue plain;
    if (readPlainXmlPropertyList(text, &plain)) {
        EXPECT_TRUE(fullAccepted) << name << ": the plain reader took what the full reader refuses";
        EXPECT_EQ(storedForm(plain), storedForm(full)) << name;
    }
}

std::string wrapped(std::string_view body) {
    return std::string(kXmlPropertyListProlog) + std::string(body) + "\n</plist>\n";
}

} // namespace

TEST(XmlPropertyListReader, AgreesWithTheFullReaderOnEveryStoredFile) {
    const fs::path fixtures = VELONMAR_FIXTURES_DIR;
    const fs::path fuzz = fixtures.parent_path().parent_path() / "fuzz";
    int xmlFiles = 0;
    for (const fs::path& folder : {fixtures, fuzz / "corpus", fuzz / "crashes"}) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), {}};
            if (bytes.empty() || bytes.starts_with("bplist"))
                continue;
            xmlFiles += bytes.find("<plist") != std::string::npos;
            expectSameReading(bytes, entry.path().string());
        }
    }
    EXPECT_GT(xmlFiles, 0) << "the corpus holds XML property lists";
}

TEST(XmlPropertyListReader, TakesWhatTheWriterWrites) {
    const PlistValue value = PlistValue::dictionary({
        {"Text", PlistValue::string("a <b> & \"c\" 'd' Größe")},
        {"Integers", PlistValue::array({PlistValue::integer(0), PlistValue::integer(-9007199254740993),
                                        PlistValue::integer(123456789012345678)})},
        {"Reals",
         PlistValue::array({PlistValue::real(0.1), PlistValue::real(-1e-300), PlistValue::real(1e300),
                            PlistValue::real(std::numeric_limits<double>::infinity()),
                            PlistValue::real(-std::numeric_limits<double>::infinity()), PlistValue::real(0.0),
                            PlistValue::real(5e-324)})},
        {"Dates", PlistValue::array({PlistValue::date({0}), PlistValue::date({-978307200}),
                                     PlistValue::date({1136073600})})},
        {"Data", PlistValue::array({PlistValue::data(""), PlistValue::data("a"), PlistValue::data("ab"),
                                    PlistValue::data(std::string(200, '\xF7'))})},
        {"Empty", PlistValue::dictionary({{"", PlistValue::string("")}, {"d", PlistValue::dictionary()}})},
        {"Flags", PlistValue::array({PlistValue::boolean(true), PlistValue::boolean(false)})},
    });
    PlistData data;
    ASSERT_TRUE(
        PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::xml, &data, nullptr));
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    PlistValue plain;
    ASSERT_TRUE(readPlainXmlPropertyList(text, &plain)) << text;
    EXPECT_EQ(storedForm(plain), storedForm(value));
    expectSameReading(text, "written");
}

// Forms near the plain one where readers part ways or that the plain reader must leave alone: each is
// read exactly as the full reader reads it, whoever reads it.
TEST(XmlPropertyListReader, AgreesWithTheFullReaderNearThePlainForm) {
    std::string nested;
    for (int i = 0; i < PropertyListSerialization::kMaxDepth + 1; ++i)
        nested += "<array>";
    for (int i = 0; i < PropertyListSerialization::kMaxDepth + 1; ++i)
        nested += "</array>";
    const std::string cases[] = {
        // integers: octal, hexadecimal, signs, spaces, overflow, empty
        "<integer>010</integer>", "<integer>0x1F</integer>", "<integer>+5</integer>", "<integer>-0</integer>",
        "<integer> 7 </integer>", "<integer>18446744073709551615</integer>",
        "<integer>99999999999999999999</integer>", "<integer>-9223372036854775808</integer>", "<integer/>",
        "<integer></integer>", "<integer>12abc</integer>",
        // reals: spellings strtod reads, commas, overflow
        "<real>1,5</real>", "<real> 2.5</real>", "<real>1e400</real>", "<real>0x1p3</real>",
        "<real>nan</real>", "<real>-nan</real>", "<real>inf</real>", "<real>+infinity</real>",
        "<real>.5</real>", "<real>5.</real>", "<real/>", "<real>1e-400</real>",
        // text: entities, markup inside, raw characters
        "<string>&amp;&lt;&gt;&quot;&apos;</string>", "<string>&#65;&#x42;</string>",
        "<string>&ampx;</string>", "<string>&</string>", "<string>a&b</string>",
        "<string>a<!-- c -->b</string>", "<string><![CDATA[<x>]]></string>", "<string>a>b</string>",
        "<string>\r\n\t</string>", "<string >x</string>", "<string>x</string >", "<string/>",
        "<string>\xC3</string>",
        // dictionaries: keys missing, repeated, doubled, misplaced
        "<dict><key>a</key><string>1</string><key>a</key><string>2</string></dict>",
        "<dict><key>a</key></dict>", "<dict><string>1</string></dict>",
        "<dict><key>a</key><key>b</key></dict>", "<array><key>a</key></array>", "<dict><key/><true/></dict>",
        "<dict><key>CF$UID</key><integer>5</integer></dict>",
        // flags, data and dates
        "<true></true>", "<true>x</true>", "<false/>", "<data>QQ==</data>", "<data>QQ==QUJD</data>",
        "<data>QUJ</data>", "<data>QUJDRA</data>", "<data> QU\nJD </data>", "<data>Q===</data>", "<data/>",
        "<data>QR==</data>", "<data>A*BC</data>",
        // whole groups running into padding, a stray character, blanks and a short or padded group
        "<data>QUJDQUJD=</data>", "<data>QUJDQUJD*</data>", "<data>QUJDQUJD\n\t QUJD</data>",
        "<data>QUJDQUJDQQ==</data>", "<data>QUJDQUJDQ===</data>", "<data>QUJDQUJDQU</data>",
        "<data>QUJD QUJD= </data>", "<date>2001-01-01T00:00:00Z</date>", "<date>1900-02-29T12:00:00Z</date>",
        "<date>2040-01-01T00:00:00Z</date>", "<date>2001-02-31T25:61:61Z</date>",
        "<date>2001-1-1T0:0:0Z</date>", "<date/>",
        // structure
        "<dict>", "</dict>", "<array><true/>", "<unknown/>", "<Dict></Dict>", nested};
    for (const std::string& body : cases)
        expectSameReading(wrapped(body), body.substr(0, 80));
    // Around the prolog and the end.
    const std::string plain = wrapped("<true/>");
    for (const std::string& text :
         {plain, " " + plain, "\xEF\xBB\xBF" + plain, plain + "<true/>", plain + "junk",
          plain.substr(0, plain.size() - 3), std::string(kXmlPropertyListProlog) + "<true/>"})
        expectSameReading(text, text.substr(0, 80));
}

namespace {

// A long array, as a drawing's graphics are, which several threads read: item i names itself "item <i>"
// padded to a fixed length, so a test can find it in the text.
PlistValue longArray(int first = 0) {
    PlistArray items;
    for (int i = first; i < first + 2000; ++i) {
        std::string name = "item " + std::to_string(i);
        name.resize(150, '.');
        items.push_back(PlistValue::dictionary({
            {"Name", PlistValue::string(name)},
            {"Points", PlistValue::array({PlistValue::real(i * 0.5), PlistValue::integer(-i)})},
            {"Note", PlistValue::string(i % 7 == 0 ? "a < b & c" : "")},
        }));
    }
    return PlistValue::array(std::move(items));
}

std::string xmlText(const PlistValue& value) {
    PlistData data;
    EXPECT_TRUE(
        PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::xml, &data, nullptr));
    return std::string(data.begin(), data.end());
}

std::string longArrayText() {
    return xmlText(PlistValue::dictionary({{"Items", longArray()}}));
}

// A drawing's shape: a short list of layers, each holding a long array of graphics and a short list.
std::string layeredText() {
    PlistArray layers;
    for (int layer = 0; layer < 3; ++layer)
        layers.push_back(PlistValue::dictionary({
            {"Items", longArray(layer * 2000)},
            {"Tags", PlistValue::array({PlistValue::string("layer " + std::to_string(layer))})},
        }));
    return xmlText(PlistValue::dictionary({{"Layers", PlistValue::array(std::move(layers))}}));
}

// The text with the first occurrence of what replaced by with.
std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

} // namespace

TEST(XmlPropertyListReader, LongArraysAreReadAsTheFullReaderReadsThem) {
    const std::string text = longArrayText();
    PlistValue plain;
    ASSERT_TRUE(readPlainXmlPropertyList(text, &plain));
    ASSERT_EQ(plain["Items"].asArray()->size(), 2000u);
    EXPECT_EQ(plain["Items"].asArray()->back()["Name"].stringValue().substr(0, 9), "item 1999");

    const std::string item1500 = "<string>item 1500";
    const std::string cases[] = {
        text,
        // no blanks between the items, or more of them
        replaced(replaced(text, "</dict>\n\t\t<dict>", "</dict><dict>"), "</dict>\n\t</array>",
                 "</dict></array>"),
        replaced(text, "</dict>\n\t\t<dict>", "</dict>\n\n   \t<dict>"),
        // forms only the full reader reads, or no reader reads, late in the array
        replaced(text, item1500, "<string>&#65;item 1500"),
        replaced(text, item1500, "<string><![CDATA[<x>]]>item 1500"),
        replaced(text, item1500, "<strin>item 1500"),
        replaced(text, "<key>Points</key>", "<key>Name</key>"),
        replaced(text, item1500, "<string>\xC3item 1500"),
    };
    for (const std::string& each : cases)
        expectSameReading(each, each.substr(each.find("<dict>", 100), 60));
}

TEST(XmlPropertyListReader, LongArraysWithinAShortListAreReadAsTheFullReaderReadsThem) {
    // The list of layers is passed once to find where the graphics of every layer start.
    const std::string text = layeredText();
    PlistValue plain;
    ASSERT_TRUE(readPlainXmlPropertyList(text, &plain));
    ASSERT_EQ(plain["Layers"].asArray()->size(), 3u);
    const PlistValue& last = plain["Layers"].asArray()->back();
    ASSERT_EQ(last["Items"].asArray()->size(), 2000u);
    EXPECT_EQ(last["Items"].asArray()->back()["Name"].stringValue().substr(0, 9), "item 5999");
    EXPECT_EQ(last["Tags"].asArray()->front().stringValue(), "layer 2");

    const std::string cases[] = {
        text,
        // a fault late in the last layer's graphics, or in a short list after them
        replaced(text, "<string>item 5500", "<strin>item 5500"),
        replaced(text, "<string>item 5500", "<string>&#65;item 5500"),
        replaced(text, "<string>layer 2</string>", "<string>layer 2</strin>"),
        replaced(text, "<string>layer 1</string>", "<string>&#65;</string>"),
    };
    for (const std::string& each : cases)
        expectSameReading(each, each.substr(each.find("<dict>", 100), 60));
}

TEST(XmlPropertyListReader, SpentTextReadsAsKeptTextOrIsAskedForAgain) {
    const std::string text = layeredText();
    // The layers before the last are read in stretches, and their text spent, before these are met.
    struct Case {
        std::string text;
        bool spentBeforeTheFault;
    };
    const Case cases[] = {
        {text, false},
        // the full reader's forms: first in the first layer's items, before any text is spent
        {replaced(text, "<string>item 10", "<string>&#65;item 10"), false},
        {replaced(text, "<string>layer 2</string>", "<string>&#65;</string>"), true},
        // no reader's form
        {replaced(text, "<string>layer 2</string>", "<string>layer 2</strin>"), true},
        // not the plain form from the start
        {"\n" + text, false},
    };
    for (const Case& each : cases) {
        const std::string name = each.text.substr(0, 80);
        PlistValue kept;
        Ref<const ErrorInfo> keptError;
        const bool keptRead =
            PropertyListSerialization::propertyListFromData(each.text, &kept, nullptr, &keptError);
        PlistValue spent;
        Ref<const ErrorInfo> spentError;
        bool readAgain = true;
        const bool spentRead = PropertyListSerialization::propertyListFromSpentData(
            PlistData(each.text.begin(), each.text.end()), &spent, &readAgain, &spentError);
        if (readAgain) {
            EXPECT_FALSE(spentRead) << name;
            EXPECT_TRUE(spentError) << name;
            continue;
        }
        EXPECT_FALSE(each.spentBeforeTheFault && stretchesForThisMachine() > 1) << name << ": nothing spent";
        ASSERT_EQ(spentRead, keptRead) << name;
        if (keptRead)
            EXPECT_EQ(storedForm(spent), storedForm(kept)) << name;
        else
            EXPECT_EQ(spentError->failureReason(), keptError->failureReason()) << name;
    }
}

// A file mapped into memory reads from the file again where its pages were handed back: read with its pages
// handed back as the readers pass them, it reads as the text kept whole, even where the plain reader gives
// up late and the full reader reads it all again, and it is never asked for anew.
TEST(XmlPropertyListReader, MappedTextReadsAsKeptTextAndIsNeverAskedForAgain) {
    const std::string text = layeredText();
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"plain", text},
        {"the full reader's form late", replaced(text, "<string>layer 2</string>", "<string>&#65;</string>")},
        {"no reader's form late", replaced(text, "<string>layer 2</string>", "<string>layer 2</strin>")},
    };
    const fs::path file = fs::temp_directory_path() / ("velonmar-mapped-plist-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        const std::string& each = c.text;
        const std::string name = c.name;
        std::ofstream(file, std::ios::binary) << each;
        const std::unique_ptr<MappedFile> mapped = MappedFile::map(file, nullptr);
        ASSERT_TRUE(mapped) << name;
        PlistValue kept, read;
        Ref<const ErrorInfo> keptError, readError;
        const bool keptRead =
            PropertyListSerialization::propertyListFromData(each, &kept, nullptr, &keptError);
        bool readAgain = true;
        const bool mappedRead = PropertyListSerialization::propertyListFromSpentData(
            mapped->bytes(), &read, &readAgain, &readError, true);
        EXPECT_FALSE(readAgain) << name;
        ASSERT_EQ(mappedRead, keptRead) << name;
        if (keptRead)
            EXPECT_EQ(storedForm(read), storedForm(kept)) << name;
        else
            EXPECT_EQ(readError->failureReason(), keptError->failureReason()) << name;
        EXPECT_TRUE(std::string_view(reinterpret_cast<const char*>(mapped->bytes().data()), each.size()) ==
                    each)
            << name << ": the mapping no longer holds the file";
    }
    fs::remove(file);
}
