#include "platform/ArchiveStream.h"

#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/MappedFile.h"
#include "platform/PartsLaidOutAhead.h"
#include "platform/Stretches.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;

namespace {

std::string readFixture(const char* name) {
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) + "/platform/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string toString(const PlistData& d) {
    return std::string(d.begin(), d.end());
}

std::string toString(const std::vector<PlistData>& pieces) {
    std::string joined;
    for (const PlistData& piece : pieces)
        joined += toString(piece);
    return joined;
}

PlistValue sampleValue() {
    return PlistValue::dictionary({
        {"Zebra", PlistValue::string("first")},
        {"Integer", PlistValue::integer(-9007199254740993)},
        {"Real", PlistValue::real(1.0 / 3)},
        {"Flag", PlistValue::boolean(false)},
        {"When", PlistValue::date({123.5})},
        {"Bytes", PlistValue::data(PlistData{0, 255, 7})},
        {"Text", PlistValue::string("Größe")},
        {"Null", PlistValue()},
        {"List",
         PlistValue::array({PlistValue::array(), PlistValue::dictionary(), PlistValue::boolean(true)})},
    });
}

Ref<BezierPath> samplePath() {
    Ref<BezierPath> path = BezierPath::path();
    path->moveTo({0, 0});
    path->lineTo({10, 0});
    path->curveTo({10, 10}, {12, 2}, {12, 8});
    path->closePath();
    path->moveTo({20, 20});
    path->lineTo({25.5, -3.25});
    path->setLineWidth(2.5);
    path->setLineCapStyle(LineCapStyle::round);
    path->setLineJoinStyle(LineJoinStyle::bevel);
    path->setMiterLimit(4);
    path->setWindingRule(WindingRule::evenOdd);
    path->setFlatness(0.25);
    path->setLineDash({4, 2, 1}, 1.5);
    return path;
}

Ref<Image> twoByTwoImage() {
    Ref<BitmapImageRep> rep = BitmapImageRep::create(2, 2, 8, 4, true, false, kDeviceRGBColorSpace);
    const unsigned char pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255};
    std::memcpy(rep->bitmapData(), pixels, sizeof pixels);
    return Image::imageWithBitmapImageRep(rep);
}

// An object no coder knows.
class Stranger : public Object {};

// A class registered from outside, as fonts and attributed strings are.
class Tagged : public Object {
public:
    std::string label;
    Ref<const Color> color;
};

} // namespace

TEST(ArchiveStream, ValuesColoursAndPathsRoundTripInSequence) {
    const Ref<const Color> colors[] = {
        Color::calibratedRGB(1, 0.5, 0.25, 0.75),
        Color::deviceRGB(0.1, 0.2, 0.3),
        Color::calibratedWhite(0.4, 0.5),
        Color::deviceWhite(1),
        Color::deviceCMYK(0.1, 0.2, 0.3, 0.4, 0.9),
        Color::named("Velonmar", "Signal", Color::deviceCMYK(0, 1, 1, 0))->colorWithAlphaComponent(0.5),
        Color::named("Velonmar", "Unresolved", nullptr),
    };
    ArchiveWriter writer;
    writer.writeValue(sampleValue());
    for (const Ref<const Color>& c : colors)
        writer.writeObject(c);
    writer.writeObject(samplePath());
    writer.writeObject(static_cast<const Object*>(nullptr));
    PlistData data;
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(writer.finish(&data, &error)) << error->failureReason();

    ArchiveReader reader(data);
    EXPECT_EQ(reader.version(), 1);
    PlistValue value;
    ASSERT_TRUE(reader.readValue(&value));
    EXPECT_EQ(value, sampleValue());
    EXPECT_EQ(value.asDictionary()->keys(), sampleValue().asDictionary()->keys());
    for (const Ref<const Color>& c : colors) {
        Ref<const Color> back;
        ASSERT_TRUE(reader.readObject(&back)) << c->colorSpaceName();
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->isEqual(*c)) << c->colorSpaceName() << " " << c->colorName();
        if (c->resolved()) {
            EXPECT_TRUE(back->resolved()->isEqual(*c->resolved()));
        }
    }
    Ref<BezierPath> path;
    ASSERT_TRUE(reader.readObject(&path));
    ASSERT_TRUE(path);
    EXPECT_TRUE(*path == *samplePath());
    Ref<Object> none = samplePath();
    ASSERT_TRUE(reader.readObject(&none));
    EXPECT_FALSE(none);
    EXPECT_TRUE(reader.finish(&error));
}

TEST(ArchiveStream, DictionaryWrittenEntryByEntryIsTheWholeDictionary) {
    // A drawing's preview is written after the rest of its dictionary: the bytes must not tell.
    const PlistValue whole = sampleValue();
    ArchiveWriter atOnce;
    atOnce.writeValue(whole);
    ArchiveWriter byEntry;
    byEntry.writeDictionaryHead(whole.count());
    for (const auto& [key, value] : *whole.asDictionary())
        byEntry.writeDictionaryEntry(key, value);
    PlistData expected;
    PlistData written;
    ASSERT_TRUE(atOnce.finish(&expected, nullptr));
    ASSERT_TRUE(byEntry.finish(&written, nullptr));
    EXPECT_EQ(written, expected);
}

