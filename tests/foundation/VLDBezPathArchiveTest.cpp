#include "foundation/VLDBezPathArchive.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDMatchStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

using platform::BezierPath;
using platform::PathElement;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Ref;

namespace {

Ref<BezierPath> bezPathArchivePolygon(std::initializer_list<Point> points, bool closed = true) {
    auto path = BezierPath::path();
    bool first = true;
    for (Point p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    if (closed)
        path->closePath();
    return path;
}

Ref<BezierPath> rectangle(double x, double y, double w, double h) {
    return bezPathArchivePolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

// The reference a writer stores for path.
PlistValue bezPathArchiveWrite(const BezierPath& path, VLDArchiveStore* store) {
    auto archive = makeArchiveTarget<VLDBezPathArchive>(path);
    EXPECT_TRUE(archive->normalizeBezierPath());
    archive->setArchiveStoreRef(store);
    return archive->propertyListRepresentation();
}

Ref<BezierPath> bezPathArchiveRead(const PlistValue& reference, VLDArchiveStore* store) {
    auto archive = makeArchiveTarget<VLDBezPathArchive>();
    archive->setArchiveStoreRef(store);
    archive->loadPropertyListRepresentation(reference);
    return archive->bezierPath();
}

void expectSamePoints(const BezierPath& a, const BezierPath& b, double tolerance) {
    ASSERT_EQ(a.elementCount(), b.elementCount());
    for (int i = 0; i < a.elementCount(); ++i) {
        Point pa[3], pb[3];
        ASSERT_EQ(a.elementAt(i, pa), b.elementAt(i, pb)) << "element " << i;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(pa[k].x, pb[k].x, tolerance) << "element " << i;
            EXPECT_NEAR(pa[k].y, pb[k].y, tolerance) << "element " << i;
        }
    }
}

TEST(VLDBezPathArchive, NormalisesToTheUnitSquareOfItsPoints) {
    const auto original = rectangle(10, 20, 100, 50);
    auto archive = makeArchiveTarget<VLDBezPathArchive>(*original);
    ASSERT_TRUE(archive->normalizeBezierPath());
    EXPECT_EQ(archive->scaleRect(), platform::makeRect(10, 20, 100, 50));
    Point p[3];
    archive->bezierPath()->elementAt(2, p);
    EXPECT_EQ(p[0], (Point{1, 1}));
    // The caller's path is left alone.
    original->elementAt(2, p);
    EXPECT_EQ(p[0], (Point{110, 70}));

    // Control points count: the rect reaches the curve's controls, and every normalised point stays
    // within the unit square.
    auto arch = BezierPath::path();
    arch->moveTo({0, 0});
    arch->curveTo({100, 0}, {0, 100}, {100, 100});
    arch->lineTo({0, 0});
    auto curved = makeArchiveTarget<VLDBezPathArchive>(*arch);
    ASSERT_TRUE(curved->normalizeBezierPath());
    EXPECT_EQ(curved->scaleRect(), platform::makeRect(0, 0, 100, 100));
}

TEST(VLDBezPathArchive, PathsTooSmallOrTooShortAreNotNormalised) {
    struct Case {
        const char* name;
        Ref<BezierPath> path;
        bool normalised;
    };
    const Case cases[] = {
        {"0.01 high", rectangle(0, 0, 5, 0.01), false},
        {"0.011 high", rectangle(0, 0, 5, 0.011), true},
        {"0.01 wide", rectangle(0, 0, 0.01, 5), false},
        {"move and line", bezPathArchivePolygon({{0, 0}, {5, 5}}, false), false},
        {"empty", BezierPath::path(), false},
        // Its extent overflows a double: there is no unit square to put it in, nor digits to count.
        {"wider than a double holds", bezPathArchivePolygon({{-1e308, 0}, {1e308, 0}, {1e308, 5}, {-1e308, 5}}), false},
    };
    for (const Case& c : cases) {
        auto archive = makeArchiveTarget<VLDBezPathArchive>(*c.path);
        EXPECT_EQ(archive->normalizeBezierPath(), c.normalised) << c.name;
        EXPECT_EQ(archive->scaledYN(), c.normalised) << c.name;
        archive->propertyListRepresentation();
    }
}

TEST(VLDBezPathArchive, EqualShapesShareOneEntryAndKeepTheirOwnRects) {
    auto store = platform::make<VLDArchiveStore>();
    const PlistValue first = bezPathArchiveWrite(*rectangle(10, 20, 100, 50), store.get());
    const PlistValue second = bezPathArchiveWrite(*rectangle(-300, 7, 200, 100), store.get());
    ASSERT_TRUE(first.isDictionary());
    EXPECT_EQ(first["VLDScaleRect"].stringValue(), "{{10, 20}, {100, 50}}");
    EXPECT_EQ(second["VLDScaleRect"].stringValue(), "{{-300, 7}, {200, 100}}");
    EXPECT_TRUE(first["index"].isString());
    EXPECT_EQ(first["index"], second["index"]);
    EXPECT_FALSE(first.asDictionary()->contains("VLDScaledPath"));

    // A file written and read by a fresh store gives back both paths where they were drawn.
    auto reread = platform::make<VLDArchiveStore>();
    reread->loadPropertyListRepresentation(store->propertyListRepresentation());
    expectSamePoints(*bezPathArchiveRead(first, reread.get()), *rectangle(10, 20, 100, 50), 1e-9);
    expectSamePoints(*bezPathArchiveRead(second, reread.get()), *rectangle(-300, 7, 200, 100), 1e-9);
}

// The store keeps a reference to every writer it stored, so writers live only in Refs: none can be made
// on the stack or inside another object, and one dropped by its caller lives on in the store.
TEST(VLDBezPathArchive, WritersLiveInRefsSoTheStoreOutlivesNone) {
    static_assert(!std::is_default_constructible_v<VLDArchiveStoreTargetO::OwnedByRef>);
    static_assert(!std::is_constructible_v<VLDBezPathArchive, const BezierPath&>);
    static_assert(!std::is_default_constructible_v<VLDBezPathArchive>);

    auto store = platform::make<VLDArchiveStore>();
    PlistValue first;
    {
        auto writer = makeArchiveTarget<VLDBezPathArchive>(*rectangle(0, 0, 4, 2));
        ASSERT_TRUE(writer->normalizeBezierPath());
        writer->setArchiveStoreRef(store.get());
        first = writer->propertyListRepresentation();
        EXPECT_EQ(writer->retainCount(), 2) << "the caller's reference and the store's";
    }
    // The stored writer still answers for its entry: an equal shape written later shares it.
    const PlistValue second = bezPathArchiveWrite(*rectangle(5, 5, 40, 20), store.get());
    EXPECT_EQ(first["index"], second["index"]);
    std::size_t entries = 0;
    for (const VLDMatchStore::Bin& bin : store->matchStores().at(0)->matchBins())
        entries += bin.size();
    EXPECT_EQ(entries, 1u);
    store.reset(); // the store lets go of the writers it kept, once, with no writer left behind
}

TEST(VLDBezPathArchive, WithoutAStoreTheReferenceHoldsThePath) {
    auto path = BezierPath::path();
    path->moveTo({1, 2});
    path->curveTo({31.5, 2}, {1, 40}, {30, 40.25});
    path->lineTo({12.125, -3});
    const PlistValue reference = bezPathArchiveWrite(*path, nullptr);
    EXPECT_EQ(reference["VLDScaledPath"].stringValue().substr(0, 5), "M0,0.");
    EXPECT_FALSE(reference["VLDScaleRect"].isNull());
    expectSamePoints(*bezPathArchiveRead(reference, nullptr), *path, 1e-9);
}

TEST(VLDBezPathArchive, ShapesMatchWithinTheArchiveTolerance) {
    struct Case {
        const char* name;
        double offset; // drawing units on a side of 100, so a normalised difference of offset / 100
        bool matches;
    };
    const Case cases[] = {
        {"same", 0, true},
        {"1e-9 apart", 1e-7, true},
        {"1e-8 apart", 1e-6, false},
    };
    const auto base = bezPathArchivePolygon({{0, 0}, {100, 0}, {100, 100}, {50, 50}});
    auto stored = makeArchiveTarget<VLDBezPathArchive>(*base);
    ASSERT_TRUE(stored->normalizeBezierPath());
    for (const Case& c : cases) {
        auto candidate = makeArchiveTarget<VLDBezPathArchive>(
            *bezPathArchivePolygon({{0, 0}, {100, 0}, {100, 100}, {50 + c.offset, 50}}));
        EXPECT_EQ(stored->targetMatches(*candidate), c.matches) << c.name;
    }
    auto otherKinds =
        makeArchiveTarget<VLDBezPathArchive>(*bezPathArchivePolygon({{0, 0}, {100, 0}, {100, 100}, {50, 50}}, false));
    EXPECT_FALSE(stored->targetMatches(*otherKinds));
}

TEST(VLDBezPathArchive, BadReferences) {
    auto store = platform::make<VLDArchiveStore>();
    struct Case {
        const char* name;
        PlistValue reference;
        const char* elements; // kinds of the elements read, or nullptr for no path
    };
    const Case cases[] = {
        {"damaged path data keeps what came before",
         PlistValue::dictionary(PlistDictionary{{"VLDScaledPath", PlistValue::string("M0,0 L1,1 L1 # 2")},
                                                {"VLDScaleRect", PlistValue::string("{{0, 0}, {10, 10}}")}}),
         "ML"},
        {"no path data",
         PlistValue::dictionary(PlistDictionary{{"VLDScaleRect", PlistValue::string("{{0, 0}, {1, 1}}")}}),
         nullptr},
        {"path data of the wrong type",
         PlistValue::dictionary(PlistDictionary{{"VLDScaledPath", PlistValue::integer(3)}}), nullptr},
        {"a number", PlistValue::integer(4), nullptr},
        {"an index the store does not hold", PlistValue::string("17"), nullptr},
        {"non-ASCII path data",
         PlistValue::dictionary(PlistDictionary{{"VLDScaledPath", PlistValue::string("M0,0 L1,1 \xC3\xA9")}}),
         "ML"},
    };
    for (const Case& c : cases) {
        const Ref<BezierPath> path = bezPathArchiveRead(c.reference, store.get());
        if (!c.elements) {
            EXPECT_FALSE(path) << c.name;
            continue;
        }
        ASSERT_TRUE(path) << c.name;
        std::string kinds;
        for (int i = 0; i < path->elementCount(); ++i)
            kinds += "MLCZ"[static_cast<int>(path->elementAt(i))];
        EXPECT_EQ(kinds, c.elements) << c.name;
    }

    // Without a scale rect the shape stays in the unit square instead of collapsing onto a point.
    const Ref<BezierPath> unit = bezPathArchiveRead(
        PlistValue::dictionary(PlistDictionary{{"VLDScaledPath", PlistValue::string("M0,0 L1,0 L1,1 z")}}),
        nullptr);
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->bounds(), platform::makeRect(0, 0, 1, 1));
}

} // namespace

