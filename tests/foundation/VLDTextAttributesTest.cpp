/*
 * Writes sets of text attributes as property lists, reads them back and checks what survives, what
 * is left out and what is merged. The helpers write and read wrap the attributes in a
 * VLDTextAttributes, hand it a store or null, and convert in one direction each. With a store,
 * write gives a string that refers to an entry there; without one it gives the dictionary itself,
 * so single keys can be looked at. Several tests start from everyStoredAttribute and change one
 * attribute, so a changed reference can only come from that attribute.
 */
#include "foundation/VLDTextAttributes.h"

#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDColorComparison.h"
#include "foundation/VLDMatchStore.h"
#include "platform/ParagraphStyle.h"
#include "platform/Shadow.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Color;
using platform::Font;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;
using platform::TextAttributes;
namespace pf = platform;

namespace {

// The store is set before the conversion because it decides the form of the result: a string
// reference with a store, a dictionary with null.
PlistValue write(const TextAttributes& attributes, VLDArchiveStore* store) {
    auto wrapper = makeArchiveTarget<VLDTextAttributes>(attributes);
    wrapper->setArchiveStoreRef(store);
    return wrapper->propertyListRepresentation();
}

// The wrapper starts without attributes, so what nsAttributes returns comes from the stored value
// or from defaults that loading fills in. A string reference needs a store that holds its entry.
TextAttributes read(const PlistValue& reference, VLDArchiveStore* store) {
    auto wrapper = makeArchiveTarget<VLDTextAttributes>();
    wrapper->setArchiveStoreRef(store);
    wrapper->loadPropertyListRepresentation(reference);
    return wrapper->nsAttributes();
}

// Blur and colour are fixed, so two shadows made here differ in their offset alone.
Ref<const pf::Shadow> textShadow(double width, double height) {
    return pf::Shadow::shadow({width, height}, 3, Color::calibratedRGB(0, 0, 0.5, 0.6));
}

// The same shadow: offsets and blurs come back through the stored drop and angle, so to rounding.
bool sameShadow(const pf::Shadow* a, const pf::Shadow* b) {
    // The null test comes first because the rest dereferences both pointers. A null on either side
    // counts as different, even when both are null.
    return a && b && std::fabs(a->offset().width - b->offset().width) < 1e-9 &&
           std::fabs(a->offset().height - b->offset().height) < 1e-9 && a->blurRadius() == b->blurRadius() &&
           colorsAreEqual(a->color().get(), b->color().get());
}

// Values are picked so that each one is really written: ligature 0, since 1 is the default and is
// dropped, and kern 0.003, since 0.001 is too small to be stored.
TextAttributes everyStoredAttribute() {
    // Tab stops and the tab interval are left unset on purpose of the round trip, which expects
    // fixed values for them.
    auto style = pf::make<pf::MutableParagraphStyle>();
    style->setAlignment(pf::TextAlignment::center);
    style->setHeadIndent(4.5);
    style->setLineSpacing(2);
    return TextAttributes{
        {std::string(pf::kFontAttributeName), Font::withName("DejaVuSans-Bold", 13)},
        {std::string(pf::kParagraphStyleAttributeName), Ref<const pf::ParagraphStyle>(style)},
        {std::string(pf::kShadowAttributeName), textShadow(2, -3)},
        {std::string(pf::kForegroundColorAttributeName), Color::calibratedRGB(1, 0, 0.5)},
        {std::string(pf::kBackgroundColorAttributeName), Color::deviceWhite(0.5)},
        {std::string(pf::kStrokeColorAttributeName), Color::calibratedRGB(0, 1, 0)},
        {std::string(pf::kUnderlineColorAttributeName), Color::calibratedRGB(0, 0, 1)},
        {std::string(pf::kStrikethroughColorAttributeName), Color::deviceWhite(0)},
        {std::string(pf::kUnderlineStyleAttributeName), std::int64_t{1}},
        {std::string(pf::kSuperscriptAttributeName), std::int64_t{-1}},
        {std::string(pf::kLigatureAttributeName), std::int64_t{0}},
        {std::string(pf::kBaselineOffsetAttributeName), 2.5},
        {std::string(pf::kKernAttributeName), 0.003},
        {std::string(pf::kStrokeWidthAttributeName), -3.0},
        {std::string(pf::kStrikethroughStyleAttributeName), std::int64_t{0x201}},
        {std::string(pf::kObliquenessAttributeName), 0.2},
        {std::string(pf::kExpansionAttributeName), 0.1},
    };
}

TEST(VLDTextAttributes, EveryStoredAttributeReadsBack) {
    auto store = pf::make<VLDArchiveStore>();
    const TextAttributes original = everyStoredAttribute();
    const PlistValue reference = write(original, store.get());
    // A string shows that the dictionary went into the store; the reading below depends on that
    // form.
    ASSERT_TRUE(reference.isString());

    // Through a saved file and a fresh store.
    auto reread = pf::make<VLDArchiveStore>();
    // The reference was handed out by the first store, so it must still find the same entry in a
    // second store loaded from the first one's list.
    reread->loadPropertyListRepresentation(store->propertyListRepresentation());
    const TextAttributes back = read(reference, reread.get());
    for (const auto& [name, value] : original) {
        // The paragraph style is checked property by property after the loop instead of as a
        // whole.
        if (name == pf::kParagraphStyleAttributeName)
            continue;
        // Inside the loop this variable hides the helper function of the same name, so the helper
        // has to be called before it.
        const pf::AttributeValue* read = back.find(name);
        ASSERT_TRUE(read) << name;
        // Colours and shadows need their own comparisons. Everything else must match exactly,
        // doubles included, so 0.003 or 0.2 may not lose digits in the stored text.
        if (value.kind() == pf::AttributeValue::Kind::color)
            EXPECT_TRUE(colorsAreEqual(read->color().get(), value.color().get())) << name;
        else if (value.kind() == pf::AttributeValue::Kind::shadow)
            EXPECT_TRUE(sameShadow(read->shadow().get(), value.shadow().get())) << name;
        else
            EXPECT_TRUE(*read == value) << name;
    }
    const Ref<const pf::ParagraphStyle> style = back.paragraphStyle();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->alignment(), pf::TextAlignment::center);
    EXPECT_EQ(style->headIndent(), 4.5);
    EXPECT_EQ(style->lineSpacing(), 2);
    // Neither the interval nor the tab stops were set on the original style, so these are the
    // values that a style has after reading.
    EXPECT_EQ(style->defaultTabInterval(), 36);
    EXPECT_EQ(style->tabStops(), defaultTextTabStops());
    // The loop visits the original names only; an attribute added by reading would show up just
    // here.
    EXPECT_EQ(back.size(), original.size());
}

