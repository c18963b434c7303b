/*
 * Writes property list values as XML and binary and reads them back, comparing with libplist's
 * output, with hand-built bytes or with a second route through the same writer. everyKind and
 * layeredList supply sample values, libplistNode and libplistXml give the reference XML, and
 * binaryPlist with arrayObject assembles binary lists object by object, broken ones included.
 * writtenWithLayersAhead writes a value into one buffer and again into pieces and insists that the
 * two agree; written gives the single pass it is held against. Faults come back as false plus an
 * ErrorInfo.
 */
#include "platform/BinaryPropertyList.h"
#include "platform/MappedFile.h"
#include "platform/PartsLaidOutAhead.h"
#include "platform/PropertyListSerialization.h"
#include "platform/StoredFileLimit.h"
#include "platform/Stretches.h"
#include "platform/XmlPropertyListWriter.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "TestTempPath.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

using namespace platform;

namespace {

// The bytes of a list written in pieces.
PlistData joined(const std::vector<PlistData>& pieces) {
    PlistData whole;
    for (const PlistData& piece : pieces)
        whole.insert(whole.end(), piece.begin(), piece.end());
    return whole;
}

// A file that cannot be opened gives an empty string rather than a fault of its own.
std::string propertyListReadFixture(const char* name) {
    std::ifstream in(std::string(VELONMAR_FIXTURES_DIR) + "/platform/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Highest byte first: bigEndian(1000, 2) gives 03 E8. Bits above the asked width are dropped.
// bytes may be at most 8, since shifting a 64-bit value by 64 or more is undefined.
std::string bigEndian(std::uint64_t v, int bytes) {
    std::string s;
    for (int i = bytes - 1; i >= 0; --i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// A binary property list from object bytes, with 4-byte offsets and the given reference size.
std::string binaryPlist(const std::vector<std::string>& objects, int refSize = 1, std::uint64_t top = 0) {
    // An object's index in the vector is the number that references use, and the first object lies
    // at offset 8, right after the magic. For the single object 10 05 the offset table starts at
    // 10, the trailer at 14, and the data ends at 46.
    std::string data = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& o : objects) {
        offsets.push_back(data.size());
        data += o;
    }
    std::uint64_t table = data.size();
    for (std::uint64_t o : offsets)
        data += bigEndian(o, 4);
    // The trailer takes 32 bytes: six left zero, one for the offset size, one for the reference
    // size, then eight apiece for the object count, the top object and the position of the offset
    // table.
    data += std::string(6, '\0') + char(4) + char(refSize);
    data += bigEndian(objects.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
    return data;
}

// An array object of references of two bytes each.
std::string arrayObject(const std::vector<std::uint64_t>& refs) {
    // The marker's low four bits hold the count: arrayObject({1, 1}) gives A2 00 01 00 01. Lists
    // built with this need a reference size of 2 in binaryPlist.
    std::string o(1, static_cast<char>(0xA0 | refs.size()));
    for (std::uint64_t r : refs)
        o += bigEndian(r, 2);
    return o;
}

// Holds a value of each type that can be written, with keys out of alphabetical order so that
// sorting them would show. The integer needs more than 32 bits, 0.1 and 1.0 / 3 have no exact
// binary form, and the data has a zero byte at either end. The date is a whole number of seconds,
// because an XML date carries no fraction and the value must survive both formats.
PlistValue everyKind() {
    PlistDictionary inner{{"Name", PlistValue::string("Größe <&> \"quoted\"")}};
    return PlistValue::dictionary({
        {"Zebra", PlistValue::string("first key stays first")},
        {"Integer", PlistValue::integer(-123456789012)},
        {"Real", PlistValue::real(0.1)},
        {"Third", PlistValue::real(1.0 / 3)},
        {"Yes", PlistValue::boolean(true)},
        {"No", PlistValue::boolean(false)},
        {"Date", PlistValue::date({86400 * 365.0})},
        {"Data", PlistValue::data(PlistData{0, 1, 2, 255, 0})},
        {"Empty", PlistValue::string("")},
        {"List", PlistValue::array({PlistValue::integer(0), PlistValue::dictionary(inner),
                                    PlistValue::array(), PlistValue::dictionary()})},
    });
}

// The same value as a libplist tree, whose XML the files written so far were made with.
plist_t libplistNode(const PlistValue& value) {
    // Calls itself for the items of arrays and dictionaries. Adding a node to a libplist container
    // hands over its ownership, so freeing the root frees the whole tree. A null value gives
    // nullptr; the values passed in by these tests hold none.
    switch (value.type()) {
    case PlistValue::Type::boolean:
        return plist_new_bool(*value.asBoolean() ? 1 : 0);
    case PlistValue::Type::integer:
        // A negative number goes in as its 64-bit two's complement: -2 becomes 0xFFFFFFFFFFFFFFFE.
        return plist_new_uint(static_cast<std::uint64_t>(*value.asInteger()));
    case PlistValue::Type::real:
        return plist_new_real(*value.asReal());
    case PlistValue::Type::date: {
        const double t = value.asDate()->secondsSinceReferenceDate;
        // floor rather than truncation keeps the microseconds from going negative before the
        // reference date: -99.5 becomes -100 seconds and 500000 microseconds, where truncating
        // would give -99 and -500000.
        const double seconds = std::floor(t);
        return plist_new_date(static_cast<std::int32_t>(seconds),
                              static_cast<std::int32_t>(std::lround((t - seconds) * 1e6)));
    }
    case PlistValue::Type::string:
        return plist_new_string(value.asString()->c_str());
    case PlistValue::Type::data:
        return plist_new_data(reinterpret_cast<const char*>(value.asData()->data()), value.asData()->size());
    case PlistValue::Type::array: {
        plist_t array = plist_new_array();
        for (const PlistValue& item : *value.asArray())
            plist_array_append_item(array, libplistNode(item));
        return array;
    }
    case PlistValue::Type::dictionary: {
        plist_t dict = plist_new_dict();
        for (const auto& [key, item] : *value.asDictionary())
            plist_dict_set_item(dict, key.str().c_str(), libplistNode(item));
        return dict;
    }
    case PlistValue::Type::null:
        break;
    }
    return nullptr;
}

// plist_to_xml allocates the buffer and reports its length, so the text is copied out before the
// buffer and the tree are freed.
std::string libplistXml(const PlistValue& value) {
    plist_t root = libplistNode(value);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root, &bytes, &length);
    std::string text(bytes, length);
    std::free(bytes);
    plist_free(root);
    return text;
}

} // namespace

TEST(PropertyList, RoundTripsInBothFormats) {
    const PlistValue value = everyKind();
    for (PropertyListFormat format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
        const int f = static_cast<int>(format);
        PlistData data;
        Ref<const ErrorInfo> error;
        ASSERT_TRUE(PropertyListSerialization::dataFromPropertyList(value, format, &data, &error)) << f;
        PlistValue back;
        // The reader is not told which format it gets; found is what it worked out from the data.
        PropertyListFormat found{};
        ASSERT_TRUE(PropertyListSerialization::propertyListFromData(data, &back, &found, &error))
            << f << ": " << error->failureReason();
        EXPECT_EQ(found, format);
        EXPECT_EQ(back, value) << f;
        EXPECT_EQ(back.asDictionary()->keys(), value.asDictionary()->keys())
            << f << ": keys keep their order";
    }
}

// The binary writer at the stored file limit: a list of exactly the limit's size is written and reads
// back; one byte over is refused, and so is a list far past it, which the writer gives up on part way.
TEST(PropertyList, BinaryWriterKeepsToTheStoredFileLimit) {
    PlistArray points;
    for (int i = 0; i < 3000; ++i)
        points.push_back(PlistValue::dictionary(
            {{"X", PlistValue::string(std::to_string(i))}, {"Y", PlistValue::integer(i * 7)}}));
    struct Case {
        const char* name;
        PlistValue value;
    };
    const Case cases[] = {
        {"one long string", PlistValue::dictionary({{"text", PlistValue::string(std::string(5000, 'a'))}})},
        {"many small dictionaries", PlistValue::array(std::move(points))},
    };
    for (const Case& c : cases) {
        // Written before the test sets a limit, these bytes give the size that the limits below
        // are taken from.
        PlistData unlimited;
        ASSERT_TRUE(PropertyListSerialization::dataFromPropertyList(c.value, PropertyListFormat::binary,
                                                                    &unlimited, nullptr))
            << c.name;
        // For a list of N bytes the full N must succeed. N - 1 catches a check that is off by one,
        // and N / 4 makes the writer run out of room long before the end.
        for (const std::size_t limit : {unlimited.size(), unlimited.size() - 1, unlimited.size() / 4}) {
            // The scope lasts for one round of the loop, so the next limit starts afresh. At the
            // exact size the list is also read back while the limit is in force.
            const StoredFileLimitScope scope(limit);
            PlistData data;
            Ref<const ErrorInfo> error;
            // The outcome is kept rather than asserted at once, as failing is right for two of the
            // three limits.
            const bool written = PropertyListSerialization::dataFromPropertyList(
                c.value, PropertyListFormat::binary, &data, &error);
            if (limit < unlimited.size()) {
                EXPECT_FALSE(written) << c.name << " at a limit of " << limit;
                EXPECT_TRUE(error) << c.name << " at a limit of " << limit;
                continue;
            }
            ASSERT_TRUE(written) << c.name;
            EXPECT_EQ(data, unlimited) << c.name;
            PlistValue back;
            PropertyListFormat format{};
            ASSERT_TRUE(PropertyListSerialization::propertyListFromData(data, &back, &format, &error))
                << c.name;
            EXPECT_EQ(back, c.value) << c.name;
        }
    }
}

// A dictionary whose list is made as it is written gives, in either form, the bytes of the dictionary
// written whole, at any length around the batches the list is made in, and keeps the first fault; a list
// made short, or settings that are no dictionary, fail the write. So does XML that would fall back on the
// binary form for a NUL character, or that does not hold the part where it was laid out: the whole lacks
// the items made for the part.
TEST(PropertyList, ListsMadeAsWrittenKeepTheBytesOfTheWhole) {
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
        {"scalars shared across batches", 300, 300, 300},
        {"fault late in the list", 300, 250, 300},
        {"a batch made short", 300, 300, 128},
    };
    const PlistValue settings = PlistValue::dictionary(
        {{"LayerName", PlistValue::string("Layer")}, {"Note", PlistValue::string("\xC3\xA9")}});
    // Names repeat after 40 items and the integers after 90, so equal scalars turn up in different
    // batches and must still be stored as the writer of the whole stores them. The reals differ
    // from item to item.
    const auto itemAt = [](const Case& c, std::size_t i) {
        if (i == c.faultAt)
            return PlistValue::string("\xFF");
        return PlistValue::dictionary(
            {{"Name", PlistValue::string("graphic " + std::to_string(i % 40))},
             {"Bounds", PlistValue::array({PlistValue::real(static_cast<double>(i) / 7),
                                           PlistValue::integer(-static_cast<std::int64_t>(i % 90))})}});
    };
    // The maker keeps its own copy of the case but refers to itemAt, so it must not outlive this
    // test body.
    const auto makerFor = [&](const Case& c) {
        return [&itemAt, c](std::size_t first, std::size_t last, PlistArray* made) {
            // Leaving out index shortFrom makes one batch an item short: with 128 in a list of
            // 300, the batch holding item 128 comes back with one fewer than last - first. Where
            // shortFrom equals the count, nothing is left out.
            for (std::size_t i = first; i < last; ++i)
                if (i != c.shortFrom)
                    made->push_back(itemAt(c, i));
        };
    };
    // One string stands for either result, so a single comparison covers equal bytes and equal
    // faults. The error is read only when the write failed, as it may be empty otherwise.
    const auto outcome = [](bool written, const PlistData& data, const Ref<const ErrorInfo>& error) {
        return written ? std::string(data.begin(), data.end()) : "fault: " + error->failureReason();
    };
    // The XML of a list holding the layer, its own list made as written: the same whether the layer's
    // bytes are copied into one buffer or taken over into pieces.
    const auto xmlMadeAsWritten = [&](const PlistValue& whole, std::size_t count, const ItemsMaker& make,
                                      PlistData* data, Ref<const ErrorInfo>* error) {
        // Runs once for a vector of pieces and once for a single buffer. Each run sets up a new
        // PartsLaidOutAhead, so neither result can lean on what the other laid out.
        const auto write = [&](auto* out, Ref<const ErrorInfo>* failure) {
            PartsLaidOutAhead ahead(layOutXmlPart, layOutXmlPartWithItemsMade);
            // Depth 1 is where settings stands inside the surrounding array. The whole holds
            // settings without a GraphicsList; the items come from make.
            ahead.layOutWithItemsMade(settings, 1, "GraphicsList", count, make);
            return PropertyListSerialization::dataFromPropertyList(whole, PropertyListFormat::xml, out,
                                                                   failure, &ahead);
        };
        // The pieces are checked here and dropped; the caller gets the bytes or the error of the
        // single buffer.
        std::vector<PlistData> pieces;
        Ref<const ErrorInfo> piecesError;
        const bool inPieces = write(&pieces, &piecesError);
        const bool copied = write(data, error);
        EXPECT_EQ(inPieces, copied);
        if (copied)
            EXPECT_TRUE(joined(pieces) == *data);
        else
            EXPECT_EQ(piecesError->failureReason(), (*error)->failureReason());
        return copied;
    };
    for (const Case& c : cases) {
        // The reference for both forms is a copy of settings with the finished list set under
        // GraphicsList, its items built by the same itemAt that the maker uses.
        PlistValue layer = settings;
        PlistArray items;
        for (std::size_t i = 0; i < c.count; ++i)
            items.push_back(itemAt(c, i));
        layer.set("GraphicsList", PlistValue::array(items));
        PlistData expected, expectedXml, data, xml;
        Ref<const ErrorInfo> expectedError, expectedXmlError, error, xmlError;
        const bool expectedWritten = writeBinaryPropertyList(layer, &expected, &expectedError);
        const bool expectedXmlWritten = PropertyListSerialization::dataFromPropertyList(
            PlistValue::array({layer}), PropertyListFormat::xml, &expectedXml, &expectedXmlError);

        const bool written = writeBinaryPropertyListWithItemsMade(settings, "GraphicsList", c.count,
                                                                  makerFor(c), &data, &error);
        const bool xmlWritten =
            xmlMadeAsWritten(PlistValue::array({settings}), c.count, makerFor(c), &xml, &xmlError);
        // Applies to the last case alone, 128 of 300. The list built whole has no fault there, so
        // there is no expected fault to compare with, and both forms just have to refuse.
        if (c.shortFrom < c.count) {
            EXPECT_FALSE(written || xmlWritten) << c.name;
            EXPECT_TRUE(error && xmlError) << c.name;
            continue;
        }
        EXPECT_EQ(outcome(written, data, error), outcome(expectedWritten, expected, expectedError)) << c.name;
        EXPECT_EQ(outcome(xmlWritten, xml, xmlError),
                  outcome(expectedXmlWritten, expectedXml, expectedXmlError))
            << c.name;
        // Guards against both writers being wrong alike: a write succeeds exactly when the faulty
        // index lies beyond the list. Index 250 of 300 must fail, while index 0 of an empty list
        // is not reached.
        EXPECT_EQ(written, c.faultAt >= c.count) << c.name;
    }
    PlistData data;
    Ref<const ErrorInfo> error;
    // An array has no keys to put GraphicsList beside, so even a list of no items must fail.
    EXPECT_FALSE(writeBinaryPropertyListWithItemsMade(
        PlistValue::array(), "GraphicsList", 0, [](std::size_t, std::size_t, PlistArray*) {}, &data, &error));
    EXPECT_TRUE(error);

    // Both makers give a single item whatever range they are asked for, which fits the count of 1
    // passed below. The explicit length 3 keeps the NUL and the b; a plain literal would end after
    // the a.
    const ItemsMaker withNul = [](std::size_t, std::size_t, PlistArray* made) {
        made->push_back(PlistValue::string(std::string("a\0b", 3)));
    };
    const ItemsMaker plain = [](std::size_t, std::size_t, PlistArray* made) {
        made->push_back(PlistValue::string("a"));
    };
    // settings stands at depth 1 in the first two wholes and at depth 2 in the third, while
    // xmlMadeAsWritten lays it out for depth 1.
    const struct {
        const char* name;
        PlistValue whole;
        ItemsMaker make;
    } failures[] = {
        {"a NUL character in an item made", PlistValue::array({settings}), withNul},
        {"a NUL character beside the part",
         PlistValue::array({settings, PlistValue::string(std::string("a\0b", 3))}), plain},
        {"the part at another depth", PlistValue::array({PlistValue::array({settings})}), plain},
    };
    for (const auto& f : failures) {
        // Cleared because an earlier failure left an error here, which would satisfy the check
        // below on its own.
        error = nullptr;
        EXPECT_FALSE(xmlMadeAsWritten(f.whole, 1, f.make, &data, &error)) << f.name;
        EXPECT_TRUE(error) << f.name;
    }
}

TEST(PropertyList, BinaryFormsOfOtherWritersReadAlike) {
    // Forms our writer does not make but other writers do: four-byte reals, negative eight-byte integers,
    // text in UTF-16 with a surrogate pair, one object shared by two references, and the library's own
    // layout of every kind.
    struct Case {
        const char* name;
        std::string data;
        PlistValue expected;
    };
    // Dates go to the full reader whoever wrote them; without one the whole list is read in one pass.
    PlistValue undated = everyKind();
    undated.mutableDictionary()->remove("Date");
    // The library encodes the same undated value, so the last case compares its layout with a
    // value known in full.
    plist_t node = libplistNode(undated);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(node, &bytes, &length);
    const std::string libraryForm(bytes, length);
    std::free(bytes);
    plist_free(node);
    // A marker's high four bits give the type and its low four a size. 22 is a real of 2^2 = 4
    // bytes, and 3FC00000 is 1.5; 13 is an integer of 2^3 = 8 bytes; 63 is UTF-16 text of three
    // units, 0061 D83D DE00, the last two joining to U+1F600. A2 01 01 names object 1 twice. The
    // marker 52 is a literal apart from ab because a hex escape would take in a and b as digits.
    const Case cases[] = {
        {"four-byte real", binaryPlist({std::string("\x22\x3F\xC0\x00\x00", 5)}), PlistValue::real(1.5)},
        {"negative integer", binaryPlist({"\x13" + bigEndian(static_cast<std::uint64_t>(-2), 8)}),
         PlistValue::integer(-2)},
        {"UTF-16 text", binaryPlist({std::string("\x63\x00\x61\xD8\x3D\xDE\x00", 7)}),
         PlistValue::string("a\xF0\x9F\x98\x80")},
        {"shared object",
         binaryPlist({"\xA2\x01\x01", "\x52"
                                      "ab"}),
         PlistValue::array({PlistValue::string("ab"), PlistValue::string("ab")})},
        {"the library's layout", libraryForm, undated},
    };
    for (const Case& c : cases) {
        PlistValue read;
        Ref<const ErrorInfo> error;
        ASSERT_TRUE(PropertyListSerialization::propertyListFromData(c.data, &read, nullptr, &error))
            << c.name;
        EXPECT_EQ(read, c.expected) << c.name;
    }
}

TEST(PropertyList, BinarySmallDictionariesReadAsWritten) {
    // Our writer writes each dictionary out: equal ones read back as one, and a nested one keeps its
    // parent's entries apart.
    const auto read = [](const std::string& data, PlistValue* value) {
        return PropertyListSerialization::propertyListFromData(data, value, nullptr, nullptr);
    };
    PlistValue twice;
    // Objects 1 and 2 are separate dictionaries with the same references: key 3, the text X, and
    // value 4, the integer 5.
    ASSERT_TRUE(
        read(binaryPlist({"\xA2\x01\x02", "\xD1\x03\x04", "\xD1\x03\x04", "\x51X", "\x10\x05"}), &twice));
    const PlistValue point = PlistValue::dictionary({{"X", PlistValue::integer(5)}});
    EXPECT_EQ(twice, PlistValue::array({point, point}));
    // Compares what asDictionary returns for the two items, not the entries behind it, which the
    // check above has covered.
    EXPECT_EQ(twice.at(0).asDictionary(), twice.at(1).asDictionary());

    PlistValue nested;
    // Object 0 has keys 1 and 2, the texts a and b, and values 3 and 4. Object 3 is the inner
    // dictionary: its key is the same text object b that the parent uses, and its value is object
    // 5, the 7. The parent's own b is object 4, the 6, so mixing up the two levels would change
    // the numbers.
    ASSERT_TRUE(read(binaryPlist({"\xD2\x01\x02\x03\x04",
                                  "\x51"
                                  "a",
                                  "\x51"
                                  "b",
                                  "\xD1\x02\x05", "\x10\x06", "\x10\x07"}),
                     &nested));
    EXPECT_EQ(nested, PlistValue::dictionary({{"a", PlistValue::dictionary({{"b", PlistValue::integer(7)}})},
                                              {"b", PlistValue::integer(6)}}));
    EXPECT_EQ(nested.asDictionary()->keys(), (std::vector<std::string>{"a", "b"}));

    // A key named twice is left to the full reader, which keeps one entry.
    PlistValue repeated;
    // D2 lists object 1 as both keys and object 2 as both values. As the values are equal, the
    // test does not settle which entry is kept.
    ASSERT_TRUE(read(binaryPlist({"\xD2\x01\x01\x02\x02", "\x51k", "\x10\x01"}), &repeated));
    EXPECT_EQ(repeated, PlistValue::dictionary({{"k", PlistValue::integer(1)}}));
}

TEST(PropertyList, ReadsHandWrittenFixtures) {
    PlistValue xml;
    PropertyListFormat format{};
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(PropertyListSerialization::propertyListFromData(
        propertyListReadFixture("plist-handwritten.xml"), &xml, &format, &error));
    EXPECT_EQ(format, PropertyListFormat::xml);
    // keys() is compared as a sequence, so the reader has to return the keys in this order.
    EXPECT_EQ(xml.asDictionary()->keys(), (std::vector<std::string>{"Title", "Count", "Scale", "Visible",
                                                                    "Locked", "Created", "Bytes", "Points"}));
    // XML text cannot hold a bare < or &, so this match shows that the reader turns the written
    // form back into characters.
    EXPECT_EQ(xml["Title"].stringValue(), "Floor <plan> & section");
    EXPECT_EQ(xml["Count"].asInteger(), -12);
    EXPECT_EQ(xml["Scale"].asReal(), 0.25);
    EXPECT_EQ(xml["Visible"].asBoolean(), true);
    EXPECT_EQ(xml["Locked"].asBoolean(), false);
    EXPECT_EQ(xml["Created"].asDate(), PlistDate{86400});
    EXPECT_EQ(*xml["Bytes"].asData(), (PlistData{0, 1, 2, 255}));
    EXPECT_EQ(xml["Points"].at(0).stringValue(), "{1, 2}");
    EXPECT_EQ(xml["Points"].at(1)["Name"].stringValue(), "Größe");
    EXPECT_TRUE(xml["Points"].at(2).isArray());
    EXPECT_TRUE(xml["Points"].at(3).isDictionary());

    PlistValue binary;
    ASSERT_TRUE(PropertyListSerialization::propertyListFromData(
        propertyListReadFixture("plist-handwritten.bplist"), &binary, &format, &error));
    // format still holds xml from the first read, so this match shows that the second read set it.
    EXPECT_EQ(format, PropertyListFormat::binary);
    EXPECT_EQ(binary, PlistValue::dictionary({
                          {"name", PlistValue::string("Velonmar")},
                          {"count", PlistValue::integer(42)},
                          {"ratio", PlistValue::real(0.5)},
                          {"on", PlistValue::boolean(true)},
                          {"list", PlistValue::array({PlistValue::integer(1), PlistValue::integer(-1)})},
                      }));
}

TEST(PropertyList, MalformedAndTruncatedInputsGiveErrors) {
    const std::string xml = propertyListReadFixture("plist-handwritten.xml");
    const std::string bin = propertyListReadFixture("plist-handwritten.bplist");
    // Overwrites as many bytes as it is given, so the length and the positions of other fields
    // stay as they were and the patch is the one difference. It works on a copy, which leaves bin
    // whole for the next case.
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string d = bin;
        d.replace(at, bytes.size(), bytes);
        return d;
    };
    // Start of the 32-byte trailer. The cases patch its offset size at + 6, the object count at +
    // 8, the top object at + 16 and the table's position at + 24.
    const std::size_t trailer = bin.size() - 32;

    // Array 0 holds array 1 and so on down to array 599, which is empty. The list is well formed
    // and small, so depth is the reason to refuse it. Indexes above 255 are why the references
    // take two bytes.
    std::vector<std::string> deepObjects;
    for (std::uint64_t i = 0; i < 600; ++i)
        deepObjects.push_back(i + 1 < 600 ? arrayObject({i + 1}) : arrayObject({}));
    std::vector<std::string> doubling; // each array refers twice to the next: 2^40 leaves when expanded
    for (std::uint64_t i = 0; i < 40; ++i)
        doubling.push_back(i + 1 < 40 ? arrayObject({i + 1, i + 1}) : arrayObject({}));
    std::string deepXml = "<plist>";
    // The arrays are left open, so a reader that got past the depth would still meet an unclosed
    // document.
    for (int i = 0; i < 100000; ++i)
        deepXml += "<array>";
    // A quoted ">" ended the counted tag early and what followed looked like an unfinished comment, which
    // stopped the count; the parser then built the whole depth and freed it recursively.
    std::string quotedBracket = "<plist version=\"1.0\"><array x=\"><!--\">";
    // Unlike deepXml, the tags balance here, with 300001 arrays opened and as many closed, so a
    // depth count that loses its place finds no missing end tag to fail on later.
    for (int i = 0; i < 300000; ++i)
        quotedBracket += "<array>";
    for (int i = 0; i < 300000; ++i)
        quotedBracket += "</array>";
    quotedBracket += "</array></plist>";
    // A thousand references to an array of a thousand references to one 1000-byte string: 3 KB that
    // expands to 1 GB of text; and one 30 KB string referred to 15,000 times.
    std::string sharedString = "\x5F\x11\x03\xE8" + std::string(1000, 'x');
    std::string thousandRefs = "\xAF\x11\x03\xE8" + std::string(2000, '\0');
    for (std::size_t i = 0; i < 1000; ++i)
        thousandRefs[4 + 2 * i + 1] = 1;
    // The count 30000 follows 5F 12 as a four-byte integer. The finished list stays near 60 KB,
    // while expanding it would give 15,000 x 30,000 bytes, or 450 MB.
    std::string longString = "\x5F\x12" + bigEndian(30000, 4) + std::string(30000, 'y');
    // AF 11 announces a two-byte count, here 15000, or 3A 98. The references name object 1, which
    // is longString, placed after manyRefs in the list.
    std::string manyRefs = "\xAF\x11" + bigEndian(15000, 2);
    for (int i = 0; i < 15000; ++i)
        manyRefs += bigEndian(1, 2);

    // A text count claiming an integer 512 bytes wide, in 45 bytes: the object, a one-byte offset table
    // and the trailer.
    const std::string impossibleWidth = std::string("bplist00\x5F\x49\x41\x42\x08") + std::string(6, '\0') +
                                        "\x01\x01" + bigEndian(1, 8) + bigEndian(0, 8) + bigEndian(12, 8);

    struct Case {
        const char* name;
        std::string data;
    };
    // The patched positions 9, 0x2c and 0x4f belong to the exact bytes of the fixture, so a
    // changed fixture needs new ones. The top object is set to 13 because the dictionary, five
    // keys, five values and two list items make 13 objects, with indexes 0 to 12. 5F 10 FF claims
    // 255 characters, and 4F 23 puts a real where the integer of a count belongs.
    const Case cases[] = {
        {"empty", ""},
        {"blank text", "  \n "},
        {"plain text", "hello"},
        {"old-style text", "{ a = b; }"},
        {"other binary version", "bplist15" + bin.substr(8)},
        {"binary magic only", "bplist00"},
        {"binary cut by one byte", bin.substr(0, bin.size() - 1)},
        {"binary cut in half", bin.substr(0, bin.size() / 2)},
        {"binary without trailer", bin.substr(0, trailer)},
        {"top object out of range", patched(trailer + 16, bigEndian(13, 8))},
        {"object count beyond the table", patched(trailer + 8, bigEndian(0xFFFFFFFFFFFF, 8))},
        {"offset table past the end", patched(trailer + 24, bigEndian(0xFFFFFFFF, 8))},
        {"zero offset size", patched(trailer + 6, std::string(1, '\0'))},
        {"object offset outside the data", patched(0x4f, "\xF0")},
        {"reference out of range", patched(9, "\x40")},
        {"string longer than the data", patched(0x2c, "\x5F\x10\xFF")},
        {"array count beyond the data", binaryPlist({"\xAF\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"})},
        {"array containing itself", binaryPlist({arrayObject({0})}, 2)},
        {"count of impossible width", impossibleWidth},
        {"text count running into the offset table", binaryPlist({"\x5F\x13"})},
        {"data count running into the offset table", binaryPlist({"\x4F\x13"})},
        {"count that is not an integer", binaryPlist({"\x4F\x23\x01"})},
        {"integer cut short", binaryPlist({"\x13\x01"})},
        {"date cut short", binaryPlist({std::string("\x33\x00\x00", 3)})},
        {"key with NUL beside a value only libplist reads", binaryPlist({"\xD1\x01\x02",
                                                                         std::string("\x53"
                                                                                     "a\0b",
                                                                                     4),
                                                                         "\xC0"})},
        {"dictionary key with a lone surrogate",
         binaryPlist({"\xD1\x01\x02", std::string("\x61\xD8\x00", 3), "\x09"})},
        {"dictionary key that is a number", binaryPlist({"\xD1\x01\x02", "\x10\x05", "\x09"})},
        {"binary nested 600 deep", binaryPlist(deepObjects, 2)},
        {"binary shared containers expanding 2^40", binaryPlist(doubling, 2)},
        {"binary shared string expanding to 1 GB",
         binaryPlist({arrayObject(std::vector<std::uint64_t>(1000, 1)), thousandRefs, sharedString}, 2)},
        {"binary 30 KB string referred to 15,000 times", binaryPlist({manyRefs, longString}, 2)},
        {"xml cut in half", xml.substr(0, xml.size() / 2)},
        {"xml unclosed", "<plist version=\"1.0\"><dict><key>a</key>"},
        {"xml unknown element", "<plist version=\"1.0\"><colour>red</colour></plist>"},
        {"xml nested 100000 deep", deepXml},
        {"xml nesting hidden behind a quoted bracket", quotedBracket},
        {"xml unfinished comment", "<plist><!-- <array>"},
        {"xml unfinished CDATA", "<plist><array><string><![CDATA[ </string></array></plist>"},
        {"xml unfinished processing instruction", "<?xml version=\"1.0\" <plist><array/></plist>"},
        {"xml quote holding the end of an instruction", "<?xml a=\"?>\" ?><plist><array/></plist>"},
        {"xml document type with an internal subset",
         "<!DOCTYPE plist [<!ENTITY a \"b\">]><plist><array/></plist>"},
        {"xml unfinished quote", "<plist><array x=\"></array></plist>"},
        {"xml end tag of another element", "<plist><array></dict></plist>"},
        {"xml string that is not UTF-8", "<plist><string>a\xF2ray</string></plist>"},
        {"binary string with a lone surrogate", binaryPlist({std::string("\x61\xDC\x00", 3)})},
    };
    for (const Case& c : cases) {
        // A marked value goes in so that a failed read which writes to its output is caught: what
        // the caller held must survive.
        PlistValue value = PlistValue::string("untouched");
        Ref<const ErrorInfo> error;
        EXPECT_FALSE(PropertyListSerialization::propertyListFromData(c.data, &value, nullptr, &error))
            << c.name;
        // Stops the test when there is no error, as the checks below read through it.
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), kPlatformErrorDomain) << c.name;
        // Bad contents report this one code wherever the fault lies, in the text, the trailer or
        // an object deep inside.
        EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::propertyListRead)) << c.name;
        EXPECT_EQ(value, PlistValue::string("untouched")) << c.name;
    }
}

