/*
 * Checks a table-driven way of storing structs: a constant table pairs keys with struct members,
 * and shared routines write, read or compare a struct by walking that table. A plain struct covers
 * ranges, names, tolerances and conditions; others cover optional members, and a value with a full
 * and a compact form plus hooks that reach an archive store through a context. The last part
 * repairs bad geometry on reading and stores a path by reference. Table order matters, both for
 * the keys written and for which key wins on reading.
 */
#include "foundation/VLDStoredFields.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDCodeNameTable.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"

#include "attributes/StoredFormScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using platform::PlistDictionary;
using platform::PlistValue;

namespace {

// The starting values are part of the tests: a member that reading leaves alone shows up as its
// value here. The code starts at 2 because the name table falls back to 1, so a fallback can be
// told from an untouched member.
struct Sample {
    bool on = false;
    double clamped = 1;
    double refused = 1;
    float narrow = 1;
    unsigned code = 2;
    double near = 0;
};

constexpr VLDCodeName kNames[] = {{1, "One"}, {2, "Two"}};
constexpr VLDCodeNameTable kTable(kNames, 1);

using Field = VLDStoredField<Sample>;
// Entries are written from top to bottom, so moving one changes the order of the stored keys. The
// rules chained onto an entry limit what is read, when it is written or how two structs are
// compared.
constexpr Field kFields[] = {
    Field::flag("On", &Sample::on),
    Field::real("Clamped", &Sample::clamped).inRange(0, 10, VLDOutOfRange::clamped),
    Field::real("Refused", &Sample::refused).inRange(0, 10, VLDOutOfRange::refused),
    // Compared by a rule of its own: the whole number it rounds to.
    Field::realOf<&Sample::narrow>("Narrow").matchedWith(
        [](const Sample& a, const Sample& b) { return std::lround(a.narrow) == std::lround(b.narrow); }),
    Field::code<&Sample::code>("Code", kTable).writtenWhen([](const Sample& s) { return s.on; }),
    Field::real("Near", &Sample::near).matchedWithin(0.1).comparedWhen([](const Sample& s) { return s.on; }),
};

Sample storedFieldsRead(std::initializer_list<PlistDictionary::Entry> entries) {
    Sample sample;
    readStoredFields<Sample>(kFields, PlistValue::dictionary(PlistDictionary(entries)), sample);
    return sample;
}

TEST(VLDStoredFields, ReadingRules) {
    // Both limited fields get a value outside 0 to 10: 40 is clamped to 10, but -3 is refused and
    // leaves the starting 1. The text 1e999 is too large for a double and is refused as well.
    const struct Case {
        const char* name;
        Sample read;
        bool on;
        double clamped, refused;
        float narrow;
        unsigned code;
    } cases[] = {
        {"missing keys leave the starting values", storedFieldsRead({}), false, 1, 1, 1, 2},
        {"in range",
         storedFieldsRead({{"On", PlistValue::string("YES")},
                           {"Clamped", PlistValue::string("4")},
                           {"Refused", PlistValue::real(5)},
                           {"Narrow", PlistValue::string("0.5")},
                           {"Code", PlistValue::string("One")}}),
         true, 4, 5, 0.5f, 1},
        {"out of range is clamped or refused",
         storedFieldsRead({{"Clamped", PlistValue::string("40")}, {"Refused", PlistValue::string("-3")}}),
         false, 10, 1, 1, 2},
        {"wrong types leave the value; a flag of another type is NO",
         storedFieldsRead({{"On", PlistValue::integer(1)},
                           {"Clamped", PlistValue::array()},
                           {"Narrow", PlistValue::boolean(true)},
                           {"Refused", PlistValue::string("1e999")}}),
         false, 1, 1, 1, 2},
        {"an unknown name is the table's fallback", storedFieldsRead({{"Code", PlistValue::string("Three")}}),
         false, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read.on, c.on);
        EXPECT_EQ(c.read.clamped, c.clamped);
        EXPECT_EQ(c.read.refused, c.refused);
        EXPECT_EQ(c.read.narrow, c.narrow);
        EXPECT_EQ(c.read.code, c.code);
    }
}

TEST(VLDStoredFields, WritesInTableOrderWhenAsked) {
    Sample sample;
    PlistDictionary list;
    writeStoredFields<Sample>(kFields, sample, list);
    // Code is absent because its condition, the flag, is false; once that is true the key takes
    // its place from the table, between Narrow and Near.
    EXPECT_EQ(list.keys(), (std::vector<std::string>{"On", "Clamped", "Refused", "Narrow", "Near"}));
    sample.on = true;
    PlistDictionary withCode;
    writeStoredFields<Sample>(kFields, sample, withCode);
    EXPECT_EQ(withCode.keys(),
              (std::vector<std::string>{"On", "Clamped", "Refused", "Narrow", "Code", "Near"}));
    EXPECT_EQ(withCode.value("Code"), PlistValue::string("Two"));
    EXPECT_EQ(withCode.value("On"), PlistValue::string("YES"));
}

TEST(VLDStoredFields, ComparesWithinToleranceWhereAsked) {
    Sample a;
    Sample b;
    b.near = 0.05;
    EXPECT_TRUE(storedFieldsMatch<Sample>(kFields, a, b));
    b.near = 5;
    EXPECT_TRUE(storedFieldsMatch<Sample>(kFields, a, b)) << "not compared while off";
    a.on = b.on = true;
    EXPECT_FALSE(storedFieldsMatch<Sample>(kFields, a, b));
    b.near = 0.05;
    EXPECT_TRUE(storedFieldsMatch<Sample>(kFields, a, b));
    b.clamped = 2;
    EXPECT_FALSE(storedFieldsMatch<Sample>(kFields, a, b)) << "exact without a tolerance";
    b.clamped = a.clamped;
    b.narrow = 1.2f;
    // 1.2 rounds to 1 like the starting value, so the two match though the floats differ.
    EXPECT_TRUE(storedFieldsMatch<Sample>(kFields, a, b)) << "its own rule, not exact";
    b.narrow = 2;
    EXPECT_FALSE(storedFieldsMatch<Sample>(kFields, a, b));
}

struct Placed {
    std::optional<platform::AffineTransformStruct> transform;
    std::optional<std::string> name;
};
constexpr VLDStoredField<Placed> kPlacedFields[] = {
    VLDStoredField<Placed>::optionalTransform<&Placed::transform>("Transform"),
    VLDStoredField<Placed>::optionalText<&Placed::name>("Name"),
};

TEST(VLDStoredFields, OptionalTextWrittenWhenPresentAndReadOnlyFromText) {
    Placed placed;
    PlistDictionary list;
    writeStoredFields<Placed>(kPlacedFields, placed, list);
    EXPECT_TRUE(list.empty());
    // An optional holding an empty text is present, so it must be written; testing the text
    // instead of the optional would lose it.
    placed.name = "";
    writeStoredFields<Placed>(kPlacedFields, placed, list);
    EXPECT_EQ(list.value("Name"), PlistValue::string("")) << "an empty text is still a text";

    Placed storedFieldsRead;
    storedFieldsRead.name = "kept";
    readStoredFields<Placed>(kPlacedFields,
                             PlistValue::dictionary(PlistDictionary{{"Name", PlistValue::integer(4)}}),
                             storedFieldsRead);
    EXPECT_EQ(storedFieldsRead.name, "kept") << "a value that is not text leaves it";
    readStoredFields<Placed>(kPlacedFields,
                             PlistValue::dictionary(PlistDictionary{{"Name", PlistValue::string("Grid")}}),
                             storedFieldsRead);
    EXPECT_EQ(storedFieldsRead.name, "Grid");
}

TEST(VLDStoredFields, OptionalTransformWrittenOnlyWhenItMoves) {
    PlistDictionary list;
    Placed placed;
    writeStoredFields<Placed>(kPlacedFields, placed, list);
    // The identity moves nothing, so storing it would add a key without effect. Reading such a
    // list into a fresh struct gives no transform rather than an identity one, so the two cannot
    // be told apart once stored.
    placed.transform = platform::AffineTransformStruct{};
    writeStoredFields<Placed>(kPlacedFields, placed, list);
    EXPECT_TRUE(list.empty()) << "none, and the identity, are not written";

    placed.transform = platform::AffineTransformStruct{2, 0, 0, 2, 5, -3};
    writeStoredFields<Placed>(kPlacedFields, placed, list);
    Placed storedFieldsRead;
    readStoredFields<Placed>(kPlacedFields, PlistValue::dictionary(list), storedFieldsRead);
    EXPECT_EQ(storedFieldsRead.transform, placed.transform);

    readStoredFields<Placed>(kPlacedFields, PlistValue::dictionary(PlistDictionary()), storedFieldsRead);
    EXPECT_EQ(storedFieldsRead.transform, placed.transform) << "a missing key leaves it";
    // Unlike text, a transform key of the wrong type is not ignored: the member becomes the
    // identity and the earlier transform is lost.
    readStoredFields<Placed>(kPlacedFields,
                             PlistValue::dictionary(PlistDictionary{{"Transform", PlistValue::integer(3)}}),
                             storedFieldsRead);
    EXPECT_EQ(storedFieldsRead.transform, platform::AffineTransformStruct{})
        << "another value reads as the identity";
}

// A value with two stored forms: its width under a key of each form, a span kept in a dictionary of its
// own in the full form and in the list itself in the compact one, and a mark written and read through
// the context.
struct Framed {
    double width = 1;
    double low = 0;
    double high = 100;
    bool stored = false;
};
using FramedField = VLDStoredField<Framed>;
constexpr FramedField kSpanFields[] = {
    FramedField::real("Low", &Framed::low),
    FramedField::real("High", &Framed::high).writtenWhen([](const Framed& f) {
        // In the compact form these keys lie in the list itself, and High is left out there while
        // it has its starting value of 100. The full form writes it regardless, as the condition
        // is true whenever the compact form is off.
        return !vld_stored::writingCompactForm() || f.high != 100;
    }),
};
// Width and W name the same member, one for each stored form. W is left out of comparisons
// because, having no tolerance, it would compare the width exactly and defeat the limits given to
// Width. W also comes after Width, so it wins when a list holds both.
constexpr FramedField kFramedFields[] = {
    FramedField::real("Width", &Framed::width)
        .inForm(VLDStoredForm::full)
        .matchedWithin(0.1)
        .matchedLooselyWithin(1),
    FramedField::real("W", &Framed::width).inForm(VLDStoredForm::compact).notCompared(),
    FramedField::group("Span", kSpanFields),
    FramedField::withContext(
        "Mark",
        [](const Framed&, PlistDictionary& list, std::string_view key, VLDStoredContext& in) {
            list.set(std::string(key), PlistValue::string(in.store ? "stored" : "whole"));
        },
        [](Framed& f, const PlistValue& list, std::string_view key, VLDStoredContext& in) {
            // The flag needs both the stored text and a store at reading time. Setting formRead
            // shows that a hook can pass something back to the caller: it goes by whether Mark is
            // text, not by the form the list was written in.
            f.stored = list[key].stringValue() == "stored" && in.store;
            in.formRead = list[key].isString() ? VLDStoredForm::compact : VLDStoredForm::full;
        }),
};

PlistDictionary writtenIn(std::int32_t form, const Framed& framed, VLDStoredContext* context = nullptr) {
    // The writer takes the form from a global setting, which this scope object selects for the
    // write below.
    const StoredFormScope scope(form);
    PlistDictionary list;
    writeStoredFields<Framed>(kFramedFields, framed, list, context);
    return list;
}

TEST(VLDStoredFields, EachFormWritesItsOwnKeysAndTheReaderTakesEither) {
    Framed framed;
    framed.width = 2;
    framed.low = 5;
    const PlistDictionary full = writtenIn(kReverseCompatibleDefault, framed);
    EXPECT_EQ(full.keys(), (std::vector<std::string>{"Width", "Span", "Mark"}));
    EXPECT_EQ(full.value("Span"), PlistValue::dictionary({{"Low", PlistValue::string("5")},
                                                          {"High", PlistValue::string("100")}}));
    const PlistDictionary compact = writtenIn(kReverseCompatibleMobileFriendly, framed);
    EXPECT_EQ(compact.keys(), (std::vector<std::string>{"W", "Low", "Mark"}));

    // Reading does not follow the form setting: both lists are read under the same one, and the
    // missing High of the compact list leaves the starting 100.
    for (const PlistDictionary& list : {full, compact}) {
        Framed storedFieldsRead;
        readStoredFields<Framed>(kFramedFields, PlistValue::dictionary(list), storedFieldsRead);
        EXPECT_EQ(storedFieldsRead.width, 2);
        EXPECT_EQ(storedFieldsRead.low, 5);
        EXPECT_EQ(storedFieldsRead.high, 100);
    }
    // The dictionary wins over keys of the list itself; the later of two keys of one member wins.
    Framed storedFieldsRead;
    readStoredFields<Framed>(
        kFramedFields,
        PlistValue::dictionary({{"Width", PlistValue::string("3")},
                                {"W", PlistValue::string("4")},
                                {"Low", PlistValue::string("7")},
                                {"Span", PlistValue::dictionary({{"High", PlistValue::string("9")}})}}),
        storedFieldsRead);
    EXPECT_EQ(storedFieldsRead.width, 4);
    // Span is there but holds no Low, and the 7 beside it is not used as a substitute, so the
    // starting 0 stays.
    EXPECT_EQ(storedFieldsRead.low, 0);
    EXPECT_EQ(storedFieldsRead.high, 9);
}

TEST(VLDStoredFields, HooksAreHandedTheContext) {
    const platform::Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    VLDStoredContext writing{store.get()};
    const PlistDictionary list = writtenIn(kReverseCompatibleDefault, Framed{}, &writing);
    EXPECT_EQ(list.value("Mark"), PlistValue::string("stored"));
    // Given no context, the writer still hands the hook one whose store is null, so a hook may use
    // the reference but must check the store.
    EXPECT_EQ(writtenIn(kReverseCompatibleDefault, Framed{}).value("Mark"), PlistValue::string("whole"));

    VLDStoredContext reading{store.get()};
    Framed storedFieldsRead;
    readStoredFields<Framed>(kFramedFields, PlistValue::dictionary(list), storedFieldsRead, &reading);
    EXPECT_TRUE(storedFieldsRead.stored);
    // The list was written in the full form; compact appears here because Mark is text, which is
    // what the hook tests.
    EXPECT_EQ(reading.formRead, VLDStoredForm::compact) << "what the hook noted";
    Framed unstored;
    readStoredFields<Framed>(kFramedFields, PlistValue::dictionary(list), unstored);
    // The text says stored, but with no store at reading time the flag stays false.
    EXPECT_FALSE(unstored.stored);
}

TEST(VLDStoredFields, ComparesLooselyWhereAFieldSaysHowFar) {
    Framed a;
    Framed b;
    b.width = 1.5;
    // The gap of 0.5 is over the strict 0.1 but under the loose 1.
    EXPECT_FALSE(storedFieldsMatch<Framed>(kFramedFields, a, b));
    EXPECT_TRUE(storedFieldsMatch<Framed>(kFramedFields, a, b, VLDFieldMatch::loose));
    b.width = 2;
    // The loose limit is exclusive: a gap of exactly 1 does not match.
    EXPECT_FALSE(storedFieldsMatch<Framed>(kFramedFields, a, b, VLDFieldMatch::loose));
    b.width = 1;
    b.high = 99;
    // The width matches again, so the difference comes from High, which has no loose limit and is
    // still compared exactly inside its group.
    EXPECT_FALSE(storedFieldsMatch<Framed>(kFramedFields, a, b, VLDFieldMatch::loose)) << "group members";
}

} // namespace