// Each row sets one attribute and writes it without a store, so the dictionary comes back
// directly. Where no text is expected the whole dictionary must be empty, which also rules out a
// value written under another key.
TEST(VLDTextAttributes, WhatIsWritten) {
    struct Case {
        const char* name;
        std::string_view attribute;
        pf::AttributeValue value;
        const char* key;
        const char* text; // nullptr: the key is not written
    };
    // The limit for kern lies between 0.001 and 0.003. Underline styles are written in hexadecimal
    // without a prefix, so 0x209 becomes "209" and not "521". A link is not stored at all.
    const Case cases[] = {
        {"small kern", pf::kKernAttributeName, 0.001, "Kern", nullptr},
        {"kern", pf::kKernAttributeName, 0.003, "Kern", "0.003"},
        {"negative baseline", pf::kBaselineOffsetAttributeName, -1.25, "Baseline", "-1.25"},
        {"underline", pf::kUnderlineStyleAttributeName, std::int64_t{1}, "Underline", "1"},
        {"double underline", pf::kUnderlineStyleAttributeName, std::int64_t{0x209}, "Underline", "209"},
        {"no underline", pf::kUnderlineStyleAttributeName, std::int64_t{0}, "Underline", nullptr},
        {"default ligatures", pf::kLigatureAttributeName, std::int64_t{1}, "Ligature", nullptr},
        {"no ligatures", pf::kLigatureAttributeName, std::int64_t{0}, "Ligature", "0"},
        {"all ligatures", pf::kLigatureAttributeName, std::int64_t{2}, "Ligature", "2"},
        {"link", pf::kLinkAttributeName, "https://example.org", "Link", nullptr},
    };
    for (const Case& c : cases) {
        TextAttributes attributes;
        attributes.set(c.attribute, c.value);
        const PlistValue list = write(attributes, nullptr);
        ASSERT_TRUE(list.isDictionary()) << c.name;
        if (c.text)
            EXPECT_EQ(list[c.key].stringValue(), c.text) << c.name;
        else
            EXPECT_TRUE(list.asDictionary()->empty()) << c.name;
    }
    // Without a ligature setting nothing is written either: reading must not turn ligatures off.
    EXPECT_TRUE(write(TextAttributes{}, nullptr).asDictionary()->empty());
}