TEST(PropertyList, ValuesThatCannotBeWrittenGiveErrors) {
    struct Case {
        const char* name;
        PlistValue value;
        bool binaryHoldsIt;
    };
    // 1e12 seconds is some 31,700 years after the reference date, more than a four-digit year can
    // show, while the binary form stores the number itself.
    const Case cases[] = {
        {"null", PlistValue(), false},
        {"null inside an array", PlistValue::array({PlistValue::integer(1), PlistValue()}), false},
        {"invalid UTF-8", PlistValue::string("\xC3\x28"), false},
        {"key with invalid UTF-8", PlistValue::dictionary({{"\xFF", PlistValue::integer(1)}}), false},
        {"date out of XML's range", PlistValue::date({1e12}), true},
    };
    for (const Case& c : cases) {
        for (PropertyListFormat format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
            Ref<const ErrorInfo> error;
            PlistData data;
            // Of the ten writes one succeeds: the far date in binary form. The others must fail in
            // the format asked for, so a request for XML does not fall back on binary here as it
            // does for a NUL character.
            const bool holds = format == PropertyListFormat::binary && c.binaryHoldsIt;
            EXPECT_EQ(PropertyListSerialization::dataFromPropertyList(c.value, format, &data, &error), holds)
                << c.name;
            if (holds)
                continue;
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::propertyListWrite))
                << c.name;
        }
    }
}