namespace {

// The members start with distinct numbers, so a read that resets a member or touches the wrong one
// shows up in the comparisons.
struct Shaped {
    platform::Point at{1, 2};
    platform::Size extent{3, 4};
    platform::Rect frame = platform::makeRect(5, 6, 7, 8);
    double radius = 9;
    platform::Ref<platform::BezierPath> outline;
};

using ShapedField = VLDStoredField<Shaped>;
// Radius has two ways to be repaired: a value above the range goes to the range's end, while one
// below it, NaN or a wrong type becomes 36.
constexpr ShapedField kShapedFields[] = {
    ShapedField::point("At", &Shaped::at),
    ShapedField::size("Extent", &Shaped::extent),
    ShapedField::rect("Frame", &Shaped::frame),
    ShapedField::real("Radius", &Shaped::radius)
        .inRange(0, vld_stored::kMaxStoredCoordinate, VLDOutOfRange::repaired)
        .repairedTo(36),
    ShapedField::pathReference<&Shaped::outline>("Outline"),
};

} // namespace

// Points, sizes, rects and repaired reals read every bad value as their field says, each repair counted;
// sound values read as stored.
TEST(VLDStoredFields, GeometryKindsRepairWhatTheyCannotUse) {
    constexpr double kMax = vld_stored::kMaxStoredCoordinate;
    struct Case {
        const char* key;
        PlistValue stored;
        platform::Point at;
        platform::Size extent;
        platform::Rect frame;
        double radius;
        bool repaired;
    };
    const platform::Point at{1, 2};
    const platform::Size extent{3, 4};
    const platform::Rect frame = platform::makeRect(5, 6, 7, 8);
    // Points and sizes repair differently. A NaN coordinate keeps its starting value and a wrong
    // type keeps the whole point, while a negative or unreadable side becomes kRepairedSide.
    // Overflow goes to the limit with its sign: 1e999 and -inf give kMax and -kMax. A side of 0 is
    // sound and counts as no repair.
    const Case cases[] = {
        {"At", PlistValue::string("{-7.25, 1e8}"), {-7.25, 1e8}, extent, frame, 9, false},
        {"At", PlistValue::string("{1e999, -inf}"), {kMax, -kMax}, extent, frame, 9, true},
        {"At", PlistValue::string("{nan, 1e308}"), {1, kMax}, extent, frame, 9, true},
        {"At", PlistValue::integer(3), at, extent, frame, 9, true},
        {"Extent", PlistValue::string("{10, 0}"), at, {10, 0}, frame, 9, false},
        {"Extent", PlistValue::string("{-10, inf}"), at, {vld_stored::kRepairedSide, kMax}, frame, 9, true},
        {"Extent",
         PlistValue::string("{x}"),
         at,
         {vld_stored::kRepairedSide, vld_stored::kRepairedSide},
         frame,
         9,
         true},
        {"Frame", PlistValue::string("{{0, 0}, {1e307, 1}}"), at, extent, platform::makeRect(0, 0, kMax, 1),
         9, true},
        {"Frame", PlistValue::dictionary(), at, extent,
         platform::makeRect(0, 0, vld_stored::kRepairedSide, vld_stored::kRepairedSide), 9, true},
        {"Radius", PlistValue::string("12.5"), at, extent, frame, 12.5, false},
        {"Radius", PlistValue::string("-50"), at, extent, frame, 36, true},
        {"Radius", PlistValue::string("1e999"), at, extent, frame, kMax, true},
        {"Radius", PlistValue::string("Infinity"), at, extent, frame, kMax, true},
        {"Radius", PlistValue::string("NaN"), at, extent, frame, 36, true},
        {"Radius", PlistValue::real(std::nan("")), at, extent, frame, 36, true},
        {"Radius", PlistValue::boolean(true), at, extent, frame, 36, true},
    };
    for (const Case& c : cases) {
        PlistDictionary list;
        list.set(c.key, c.stored);
        Shaped read;
        // The counter must exist before the read, as it reports the repairs made since it was
        // created; a new one in each pass keeps the rows apart.
        const StoredRepairCount repairs;
        // Passing the table as a span lets the compiler deduce the struct type, which it cannot do
        // from the bare array; calls that pass the array name the type instead.
        readStoredFields(std::span<const ShapedField>(kShapedFields), PlistValue::dictionary(std::move(list)),
                         read);
        const std::string row = std::string(c.key) + " " + std::string(c.stored.stringValue());
        EXPECT_EQ(read.at, c.at) << row;
        EXPECT_EQ(read.extent, c.extent) << row;
        EXPECT_EQ(read.frame, c.frame) << row;
        EXPECT_EQ(read.radius, c.radius) << row;
        EXPECT_EQ(repairs.repairs() > 0, c.repaired) << row;
    }
}