// Entries are matched with a tolerance: kern 1.004 gets the reference of kern 1, while 1.006 gets
// a new one.
TEST(VLDTextAttributes, EqualAttributesShareOneEntry) {
    auto store = pf::make<VLDArchiveStore>();
    // Starting from the full set each time keeps all other attributes equal, so kern alone decides
    // whether an entry is shared.
    auto withKern = [](double kern) {
        TextAttributes a = everyStoredAttribute();
        a.set(pf::kKernAttributeName, kern);
        return a;
    };
    const PlistValue first = write(withKern(1), store.get());
    EXPECT_EQ(write(withKern(1.004), store.get()), first);
    EXPECT_NE(write(withKern(1.006), store.get()), first);
    // The full set holds ligature 0, which turns ligatures off. A set without the attribute means
    // something else and must not share that entry.
    TextAttributes noLigature = withKern(1);
    noLigature.remove(pf::kLigatureAttributeName);
    EXPECT_NE(write(noLigature, store.get()), first);
}

TEST(VLDTextAttributes, ShadowIsKeptOnceAndMatchedWithinTolerance) {
    auto store = pf::make<VLDArchiveStore>();
    auto withShadow = [](double width, double height) {
        TextAttributes a = everyStoredAttribute();
        a.set(pf::kShadowAttributeName, textShadow(width, height));
        return a;
    };
    const PlistValue first = write(withShadow(2, -3), store.get());
    // Another text run with the same shadow, and one with a shadow a hair away, share the entry.
    EXPECT_EQ(write(withShadow(2, -3), store.get()), first);
    EXPECT_EQ(write(withShadow(2.00001, -3), store.get()), first);
    EXPECT_NE(write(withShadow(2, -4), store.get()), first);
    // A missing shadow must not match a present one, even though all other attributes agree.
    TextAttributes noShadow = withShadow(2, -3);
    noShadow.remove(pf::kShadowAttributeName);
    EXPECT_NE(write(noShadow, store.get()), first);

    // The entry holds the reference of the shadow, which is stored once in its own class's store.
    std::size_t shadowStores = 0;
    // The comparison adds 1 or 0. It counts stores for the class, not shadows: the offsets (2, -3)
    // and (2, -4) both live in the one store.
    for (const Ref<VLDMatchStore>& matchStore : store->matchStores())
        shadowStores += matchStore->matchClass() == "VLDShadow";
    EXPECT_EQ(shadowStores, 1u);
    // This wrapper is not written itself. Its shadow asks the same store for a reference and must
    // get the one that the first entry already holds under "Shadow".
    auto held = makeArchiveTarget<VLDTextAttributes>(withShadow(2, -3));
    ASSERT_TRUE(held->vldShadow());
    EXPECT_TRUE(held->vldShadow()->shadowOn());
    EXPECT_EQ(held->vldShadow()->propertyListRepresentationWithArchiveStore(store.get()),
              store->resolveDictionary(first, *held)["Shadow"]);

    // Without a store the shadow's whole list is written in place, and read back from it.
    const PlistValue inPlace = write(withShadow(-1, 5), nullptr);
    ASSERT_TRUE(inPlace["Shadow"].isDictionary());
    EXPECT_EQ(inPlace["Shadow"]["ShadowOn"].stringValue(), "YES");
    EXPECT_TRUE(sameShadow(read(inPlace, nullptr).shadow().get(), textShadow(-1, 5).get()));
}