namespace {

// A long zigzag with as many elements as asked, the kind of path a freehand drawing keeps.
Ref<BezierPath> zigzag(int elements) {
    auto path = BezierPath::path();
    path->moveTo({0, 0});
    for (int i = 1; i < elements; ++i)
        path->lineTo({i * 0.5, (i % 7) * 3.25 + (i % 2) * 11});
    return path;
}

// The store a fresh read of what store wrote would use.
Ref<VLDArchiveStore> rereadStore(const VLDArchiveStore& store) {
    auto reread = platform::make<VLDArchiveStore>();
    reread->loadPropertyListRepresentation(store.propertyListRepresentation());
    return reread;
}

// The reference with its scale rect moved by dx, as a graphic placed elsewhere stores it.
PlistValue movedReference(const PlistValue& reference, double dx) {
    const platform::Rect r = platform::rectFromString(reference["VLDScaleRect"].stringValue());
    PlistDictionary moved = *reference.asDictionary();
    moved.set("VLDScaleRect", PlistValue::string(platform::stringFromRect(platform::makeRect(
                                  r.origin.x + dx, r.origin.y, r.size.width, r.size.height))));
    return PlistValue::dictionary(std::move(moved));
}

} // namespace

// Many graphics referencing one large stored path read it once: their paths share one list of elements
// until one of them edits its own.
TEST(VLDBezPathArchive, ReferencesAtOneRectShareTheParsedPath) {
    const Ref<BezierPath> drawn = zigzag(20000);
    auto store = platform::make<VLDArchiveStore>();
    const PlistValue reference = bezPathArchiveWrite(*drawn, store.get());
    const Ref<VLDArchiveStore> reread = rereadStore(*store);

    std::vector<Ref<BezierPath>> paths;
    for (int k = 0; k < 1500; ++k)
        paths.push_back(bezPathArchiveRead(reference, reread.get()));
    // Ten thousand wide: the stored digits keep it to a millionth.
    expectSamePoints(*paths.front(), *drawn, 1e-6);
    for (std::size_t k = 1; k < paths.size(); ++k) {
        const Ref<BezierPath>& path = paths[k];
        ASSERT_TRUE(path);
        EXPECT_NE(path, paths.front()) << "each graphic has a path object of its own";
        EXPECT_TRUE(path->sharesElementsWith(*paths.front()));
    }
    EXPECT_FALSE(reread->expansionError());
    // The parse and the one placing: what one copy costs, not 1,500.
    EXPECT_LT(reread->expansionCharged(), 2 * 20000 * 64u);

    // Copy on write: one graphic's edit stays its own.
    const Point moved[1] = {{-5, -5}};
    paths[7]->setAssociatedPoints(3, moved);
    EXPECT_FALSE(paths[7]->sharesElementsWith(*paths.front()));
    EXPECT_EQ(paths[7]->elementEndPoint(3), moved[0]);
    EXPECT_TRUE(paths[8]->sharesElementsWith(*paths.front()));
    expectSamePoints(*paths[8], *drawn, 1e-6);
}