TEST(PropertyList, StoredFormsKeepWhatTheyHold) {
    // The binary form keeps dates exactly, before the reference date too.
    struct DateCase {
        double seconds;
    };
    // The values cover fractions before the reference date, two within a microsecond of a whole
    // second, and sizes such as -1e300 that fit no 32-bit or 64-bit count of seconds.
    const DateCase dates[] = {{-0.25}, {-1234.5}, {-1e-6},         {-0.999999}, {-86400 * 365.25 * 30},
                              {0.3},   {1.5},     {123456.789012}, {-1e300},    {1e12}};
    for (const DateCase& c : dates) {
        const PlistValue value = PlistValue::array({PlistValue::date({c.seconds})});
        PlistData data;
        PlistValue back;
        ASSERT_TRUE(PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::binary, &data,
                                                                    nullptr));
        ASSERT_TRUE(PropertyListSerialization::propertyListFromData(data, &back, nullptr, nullptr));
        // Exact equality with no tolerance: the binary form stores the double itself, so even 0.3,
        // which has no exact binary form, must come back as the same number.
        EXPECT_EQ(back.at(0).asDate()->secondsSinceReferenceDate, c.seconds);
    }

    // XML cannot hold a NUL character: a list with one in a string or a key is written in the binary
    // form, which reads back whole.
    const PlistValue withNul = PlistValue::dictionary(
        {{"Plain", PlistValue::string(std::string_view("a\0b", 3))},
         {"Wide", PlistValue::string(std::string_view("\xC3\xA9\0\xE2\x82\xAC", 6))},
         {"Also", PlistValue::array({PlistValue::string("fine"), PlistValue::string(std::string(1, '\0'))})},
         {std::string("Layer\0", 6), PlistValue::integer(1)},
         {"Nested", PlistValue::dictionary({{std::string(1, '\0'), PlistValue::date({-0.25})},
                                            {std::string("\xC3\xA9\0", 3), PlistValue::real(0.1)}})}});
    // A request for XML succeeds here but yields binary, so a caller who needs to know the format
    // has to take it from the read, as found does.
    for (PropertyListFormat format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
        PlistData data;
        PlistValue back;
        PropertyListFormat found{};
        Ref<const ErrorInfo> error;
        ASSERT_TRUE(PropertyListSerialization::dataFromPropertyList(withNul, format, &data, &error));
        ASSERT_TRUE(PropertyListSerialization::propertyListFromData(data, &back, &found, &error))
            << error->failureReason();
        EXPECT_EQ(found, PropertyListFormat::binary);
        EXPECT_EQ(back, withNul);
    }
    // Keys with NUL written by others, in either kind of text.
    const std::string asciiKey = binaryPlist({"\xD1\x01\x02",
                                              std::string("\x53"
                                                          "a\0b",
                                                          4),
                                              "\x09"});
    // 62 is UTF-16 text of two units, 0061 and 0000, so the key is an a followed by a NUL. The
    // literal is split before the a, which would otherwise be read as a hex digit of the escape.
    // The value 09 is true.
    const std::string wideKey = binaryPlist({"\xD1\x01\x02",
                                             std::string("\x62\x00"
                                                         "a\x00\x00",
                                                         5),
                                             "\x09"});
    PlistValue back;
    ASSERT_TRUE(PropertyListSerialization::propertyListFromData(asciiKey, &back, nullptr, nullptr));
    // The expected key has its full length of 3; a reader that stopped at the NUL would give just
    // a.
    EXPECT_EQ(back, PlistValue::dictionary({{std::string("a\0b", 3), PlistValue::boolean(true)}}));
    ASSERT_TRUE(PropertyListSerialization::propertyListFromData(wideKey, &back, nullptr, nullptr));
    EXPECT_EQ(back, PlistValue::dictionary({{std::string("a\0", 2), PlistValue::boolean(true)}}));
}