TEST(ArchiveStream, PatternColoursKeepTheirImage) {
    Ref<Image> image = twoByTwoImage();
    image->setSize({8, 8});
    PlistData data;
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(archivedDataWithObject(Color::patternWithImage(image)->colorWithAlphaComponent(0.5).get(),
                                       &data, &error));
    Ref<Object> object;
    ASSERT_TRUE(unarchiveObject(data, &object, &error)) << error->failureReason();
    Ref<const Color> back = refCast<const Color>(object);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colorSpaceName(), kPatternColorSpace);
    EXPECT_EQ(back->alphaComponent(), 0.5);
    ASSERT_TRUE(back->patternImage());
    EXPECT_EQ(back->patternImage()->size(), (Size{8, 8}));

    // An image without bitmaps keeps its size and reads back empty.
    PlistData emptyData;
    ASSERT_TRUE(
        archivedDataWithObject(Color::patternWithImage(make<Image>(Size{3, 4})).get(), &emptyData, &error));
    Ref<Object> emptyObject;
    ASSERT_TRUE(unarchiveObject(emptyData, &emptyObject, &error));
    Ref<const Color> empty = refCast<const Color>(emptyObject);
    ASSERT_TRUE(empty && empty->patternImage());
    EXPECT_EQ(empty->patternImage()->size(), (Size{3, 4}));
    EXPECT_FALSE(empty->patternImage()->isValid());

    if (image->TIFFRepresentation().empty())
        GTEST_SKIP() << "images cannot be encoded as TIFF yet; pattern pixels are not kept";
    ASSERT_EQ(back->patternImage()->representations().size(), 1u);
    const BitmapImageRep& rep = *back->patternImage()->representations()[0];
    ASSERT_EQ(rep.pixelsWide(), 2);
    EXPECT_EQ(std::memcmp(rep.bitmapData(), image->representations()[0]->bitmapData(), 16), 0);
}

TEST(ArchiveStream, ImagesKeepTheirSizeAndPixels) {
    Ref<Image> image = twoByTwoImage();
    image->setSize({6, 6});
    PlistData data;
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(archivedDataWithObject(image.get(), &data, &error));
    Ref<Image> back;
    ArchiveReader reader(data);
    ASSERT_TRUE(reader.readObject(&back));
    ASSERT_TRUE(reader.finish(&error));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), (Size{6, 6}));
    ASSERT_EQ(back->representations().size(), 1u);
    const BitmapImageRep& rep = *back->representations()[0];
    ASSERT_EQ(rep.pixelsWide(), 2);
    EXPECT_EQ(std::memcmp(rep.bitmapData(), image->representations()[0]->bitmapData(), 16), 0);

    // Image bytes that no codec reads are an error, not an empty image.
    ArchiveWriter writer;
    writer.writeByte(archive::imageTag);
    writer.writeDouble(2);
    writer.writeDouble(2);
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    writer.writeData(junk);
    PlistData broken;
    ASSERT_TRUE(writer.finish(&broken, &error));
    Ref<Object> object;
    EXPECT_FALSE(unarchiveObject(broken, &object, &error));
    EXPECT_FALSE(object);
}

TEST(ArchiveStream, ReadsTheHandWrittenVersionOneLayout) {
    std::string bytes = readFixture("archive-v1-handwritten.bin");
    ArchiveReader reader(bytes);
    PlistValue value;
    Ref<const Color> color = Color::black();
    Ref<Object> none = samplePath();
    ASSERT_TRUE(reader.readValue(&value));
    ASSERT_TRUE(reader.readObject(&color));
    ASSERT_TRUE(reader.readObject(&none));
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(reader.finish(&error)) << error->failureReason();
    EXPECT_EQ(value, PlistValue::dictionary(
                         {{"a", PlistValue::integer(1)},
                          {"b", PlistValue::array({PlistValue::boolean(true), PlistValue::string("x")})}}));
    ASSERT_TRUE(color);
    EXPECT_TRUE(color->isEqual(*Color::calibratedRGB(1, 0.5, 0, 1)));
    EXPECT_FALSE(none);

    // Writing the same items gives the same bytes.
    ArchiveWriter writer;
    writer.writeValue(value);
    writer.writeObject(color);
    writer.writeObject(static_cast<const Object*>(nullptr));
    PlistData written;
    ASSERT_TRUE(writer.finish(&written, &error));
    EXPECT_EQ(toString(written), bytes);
}

