// The annotation and dimension as values: when they are in use, their shadow in the text, copies, the
// stored form with its shared entries, a host path saved and read with its annotation, and damaged
// entries.
#include "annotations/VLDAnnotation.h"
#include "annotations/VLDDimension.h"

#include "annotations/AnnotationText.h"
#include "attributes/StoredFormScope.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDAttrStrArchive.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDHighlightRange.h"
#include "shapes/VLDBezier.h"

#include "platform/ArchiveStream.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/TextAttributes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Each call builds a new object, so two calls with the same arguments give shadows that are equal
// but not identical. The tests on rebuilding the text rely on that.
Ref<const VLDShadow> shadowWith(std::int32_t method, bool on = true) {
    const Ref<VLDMutableShadow> shadow = platform::make<VLDMutableShadow>();
    shadow->setShadowOn(on);
    shadow->setShadowMethod(method);
    shadow->setShadowDrop(4);
    return VLDShadow::withShadow(*shadow);
}

// Both settings are needed: text alone or the show setting alone does not put a plain annotation
// in use.
Ref<VLDAnnotation> shownAnnotation(const std::string& text) {
    const Ref<VLDAnnotation> made = VLDAnnotation::initDefaultDefault();
    made->setAnnotateText(annotationText(text));
    made->setAnnotationShow(VLDAnnotation::kShowShow);
    return made;
}

// Writes with a store, then reads through a store rebuilt from what the first one saved, as a drawing
// does.
struct StorePass {
    // The store is attached only for the length of the call, and writing also fills it with the
    // shared settings. The returned reference holds the rest together with an index into the
    // store, so it can be read back only with a store loaded from this one.
    PlistValue write(VLDAnnotation& annotation) {
        annotation.setArchiveStoreRef(written.get());
        PlistValue reference = annotation.propertyListRepresentation();
        annotation.setArchiveStoreRef(nullptr);
        return reference;
    }
    // The reading store is built once, on the first call, from what has been written up to then. A
    // test must therefore finish all its writes before the first read: an entry written later
    // would not be found through this store.
    VLDArchiveStore* reading() {
        if (!read) {
            read = platform::make<VLDArchiveStore>();
            read->loadPropertyListRepresentation(written->propertyListRepresentation());
        }
        return read.get();
    }
    // Kind is chosen by the caller, so this cannot show which class a reference stands for;
    // annotationFromStoredReference is used where that matters.
    template <typename Kind> Ref<Kind> readBack(const PlistValue& reference) {
        const Ref<Kind> made = Kind::initDefaultDefault();
        made->setArchiveStoreRef(reading());
        made->loadPropertyListRepresentation(reference);
        made->setArchiveStoreRef(nullptr);
        return made;
    }
    Ref<VLDArchiveStore> written = platform::make<VLDArchiveStore>();
    Ref<VLDArchiveStore> read;
};

// The line is horizontal and starts at x 10, so its length is exactly the argument: line(200) runs
// from x 10 to x 210.
Ref<platform::BezierPath> line(double length) {
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({10, 50});
    path->lineTo({10 + length, 50});
    return path;
}

} // namespace

TEST(AnnotationModel, InUseOnlyWithTextShownOrItsShadowOn) {
    const Ref<VLDAnnotation> shownEmpty = VLDAnnotation::initDefaultDefault();
    shownEmpty->setAnnotationShow(VLDAnnotation::kShowShow);
    EXPECT_FALSE(shownEmpty->annotationInUse());
    EXPECT_FALSE(shownEmpty->hasAnnotation());
    const Ref<VLDAnnotation> shadowOnly = shownAnnotation("Label");
    shadowOnly->setAnnotationShow(VLDAnnotation::kShowShadowOnly);
    EXPECT_FALSE(shadowOnly->annotationInUse());
    // The same annotation turns from unused to used by this one call, so the difference lies in
    // the shadow alone and not in the text it had all along.
    shadowOnly->setAnnotationShadow(shadowWith(kShadowMethodVector), nullptr);
    EXPECT_TRUE(shadowOnly->annotationInUse());
    // A dimension is shown whatever its text.
    const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
    // The factory text is taken away first, since otherwise the text could be what puts the
    // dimension in use.
    dimension->setAnnotateText(nullptr);
    EXPECT_TRUE(dimension->annotationInUse());
}

