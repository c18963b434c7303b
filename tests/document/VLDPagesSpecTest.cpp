/*
 * Checks a page layout's factory values, the ranges its setters and loader keep, its property-list
 * form, its colour mapping and the drawing of its background. Most tests start from the factory
 * layout, change it through setters or a loaded dictionary, and read it back; drawing goes to a
 * recording context whose log holds the fills as text. The registered defaults, the shared default
 * layout built from them, the colour form and the current locale are global state, so a test that
 * changes one of them relies on the fixture to put it back.
 */
#include "document/VLDPagesSpec.h"

#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDColorPlists.h"

#include "HeldRangeCases.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Locale.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Color;
using platform::PlistValue;
using platform::Ref;

namespace {

class VLDPagesSpecTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The empty dictionary has to be registered before the reload, because the reload builds
        // the shared default layout from what is registered. In the other order a layout stored by
        // one test would still be the starting point of layouts made in the next.
        platform::UserDefaults::standardUserDefaults().registerDefaults(
            {{std::string(kPagesSpecDefaultsKey), PlistValue::dictionary()}});
        reloadDefaultPagesSpec();
        setReverseCompatible(kReverseCompatibleDefault);
        platform::Locale::resetCurrent();
    }

    static void useMetricLocale(bool metric) {
        platform::Locale locale;
        locale.setUsesMetricSystem(metric);
        platform::Locale::setCurrent(locale);
    }

    // Compares colours by their RGBA components, so two colours kept in different forms can still
    // match. If either is null or cannot give components, only the pointers are compared: two
    // nulls are the same, a null and a colour are not.
    static bool sameColor(const Color* a, const Color* b) {
        double first[4];
        double second[4];
        if (!a || !b || !a->getRGBA(first) || !b->getRGBA(second))
            return a == b;
        // The tolerance absorbs rounding on the way through text or a conversion: 0.5 and 0.50005
        // count as equal, 0.5 and 0.5002 do not.
        for (int i = 0; i < 4; ++i)
            if (std::abs(first[i] - second[i]) > 1e-4)
                return false;
        return true;
    }

    // A layout with every field away from the factory value.
    static Ref<VLDPagesSpec> changedLayout() {
        Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
        // An alpha below 1 makes a round trip that drops the alpha visible.
        spec->setBackgroundColor(Color::calibratedRGB(0.2, 0.4, 0.6, 0.5));
        spec->setPrintBackground(true);
        spec->setPagesAcross(3);
        spec->setPagesDown(2);
        spec->setShowPageBreaks(true);
        spec->setDisplayRulers(true);
        // This flag and the next are on in the factory layout, so off is the value that proves
        // they are stored.
        spec->setDisplayAttributesBar(false);
        spec->setNumberAcrossFirst(false);
        spec->setLayersDrawerWidth(250.5);
        spec->setDetailsDrawerWidth(180);
        spec->setCanvasColor(Color::calibratedRGB(0.1, 0.1, 0.1));
        // A CMYK colour among the RGB and white ones makes the round trip cover a colour that is
        // not RGB.
        spec->setCanvasBorderColor(Color::deviceCMYK(0.1, 0.2, 0.3, 0.4));
        spec->setCanvasMargin(72);
        spec->setFullScreenCanvasMargin(100);
        spec->setNonFullScreenCanvasMargin(36);
        spec->setFullScreen(true);
        spec->setBackgroundDisplay(VLDPagesSpec::kBackgroundDisplayCheckerboard);
        spec->setACheckerColor(Color::calibratedWhite(0.9));
        spec->setBCheckerColor(Color::calibratedRGB(1, 0, 0));
        spec->setSizeChecker(12.5);
        return spec;
    }
};

} // namespace

TEST_F(VLDPagesSpecTest, FactoryFullScreenMarginFollowsTheLocale) {
    struct Case {
        bool metric;
        double margin;
    };
    // At 72 points to the inch, 216 is 3 inches and 141.73228 is 5 centimetres (5 / 2.54 * 72).
    // The locale has to be set before the layout is made, since the margin is chosen at that
    // point.
    for (const Case c : {Case{true, 141.73228}, Case{false, 216}}) {
        useMetricLocale(c.metric);
        const Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
        EXPECT_DOUBLE_EQ(spec->fullScreenCanvasMargin(), c.margin) << (c.metric ? "metric" : "inches");
        EXPECT_EQ(spec->nonFullScreenCanvasMargin(), 0);
        EXPECT_EQ(spec->canvasMargin(), 0);
    }
    const Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
    EXPECT_EQ(spec->pagesAcross(), 1);
    EXPECT_TRUE(spec->numberAcrossFirst());
    EXPECT_TRUE(spec->displayAttributesBar());
    EXPECT_FALSE(spec->displayRulers());
    EXPECT_EQ(spec->layersDrawerWidth(), 200);
    EXPECT_EQ(spec->backgroundDisplay(), VLDPagesSpec::kBackgroundDisplaySolid);
    EXPECT_EQ(spec->sizeChecker(), 40);
    EXPECT_TRUE(
        sameColor(spec->canvasColor().get(), Color::calibratedRGB(73.0 / 255, 73.0 / 255, 73.0 / 255).get()));
    EXPECT_TRUE(sameColor(spec->backgroundColor().get(), Color::white().get()));
}