// What the geometry kinds write reads back the same, a path through the store as a shared reference.
TEST(VLDStoredFields, GeometryKindsAndPathReferencesRoundTrip) {
    Shaped written;
    written.at = {-3.5, 1e6};
    written.extent = {0.25, 640};
    written.frame = platform::makeRect(-1, 2, 30, 0.5);
    written.radius = 1e9;
    written.outline = platform::BezierPath::path();
    written.outline->moveTo({0, 0});
    written.outline->lineTo({120, 0});
    written.outline->lineTo({120, 80});
    written.outline->closePath();
    const platform::Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    // The same context, and so the same store, serves the writing and the reading. The list holds
    // a reference to the outline while the shape lies in the store, so reading needs the store
    // that was written to.
    VLDStoredContext context{store.get()};
    PlistDictionary list;
    writeStoredFields(std::span<const ShapedField>(kShapedFields), written, list, &context);
    ASSERT_TRUE(list.find("Outline"));
    EXPECT_TRUE(list.find("Outline")->isDictionary());
    EXPECT_FALSE(store->propertyListRepresentation().isNull()) << "the path's shape is an entry of the store";

    Shaped read;
    const StoredRepairCount repairs;
    readStoredFields(std::span<const ShapedField>(kShapedFields), PlistValue::dictionary(std::move(list)),
                     read, &context);
    // The written values lie within the limits, so a repair here would mean that sound data was
    // changed.
    EXPECT_EQ(repairs.repairs(), 0u);
    EXPECT_EQ(read.at, written.at);
    EXPECT_EQ(read.extent, written.extent);
    EXPECT_EQ(read.frame, written.frame);
    EXPECT_EQ(read.radius, written.radius);
    ASSERT_TRUE(read.outline);
    EXPECT_EQ(read.outline->elementCount(), written.outline->elementCount());
    EXPECT_EQ(read.outline->bounds(), written.outline->bounds());
}