TEST(PropertyList, FilesAreReplacedWhole) {
    // The test has a folder to itself, so counting its entries further down can show a stray
    // temporary file.
    std::filesystem::path folder = std::filesystem::path(uniqueTempPath("plist-file-test"));
    std::filesystem::create_directories(folder);
    std::string path = (folder / "Settings.plist").string();
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(PropertyListSerialization::writeFile(path, everyKind(), PropertyListFormat::xml, &error));
    // A null value cannot be written, so this write fails after the first has put a good file in
    // place.
    EXPECT_FALSE(PropertyListSerialization::writeFile(path, PlistValue(), PropertyListFormat::xml, &error));
    PlistValue back;
    PropertyListFormat format{};
    ASSERT_TRUE(PropertyListSerialization::readFile(path, &back, &format, &error));
    EXPECT_EQ(back, everyKind()) << "a failed write leaves the old file";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "no temporary file is left";

    EXPECT_FALSE(
        PropertyListSerialization::readFile((folder / "missing.plist").string(), &back, nullptr, &error));
    // A missing file reports fileRead, which tells it apart from the propertyListRead that bad
    // contents give.
    EXPECT_EQ(error->code(), static_cast<std::int64_t>(PlatformErrorCode::fileRead));
    // A folder exists under its path but holds no list to read, so this must fail as well.
    EXPECT_FALSE(PropertyListSerialization::readFile(folder.string(), &back, nullptr, &error));
    std::filesystem::remove_all(folder);
}