// A file whose graphics each place one large stored path at a rect of their own needs a copy per graphic;
// past the bound its read is refused with an error rather than left to take all memory.
TEST(VLDBezPathArchive, PlacingsPastTheBoundRefuseTheRead) {
    auto store = platform::make<VLDArchiveStore>();
    const PlistValue reference = bezPathArchiveWrite(*zigzag(20000), store.get());
    const Ref<VLDArchiveStore> reread = rereadStore(*store);
    // The bound follows the size of the stored entries, which the file holds: here the one path's text.
    const std::size_t text = reread->matchStores()
                                 .at(0)
                                 ->dictionaryWithIndexString(static_cast<std::uint64_t>(
                                     reference["index"].integerValue()))["VLDScaledPath"]
                                 .stringValue()
                                 .size();
    ASSERT_GT(text, 100000u);
    EXPECT_GE(reread->expansionLimit(), 64 * text + VLDArchiveStore::kExpansionAllowance);
    EXPECT_LE(reread->expansionLimit(), 64 * (text + 1024) + VLDArchiveStore::kExpansionAllowance);

    int placed = 0;
    for (int k = 0; k < 1500; ++k) {
        const Ref<BezierPath> path = bezPathArchiveRead(movedReference(reference, k), reread.get());
        ASSERT_TRUE(path);
        if (path->isEmpty())
            break;
        ++placed;
    }
    EXPECT_GT(placed, 10);
    EXPECT_LT(placed, 1500);
    EXPECT_LE(reread->expansionCharged(), reread->expansionLimit());
    const Ref<const platform::ErrorInfo> error = reread->expansionError();
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->description().empty());
}