TEST_F(VLDPagesSpecTest, EveryFieldRoundTripsInBothColourForms) {
    for (const std::int32_t form : {kReverseCompatibleDefault, kReverseCompatibleMobileFriendly}) {
        // The setting decides how colours are written, so it has to be in place before the layout
        // is turned into a list.
        setReverseCompatible(form);
        const Ref<VLDPagesSpec> spec = changedLayout();
        const PlistValue list = spec->propertyListRepresentation();
        EXPECT_EQ(list["PagesAcross"].stringValue(), "3");
        EXPECT_EQ(list["BackgroundDisplay"].stringValue(), "Checkerboard");
        EXPECT_EQ(list["PagesSpecBackgroundRGB"].isString(), form != kReverseCompatibleDefault)
            << "the compact form is a text, the other a dictionary";

        // Reading starts from the factory layout, which differs from the changed one, so a
        // matching value must have come from the list and not from the starting point.
        const Ref<VLDPagesSpec> read = VLDPagesSpec::initDefaultDefault();
        read->loadPropertyListRepresentation(list);
        // Writing the layout again and comparing whole lists also covers the fields that have no
        // check of their own below.
        EXPECT_EQ(read->propertyListRepresentation(), list) << "form " << form;
        EXPECT_EQ(read->pagesDown(), 2);
        EXPECT_FALSE(read->numberAcrossFirst());
        EXPECT_FALSE(read->displayAttributesBar());
        EXPECT_EQ(read->layersDrawerWidth(), 250.5);
        EXPECT_EQ(read->sizeChecker(), 12.5);
        EXPECT_TRUE(sameColor(read->backgroundColor().get(), spec->backgroundColor().get()));
        EXPECT_TRUE(sameColor(read->canvasBorderColor().get(), spec->canvasBorderColor().get()));

        const Ref<VLDPagesSpec> copied = spec->copy();
        EXPECT_EQ(copied->propertyListRepresentation(), list);
    }
}

TEST_F(VLDPagesSpecTest, AnEmptyDictionaryKeepsTheSharedDefaultButForThreeFallbacks) {
    PlistValue stored = changedLayout()->propertyListRepresentation();
    platform::UserDefaults::standardUserDefaults().registerDefaults(
        {{std::string(kPagesSpecDefaultsKey), stored}});
    // Rebuilds the shared default from the dictionary just registered; layouts made from here on
    // start with its values.
    reloadDefaultPagesSpec();

    const Ref<VLDPagesSpec> spec = platform::make<VLDPagesSpec>();
    EXPECT_EQ(spec->pagesAcross(), 3) << "a new layout copies the shared default";
    EXPECT_EQ(spec->layersDrawerWidth(), 250.5);
    spec->loadPropertyListRepresentation(PlistValue::dictionary());
    // For these three a missing key means a fixed value: the widths 250.5 and 180 both become 200
    // and the hidden attributes bar is shown again. The fields checked after them keep what the
    // layout held before the load.
    EXPECT_EQ(spec->layersDrawerWidth(), 200);
    EXPECT_EQ(spec->detailsDrawerWidth(), 200);
    EXPECT_TRUE(spec->displayAttributesBar());
    EXPECT_EQ(spec->pagesAcross(), 3);
    EXPECT_EQ(spec->canvasMargin(), 72);
    EXPECT_TRUE(spec->showPageBreaks());
    EXPECT_EQ(spec->backgroundDisplay(), VLDPagesSpec::kBackgroundDisplayCheckerboard);
}