TEST(PropertyList, XmlFormKeepsTheBytesOfEarlierFiles) {
    // Reals, dates, escapes and data lines that narrow with the nesting, laid out exactly as before.
    PlistArray reals;
    // Negative zero, the smallest positive double 5e-324, NaN and the infinities are here because
    // their text can go wrong while that of ordinary numbers still matches.
    for (double r : {0.0, -0.0, 1.0, -2.5, 0.1, 1.0 / 3, 1e300, 1e-300, 5e-324, 1e16, 1e17, 123456789.125,
                     std::nan(""), HUGE_VAL, -HUGE_VAL})
        reals.push_back(PlistValue::real(r));
    PlistArray dates;
    // 2147483000 lies just under 2147483647, the limit of the 32-bit seconds that libplistNode
    // passes on; a date beyond that could not be compared this way.
    for (double t : {0.0, -99.5, 0.75, 123456.789012, -86400 * 365.25 * 30, 2147483000.0})
        dates.push_back(PlistValue::date({t}));
    PlistData bytes(200);
    // The cast keeps the low byte, which spreads the values: index 36 gives 252, and index 37
    // gives 259 - 256 = 3.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    PlistValue nested = PlistValue::data(bytes);
    // A round wraps nested in a dictionary and an array, so it sinks two levels, and 11 rounds put
    // the 200 bytes 22 containers down. The data beside it grows from 0 to 130 bytes in steps of
    // 13, so different lengths meet different indents.
    for (int depth = 0; depth < 11; ++depth)
        nested = PlistValue::array({PlistValue::data(PlistData(bytes.begin(), bytes.begin() + depth * 13)),
                                    PlistValue::dictionary({{"Inner", nested}})});
    const PlistValue value = PlistValue::dictionary({
        {"Every kind", everyKind()},
        {"Reals", PlistValue::array(reals)},
        {"Dates", PlistValue::array(dates)},
        {"Escapes <&> \"'", PlistValue::string("a<b>&c \"d\" 'e' \t\r\n\x01 \xC3\xA9 ]]>")},
        // Escapes at either end, side by side and alone, where a miscounted length would show.
        {"Escape edges",
         PlistValue::array({PlistValue::string("&"), PlistValue::string("><&"), PlistValue::string("&amp;"),
                            PlistValue::string(""), PlistValue::string("\xE2\x82\xAC<\xF0\x9F\x98\x80>")})},
        {"Integers", PlistValue::array({PlistValue::integer(INT64_MIN), PlistValue::integer(INT64_MAX)})},
        {"Nested", nested},
    });
    // A string, a data value and an empty array also stand outermost, where no container surrounds
    // them.
    for (const PlistValue& each :
         {value, PlistValue::string("top"), PlistValue::data(bytes), PlistValue::array()}) {
        PlistData data;
        ASSERT_TRUE(
            PropertyListSerialization::dataFromPropertyList(each, PropertyListFormat::xml, &data, nullptr));
        EXPECT_EQ(std::string(data.begin(), data.end()), libplistXml(each));
    }
}

