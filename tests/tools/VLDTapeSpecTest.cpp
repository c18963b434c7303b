// The readouts' text attributes and their stored form, the readout view's drawing, and what hostile
// stored forms do to them.

#include "tools/VLDTapeSpec.h"
#include "tools/VLDTapeCursorView.h"

#include "foundation/VLDColorPlists.h"

#include "platform/ArchiveStream.h"
#include "platform/Font.h"
#include "platform/PropertyListSerialization.h"
#include "platform/RecordingGraphicsContext.h"
#include "platform/Shadow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using platform::Color;
using platform::PlistValue;
using platform::Ref;
using platform::TextAttributes;

namespace {

// The stored form holding these attributes.
PlistValue storedTapeForm(const PlistValue& attributes) {
    // The attributes are serialized on their own into a binary property list, and those bytes are
    // stored as data under one key. A reader therefore has two layers to check: the type of the
    // value, then what its bytes decode to.
    platform::PlistData data;
    // EXPECT is used because googletest's ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    EXPECT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        attributes, platform::PropertyListFormat::binary, &data, nullptr));
    PlistValue list = PlistValue::dictionary();
    list.set("TapeCursorAttribute", PlistValue::data(std::move(data)));
    return list;
}

} // namespace

TEST(TapeSpecTest, StoredAttributesComeBackEqual) {
    // The default font is used instead of a named one, so the test does not depend on a particular
    // font being installed.
    const Ref<const platform::Font> font = platform::Font::defaultFont(13);
    ASSERT_TRUE(font);
    VLDTapeSpec spec;
    spec.tapeCusorStringAttributes() = TextAttributes{
        {std::string(platform::kForegroundColorAttributeName), Color::calibratedRGB(0.2, 0.4, 0.6)},
        {std::string(platform::kFontAttributeName), font},
        {std::string(platform::kShadowAttributeName), Ref<const platform::Shadow>(platform::Shadow::shadow(
                                                          {2, -3}, 4.5, Color::calibratedRGB(0, 0, 1, 0.5)))},
        {std::string(platform::kKernAttributeName), 1.5}};
    // The data is asserted here because it is dereferenced again further down, when the bytes are
    // decoded by hand.
    const PlistValue stored = spec.propertyListRepresentation();
    ASSERT_TRUE(stored["TapeCursorAttribute"].asData());

    VLDTapeSpec read;
    read.loadPropertyListRepresentation(stored);
    const TextAttributes& back = read.tapeCusorStringAttributes();
    // Colour and shadow are compared with isEqual on the objects themselves, since reading makes
    // new objects and comparing references would fail. The font is compared by name and size.
    EXPECT_TRUE(
        back.color(platform::kForegroundColorAttributeName)->isEqual(*Color::calibratedRGB(0.2, 0.4, 0.6)));
    ASSERT_TRUE(back.font());
    EXPECT_EQ(back.font()->fontName(), font->fontName());
    EXPECT_EQ(back.font()->pointSize(), 13);
    ASSERT_TRUE(back.shadow());
    EXPECT_TRUE(
        back.shadow()->isEqual(*platform::Shadow::shadow({2, -3}, 4.5, Color::calibratedRGB(0, 0, 1, 0.5))));
    EXPECT_FALSE(back.contains(platform::kKernAttributeName)) << "kerning is written but not read back";
    // Decoding the stored bytes without VLDTapeSpec shows that the kerning is lost on reading and
    // not on writing.
    PlistValue written;
    ASSERT_TRUE(platform::PropertyListSerialization::propertyListFromData(
        *stored["TapeCursorAttribute"].asData(), &written, nullptr, nullptr));
    EXPECT_TRUE(written[platform::kKernAttributeName].isNumber());
}

// A shadow without a colour must not gain one on the way through the stored form, so null has to
// survive both writing and reading.
TEST(TapeSpecTest, AShadowWithoutColourStaysWithoutAndAnEmptySpecWritesNothing) {
    VLDTapeSpec spec;
    spec.tapeCusorStringAttributes().set(platform::kShadowAttributeName,
                                         Ref<const platform::Shadow>(platform::Shadow::shadow({1, 1}, 2)));
    VLDTapeSpec read;
    read.loadPropertyListRepresentation(spec.propertyListRepresentation());
    ASSERT_TRUE(read.tapeCusorStringAttributes().shadow());
    EXPECT_FALSE(read.tapeCusorStringAttributes().shadow()->color());

    // With no attributes left the result is still a dictionary, but looking up the key gives null.
    // Loading such a form is the "no key" case of the hostile forms below.
    spec.tapeCusorStringAttributes() = TextAttributes{};
    const PlistValue empty = spec.propertyListRepresentation();
    EXPECT_TRUE(empty.isDictionary());
    EXPECT_TRUE(empty["TapeCursorAttribute"].isNull());
}