TEST(AnnotationModel, ABitmapShadowLivesInTheTextAndAVectorShadowLeavesIt) {
    const Ref<VLDAnnotation> made = shownAnnotation("Label");
    made->setAnnotationShadow(shadowWith(kShadowMethodBitmap), nullptr);
    const Ref<const platform::AttributedString> shadowed = made->annotateText();
    // Index 4 is the last letter of "Label", so the attribute is seen to reach the end of the
    // text. The assertion also stops the test here if there is no shadow to compare later.
    ASSERT_NE(shadowed->attributeAtIndex(platform::kShadowAttributeName, 4), nullptr);
    // An equal shadow finds every run carrying it already: the text is not built again.
    made->setAnnotationShadow(shadowWith(kShadowMethodBitmap), nullptr);
    // The pointers are compared, not the contents: a rebuilt text with equal contents would fail.
    // A caller may thus set an equal shadow again without the text object being replaced.
    EXPECT_EQ(made->annotateText().get(), shadowed.get());
    // A vector shadow is drawn apart from the text, so the attribute left by the bitmap shadow has
    // to go; otherwise the text would still carry a shadow of its own.
    made->setAnnotationShadow(shadowWith(kShadowMethodVector), nullptr);
    EXPECT_EQ(made->annotateText()->attributeAtIndex(platform::kShadowAttributeName, 0), nullptr);
}

TEST(AnnotationModel, ACopyKeepsFormatShadowAndHighlightsANewOneHasNone) {
    const Ref<VLDAnnotation> source = shownAnnotation("Label");
    source->setAnnotationFormat(VLDAnnotation::kFormatContour);
    source->setAnnotationShadow(shadowWith(kShadowMethodVector), nullptr);
    source->addHighlightRange(platform::makeRange(1, 2));
    const Ref<VLDAnnotation> copied = source->copy();
    EXPECT_EQ(copied->annotationFormat(), VLDAnnotation::kFormatContour);
    EXPECT_TRUE(copied->shadowIsOn());
    EXPECT_TRUE(copied->anyHighlights());
    // The copy must own its highlight ranges. With a shared collection, a range added to one
    // annotation would show up in the other.
    EXPECT_NE(copied->highlightRanges().get(), source->highlightRanges().get());
    // This one is made directly and not through initDefaultDefault, so it shows what the bare
    // constructor leaves: the box format, no shadow and no highlights.
    const Ref<VLDAnnotation> fresh = platform::make<VLDAnnotation>();
    EXPECT_EQ(fresh->annotationFormat(), VLDAnnotation::kFormatBox);
    EXPECT_FALSE(fresh->annotationShadow());
    EXPECT_FALSE(fresh->anyHighlights());
}