TEST(ArchiveStream, RegisteredClassesJoinTheStream) {
    constexpr std::uint8_t kTaggedTag = 0x7E;
    // The registry is process-wide: registered on the first run only, so a repeated run asks the same.
    static const bool registered = ArchiveRegistry::registerClass<Tagged>(
        kTaggedTag, "Tagged",
        [](const Tagged& t, ArchiveWriter& w) {
            w.writeString(t.label);
            w.writeObject(t.color);
        },
        [](ArchiveReader& r) -> Ref<Tagged> {
            Ref<Tagged> t = make<Tagged>();
            if (!r.readString(&t->label) || !r.readObject(&t->color))
                return nullptr;
            return t;
        });
    ASSERT_TRUE(registered);
    EXPECT_FALSE(ArchiveRegistry::registerClass<Tagged>(
        0x7D, "Again", [](const Tagged&, ArchiveWriter&) {}, [](ArchiveReader&) { return Ref<Tagged>(); }))
        << "a class registers once";
    EXPECT_FALSE(ArchiveRegistry::registerClass<Stranger>(
        kTaggedTag, "Clash", [](const Stranger&, ArchiveWriter&) {},
        [](ArchiveReader&) { return Ref<Stranger>(); }))
        << "a tag belongs to one class";
    EXPECT_FALSE(ArchiveRegistry::registerClass<Stranger>(
        archive::colorTag, "Colour", [](const Stranger&, ArchiveWriter&) {},
        [](ArchiveReader&) { return Ref<Stranger>(); }))
        << "built-in tags are reserved";

    Ref<Tagged> tagged = make<Tagged>();
    tagged->label = "label";
    tagged->color = Color::deviceWhite(0.5);
    PlistData data;
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(archivedDataWithObject(tagged.get(), &data, &error));
    ArchiveReader reader(data);
    Ref<Tagged> back;
    ASSERT_TRUE(reader.readObject(&back));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->label, "label");
    EXPECT_TRUE(back->color->isEqual(*tagged->color));

    ArchiveReader wrongClass(data);
    Ref<const Color> color;
    EXPECT_FALSE(wrongClass.readObject(&color));
    ASSERT_TRUE(wrongClass.error());
    EXPECT_NE(wrongClass.error()->failureReason().find("another class"), std::string::npos);
}

TEST(ArchiveStream, WhatCannotBeWrittenGivesErrors) {
    Ref<BezierPath> notFinite = samplePath();
    notFinite->lineTo({NAN, 0});
    PlistValue deep = PlistValue::array();
    for (int i = 0; i < archive::kMaxDepth + 5; ++i)
        deep = PlistValue::array({deep});
    Stranger stranger;

    struct Case {
        const char* name;
        std::function<void(ArchiveWriter&)> write;
    };
    const Case cases[] = {
        {"unregistered class", [&](ArchiveWriter& w) { w.writeObject(&stranger); }},
        {"path with a number that is not finite", [&](ArchiveWriter& w) { w.writeObject(notFinite); }},
        {"string that is not UTF-8", [](ArchiveWriter& w) { w.writeValue(PlistValue::string("\xFF")); }},
        {"nesting too deep", [&](ArchiveWriter& w) { w.writeValue(deep); }},
    };
    for (const Case& c : cases) {
        ArchiveWriter writer;
        c.write(writer);
        PlistData data{1, 2, 3};
        Ref<const ErrorInfo> error;
        EXPECT_FALSE(writer.finish(&data, &error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::archiveWrite)) << c.name;
        EXPECT_EQ(data.size(), 3u) << c.name;
    }
}

TEST(ArchiveStream, EveryTruncationIsAnError) {
    ArchiveWriter writer;
    writer.writeValue(sampleValue());
    writer.writeObject(Color::named("C", "N", Color::deviceRGB(1, 0, 0)));
    writer.writeObject(samplePath());
    PlistData data;
    ASSERT_TRUE(writer.finish(&data, nullptr));
    for (std::size_t length = 0; length < data.size(); ++length) {
        ArchiveReader reader(std::span<const std::uint8_t>(data.data(), length));
        PlistValue value;
        Ref<const Color> color;
        Ref<BezierPath> path;
        bool ok = reader.readValue(&value) && reader.readObject(&color) && reader.readObject(&path);
        Ref<const ErrorInfo> error;
        EXPECT_FALSE(ok && reader.finish(&error)) << "length " << length;
        EXPECT_TRUE(reader.failed()) << "length " << length;
    }
}