TEST_F(VLDPagesSpecTest, StoredValuesAreKeptWithinWhatCanBeLaidOut) {
    struct Case {
        const char* key;
        const char* stored;
        // A plain function pointer is enough because the lambdas below capture nothing. Counts and
        // the display code are cast to double so that all rows share one type.
        double (*field)(const VLDPagesSpec&);
        double expected;
    };
    const auto across = [](const VLDPagesSpec& s) { return static_cast<double>(s.pagesAcross()); };
    const auto down = [](const VLDPagesSpec& s) { return static_cast<double>(s.pagesDown()); };
    const auto margin = [](const VLDPagesSpec& s) { return s.canvasMargin(); };
    const auto fullScreen = [](const VLDPagesSpec& s) { return s.fullScreenCanvasMargin(); };
    const auto checker = [](const VLDPagesSpec& s) { return s.sizeChecker(); };
    const auto display = [](const VLDPagesSpec& s) { return static_cast<double>(s.backgroundDisplay()); };
    // Out-of-range input is handled in two ways. Page counts and margins move to the nearest
    // limit, so -4 pages become 1 and a margin of 99999 becomes the maximum. A checker size or
    // display name that cannot be used is ignored, so 0 and 0.0001 both leave the factory size of
    // 40.
    const Case cases[] = {
        {"PagesAcross", "0", across, 1},
        {"PagesAcross", "-4", across, 1},
        {"PagesAcross", "2147483647", across, VLDPagesSpec::kMaxPagesPerSide},
        {"PagesDown", "12", down, 12},
        {"CanvasMargin", "-10", margin, 0},
        {"CanvasMargin", "1e300", margin, VLDPagesSpec::kMaxCanvasMargin},
        {"FullScreenCanvasMargin", "99999", fullScreen, VLDPagesSpec::kMaxCanvasMargin},
        // A square side that would make the checkerboard endless leaves the size.
        {"SizeChecker", "0", checker, 40},
        {"SizeChecker", "0.0001", checker, 40},
        {"SizeChecker", "8", checker, 8},
        // A name of neither display leaves the display.
        {"BackgroundDisplay", "Plaid", display, VLDPagesSpec::kBackgroundDisplaySolid},
        {"BackgroundDisplay", "Checkerboard", display, VLDPagesSpec::kBackgroundDisplayCheckerboard},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh layout; otherwise a row that expects the value to be left alone
        // would see the value of the row before it.
        const Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
        PlistValue list = PlistValue::dictionary();
        list.set(c.key, PlistValue::string(c.stored));
        spec->loadPropertyListRepresentation(list);
        EXPECT_EQ(c.field(*spec), c.expected) << c.key << " " << c.stored;
    }
}