// Loading into a wrapper that already holds attributes must replace them. A shadow left over from
// before would otherwise appear in text that has none.
TEST(VLDTextAttributes, MissingShadowClearsTheHeldOne) {
    auto wrapper = makeArchiveTarget<VLDTextAttributes>(everyStoredAttribute());
    ASSERT_TRUE(wrapper->vldShadow());
    // The list has no "Shadow" key, so its absence alone has to clear both the held object and the
    // attribute.
    wrapper->loadPropertyListRepresentation(
        PlistValue::dictionary(PlistDictionary{{"Kern", PlistValue::string("1")}}));
    EXPECT_FALSE(wrapper->vldShadow());
    EXPECT_FALSE(wrapper->nsAttributes().contains(pf::kShadowAttributeName));
}

TEST(VLDTextAttributes, BadStoredValues) {
    // Each known key gets a value that is malformed, out of range or of the wrong type, and one
    // key is unknown. One bad value must not stop the others from being read.
    const PlistValue stored = PlistValue::dictionary(PlistDictionary{
        {"ForeColor", PlistValue::string("not a colour")},
        {"Underline", PlistValue::string("zz")},
        {"Kern", PlistValue::string("abc")},
        {"Expand", PlistValue::string("1e999")},
        {"Font", PlistValue::integer(3)},
        {"Paragraph", PlistValue::string("42")},
        {"Shadow", PlistValue::string("7")},
        {"Unknown", PlistValue::string("1")},
    });
    const TextAttributes back = read(stored, nullptr);
    EXPECT_FALSE(back.contains(pf::kForegroundColorAttributeName));
    // The fallback is -1, so a result of 0 proves that the attribute is present with the value 0
    // and not missing.
    EXPECT_EQ(back.number(pf::kUnderlineStyleAttributeName, -1), 0);
    EXPECT_EQ(back.number(pf::kKernAttributeName, -1), 0);
    // "1e999" is too large for a double; the attribute is dropped instead of becoming infinite.
    EXPECT_FALSE(back.contains(pf::kExpansionAttributeName));
    // A font that cannot be read is the default font; a paragraph that cannot be found the default one.
    ASSERT_TRUE(back.font());
    EXPECT_EQ(back.font()->pointSize(), 12);
    ASSERT_TRUE(back.paragraphStyle());
    // The four are underline, kern, font and paragraph style. The colour, the expansion, the
    // shadow and the unknown key leave nothing behind.
    EXPECT_EQ(back.size(), 4u);

    // A shadow stored as anything but an entry of this store or a dictionary is left out.
    auto store = pf::make<VLDArchiveStore>();
    // The store is empty, so "7" finds no entry; "-1" is no valid position, and the last two have
    // the wrong type.
    const PlistValue badShadows[] = {PlistValue::string("7"), PlistValue::string("-1"),
                                     PlistValue::integer(0), PlistValue::array()};
    // The loop variable must stay a reference: the row number in the message is its distance from
    // the start of the array.
    for (const PlistValue& shadow : badShadows) {
        const PlistValue list = PlistValue::dictionary(PlistDictionary{{"Shadow", shadow}});
        EXPECT_FALSE(read(list, store.get()).contains(pf::kShadowAttributeName))
            << "row " << (&shadow - badShadows);
    }

    // An integer in place of the whole list gives no attributes, not even a default font.
    EXPECT_TRUE(read(PlistValue::integer(1), nullptr).empty());
}

} // namespace