TEST(PropertyList, LongArraysKeepTheBytesOfEarlierFiles) {
    // Several threads lay out a long array's items; the bytes are those of one pass, and a fault late in
    // the array is found as one pass finds it.
    PlistArray items;
    // Data lengths run from 0 to 39 and the names need escapes, so items differ in size and the
    // place of a later item cannot be told from its index.
    for (int i = 0; i < 1500; ++i)
        items.push_back(PlistValue::dictionary({
            {"Name", PlistValue::string("item <" + std::to_string(i) + "> & more")},
            {"Point", PlistValue::array({PlistValue::real(i / 3.0), PlistValue::integer(-i)})},
            {"Bytes", PlistValue::data(PlistData(static_cast<std::size_t>(i % 40), 7))},
        }));
    // A long array within an item of the long array.
    items[700] = PlistValue::array(items);
    // items[700] now holds a copy of the list as it was before, with the old item 700 in it, so
    // the nesting ends one level down.
    const PlistValue value = PlistValue::dictionary({{"Items", PlistValue::array(items)}});
    PlistData data;
    ASSERT_TRUE(
        PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::xml, &data, nullptr));
    // Compared inside EXPECT_TRUE so that a mismatch does not print both long texts.
    EXPECT_TRUE(std::string(data.begin(), data.end()) == libplistXml(value));

    PlistArray withNul = items;
    // Item 1200 of 1500 stands late in the list, so XML for earlier items may already be laid out
    // when the NUL is met. The result must still begin as a binary list.
    withNul[1200] = PlistValue::string(std::string("a\0b", 3));
    ASSERT_TRUE(PropertyListSerialization::dataFromPropertyList(PlistValue::array(withNul),
                                                                PropertyListFormat::xml, &data, nullptr));
    EXPECT_EQ(std::string(data.begin(), data.begin() + 6), "bplist");

    PlistArray notText = items;
    // The byte FF occurs in no valid UTF-8. Unlike a NUL it leaves no other form to fall back on,
    // so the write fails.
    notText[1300] = PlistValue::string("\xFF");
    Ref<const ErrorInfo> error;
    EXPECT_FALSE(PropertyListSerialization::dataFromPropertyList(PlistValue::array(notText),
                                                                 PropertyListFormat::xml, &data, &error));
    EXPECT_TRUE(error);
}