TEST(TapeSpecTest, ACopyKeepsPlainAndTapeAttributesAndResetsTheSnapped) {
    VLDTapeSpec spec;
    spec.tapeCusorStringAttributes().set(platform::kForegroundColorAttributeName,
                                         Color::calibratedRGB(1, 0, 0));
    spec.tapeStringAttributes().set(platform::kForegroundColorAttributeName, Color::calibratedRGB(0, 1, 0));
    // This value must not reach the copy. The check compares the copy's snapped attributes with
    // those of a newly made spec, so it holds whatever the defaults are.
    spec.snappedTapeCusorStringAttributes().set(platform::kForegroundColorAttributeName, Color::black());
    const Ref<VLDTapeSpec> copy = spec.copy();
    EXPECT_EQ(copy->tapeCusorStringAttributes(), spec.tapeCusorStringAttributes());
    EXPECT_EQ(copy->tapeStringAttributes(), spec.tapeStringAttributes());
    EXPECT_EQ(copy->snappedTapeCusorStringAttributes(), VLDTapeSpec().snappedTapeCusorStringAttributes());
}

TEST(TapeSpecTest, HostileStoredFormsLeaveTheAttributesAlone) {
    // The text starts like a binary property list but is stored as a string, so the loader has to
    // go by the type of the value and not by its content.
    PlistValue notData = PlistValue::dictionary();
    notData.set("TapeCursorAttribute", PlistValue::string("bplist00 but a string"));
    PlistValue notAList = PlistValue::dictionary();
    notAList.set("TapeCursorAttribute", PlistValue::data(std::string_view("\x01\x02 not a property list")));
    // This one decodes without error, but its top level is an array where a dictionary of
    // attributes is needed.
    PlistValue anArray = storedTapeForm(PlistValue::array());

    // Here both layers are well formed and only the individual values are wrong: a number for the
    // colour and strings for the shadow and the font.
    PlistValue wrongTypes = PlistValue::dictionary();
    wrongTypes.set(std::string(platform::kForegroundColorAttributeName), PlistValue::integer(7));
    wrongTypes.set(std::string(platform::kShadowAttributeName), PlistValue::string("shadow"));
    wrongTypes.set(std::string(platform::kFontAttributeName), PlistValue::string("Helvetica"));

    PlistValue nanShadow = PlistValue::dictionary();
    PlistValue shadow = PlistValue::dictionary();
    // NaN can arrive in two ways, as a real number and as text parsed into an offset, and both are
    // tried in one shadow.
    shadow.set("ShadowBlurRadius", PlistValue::real(std::numeric_limits<double>::quiet_NaN()));
    shadow.set("ShadowOffset", PlistValue::string("{nan, inf}"));
    nanShadow.set(std::string(platform::kShadowAttributeName), shadow);

    PlistValue unknownFont = PlistValue::dictionary();
    // The length is given because the literal holds a zero byte, at which a string_view made from
    // the bare pointer would end. It counts 7 leading bytes, a space and the 18 characters of the
    // name.
    unknownFont.set(std::string(platform::kFontAttributeName),
                    PlistValue::data(std::string_view("VLAR\x00\x01\x20 NoSuchFont-Regular", 26)));

    // Our own font description, as the attributes are written, with a size that is no number and with a
    // name no font carries.
    auto describedFont = [](const char* name, PlistValue size) {
        PlistValue font = PlistValue::dictionary();
        font.set("Name", PlistValue::string(name));
        // The size is passed as a property list value and not as a double, so that a case can
        // supply the text "nan" as well as an infinite real.
        font.set("Size", std::move(size));
        PlistValue list = PlistValue::dictionary();
        list.set(std::string(platform::kFontAttributeName), font);
        return list;
    };
    // The name of a font that exists leaves the size as the only thing wrong in the NaN and
    // infinite cases; the last case turns this round, with a good size and an unknown name.
    const std::string installed = platform::Font::defaultFont(12)->fontName();

    const struct Case {
        const char* name;
        PlistValue stored;
        // The first four forms yield no dictionary of attributes, so nothing may change. The
        // others do yield one, and there a single value may be replaced or dropped, but the font
        // must stay the same in name and size.
        bool unchanged; // every attribute as before; otherwise the font at least stays
    } cases[] = {
        {"no key", PlistValue::dictionary(), true},
        {"a string instead of data", notData, true},
        {"data that is no property list", notAList, true},
        {"an array", anArray, true},
        {"values of the wrong types", storedTapeForm(wrongTypes), false},
        {"a NaN shadow", storedTapeForm(nanShadow), false},
        {"an unknown font", storedTapeForm(unknownFont), false},
        {"a described font of NaN size",
         storedTapeForm(describedFont(installed.c_str(), PlistValue::string("nan"))), false},
        {"a described font of infinite size",
         storedTapeForm(
             describedFont(installed.c_str(), PlistValue::real(std::numeric_limits<double>::infinity()))),
         false},
        {"a described font no one has",
         storedTapeForm(describedFont("NoSuchFont-Regular", PlistValue::real(12))), false},
    };
    for (const Case& c : cases) {
        VLDTapeSpec spec;
        // This has to be a copy: the load changes the spec in place, and a reference would show
        // the new values on both sides of the comparison. The reference taken after the load is
        // meant to.
        const TextAttributes before = spec.tapeCusorStringAttributes();
        spec.loadPropertyListRepresentation(c.stored);
        const TextAttributes& after = spec.tapeCusorStringAttributes();
        if (c.unchanged) {
            EXPECT_EQ(after, before) << c.name;
        }
        // The font is dereferenced on the next lines, so a null one ends the test here, before the
        // remaining cases.
        ASSERT_TRUE(after.font()) << c.name << ": the font in use stays";
        EXPECT_EQ(after.font()->fontName(), before.font()->fontName()) << c.name;
        EXPECT_EQ(after.font()->pointSize(), before.font()->pointSize()) << c.name;
        // Losing the shadow altogether is accepted. If there is one, its blur radius and the width
        // of its offset must be finite.
        if (const Ref<const platform::Shadow> read = after.shadow()) {
            EXPECT_TRUE(std::isfinite(read->blurRadius())) << c.name;
            EXPECT_TRUE(std::isfinite(read->offset().width)) << c.name;
        }
    }
}