TEST(ArchiveStream, BadInputsGiveErrors) {
    const std::string header = std::string("VLAR") + '\0' + '\x01';
    auto be = [](double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        std::string s;
        for (int shift = 56; shift >= 0; shift -= 8)
            s += static_cast<char>(u >> shift);
        return s;
    };
    std::string nested;
    for (int i = 0; i < archive::kMaxDepth + 10; ++i)
        nested += "\x08\x01";
    std::string nestedColors; // named colours whose resolved colour is another named colour
    for (int i = 0; i < archive::kMaxDepth + 10; ++i)
        nestedColors += std::string("\x10\x05\x00\x00", 4) + be(1);
    // Each level's count is as large as the bytes left could hold; reserving that much at every level
    // asked for about 128 GB. The innermost item is bad, so nothing but the reservations is at stake.
    std::string claimingArrays;
    for (int level = 0; level < archive::kMaxDepth - 1; ++level) {
        claimingArrays += '\x08';
        std::uint64_t n = (16u << 20) - 8 * (level + 2);
        for (; n >= 0x80; n >>= 7)
            claimingArrays += static_cast<char>(n | 0x80);
        claimingArrays += static_cast<char>(n);
    }
    claimingArrays += '\x0A';
    claimingArrays.resize(16u << 20, '\x00');
    std::string pathPrefix = be(1) + std::string("\x00\x00", 2) + be(10) + std::string(1, '\0') + be(0.6) +
                             std::string(1, '\0') + be(0);

    struct Case {
        const char* name;
        std::string data;
        bool object; // read as an object, else as a value
    };
    const Case cases[] = {
        {"empty", "", false},
        {"wrong magic", std::string("VLAX") + '\0' + '\x01' + '\x00', false},
        {"version 0", std::string("VLAR") + '\0' + '\0' + '\x00', false},
        {"newer version", std::string("VLAR") + '\0' + '\x02' + '\x00', false},
        {"header only", header, false},
        {"unknown value tag", header + "\x0A", false},
        {"unknown object tag", header + "\x7F", true},
        {"object where a value belongs", header + "\x10\x02" + be(0) + be(1), false},
        {"value where an object belongs", header + "\x05\x01x", true},
        {"string longer than the data", header + "\x05\xFF\xFF\xFF\xFF\x0F" + "abc", false},
        {"data longer than the data", header + "\x06\x80\x80\x80\x80\x80\x80\x80\x80\x7F", false},
        {"array count beyond the data", header + "\x08\xFF\xFF\xFF\xFF\x0F\x00", false},
        {"dictionary count beyond the data", header + "\x09\x03\x01" + "a" + "\x00", false},
        {"overlong count", header + "\x08\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", false},
        {"string not UTF-8", header + "\x05\x02\xC3\x28", false},
        {"dictionary key not UTF-8", header + "\x09\x01\x01\xFF\x00", false},
        // Short ASCII text is checked eight bytes at a time: a bad byte in either part, and a length one
        // past the data.
        {"string not UTF-8 in its first eight bytes", header + "\x05\x09\xFF" + "bcdefghi", false},
        {"string not UTF-8 after eight bytes", header + "\x05\x09" + "abcdefgh\x80", false},
        {"dictionary key not UTF-8 after eight bytes",
         header + "\x09\x01\x09" + "abcdefgh\xC3" + std::string(1, '\0'), false},
        {"short string one byte longer than the data", header + "\x05\x04" + "abc", false},
        {"arrays nested too deep", header + nested + "\x00", false},
        {"colours nested too deep", header + nestedColors, true},
        {"unknown colour kind", header + "\x10\x09", true},
        {"colour component not finite", header + "\x10\x03" + be(NAN) + be(1), true},
        {"named colour resolving to a path",
         header + "\x10\x05\x00\x00" + be(1) + "\x11" + pathPrefix + "\x00", true},
        {"pattern image unreadable", header + "\x10\x06" + be(1) + be(2) + be(2) + "\x04" + "junk", true},
        {"path cap out of range", header + "\x11" + be(1) + "\x07", true},
        {"path element kind unknown", header + "\x11" + pathPrefix + "\x01\x09", true},
        {"path point not finite", header + "\x11" + pathPrefix + "\x01\x00" + be(INFINITY) + be(0), true},
        {"path dash count beyond the data",
         header + "\x11" + be(1) + std::string("\x00\x00", 2) + be(10) + std::string(1, '\0') + be(0.6) +
             "\xFF\xFF\x03",
         true},
        {"trailing bytes", header + "\x00\x00", false},
        {"arrays at every level claiming the rest of 16 MB", header + claimingArrays, false},
    };
    for (const Case& c : cases) {
        ArchiveReader reader(c.data);
        PlistValue value = PlistValue::string("untouched");
        Ref<Object> object;
        bool ok = c.object ? reader.readObject(&object) : reader.readValue(&value);
        Ref<const ErrorInfo> error;
        ok = ok && reader.finish(&error);
        EXPECT_FALSE(ok) << c.name;
        ASSERT_TRUE(reader.error()) << c.name;
        EXPECT_EQ(reader.error()->code(), static_cast<std::int64_t>(PlatformErrorCode::archiveRead))
            << c.name;
        if (!c.object && std::string(c.name) != "trailing bytes") {
            EXPECT_EQ(value, PlistValue::string("untouched")) << c.name;
        }
    }
}

namespace {

// A long array, as a drawing's graphics are: many items over many bytes, which several threads write and
// read. Item i's name is "item <i>" padded to a fixed length, so a test can find it in the bytes.
constexpr int kLongArrayItems = 2000;

std::string itemName(int i) {
    std::string name = "item " + std::to_string(i);
    name.resize(200, '.');
    return name;
}

PlistArray longArrayItems() {
    PlistArray items;
    for (int i = 0; i < kLongArrayItems; ++i)
        items.push_back(PlistValue::dictionary({
            {"Name", PlistValue::string(itemName(i))},
            {"Points", PlistValue::array({PlistValue::real(i * 0.5), PlistValue::integer(-i)})},
            {"Flag", PlistValue::boolean(i % 3 == 0)},
        }));
    return items;
}

// The archive of the items written one by one, each as it is written alone.
std::string itemByItemArchive(const PlistArray& items) {
    std::string bytes = std::string("VLAR") + '\0' + '\x01' + '\x08';
    for (std::uint64_t n = items.size();; n >>= 7) {
        bytes += static_cast<char>(n >= 0x80 ? (n & 0x7F) | 0x80 : n);
        if (n < 0x80)
            break;
    }
    for (const PlistValue& item : items) {
        PlistData alone;
        EXPECT_TRUE(archivedDataWithValue(item, &alone, nullptr));
        bytes.append(alone.begin() + 6, alone.end());
    }
    return bytes;
}

} // namespace