namespace {

// A drawing's shape: layers, each a dictionary with a long list of graphics, in a list in a dictionary;
// the last layer's text is large enough to be copied in at the end, the others are copied in place.
PlistValue layeredList() {
    // The layers hold 0, 1500 and 3000 graphics, so one value covers an empty list and two long
    // ones.
    PlistArray layers;
    for (int layer = 0; layer < 3; ++layer) {
        PlistArray graphics;
        for (int i = 0; i < 1500 * layer; ++i)
            graphics.push_back(PlistValue::dictionary({
                {"Name", PlistValue::string("graphic <" + std::to_string(i) + "> & more")},
                {"Bounds", PlistValue::array({PlistValue::real(i / 7.0), PlistValue::integer(-i)})},
            }));
        layers.push_back(PlistValue::dictionary({
            {"LayerName", PlistValue::string("Layer " + std::to_string(layer))},
            {"GraphicsList", PlistValue::array(std::move(graphics))},
        }));
    }
    return PlistValue::dictionary(
        {{"Version", PlistValue::string("1")}, {"Layers", PlistValue::array(std::move(layers))}});
}

// The XML form, or the error, of value written with the given layers laid out ahead, each at depth 2
// (where layers stand) unless its own depth is given: the same whether their bytes are copied into one
// buffer or taken over into pieces.
std::pair<std::string, Ref<const ErrorInfo>> writtenWithLayersAhead(const PlistValue& value,
                                                                    const std::vector<PlistValue>& layers,
                                                                    const std::vector<int>& depths = {}) {
    const auto write = [&](auto* data, Ref<const ErrorInfo>* error) {
        PartsLaidOutAhead ahead(layOutXmlPart);
        // Layers past the end of depths get depth 2: the outer dictionary is at 0, its Layers
        // array at 1 and a layer at 2.
        for (std::size_t i = 0; i < layers.size(); ++i)
            ahead.layOut(layers[i], i < depths.size() ? depths[i] : 2);
        return PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::xml, data, error,
                                                               &ahead);
    };
    PlistData data;
    std::vector<PlistData> pieces;
    Ref<const ErrorInfo> error, piecesError;
    const bool copied = write(&data, &error);
    // The two outputs must agree on failing too. The error returned is the one from the single
    // buffer.
    EXPECT_EQ(write(&pieces, &piecesError), copied);
    if (!copied)
        return {"", error};
    EXPECT_TRUE(joined(pieces) == data);
    return {std::string(data.begin(), data.end()), nullptr};
}

// The reference for writing with parts: no part is handed over, so the bytes come from one
// ordinary write.
std::string written(const PlistValue& value) {
    PlistData data;
    EXPECT_TRUE(
        PropertyListSerialization::dataFromPropertyList(value, PropertyListFormat::xml, &data, nullptr));
    return std::string(data.begin(), data.end());
}

} // namespace

TEST(PropertyList, PartsLaidOutAheadKeepTheBytesOfOnePass) {
    const PlistValue value = layeredList();
    const PlistArray& layers = *value["Layers"].asArray();
    const std::string expected = written(value);
    EXPECT_EQ(writtenWithLayersAhead(value, layers).first, expected);
    // A part at another depth than it stands at, or that the list does not hold, is not copied in.
    EXPECT_EQ(writtenWithLayersAhead(value, layers, {2, 3, 1}).first, expected);
    // Hands over the Layers array of a list built anew, at the default depth 2 although that array
    // stands at depth 1. It must leave no trace in the output.
    EXPECT_EQ(writtenWithLayersAhead(value, {layeredList()["Layers"]}).first, expected);
    // A layer standing twice, one value held in two places.
    PlistValue twice = value;
    // Layer 1 is laid out once but stands first and last, with layer 2 between them, which is not
    // laid out ahead.
    twice.set("Layers", PlistValue::array({layers[1], layers[2], layers[1]}));
    EXPECT_EQ(writtenWithLayersAhead(twice, {layers[1]}).first, written(twice));
    // A layer replaced after it was laid out.
    PlistValue replaced = value;
    PlistArray changed = layers;
    // Keeps the old layer so that it can still be laid out ahead after its place in changed is
    // taken. The output must show the layer named Other and none of the old one's bytes.
    const PlistValue laidOut = changed[2];
    changed[2] = PlistValue::dictionary({{"LayerName", PlistValue::string("Other")}});
    replaced.set("Layers", PlistValue::array(changed));
    EXPECT_EQ(writtenWithLayersAhead(replaced, {changed[0], changed[1], laidOut}).first, written(replaced));
}

// Layers many times the size of the pieces a part is laid out in, their lists short or written in
// stretches, keep the bytes of one pass.
TEST(PropertyList, PartsLargerThanAPieceKeepTheBytesOfOnePass) {
    // The first two sizes are taken from kPieceBytes and kStretchedRunItems, so those cases keep
    // their place beside the limits when the constants change. The third makes about 3000 x 2000
    // bytes, or 6 MB, of text.
    const struct {
        const char* name;
        std::size_t count;
        std::size_t textLength;
    } cases[] = {
        {"a string longer than a piece", 1, PartsLaidOutAhead::kPieceBytes * 5 / 2},
        {"a list shorter than a stretch", kStretchedRunItems - 1, 16000},
        {"a list in stretches, each longer than a piece", 3000, 2000},
    };
    for (const auto& c : cases) {
        PlistArray graphics;
        // Lengths vary by up to 6 characters and the letter changes with i, so bytes joined in the
        // wrong order would change the text.
        for (std::size_t i = 0; i < c.count; ++i)
            graphics.push_back(PlistValue::dictionary(
                {{"Name",
                  PlistValue::string(std::string(c.textLength + i % 7, static_cast<char>('a' + i % 26)))}}));
        const PlistValue layer = PlistValue::dictionary({{"GraphicsList", PlistValue::array(graphics)}});
        const PlistValue value = PlistValue::dictionary({{"Layers", PlistValue::array({layer})}});
        const std::string expected = written(value);
        // Checks the setup: the text has to outgrow two pieces, or the case would pass without
        // trying how pieces are joined.
        ASSERT_GT(expected.size(), 2 * PartsLaidOutAhead::kPieceBytes) << c.name;
        EXPECT_TRUE(writtenWithLayersAhead(value, {layer}).first == expected) << c.name;
    }
}