TEST(TapeCursorViewTest, ABorderIsDrawnOnlyWithAColour) {
    VLDTapeCursorView view(platform::makeRect(0, 0, 120, 20));
    view.setCursorTapeString("x: 1.00  y: 2.00");
    view.setCursorTapeAttributes(VLDTapeSpec().tapeCusorStringAttributes());
    // The recording context keeps its drawing operations as lines of text, so a border can be
    // detected by searching the log for "stroke". No border colour has been set yet, so no line
    // may contain it.
    const Ref<platform::RecordingGraphicsContext> plain = platform::RecordingGraphicsContext::context();
    view.drawRect(*plain, view.bounds());
    for (const std::string& line : plain->log())
        EXPECT_EQ(line.find("stroke"), std::string::npos) << line;

    view.setBorderColor(Color::black());
    // A second context starts with an empty log, so only the drawing with the border is counted.
    const Ref<platform::RecordingGraphicsContext> bordered = platform::RecordingGraphicsContext::context();
    view.drawRect(*bordered, view.bounds());
    // Each comparison adds 0 or 1, which makes this the number of log lines that mention a stroke.
    // Exactly one is expected, so a border stroked twice would fail too.
    int strokes = 0;
    for (const std::string& line : bordered->log())
        strokes += line.find("stroke") != std::string::npos;
    EXPECT_EQ(strokes, 1);

    // The copy starts without a frame or text of its own, so matching values can only have come
    // from the loaded view.
    VLDTapeCursorView copy;
    copy.loadFromTapeCursorView(view);
    EXPECT_EQ(copy.cursorTapeString(), view.cursorTapeString());
    EXPECT_EQ(copy.frame(), view.frame());
}