TEST(ArchiveStream, LongArraysAreWrittenAndReadExactlyAsItemByItem) {
    PlistArray items = longArrayItems();
    // A long array inside an item of a long one is read and written within its item's stretch.
    items[700] = PlistValue::array(longArrayItems());
    const PlistValue array = PlistValue::array(items);
    const std::string expected = itemByItemArchive(items);

    PlistData written;
    ASSERT_TRUE(archivedDataWithValue(array, &written, nullptr));
    EXPECT_TRUE(toString(written) == expected);
    PlistValue read;
    ASSERT_TRUE(unarchiveValue(written, &read, nullptr));
    EXPECT_EQ(read, array);
}

TEST(ArchiveStream, FaultsInLongArraysAreReportedWhereTheFirstLies) {
    const std::string whole = itemByItemArchive(longArrayItems());
    // The end of item i's name in the bytes.
    const auto nameEnd = [&](int i) { return whole.find(itemName(i)) + itemName(i).size(); };
    const auto withBadText = [&](std::string bytes, int i) {
        bytes[nameEnd(i) - 1] = '\xFF';
        return bytes;
    };
    // The byte after the name is the tag of the name's value in the dictionary's next entry.
    const auto withBadTag = [&](std::string bytes, int i) {
        bytes[nameEnd(i) + 1 + std::string("Points").size()] = '\x0A';
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"text not UTF-8 late in the array", withBadText(whole, 1500),
         "A string is not valid UTF-8. (at byte " + std::to_string(nameEnd(1500)) + ")"},
        {"unknown tag late in the array", withBadTag(whole, 1800),
         "Unknown tag 0x0a. (at byte " + std::to_string(nameEnd(1800) + 8) + ")"},
        {"two faults: the earlier one", withBadTag(withBadText(whole, 300), 1800),
         "A string is not valid UTF-8. (at byte " + std::to_string(nameEnd(300)) + ")"},
        {"cut off inside the array", whole.substr(0, nameEnd(1200)),
         "The archive is truncated. (at byte " + std::to_string(nameEnd(1200)) + ")"},
    };
    for (const Case& c : cases) {
        PlistValue value = PlistValue::string("untouched");
        Ref<const ErrorInfo> error;
        EXPECT_FALSE(unarchiveValue(
            std::span(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()), &value, &error))
            << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->failureReason(), c.reason) << c.name;
        EXPECT_EQ(value, PlistValue::string("untouched")) << c.name;
    }
}