// Long arrays are read by several threads behind a scout that finds where their items start; what is
// read is what was written, however the long arrays nest and follow each other.
TEST(PropertyList, LongArraysReadBackWhole) {
    const PlistValue drawing = layeredList();
    // The last layer has the longest list, 3000 graphics. nested is that list with item 700
    // replaced by the whole list again, so a second long list starts in the middle of the first.
    PlistArray graphics = *drawing["Layers"].at(2)["GraphicsList"].asArray();
    PlistArray nested = graphics;
    nested[700] = PlistValue::array(graphics);
    const PlistValue afterShort = PlistValue::dictionary(
        {{"A", PlistValue::array({PlistValue::integer(1)})}, {"B", PlistValue::array(graphics)}});
    const struct {
        const char* name;
        PlistValue value;
    } cases[] = {
        {"a drawing: long lists in the items of a short one", drawing},
        {"a long list outermost", PlistValue::array(graphics)},
        {"a long list within a long one", PlistValue::array(nested)},
        {"a long list after a short one", afterShort},
        {"two drawings in a list", PlistValue::array({drawing, drawing})},
    };
    for (const auto& c : cases) {
        PlistData data;
        ASSERT_TRUE(
            PropertyListSerialization::dataFromPropertyList(c.value, PropertyListFormat::xml, &data, nullptr))
            << c.name;
        PlistValue back;
        ASSERT_TRUE(PropertyListSerialization::propertyListFromData(data, &back, nullptr, nullptr)) << c.name;
        EXPECT_TRUE(back == c.value) << c.name;
    }
    // A fault late in a long list, which a thread of a stretch meets.
    PlistData data;
    ASSERT_TRUE(
        PropertyListSerialization::dataFromPropertyList(drawing, PropertyListFormat::xml, &data, nullptr));
    std::string text(data.begin(), data.end());
    // The < of the name stands as &lt; in XML. Layer 1 stops at graphic 1499, so number 2900
    // occurs in the last layer alone.
    const std::size_t late = text.rfind("<string>graphic &lt;2900");
    ASSERT_NE(late, std::string::npos);
    // The new tag is also 8 characters long, so nothing after it shifts, but the end tag is still
    // that of a string.
    text.replace(late, 8, "<strinX>");
    PlistValue back;
    Ref<const ErrorInfo> error;
    // The broken item is number 2900 of 3000. Whoever meets it must make the whole read fail,
    // although the items before it are sound.
    EXPECT_FALSE(PropertyListSerialization::propertyListFromData(PlistData(text.begin(), text.end()), &back,
                                                                 nullptr, &error));
    EXPECT_TRUE(error);
}

// A binary list mapped from its file reads from the file again where its pages were handed back: read with
// its pages handed back as the passes go on, a list of several megabytes whose shared keys and values lie
// far behind the items that use them reads as its bytes kept whole, and the mapping still holds the file.
TEST(PropertyList, MappedBinaryFormReadsAsKeptBytes) {
    PlistArray graphics;
    // The keys, the text shared and the five corner numbers recur in the items, while the long
    // names differ and give the list its size.
    for (int i = 0; i < 60000; ++i)
        graphics.push_back(PlistValue::dictionary({
            {"Name",
             PlistValue::string("graphic " + std::to_string(i) + " of the mapped list, named at length")},
            {"Kind", PlistValue::string("shared")},
            {"Corner", PlistValue::integer(i % 5)},
        }));
    const PlistValue list = PlistValue::dictionary({{"GraphicsList", PlistValue::array(std::move(graphics))},
                                                    {"LayerName", PlistValue::string("last of all")}});
    PlistData written;
    ASSERT_TRUE(
        PropertyListSerialization::dataFromPropertyList(list, PropertyListFormat::binary, &written, nullptr));
    // Guards the size the test relies on: with a smaller sample, under 4 MiB or 4194304 bytes, it
    // would pass without trying a large mapping.
    ASSERT_GT(written.size(), std::size_t{4} << 20);
    const std::string file = uniqueTempPath("mapped-binary-list");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is mapped.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(written.data()), static_cast<std::streamsize>(written.size()));
    const std::unique_ptr<MappedFile> mapped = MappedFile::map(file, nullptr);
    ASSERT_TRUE(mapped);
    PlistValue read;
    // Starts as true so that the check below shows that the call set it to false.
    bool readAgain = true;
    Ref<const ErrorInfo> error;
    ASSERT_TRUE(PropertyListSerialization::propertyListFromSpentData(mapped->bytes(), &read, &readAgain,
                                                                     &error, true))
        << (error ? error->failureReason() : "");
    EXPECT_FALSE(readAgain);
    EXPECT_TRUE(read == list);
    EXPECT_TRUE(std::equal(written.begin(), written.end(), mapped->bytes().begin(), mapped->bytes().end()))
        << "the mapping no longer holds the file";
    std::filesystem::remove(file);
}

TEST(PropertyList, PartsLaidOutAheadReportFaultsAsOnePass) {
    // A fault in a layer after a fault before it: the first is the one reported.
    const PlistValue value = layeredList();
    PlistArray layers = *value["Layers"].asArray();
    // The faults go into copies; value stays whole, as the variants further down start from it
    // again.
    PlistValue badLayer = layers[2];
    badLayer.set("Note", PlistValue::string("\xFF"));
    layers[2] = badLayer;
    PlistValue faulty = value;
    faulty.set("Layers", PlistValue::array(layers));
    Ref<const ErrorInfo> expected;
    PlistData data;
    ASSERT_FALSE(
        PropertyListSerialization::dataFromPropertyList(faulty, PropertyListFormat::xml, &data, &expected));
    // The faulty layer is among the parts, so its fault is met while laying out ahead and has to
    // come back with the same reason as in one pass.
    const auto [text, error] = writtenWithLayersAhead(faulty, layers);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->failureReason(), expected->failureReason());

    PlistValue dateFirst = faulty;
    // Version comes before Layers, and a date this far off cannot be written as XML, so the
    // earlier fault now lies outside the parts laid out ahead.
    dateFirst.set("Version", PlistValue::date({1e12}));
    ASSERT_FALSE(PropertyListSerialization::dataFromPropertyList(dateFirst, PropertyListFormat::xml, &data,
                                                                 &expected));
    const auto [dateText, dateError] = writtenWithLayersAhead(dateFirst, layers);
    ASSERT_TRUE(dateError);
    EXPECT_EQ(dateError->failureReason(), expected->failureReason());
    // Shows that the two faults have different reasons; were they alike, the check above could not
    // tell which one was reported.
    EXPECT_NE(dateError->failureReason(), error->failureReason());

    // A fault deep in a layer's long list, which is laid out in stretches.
    PlistValue deepBad = layers[2];
    PlistArray graphics = *deepBad["GraphicsList"].asArray();
    // C3 opens a two-byte UTF-8 character whose second byte is missing, so the name is not valid
    // text. Item 2000 lies well inside the list of 3000.
    graphics[2000].set("Name", PlistValue::string("\xC3"));
    deepBad.set("GraphicsList", PlistValue::array(std::move(graphics)));
    // deepBad came from the layer with the bad Note; once that is gone, the graphic's name is the
    // one fault left.
    deepBad.mutableDictionary()->remove("Note");
    PlistValue deepFaulty = value;
    PlistArray deepLayers = *value["Layers"].asArray();
    deepLayers[2] = deepBad;
    deepFaulty.set("Layers", PlistValue::array(deepLayers));
    ASSERT_FALSE(PropertyListSerialization::dataFromPropertyList(deepFaulty, PropertyListFormat::xml, &data,
                                                                 &expected));
    const auto [deepText, deepError] = writtenWithLayersAhead(deepFaulty, deepLayers);
    ASSERT_TRUE(deepError);
    EXPECT_EQ(deepError->failureReason(), expected->failureReason());

    // A NUL character in a layer gives the binary form of the whole.
    badLayer.set("Note", PlistValue::string(std::string("a\0b", 3)));
    // Takes the place of the layer whose Note was FF, so the NUL is the one oddity left and the
    // write can succeed.
    layers[2] = badLayer;
    PlistValue withNul = value;
    withNul.set("Layers", PlistValue::array(layers));
    ASSERT_TRUE(
        PropertyListSerialization::dataFromPropertyList(withNul, PropertyListFormat::xml, &data, nullptr));
    // The parts were laid out as XML, but the output has to be the binary list of the whole, with
    // none of their bytes in it, in the single buffer and in pieces alike.
    EXPECT_EQ(writtenWithLayersAhead(withNul, layers).first, std::string(data.begin(), data.end()));
    EXPECT_EQ(std::string(data.begin(), data.begin() + 6), "bplist");
}