TEST(AnnotationStoredForm, ReadingOlderAndDamagedEntries) {
    // The same kind of text is prepared in three stored shapes, each with its own words, so that
    // the text read back tells which entry was used.
    const PlistValue keyed = PlistValue::data(*keyedAttributedStringData(annotationText("keyed")));
    platform::PlistData archivedBytes;
    ASSERT_TRUE(platform::archivedDataWithValue(storelessAttributedStringList(annotationText("oldest")), &archivedBytes, nullptr));
    const PlistValue archived = PlistValue::data(std::move(archivedBytes));
    const PlistValue newest = storelessAttributedStringList(annotationText("newest"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fields after entries are the expected results. Where an entry is absent the row holds
    // the value a reader falls back on: show 0, format 0, empty text, position 0 and width 100.
    struct Case {
        const char* name;
        PlistDictionary entries;
        std::int32_t show;
        std::int32_t format;
        const char* text;
        double position;
        double width;
        bool inspecting;
    };
    // An unknown show name reads as shown (1), while a missing one reads as 0. Not-a-number values
    // fall back to the defaults 0 and 100, but numbers out of range are clamped: 1e300 becomes 1e4
    // for the position and 1e6 for the width, and a width of -5 becomes 0.
    const Case cases[] = {
        {"an old YES", {{"AnnotateShow", PlistValue::string("YES")}}, 1, 0, "", 0, 100, false},
        {"an old NO", {{"AnnotateShow", PlistValue::string("NO")}}, 0, 0, "", 0, 100, false},
        {"an unknown show", {{"AnnotateShow", PlistValue::string("Maybe")}}, 1, 0, "", 0, 100, false},
        {"an unknown format", {{"AnnotateFormat", PlistValue::string("Spiral")}, {"AnnotateShow", PlistValue::string("Hide")}}, 0, 0, "", 0, 100, false},
        {"a known format", {{"AnnotateFormat", PlistValue::string("Flipped")}}, 0, 4, "", 0, 100, false},
        {"Text wins", {{"Text", newest}, {"KeyedAnnotateTextContents", keyed}, {"AnnotateTextContents", archived}}, 0, 0, "newest", 0, 100, false},
        {"keyed over the oldest", {{"KeyedAnnotateTextContents", keyed}, {"AnnotateTextContents", archived}}, 0, 0, "keyed", 0, 100, false},
        {"the oldest alone", {{"AnnotateTextContents", archived}}, 0, 0, "oldest", 0, 100, false},
        {"undecodable text", {{"KeyedAnnotateTextContents", PlistValue::data({1, 2, 3})}}, 0, 0, "", 0, 100, false},
        {"not a number", {{"AnnotatePosition", PlistValue::real(nan)}, {"AnnotateWidth", PlistValue::real(-nan)}}, 0, 0, "", 0, 100, false},
        {"huge values", {{"AnnotatePosition", PlistValue::string("1e300")}, {"AnnotateWidth", PlistValue::string("1e300")}}, 0, 0, "", 1e4, 1e6, false},
        {"a negative width", {{"AnnotateWidth", PlistValue::string("-5")}}, 0, 0, "", 0, 0, false},
        {"inspecting without a shadow key", {{"Inspecting", PlistValue::string("YES")}}, 0, 0, "", 0, 100, true},
    };
    for (const Case& c : cases) {
        // A fresh annotation is used for each row, so nothing read from one set of entries can
        // carry over to the next. No store is attached, so the settings have to come from the
        // dictionary itself.
        const Ref<VLDAnnotation> read = VLDAnnotation::initDefaultDefault();
        read->loadPropertyListRepresentation(PlistValue::dictionary(c.entries));
        EXPECT_EQ(read->annotationShow(), c.show) << c.name;
        EXPECT_EQ(read->annotationFormat(), c.format) << c.name;
        // The text is dereferenced without a check, so even undecodable bytes must leave an empty
        // string and not null.
        EXPECT_EQ(read->annotateText()->utf8String(), c.text) << c.name;
        EXPECT_EQ(read->annotatePosition(), c.position) << c.name;
        EXPECT_EQ(read->annotateWidth(), c.width) << c.name;
        EXPECT_EQ(read->shadowPaletteInspectingAnnotation(), c.inspecting) << c.name;
    }
}

TEST(AnnotationStoredForm, InspectingIsWrittenOnlyWhileTheShadowIsOnAndTheTextKeyFollowsTheForm) {
    const Ref<VLDAnnotation> made = shownAnnotation("Label");
    // The flag is set once, before there is a shadow. It is kept in memory and only filtered on
    // writing, which is why YES appears below as soon as the shadow is on, without setting it
    // again.
    made->setShadowPaletteInspectingAnnotation(true);
    EXPECT_TRUE(made->propertyListRepresentation()["Inspecting"].isNull());
    made->setAnnotationShadow(shadowWith(kShadowMethodVector), nullptr);
    EXPECT_EQ(made->propertyListRepresentation()["Inspecting"].stringValue(), "YES");
    // The shadow is still there but switched off, which is enough to leave the entry out; having a
    // shadow object does not count.
    made->setAnnotationShadow(shadowWith(kShadowMethodVector, false), nullptr);
    EXPECT_TRUE(made->propertyListRepresentation()["Inspecting"].isNull());

    for (const bool compact : {false, true}) {
        // The form object lives to the end of the loop body, so the write and the read back both
        // happen under the same form.
        StoredFormScope form(compact ? kReverseCompatibleMobileFriendly : kReverseCompatibleDefault);
        StorePass pass;
        const PlistValue reference = pass.write(*made);
        // Exactly one of the two text keys is present in each form: Text in the compact one,
        // KeyedAnnotateTextContents in the default one.
        EXPECT_EQ(reference["Text"].isNull(), !compact) << compact;
        EXPECT_EQ(reference["KeyedAnnotateTextContents"].isNull(), compact) << compact;
        EXPECT_EQ(pass.readBack<VLDAnnotation>(reference)->annotateText()->utf8String(), "Label") << compact;
    }
}

TEST(AnnotationStoredForm, SettingsWithinTheTolerancesAreStoredOnceEachUseKeepsItsOwn) {
    StorePass pass;
    const Ref<VLDAnnotation> first = shownAnnotation("first");
    first->setAnnotateAngle(10);
    first->setAnnotateWidth(80);
    first->setAnnotatePosition(25);
    const Ref<VLDAnnotation> second = shownAnnotation("second");
    // Angle 10.5 against 10 and width 80.3 against 80 are close enough to share the first
    // annotation's entry. The position and the text are not part of that match, so 25 and 75 can
    // differ freely.
    second->setAnnotateAngle(10.5);
    second->setAnnotateWidth(80.3);
    second->setAnnotatePosition(75);
    const Ref<VLDAnnotation> apart = shownAnnotation("apart");
    // Only the angle is set here; the width stays at what initDefaultDefault gives, not the 80 of
    // the first.
    apart->setAnnotateAngle(11);
    const PlistValue a = pass.write(*first);
    const PlistValue b = pass.write(*second);
    const PlistValue c = pass.write(*apart);
    EXPECT_EQ(a["index"].stringValue(), b["index"].stringValue());
    EXPECT_NE(a["index"].stringValue(), c["index"].stringValue());

    // The entry keeps the values of whoever was stored first, so the second annotation comes back
    // with angle 10 and width 80 instead of 10.5 and 80.3. Its position 75 and its text come from
    // its own reference. Sharing thus costs a small change in the settings.
    const Ref<VLDAnnotation> readSecond = pass.readBack<VLDAnnotation>(b);
    EXPECT_EQ(readSecond->annotateAngle(), 10);
    EXPECT_EQ(readSecond->annotateWidth(), 80);
    EXPECT_EQ(readSecond->annotatePosition(), 75);
    EXPECT_EQ(readSecond->annotateText()->utf8String(), "second");
}

TEST(AnnotationStoredForm, ADimensionIsNeverStoredAsAPlainAnnotation) {
    StorePass pass;
    // The plain annotation is made to look like a new dimension, with the format and text "0.0" of
    // one. It is written first so that its entry is already in the store when the dimension looks
    // for one to share.
    const Ref<VLDAnnotation> plain = shownAnnotation("0.0");
    plain->setAnnotationFormat(VLDAnnotation::kFormatDimension);
    plain->setAnnotatePosition(50);
    const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
    dimension->setDimensionForm(VLDDimension::kFormFractions);
    pass.write(*plain);
    const PlistValue reference = pass.write(*dimension);
    // Here the class is picked from the stored data and not by the caller, so a dimension that had
    // taken the plain entry would come back as a plain annotation and fail the cast below.
    const Ref<VLDAnnotation> read = VLDAnnotation::annotationFromStoredReference(reference, pass.reading());
    ASSERT_TRUE(read);
    const auto* readDimension = dynamic_cast<const VLDDimension*>(read.get());
    ASSERT_NE(readDimension, nullptr);
    // The form is changed from its default before writing, so this also shows that the dimension's
    // own settings were read, not just its class.
    EXPECT_EQ(readDimension->dimensionForm(), VLDDimension::kFormFractions);
}

TEST(AnnotationStoredForm, APathSavesAndReopensWithItsAnnotationInBothForms) {
    // The registration comes before any graphic is read, because
    // graphicWithPropertyListRepresentation has to find the class to make from the list alone.
    registerShapeGraphicClasses();
    for (const bool compact : {false, true}) {
        StoredFormScope form(compact ? kReverseCompatibleMobileFriendly : kReverseCompatibleDefault);
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        path->setBezPath(line(200));
        const Ref<VLDAnnotation> annotation = shownAnnotation("along");
        annotation->setAnnotationFormat(VLDAnnotation::kFormatContour);
        annotation->setAnnotatePosition(30);
        path->setAnnotation(annotation);
        const Ref<VLDBezier> measured = platform::make<VLDBezier>();
        measured->setBezPath(line(144));
        const Ref<VLDDimension> dimension = VLDDimension::initDefaultDefault();
        dimension->setDimensionStandoff(12);
        measured->setAnnotation(dimension);

        const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
        // Both paths write into one store, as the graphics of one drawing do, so the plain
        // annotation and the dimension have to stay apart in it.
        path->setArchiveStoreRef(store.get());
        measured->setArchiveStoreRef(store.get());
        const PlistValue pathList = path->propertyListRepresentation();
        const PlistValue measuredList = measured->propertyListRepresentation();
        // The reading store is loaded only after both lists have been made, since making them is
        // what puts the shared entries into the first store.
        const Ref<VLDArchiveStore> reading = platform::make<VLDArchiveStore>();
        reading->loadPropertyListRepresentation(store->propertyListRepresentation());
        const Ref<VLDBezier> readPath =
            platform::refCast<VLDBezier>(VLDGraphic::graphicWithPropertyListRepresentation(pathList, reading.get()));
        const Ref<VLDBezier> readMeasured = platform::refCast<VLDBezier>(
            VLDGraphic::graphicWithPropertyListRepresentation(measuredList, reading.get()));
        // A graphic that could not be read, or is of another class, stops the test here before its
        // annotation is dereferenced.
        ASSERT_TRUE(readPath && readMeasured) << compact;

        const auto* readAnnotation = dynamic_cast<const VLDAnnotation*>(readPath->annotation().get());
        ASSERT_NE(readAnnotation, nullptr) << compact;
        EXPECT_EQ(readAnnotation->annotateText()->utf8String(), "along") << compact;
        EXPECT_EQ(readAnnotation->annotationFormat(), VLDAnnotation::kFormatContour) << compact;
        EXPECT_EQ(readAnnotation->annotatePosition(), 30) << compact;
        const auto* readDimension = dynamic_cast<const VLDDimension*>(readMeasured->annotation().get());
        ASSERT_NE(readDimension, nullptr) << compact;
        EXPECT_EQ(readDimension->dimensionStandoff(), 12) << compact;

        // A dictionary without the entry hides the annotation the graphic had.
        PlistValue without = pathList;
        without.mutableDictionary()->remove("VlBezAnnotate");
        readPath->loadPropertyListRepresentation(without);
        // The path keeps its annotation object and only takes it out of use, so code that reads a
        // path again must ask annotationInUse and not just whether there is an annotation.
        ASSERT_TRUE(readPath->annotation());
        EXPECT_FALSE(readPath->annotation()->annotationInUse());
    }
}

TEST(DimensionModel, ANewDimensionShowsItsFactoryTextAndStoresNoRange) {
    const Ref<VLDDimension> made = VLDDimension::initDefaultDefault();
    EXPECT_EQ(made->annotateText()->utf8String(), "0.0");
    // The range covers all three characters of "0.0". A range over the whole text is what a reader
    // assumes without an entry, so none is written.
    EXPECT_EQ(made->dimensionRange(), platform::makeRange(0, 3));
    EXPECT_EQ(made->annotationFormat(), VLDAnnotation::kFormatDimension);
    EXPECT_TRUE(made->propertyListRepresentation()["DimensionRange"].isNull());
}

TEST(DimensionModel, APrefixAndSuffixSurviveEveryRebuild) {
    const Ref<VLDBezier> host = platform::make<VLDBezier>();
    host->setBezPath(line(72));
    const Ref<VLDDimension> made = VLDDimension::initDefaultDefault();
    made->setAnnotateText(annotationText("L 0.0 pt"));
    // The range marks the part that measuring replaces: 2 and 3 pick "0.0" out of "L 0.0 pt". It
    // is set after the text because it counts positions in that text.
    made->setDimensionRange(platform::makeRange(2, 3));
    made->setDimensionPrecision(1);
    made->updateDimensionForPath(*host);
    const std::string once = made->annotateText()->utf8String();
    EXPECT_EQ(once.substr(0, 2), "L ");
    EXPECT_EQ(once.substr(once.size() - 3), " pt");
    // The range must follow the new number, whatever its length, or the next update would cut into
    // the prefix or suffix. The 5 is the two characters of "L " plus the three of " pt".
    EXPECT_EQ(made->dimensionRange().length, once.size() - 5);
    // The line becomes ten times as long, so the second update has to write a different number
    // over the first one, using the range that the first update left.
    host->setBezPath(line(720));
    made->updateDimensionForPath(*host);
    const std::string twice = made->annotateText()->utf8String();
    EXPECT_EQ(twice.substr(0, 2), "L ");
    EXPECT_EQ(twice.substr(twice.size() - 3), " pt");
    EXPECT_NE(once, twice);
    // The measured part keeps the attributes of what it replaced.
    EXPECT_NE(made->annotateText()->attributeAtIndex(platform::kFontAttributeName, 3), nullptr);
}

TEST(DimensionModel, VoidsAFewHundredthsApartAreStoredOnce) {
    StorePass pass;
    const Ref<VLDDimension> first = VLDDimension::initDefaultDefault();
    const Ref<VLDDimension> near = VLDDimension::initDefaultDefault();
    // With the default void of 4 this is 4.05, which shares the first entry, while the 4.1 below
    // gets one of its own.
    near->setDimensionVoid(first->dimensionVoid() + 0.05);
    const Ref<VLDDimension> far = VLDDimension::initDefaultDefault();
    far->setDimensionVoid(first->dimensionVoid() + 0.1);
    const PlistValue a = pass.write(*first);
    EXPECT_EQ(pass.write(*near)["index"].stringValue(), a["index"].stringValue());
    EXPECT_NE(pass.write(*far)["index"].stringValue(), a["index"].stringValue());
}

TEST(DimensionModel, ScalingTheHostScalesOnlyTheDimensionLineLengths) {
    const Ref<VLDDimension> made = VLDDimension::initDefaultDefault();
    // The arrow size is read before scaling, since the call changes the dimension itself. The
    // other expectations are plain numbers that rest on the defaults of a new dimension.
    const double arrow = made->dimensionArrow()->arrowSize();
    made->transformAnnotation(2);
    EXPECT_EQ(made->dimensionArrow()->arrowSize(), 2 * arrow);
    // The default void is 4, so a scale of 2 gives 8. A change to a default therefore changes the
    // numbers expected here as well.
    EXPECT_EQ(made->dimensionVoid(), 8);
    EXPECT_EQ(made->dimensionOverhang(), 16);
    EXPECT_EQ(made->dimensionSize(), 200);
    EXPECT_EQ(made->dimensionStandoff(), 8);
    EXPECT_EQ(made->reportStandoff(), 8);
    EXPECT_EQ(made->reportArmLength(), 40);
    EXPECT_EQ(made->centerMarkLength(), 10);
    EXPECT_EQ(made->faintLineStandoff(), 0);
}

TEST(DimensionModel, DamagedDimensionEntriesReadAsDefaultsOrClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        PlistDictionary entries;
        std::int32_t areaForm;
        std::int32_t form;
        std::int64_t precision;
        double voidSpace;
        platform::Range range;
    };
    // An unknown name gives the same 932 or 853 as a missing entry. For fractions the precision is
    // an exponent, so 14 is cut to 6, as 2 to the power 6 is 64; -3 becomes 0. The range {2, 40}
    // is cut to the text "0.0", which has one character left after position 2, giving {2, 1}.
    const Case cases[] = {
        {"an unknown area form", {{"DimensionAreaForm", PlistValue::string("Furlongs")}}, 932, 853, 3, 4, {0, 3}},
        {"an unknown form", {{"DimensionForm", PlistValue::string("Roman")}}, 932, 853, 3, 4, {0, 3}},
        {"a fraction precision past sixty-fourths", {{"DimensionForm", PlistValue::string("Fractions")}, {"DimensionPrecision", PlistValue::string("14")}}, 932, 854, 6, 4, {0, 3}},
        {"a negative precision", {{"DimensionPrecision", PlistValue::string("-3")}}, 932, 853, 0, 4, {0, 3}},
        {"a void that is no number", {{"DimensionVoid", PlistValue::real(nan)}}, 932, 853, 3, 4, {0, 3}},
        {"a range past the text", {{"DimensionRange", PlistValue::string("{2, 40}")}}, 932, 853, 3, 4, {2, 1}},
    };
    for (const Case& c : cases) {
        // Starting from a new dimension supplies the text "0.0" that the range is cut to, since no
        // row stores a text.
        const Ref<VLDDimension> read = VLDDimension::initDefaultDefault();
        read->loadPropertyListRepresentation(PlistValue::dictionary(c.entries));
        EXPECT_EQ(read->dimensionAreaForm(), c.areaForm) << c.name;
        EXPECT_EQ(read->dimensionForm(), c.form) << c.name;
        EXPECT_EQ(read->dimensionPrecision(), c.precision) << c.name;
        EXPECT_EQ(read->dimensionVoid(), c.voidSpace) << c.name;
        EXPECT_EQ(read->dimensionRange(), c.range) << c.name;
    }
}