TEST(ArchiveStream, LongArraysReportTheFirstFaultInWriting) {
    PlistArray items = longArrayItems();
    PlistValue deep = PlistValue::array();
    for (int i = 0; i < archive::kMaxDepth + 5; ++i)
        deep = PlistValue::array({deep});
    items[400] = PlistValue::string("\xFF");
    items[1600] = deep;
    PlistData data;
    Ref<const ErrorInfo> error;
    EXPECT_FALSE(archivedDataWithValue(PlistValue::array(items), &data, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->failureReason(), "A string is not valid UTF-8.");
}

TEST(ArchiveStream, PartsWrittenAheadKeepTheBytesAndTheFirstFault) {
    // A drawing's shape: layers with long lists of graphics, in a list in a dictionary; layers stand two
    // levels in.
    PlistArray layers;
    for (int layer = 0; layer < 3; ++layer)
        layers.push_back(PlistValue::dictionary(
            {{"LayerName", PlistValue::string("Layer " + std::to_string(layer))},
             {"GraphicsList", PlistValue::array(layer == 1 ? PlistArray{} : longArrayItems())}}));
    const auto drawing = [](const PlistArray& list, const PlistValue& version) {
        return PlistValue::dictionary({{"Version", version}, {"Layers", PlistValue::array(list)}});
    };
    const PlistValue one = PlistValue::string("1");
    // The bytes, or the reason of the first fault, with the given parts written ahead at their depths: the
    // same whether their bytes are copied into one buffer or taken over into pieces.
    const auto written = [](const PlistValue& value, const PlistArray& parts,
                            const std::vector<int>& depths) {
        const auto outcome = [&](auto* data) {
            PartsLaidOutAhead ahead(ArchiveWriter::writePart);
            for (std::size_t i = 0; i < parts.size(); ++i)
                ahead.layOut(parts[i], depths[i]);
            Ref<const ErrorInfo> error;
            if (!archivedDataWithValue(value, data, &error, &ahead))
                return "fault: " + error->failureReason();
            return toString(*data);
        };
        PlistData data;
        std::vector<PlistData> pieces;
        const std::string copied = outcome(&data);
        EXPECT_EQ(outcome(&pieces), copied);
        return copied;
    };
    const auto alone = [](const PlistValue& value) {
        PlistData data;
        Ref<const ErrorInfo> error;
        if (!archivedDataWithValue(value, &data, &error))
            return "fault: " + error->failureReason();
        return toString(data);
    };

    const PlistValue whole = drawing(layers, one);
    EXPECT_TRUE(written(whole, layers, {2, 2, 2}) == alone(whole));
    // A part at another depth than it stands at is written in place.
    EXPECT_TRUE(written(whole, layers, {2, 3, 1}) == alone(whole));
    // A part standing twice, one value held in two places.
    const PlistValue twice = drawing({layers[0], layers[2], layers[0]}, one);
    EXPECT_TRUE(written(twice, {layers[0]}, {2}) == alone(twice));

    // A fault in a layer, alone or after a fault before it: the first in order is the one reported.
    PlistArray faulty = layers;
    faulty[2].set("Note", PlistValue::string("\xFF"));
    const PlistValue faultInLayer = drawing(faulty, one);
    EXPECT_EQ(written(faultInLayer, faulty, {2, 2, 2}), alone(faultInLayer));
    EXPECT_EQ(written(faultInLayer, faulty, {2, 2, 2}).substr(0, 6), "fault:");
    PlistValue tooDeep = one;
    for (int level = 0; level < 300; ++level)
        tooDeep = PlistValue::array({tooDeep});
    const PlistValue faultBefore = drawing(faulty, tooDeep);
    EXPECT_EQ(written(faultBefore, faulty, {2, 2, 2}), alone(faultBefore));
    EXPECT_NE(alone(faultBefore), alone(faultInLayer));
    // A fault deep in a layer's long list, whose stretches the layer keeps as pieces, comes before the
    // later layer's.
    PlistArray graphics = longArrayItems();
    graphics[1500] = PlistValue::array({tooDeep});
    PlistArray faultInList = faulty;
    faultInList[0].set("GraphicsList", PlistValue::array(graphics));
    const PlistValue faultInPieces = drawing(faultInList, one);
    EXPECT_EQ(written(faultInPieces, faultInList, {2, 2, 2}), alone(faultInPieces));
    EXPECT_NE(alone(faultInPieces), alone(faultInLayer));
}

// A layer laid out with its list made as it is written gives the bytes of the layer written whole, at any
// length around the batches the list is made in, and keeps the first fault in order; a list that cannot be
// made fails the write rather than leaving the layer written without it.
TEST(ArchiveStream, PartsMadeAsWrittenKeepTheBytesOfTheWhole) {
    struct Case {
        const char* name;
        std::size_t count;
        // An item made at this index holds a string that cannot be written; count for none.
        std::size_t faultAt;
        // The maker gives one item short from this batch on; count for never.
        std::size_t shortFrom;
    };
    const Case cases[] = {
        {"no items", 0, 0, 0},
        {"one item", 1, 1, 1},
        {"a batch and one", 65, 65, 65},
        {"long list", kLongArrayItems, kLongArrayItems, kLongArrayItems},
        {"fault late in the list", 300, 250, 300},
        {"a batch made short", 300, 300, 128},
    };
    const PlistArray all = longArrayItems();
    const PlistValue settings = PlistValue::dictionary(
        {{"LayerName", PlistValue::string("Layer")}, {"Note", PlistValue::string("\xC3\xA9")}});
    const auto itemAt = [&](const Case& c, std::size_t i) {
        return i == c.faultAt ? PlistValue::string("\xFF") : all[i % all.size()];
    };
    const auto drawing = [](const PlistValue& layer) {
        return PlistValue::dictionary({{"Version", PlistValue::string("1")},
                                       {"Layers", PlistValue::array({PlistValue::string("before"), layer})}});
    };
    const auto outcome = [](bool written, const PlistData& data, const Ref<const ErrorInfo>& error) {
        return written ? toString(data) : "fault: " + error->failureReason();
    };
    for (const Case& c : cases) {
        PlistValue whole = settings;
        PlistArray items;
        for (std::size_t i = 0; i < c.count; ++i)
            items.push_back(itemAt(c, i));
        whole.set("GraphicsList", PlistValue::array(items));
        PlistData expected;
        Ref<const ErrorInfo> expectedError;
        const bool expectedWritten = archivedDataWithValue(drawing(whole), &expected, &expectedError);

        PartsLaidOutAhead ahead(ArchiveWriter::writePart, ArchiveWriter::writePartWithItemsMade);
        ahead.layOutWithItemsMade(settings, 2, "GraphicsList", c.count,
                                  [&](std::size_t first, std::size_t last, PlistArray* made) {
                                      for (std::size_t i = first; i < last; ++i)
                                          if (i != c.shortFrom)
                                              made->push_back(itemAt(c, i));
                                  });
        PlistData data;
        Ref<const ErrorInfo> error;
        const bool written = archivedDataWithValue(drawing(settings), &data, &error, &ahead);
        if (c.shortFrom < c.count) {
            EXPECT_FALSE(written) << c.name;
            continue;
        }
        EXPECT_EQ(outcome(written, data, error), outcome(expectedWritten, expected, expectedError)) << c.name;
        EXPECT_EQ(written, c.faultAt >= c.count) << c.name;
    }
}

// Lists of parts many times the size of the pieces a part is laid out in: items longer than a piece, a
// list shorter than a stretch and one written in stretches. Laid out ahead or made as written, the parts
// give the bytes of the whole written at once.
TEST(ArchiveStream, PartsLargerThanAPieceKeepTheBytesOfTheWhole) {
    struct Case {
        const char* name;
        std::size_t count;
        std::size_t textLength;
    };
    const Case cases[] = {
        {"an item longer than a piece", 2, PartsLaidOutAhead::kPieceBytes * 5 / 2},
        {"a list shorter than a stretch", kStretchedRunItems - 1, 16000},
        {"a list in stretches, each longer than a piece", 3000, 2000},
    };
    const auto itemsOf = [](const Case& c) {
        PlistArray items;
        for (std::size_t i = 0; i < c.count; ++i)
            items.push_back(PlistValue::dictionary(
                {{"Name",
                  PlistValue::string(std::string(c.textLength + i % 7, static_cast<char>('a' + i % 26)))},
                 {"Index", PlistValue::integer(static_cast<std::int64_t>(i))}}));
        return items;
    };
    const PlistValue settings = PlistValue::dictionary({{"LayerName", PlistValue::string("Layer")}});
    const auto drawing = [](const PlistValue& layer) {
        return PlistValue::dictionary({{"Layers", PlistValue::array({layer})}});
    };
    for (const Case& c : cases) {
        const PlistArray items = itemsOf(c);
        PlistValue layer = settings;
        layer.set("GraphicsList", PlistValue::array(items));
        PlistData expected;
        ASSERT_TRUE(archivedDataWithValue(drawing(layer), &expected, nullptr)) << c.name;
        ASSERT_GT(expected.size(), 2 * PartsLaidOutAhead::kPieceBytes) << c.name;

        PartsLaidOutAhead ahead(ArchiveWriter::writePart);
        ahead.layOut(layer, 2);
        PlistData data;
        EXPECT_TRUE(archivedDataWithValue(drawing(layer), &data, nullptr, &ahead)) << c.name;
        EXPECT_TRUE(data == expected) << c.name;
        std::vector<PlistData> pieces;
        EXPECT_TRUE(archivedDataWithValue(drawing(layer), &pieces, nullptr, &ahead)) << c.name;
        EXPECT_TRUE(toString(pieces) == toString(expected)) << c.name;

        PartsLaidOutAhead made(ArchiveWriter::writePart, ArchiveWriter::writePartWithItemsMade);
        made.layOutWithItemsMade(settings, 2, "GraphicsList", items.size(),
                                 [&](std::size_t first, std::size_t last, PlistArray* out) {
                                     out->insert(out->end(),
                                                 items.begin() + static_cast<std::ptrdiff_t>(first),
                                                 items.begin() + static_cast<std::ptrdiff_t>(last));
                                 });
        EXPECT_TRUE(archivedDataWithValue(drawing(settings), &data, nullptr, &made)) << c.name;
        EXPECT_TRUE(data == expected) << c.name;
        EXPECT_TRUE(archivedDataWithValue(drawing(settings), &pieces, nullptr, &made)) << c.name;
        EXPECT_TRUE(toString(pieces) == toString(expected)) << c.name;
    }
}

// A writer takes the parts' bytes over only once its whole is finished: one given up, as when the whole is
// written again another way, leaves them to the next.
TEST(ArchiveStream, PartsAreTakenOverOnlyByAFinishedWhole) {
    PlistArray layers;
    for (int layer = 0; layer < 3; ++layer)
        layers.push_back(PlistValue::dictionary({{"GraphicsList", PlistValue::array(longArrayItems())}}));
    const PlistValue whole = PlistValue::dictionary({{"Layers", PlistValue::array(layers)}});
    PlistData expected;
    ASSERT_TRUE(archivedDataWithValue(whole, &expected, nullptr));
    PartsLaidOutAhead ahead(ArchiveWriter::writePart);
    for (const PlistValue& layer : layers)
        ahead.layOut(layer, 2);
    {
        ArchiveWriter givenUp;
        givenUp.takePartsAhead(&ahead);
        givenUp.writeValue(whole);
    }
    std::vector<PlistData> pieces;
    ASSERT_TRUE(archivedDataWithValue(whole, &pieces, nullptr, &ahead));
    EXPECT_TRUE(toString(pieces) == toString(expected));
}

TEST(ArchiveStream, PartMadeAsWrittenThatThrowsFailsTheWholeWrite) {
    const PlistValue settings = PlistValue::dictionary({{"LayerName", PlistValue::string("Layer")}});
    PartsLaidOutAhead ahead(ArchiveWriter::writePart, ArchiveWriter::writePartWithItemsMade);
    ahead.layOutWithItemsMade(settings, 1, "GraphicsList", 10,
                              [](std::size_t, std::size_t, PlistArray*) { throw std::bad_alloc(); });
    PlistData data;
    EXPECT_THROW(archivedDataWithValue(PlistValue::array({settings}), &data, nullptr, &ahead),
                 std::bad_alloc);
    EXPECT_TRUE(data.empty());
}

// A part made as written that the whole does not hold where it was laid out (a copy changed since, or
// another depth) would leave its items out: the write fails instead.
TEST(ArchiveStream, PartMadeAsWrittenMissingFromTheWholeFailsTheWrite) {
    const PlistValue settings = PlistValue::dictionary({{"LayerName", PlistValue::string("Layer")}});
    PlistValue changed = settings;
    changed.set("Note", PlistValue::string("changed"));
    struct Case {
        const char* name;
        PlistValue whole;
        bool written;
    };
    const Case cases[] = {
        {"where it was laid out", PlistValue::array({settings}), true},
        {"a changed copy", PlistValue::array({changed}), false},
        {"another depth", PlistValue::array({PlistValue::array({settings})}), false},
    };
    for (const Case& c : cases) {
        PartsLaidOutAhead ahead(ArchiveWriter::writePart, ArchiveWriter::writePartWithItemsMade);
        ahead.layOutWithItemsMade(
            settings, 1, "GraphicsList", 1,
            [](std::size_t, std::size_t, PlistArray* items) { items->push_back(PlistValue::integer(7)); });
        PlistData data;
        Ref<const ErrorInfo> error;
        EXPECT_EQ(archivedDataWithValue(c.whole, &data, &error, &ahead), c.written) << c.name;
    }
}

// Strings on both sides of the eight-byte checks and of a one-byte length, plain and not, read back whole
// and leave the reader just past them. Repeated, with data on both sides of the few kilobytes the writer
// gathers before joining them to the rest, so that writes fall across every joining place.
TEST(ArchiveStream, StringsOfEveryShortLengthReadBackWhole) {
    std::vector<std::string> texts;
    for (std::size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 126, 127, 128, 300}) {
        texts.push_back(std::string(length, 'k'));
        if (length >= 2)
            texts.push_back(std::string(length - 2, 'k') + "\xC3\xA9");
    }
    PlistDictionary entries;
    PlistArray items;
    for (const std::string& text : texts) {
        entries.set(text + "#", PlistValue::string(text));
        items.push_back(PlistValue::string(text));
    }
    items.push_back(PlistValue::dictionary(entries));
    for (std::size_t size : {4095, 4096, 4097, 9000})
        items.push_back(PlistValue::data(PlistData(size, static_cast<std::uint8_t>(size))));
    const PlistArray once = items;
    for (int repeat = 0; repeat < 4; ++repeat)
        items.insert(items.end(), once.begin(), once.end());
    const PlistValue whole = PlistValue::array(items);
    PlistData data;
    ASSERT_TRUE(archivedDataWithValue(whole, &data, nullptr));
    PlistValue read;
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(unarchiveValue(data, &read, &error)) << (error ? error->failureReason() : "");
    EXPECT_EQ(read, whole);
}