TEST_F(VLDPagesSpecTest, SettersHoldTheStoredRanges) {
    using S = VLDPagesSpec;
    // Each row gives a key, a setter, a getter and the lowest value held, then the highest where
    // there is one. The drawer widths and the checker size name no upper limit.
    const HeldRange<S> fields[] = {
        {"LayersDrawerWidth", [](S& s, double v) { s.setLayersDrawerWidth(v); },
         [](const S& s) { return s.layersDrawerWidth(); }, 0},
        {"DetailsDrawerWidth", [](S& s, double v) { s.setDetailsDrawerWidth(v); },
         [](const S& s) { return s.detailsDrawerWidth(); }, 0},
        {"CanvasMargin", [](S& s, double v) { s.setCanvasMargin(v); },
         [](const S& s) { return s.canvasMargin(); }, 0, S::kMaxCanvasMargin},
        {"FullScreenCanvasMargin", [](S& s, double v) { s.setFullScreenCanvasMargin(v); },
         [](const S& s) { return s.fullScreenCanvasMargin(); }, 0, S::kMaxCanvasMargin},
        {"NonFullScreenCanvasMargin", [](S& s, double v) { s.setNonFullScreenCanvasMargin(v); },
         [](const S& s) { return s.nonFullScreenCanvasMargin(); }, 0, S::kMaxCanvasMargin},
        {"SizeChecker", [](S& s, double v) { s.setSizeChecker(v); },
         [](const S& s) { return s.sizeChecker(); }, S::kMinCheckerSize},
    };
    // The factory function is handed over so that the helper can make the layouts it tries the
    // rows on.
    expectHeldRanges<S>(fields, &S::initDefaultDefault);

    // Page counts and the display are held as stored layouts read them.
    const Ref<S> spec = S::initDefaultDefault();
    spec->setPagesAcross(0);
    // The clamp has to happen at full width. Cut to 32 bits first, this value would turn into -1
    // and end up as 1 page instead of the maximum.
    spec->setPagesDown(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(spec->pagesAcross(), 1);
    EXPECT_EQ(spec->pagesDown(), S::kMaxPagesPerSide);
    // The checkerboard is set first because it is not the factory display; a refused 0 can then be
    // told from a fall back to the solid one.
    spec->setBackgroundDisplay(S::kBackgroundDisplayCheckerboard);
    spec->setBackgroundDisplay(0);
    EXPECT_EQ(spec->backgroundDisplay(), S::kBackgroundDisplayCheckerboard);
}

TEST_F(VLDPagesSpecTest, AnOldArchivedBackgroundThatCannotBeDecodedLeavesTheCurrentKey) {
    PlistValue list = PlistValue::dictionary();
    // The old key is present but its bytes are no readable archive, so the loader has to go on to
    // the RGB key. Green is not the factory background, which is white, so the result can only
    // come from that second key.
    list.set("PagesSpecBackgroundColor",
             PlistValue::data(std::string_view("streamtyped by another program")));
    list.set("PagesSpecBackgroundRGB", colorToPropertyList(Color::calibratedRGB(0, 1, 0).get()));
    const Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
    spec->loadPropertyListRepresentation(list);
    EXPECT_TRUE(sameColor(spec->backgroundColor().get(), Color::calibratedRGB(0, 1, 0).get()));
}

TEST_F(VLDPagesSpecTest, PageLayoutDictionaryHoldsFourKeys) {
    // Numbers and flags are written as texts, 1 as "1" and false as "NO". Whole dictionaries are
    // compared, so an additional key would fail the test as well.
    const PlistValue list = VLDPagesSpec::pageLayoutDictionary(1, 1, false, false);
    EXPECT_EQ(list, PlistValue::dictionary({{"PagesAcross", PlistValue::string("1")},
                                            {"PagesDown", PlistValue::string("1")},
                                            {"NumberAcrossFirst", PlistValue::string("NO")},
                                            {"ShowPageBreaks", PlistValue::string("NO")}}));
}

TEST_F(VLDPagesSpecTest, CheckerboardSquaresAreClippedAndAlternate) {
    const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    const Ref<const Color> red = Color::calibratedRGB(1, 0, 0);
    const Ref<const Color> blue = Color::calibratedRGB(0, 0, 1);
    // Columns start at 0, 40 and 80. The last is cut to 20 points by the right edge at 100, and
    // the only row is cut from 40 to 30 points high.
    VLDPagesSpec::checkerBoardRect(*context, platform::makeRect(0, 0, 100, 30), *red, *blue, 40, *path);
    const std::vector<std::string>& log = context->log();
    ASSERT_EQ(log.size(), 3u) << "three columns, one row";
    const char* expected[] = {"{{0, 0}, {40, 30}} rgba(1, 0, 0, 1)", "{{40, 0}, {40, 30}} rgba(0, 0, 1, 1)",
                              "{{80, 0}, {20, 30}} rgba(1, 0, 0, 1)"};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(log[i].find(expected[i]), std::string::npos) << log[i];
    // The path is shared by all squares, so only the last one is left in it. Had the squares piled
    // up, the bounds would be the whole 100 by 30 rectangle.
    EXPECT_EQ(path->bounds(), platform::makeRect(80, 0, 20, 30)) << "the path is emptied before each square";

    // Two rows: the second starts with the other colour.
    context->clearLog();
    // Squares are laid out from the rectangle's own origin, not from zero. Two columns by two rows
    // give four entries, written row by row, so entry 2 is the first square of the second row, at
    // (10, 20).
    VLDPagesSpec::checkerBoardRect(*context, platform::makeRect(10, 10, 20, 20), *red, *blue, 10, *path);
    ASSERT_EQ(context->log().size(), 4u);
    EXPECT_NE(context->log()[2].find("{{10, 20}, {10, 10}} rgba(0, 0, 1, 1)"), std::string::npos)
        << context->log()[2];

    // Sides that cannot tile a rectangle draw nothing: a side of zero would never get past the
    // first column. NaN compares false with every number and infinity is greater than zero, so a
    // test for side <= 0 alone would let both through.
    for (const double side : {0.0, -5.0, double(NAN), double(INFINITY)}) {
        context->clearLog();
        VLDPagesSpec::checkerBoardRect(*context, platform::makeRect(0, 0, 100, 30), *red, *blue, side, *path);
        EXPECT_TRUE(context->log().empty()) << side;
    }
}

TEST_F(VLDPagesSpecTest, ThumbnailBackgrounds) {
    struct Case {
        const char* name;
        std::int32_t display;
        double backgroundAlpha;
        platform::Rect host;
        // The solid fills; empty when a checkerboard of so many squares is drawn.
        std::vector<std::string> solidFills;
        // Zero marks a row that expects the solid fills instead of a checkerboard.
        std::size_t squares;
    };
    const platform::Rect rect = platform::makeRect(0, 0, 50, 40);
    const std::string greenFill = "fill rect {{0, 0}, {50, 40}} rgba(0, 0.5, 0, 1)";
    // The layout's checker size belongs to the full-size host and is scaled down with it. For a
    // host 4000 points high drawn at 40, a 40-point square would be 0.4 points, so the solid fill
    // is used instead. The host 5 points wide also gets the solid fill, although its height alone
    // would give 4-point squares. A translucent background is laid over white, so the white fill
    // must come first.
    const Case cases[] = {
        {"solid and opaque",
         VLDPagesSpec::kBackgroundDisplaySolid,
         1,
         platform::makeRect(0, 0, 500, 400),
         {greenFill},
         0},
        {"translucent over white",
         VLDPagesSpec::kBackgroundDisplaySolid,
         0.5,
         platform::makeRect(0, 0, 500, 400),
         {"fill rect {{0, 0}, {50, 40}} rgba(1, 1, 1, 1)",
          "fill rect {{0, 0}, {50, 40}} rgba(0, 0.5, 0, 0.5)"},
         0},
        // 40-point squares of a 400-point host drawn 40 points high come out 4 points: 13 by 10 of them.
        {"checkerboard to scale",
         VLDPagesSpec::kBackgroundDisplayCheckerboard,
         1,
         platform::makeRect(0, 0, 500, 400),
         {},
         13 * 10},
        {"host of 5 points",
         VLDPagesSpec::kBackgroundDisplayCheckerboard,
         1,
         platform::makeRect(0, 0, 5, 400),
         {greenFill},
         0},
        {"squares under a point",
         VLDPagesSpec::kBackgroundDisplayCheckerboard,
         1,
         platform::makeRect(0, 0, 5000, 4000),
         {greenFill},
         0},
    };
    for (const Case& c : cases) {
        const Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
        spec->setBackgroundDisplay(c.display);
        spec->setBackgroundColor(Color::calibratedRGB(0, 0.5, 0, c.backgroundAlpha));
        const Ref<platform::RecordingGraphicsContext> context = platform::RecordingGraphicsContext::context();
        spec->drawBackgroundFillInRect(*context, rect, c.host);
        // Solid rows compare the whole log, order included. For a checkerboard the number of
        // entries is enough, since each square writes one: 50 / 4 rounds up to 13 columns, and 40
        // / 4 gives 10 rows.
        if (c.squares == 0)
            EXPECT_EQ(context->log(), c.solidFills) << c.name;
        else
            EXPECT_EQ(context->log().size(), c.squares) << c.name;
    }
}

TEST_F(VLDPagesSpecTest, OnlyTheBackgroundTakesPartInColourConversion) {
    const Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
    spec->setBackgroundColor(Color::calibratedRGB(1, 0, 0));
    EXPECT_EQ(spec->vldColorSpaceName(), "RGB");
    const PlistValue mapped = spec->mappedColorDictionariesWithColorSpaceName("Device CMYK");
    // One entry, for the background, although a layout also holds the canvas, canvas border and
    // two checker colours.
    ASSERT_EQ(mapped.count(), 1u);
    spec->mapWithColorDictionaries(mapped);
    EXPECT_EQ(spec->vldColorSpaceName(), "Device CMYK");
    EXPECT_EQ(spec->unmappedColorDictionaries().count(), 1u);
    // The array has the expected length but its element is no colour dictionary, so the colour
    // mapped before has to survive.
    spec->mapWithColorDictionaries(PlistValue::array({PlistValue::string("not a colour")}));
    EXPECT_EQ(spec->vldColorSpaceName(), "Device CMYK") << "an unreadable element leaves the colour";
}

TEST_F(VLDPagesSpecTest, BackgroundDisplayNames) {
    // The solid display is written as "Background", which is the text a stored layout carries for
    // it.
    EXPECT_EQ(VLDPagesSpec::backgroundDisplayName(VLDPagesSpec::kBackgroundDisplaySolid, false),
              "Background");
    // No display has the code 0, so the optional name comes back empty.
    EXPECT_FALSE(VLDPagesSpec::backgroundDisplayName(0, false));
    EXPECT_EQ(VLDPagesSpec::backgroundDisplayFromString("Checkerboard", true),
              VLDPagesSpec::kBackgroundDisplayCheckerboard);
    EXPECT_EQ(VLDPagesSpec::backgroundDisplayNameStrings(),
              (std::vector<std::string>{"Background", "Checkerboard"}));
    // A code without a name is refused, so a layout always writes a display it reads back.
    const Ref<VLDPagesSpec> spec = VLDPagesSpec::initDefaultDefault();
    spec->setBackgroundDisplay(0);
    EXPECT_EQ(spec->propertyListRepresentation()["BackgroundDisplay"].stringValue(), "Background");
}