// A file mapped into memory reads from the file again where its pages were handed back: read with the pages
// of each stretch handed back, it reads as the bytes kept whole, also when a stretch fails late and the list
// is read again from its start.
TEST(ArchiveStream, MappedFileReadsAsKeptBytes) {
    constexpr std::size_t kCount = 3000;
    const std::string marker = "late marker";
    PlistArray items;
    for (std::size_t i = 0; i < kCount; ++i)
        items.push_back(PlistValue::dictionary(
            {{"Name", PlistValue::string(i == kCount - 10 ? marker : std::string(200, 'a' + i % 26))},
             {"Index", PlistValue::integer(static_cast<std::int64_t>(i))}}));
    PlistData whole;
    ASSERT_TRUE(archivedDataWithValue(PlistValue::dictionary({{"Items", PlistValue::array(items)}}), &whole,
                                      nullptr));
    // The marker's first byte made the start of a character that never ends: only reading the string
    // finds it, not the pass that finds where the items start.
    PlistData broken = whole;
    const auto at = std::search(broken.begin(), broken.end(), marker.begin(), marker.end());
    ASSERT_NE(at, broken.end());
    *at = 0xC3;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velonmar-mapped-archive-" + std::to_string(::getpid()));
    for (const PlistData* bytes : {&whole, &broken}) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        const std::unique_ptr<MappedFile> mapped = MappedFile::map(file, nullptr);
        ASSERT_TRUE(mapped);
        PlistValue kept, read;
        Ref<const ErrorInfo> keptError, readError;
        const bool keptRead = unarchiveValue(*bytes, &kept, &keptError);
        EXPECT_EQ(keptRead, bytes == &whole);
        ASSERT_EQ(unarchiveValue(mapped->bytes(), &read, &readError, true), keptRead);
        if (keptRead)
            EXPECT_TRUE(read == kept);
        else
            EXPECT_EQ(readError->failureReason(), keptError->failureReason());
        EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), mapped->bytes().begin()));
    }
    std::filesystem::remove(file);
}
