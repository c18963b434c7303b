// Every graphic class's stored forms, and those of every graphic the fixtures hold, keep their bytes:
// the full and the compact form as written, and the full form read back and written again. The stored
// files under tests/fixtures/document/stored-forms/ were made from the code before its stored forms were
// declared as tables; VELONMAR_WRITE_STORED_FORMS=1 writes them anew.

#include "annotations/VLDDimension.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocumentDictionary.h"
#include "effects/VLDBrush.h"
#include "effects/VLDCrossOver.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDArchiveStore.h"
#include "foundation/VLDGeometryPlists.h"
#include "images/VLDImageMask.h"
#include "model/VLDCrop.h"
#include "model/VLDFontConversionRecord.h"
#include "model/VLDFrame.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGraphic.h"
#include "model/VLDGroupEdit.h"
#include "model/VLDPivotInteractive.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDSpiral.h"
#include "shapes/parametric/VLDFocusGearStellate.h"
#include "text/VLDLabelText.h"
#include "text/VLDTextArea.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using platform::PlistArray;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Ref;

namespace {

// Serves for reading and writing the stored files and for leaving them out of the fixture walk, so
// all three follow when the folder moves.
const fs::path kStoredFolder = fs::path(VELONMAR_FIXTURES_DIR) / "document" / "stored-forms";

// The graphic's list in one form, with the shared values it referred to.
PlistValue writtenIn(const VLDGraphic& graphic, std::int32_t form) {
    // Has to live until the function returns, because the store's list below must be written in
    // the same form as the graphic's.
    const ThreadWritingForm writing(form);
    const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    VLDGraphic& writer = const_cast<VLDGraphic&>(graphic);
    // The store is attached before the graphic is written, so that shared values are gathered in
    // it while the graphic's list is made. Writing the store's own list first would miss them.
    writer.setArchiveStoreRef(store.get());
    PlistValue list = graphic.propertyListRepresentation();
    // The graphic was given a bare pointer and the store dies with this call, so the link has to
    // be cut before returning.
    writer.setArchiveStoreRef(nullptr);
    PlistDictionary both;
    both.set("Graphic", std::move(list));
    // A graphic that shares nothing has no "Store" entry at all. An empty one would change the
    // stored bytes.
    if (PlistValue shared = store->propertyListRepresentation(); !shared.isNull())
        both.set("Store", std::move(shared));
    return PlistValue::dictionary(std::move(both));
}

// The full and compact forms of graphic, and the full form of a graphic read from its full form.
PlistValue storedForms(const VLDGraphic& graphic) {
    // Holds "Full" and "Compact", and "FullReadAgain" when the full form can be read back. If the
    // reading yields no graphic the last key is missing, which shows as a difference from the
    // stored file.
    PlistDictionary forms;
    forms.set("Full", writtenIn(graphic, kReverseCompatibleDefault));
    forms.set("Compact", writtenIn(graphic, kReverseCompatibleMobileFriendly));
    // Copied out of forms, so adding another key below cannot disturb the value being read.
    const PlistValue full = forms.find("Full") ? *forms.find("Full") : PlistValue();
    // The reading gets a new store filled only from what was written, so a shared value that was
    // left out of the "Store" list cannot slip in from the writer. The store has to be loaded
    // before the graphic, which looks its values up while it is read.
    const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    if (const PlistValue shared = full["Store"]; !shared.isNull())
        store->loadPropertyListRepresentation(shared);
    if (const Ref<VLDGraphic> again =
            VLDGraphic::graphicWithPropertyListRepresentation(full["Graphic"], store.get()))
        forms.set("FullReadAgain", writtenIn(*again, kReverseCompatibleDefault));
    return PlistValue::dictionary(std::move(forms));
}

// Every dictionary naming a registered graphic class, outermost first; a graphic's members are its own.
void collectGraphics(const PlistValue& value, std::vector<PlistValue>* graphics) {
    // Walks dictionaries and arrays depth first; other values end the walk. A dictionary without a
    // "Class" text, or with one that is not a graphic class, is only passed through to its values.
    if (const PlistDictionary* dictionary = value.asDictionary()) {
        if (const std::string* name = value["Class"].asString();
            name && VLDArchiveClassRegistry::isGraphicClass(*name)) {
            graphics->push_back(value);
            // Stops at the outermost graphic. The members of a group are written as part of the
            // group, and collecting them again would store them twice.
            return;
        }
        for (const auto& entry : *dictionary)
            collectGraphics(entry.second, graphics);
    } else if (const PlistArray* array = value.asArray()) {
        for (const PlistValue& item : *array)
            collectGraphics(item, graphics);
    }
}

// Gives a null value for a file that is no property list or holds no graphics, and the caller then
// skips it.
PlistValue fixtureForms(const fs::path& file) {
    PlistValue root;
    // The walk hands over every kind of fixture, so a file that cannot be read is an ordinary case
    // and no error is asked for.
    if (!platform::PropertyListSerialization::readFile(file.string(), &root, nullptr, nullptr))
        return {};
    std::vector<PlistValue> graphics;
    collectGraphics(root, &graphics);
    if (graphics.empty())
        return {};
    // All graphics of a file share one store, loaded from the document's list before the first of
    // them is read. Writing them later uses a separate store for each, made in writtenIn.
    const Ref<VLDArchiveStore> store = platform::make<VLDArchiveStore>();
    if (const PlistValue shared = root[kDocDictArchiveMatchStoreKey]; !shared.isNull())
        store->loadPropertyListRepresentation(shared);
    // A list that gives no graphic is skipped, so the array can be shorter than what was
    // collected. A graphic that stops loading therefore shows up as a missing entry in the
    // comparison.
    PlistArray forms;
    for (const PlistValue& list : graphics)
        if (const Ref<VLDGraphic> graphic =
                VLDGraphic::graphicWithPropertyListRepresentation(list, store.get()))
            forms.push_back(storedForms(*graphic));
    return PlistValue::array(std::move(forms));
}

// A missing file gives no bytes instead of an error, because the iterator of an unopened stream is
// at its end at once. The comparison then fails and the made file is left to look at.
std::vector<std::uint8_t> goldenFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares made with the stored file, or writes it when asked; a differing result is left in the
// temporary folder to compare.
void expectStoredForms(const PlistValue& made, const std::string& name) {
    // ASSERT leaves only this function, not the test that called it. That does no harm as long as
    // calling this stays the last step of a test.
    platform::PlistData data;
    ASSERT_TRUE(platform::PropertyListSerialization::dataFromPropertyList(
        made, platform::PropertyListFormat::xml, &data, nullptr));
    const fs::path stored = kStoredFolder / name;
    // Only the presence of the variable counts, so setting it to 0 also writes. Nothing is
    // compared in that case, and the test passes with whatever was made.
    if (std::getenv("VELONMAR_WRITE_STORED_FORMS")) {
        fs::create_directories(kStoredFolder);
        std::ofstream(stored, std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return;
    }
    // Bytes are compared, not values, so a changed key order or number format fails even when the
    // list would read back the same.
    if (std::vector<std::uint8_t>(data.begin(), data.end()) == goldenFileBytes(stored))
        return;
    // For every-class.plist the result is left as made-every-class.plist, and a later failure
    // overwrites it.
    const fs::path left = fs::temp_directory_path() / ("made-" + name);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the failure names it.
    std::ofstream(left, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    ADD_FAILURE() << name << " differs from the stored forms; what was made is at " << left;
}

} // namespace

// Stores each class twice, once as newly made and once moved and scaled, under its name and its
// name with " moved" added.
TEST(StoredFormsGolden, EveryClassKeepsItsStoredForms) {
    // The loop below runs over the registered names, so registration has to come first. The other
    // tests here also register before making graphics.
    registerGraphicClasses();
    // Other tests of this program register stand-ins, and some subsystems register classes of their own
    // when first used: the classes compared are those the stored forms hold, every one of which must be
    // registered (writing the stored forms anew takes all).
    PlistValue stored;
    const bool writing = std::getenv("VELONMAR_WRITE_STORED_FORMS") != nullptr;
    // When writing, the stored file is not read, since it may not exist yet. The list then stays
    // null, no class is skipped and the check for missing classes further down does nothing.
    ASSERT_TRUE(writing || platform::PropertyListSerialization::readFile(
                               (kStoredFolder / "every-class.plist").string(), &stored, nullptr, nullptr));
    PlistDictionary classes;
    for (const std::string& name : VLDArchiveClassRegistry::graphicClassNames()) {
        if (!writing && stored[name].isNull())
            continue;
        const Ref<VLDGraphic> graphic =
            platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(name));
        // Stops the test if a registered name makes nothing or makes something that is not a
        // graphic, as the pointer is used right after.
        ASSERT_TRUE(graphic) << name;
        graphic->bezCreate();
        classes.set(name, storedForms(*graphic));
        // Moved and scaled, so that every parameter holds a value of many digits rather than its default.
        platform::AffineTransform move;
        // The order of these two calls is part of the stored result: scaling before moving would
        // give a matrix with another offset.
        move.translateBy(12.3456789, -7.25);
        move.scaleBy(1.375);
        // Changes the same graphic that was just stored, so the plain forms have to be taken
        // before this line.
        graphic->transformGraphicAndGradientFill(VLDAffineTrans(move));
        classes.set(name + " moved", storedForms(*graphic));
    }
    if (const PlistDictionary* storedClasses = stored.asDictionary()) {
        // Looks the other way round: the loop above visits only registered classes, so one that
        // has vanished from the registry would otherwise go unnamed. Each missing entry is
        // reported by its key.
        for (const auto& entry : *storedClasses)
            EXPECT_TRUE(classes.contains(entry.first.view())) << entry.first.view() << " is registered";
    }
    expectStoredForms(PlistValue::dictionary(std::move(classes)), "every-class.plist");
}

// Reads every file under the fixtures, so a new fixture that holds graphics changes the result and
// needs the stored file written anew.
TEST(StoredFormsGolden, EveryFixtureGraphicKeepsItsStoredForms) {
    registerGraphicClasses();
    std::vector<fs::path> files;
    // The stored forms are themselves property lists full of graphics. Taking them in would make
    // the result depend on the results of earlier runs.
    for (const auto& entry : fs::recursive_directory_iterator(VELONMAR_FIXTURES_DIR))
        if (entry.is_regular_file() && entry.path().parent_path() != kStoredFolder)
            files.push_back(entry.path());
    // A directory is walked in no fixed order, so sorting makes every run visit the files alike.
    std::sort(files.begin(), files.end());
    PlistDictionary fixtures;
    // The key is the path below the fixtures folder with forward slashes, so it does not depend on
    // the platform or on where the source tree lies.
    for (const fs::path& file : files)
        if (PlistValue forms = fixtureForms(file); !forms.isNull())
            fixtures.set(fs::relative(file, VELONMAR_FIXTURES_DIR).generic_string(), std::move(forms));
    // Guards against a wrong or nearly empty fixtures folder. It comes before the comparison, so
    // in writing mode such a folder cannot replace the stored file either.
    ASSERT_GT(fixtures.size(), 5u);
    expectStoredForms(PlistValue::dictionary(std::move(fixtures)), "fixture-graphics.plist");
}

namespace {

Ref<VLDGraphic> rectangleAt(double x, double y) {
    const Ref<VLDRectangle> shape = platform::make<VLDRectangle>();
    // The size has fractions that a binary double holds exactly, so rounding adds no digits of its
    // own.
    shape->bezCreateWithRect(platform::makeRect(x, y, 30.5, 20.25));
    return shape;
}

// Graphics whose own parameters hold values other than a new graphic's, each built as a user leaves it.
std::vector<std::pair<std::string, Ref<VLDGraphic>>> setGraphics() {
    // The text of each pair becomes a key in set-graphics.plist, so renaming one changes the
    // stored file.
    std::vector<std::pair<std::string, Ref<VLDGraphic>>> graphics;

    const Ref<VLDRotatedRect> rotated = platform::make<VLDRotatedRect>();
    // Parameters are set first and bezCreate runs last, here and for the spiral and the gear, so
    // the path is built from the values given and not from the defaults.
    rotated->setCenterRotatedRect({10.125, -4.5});
    rotated->setAngleRotatedRect(0.523598775598);
    rotated->setWidthRotatedRect(40.25);
    rotated->setHeightRotatedRect(12.5);
    rotated->bezCreate();
    graphics.emplace_back("rotated rect", rotated);

    const Ref<VLDSpiral> spiral = platform::make<VLDSpiral>();
    spiral->setCenterArc({3, 4});
    spiral->setRadiusArc(60);
    // The spiral's turns and radii are set on its control object, while centre and radius are set
    // on the spiral itself, so both places are covered.
    spiral->spiralControl()->setInnerControlRadius(0.2);
    spiral->spiralControl()->setInnerControlTurns(0.4567891234567);
    spiral->spiralControl()->setOuterControlRadius(0.8);
    spiral->spiralControl()->setOuterControlTurns(0.7);
    spiral->bezCreate();
    graphics.emplace_back("spiral", spiral);

    const Ref<VLDFocusGearStellate> gear = platform::make<VLDFocusGearStellate>();
    gear->setSidesStellate(7);
    gear->setRadiusStellate(40);
    gear->setInsideRadiusStellate(25);
    gear->setGearRiseFraction(0.61);
    gear->setGearFallFraction(0.27);
    gear->setFocusRadiusFraction(0.35);
    gear->setFocusAngleFraction(0.125);
    gear->bezCreate();
    graphics.emplace_back("focus gear", gear);

    const Ref<VLDBezier> bezier = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->moveTo({0, 0});
    path->curveTo({50, 10}, {10, 20}, {30, 40});
    path->lineTo({60, 5.125});
    bezier->setBezPath(path);
    bezier->setReversedPath(true);
    // The default arrow is shared, so a mutable copy is changed and an arrow made from that copy
    // is given to the path. Changing the shared one would reach every other user of it.
    const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
    arrow->setArrowAtBackEnd(true);
    arrow->setArrowSize(12);
    bezier->setArrow(VLDArrow::withArrow(*arrow));
    // Starts from the path's own pattern, so whatever is not set here keeps the value a new path
    // has.
    const Ref<VLDMutableDashPattern> dash = VLDMutableDashPattern::withDashPattern(*bezier->dashPattern());
    dash->setDash(true);
    dash->setPatternDash({4, 2.5});
    bezier->setDashPattern(VLDDashPattern::withDashPattern(*dash));
    const Ref<VLDCrossOver> crossOver = VLDCrossOver::init();
    crossOver->setActiveCrossOver(true);
    bezier->setCrossOver(crossOver);
    graphics.emplace_back("path", bezier);

    const Ref<VLDFrame> frame = platform::make<VLDFrame>();
    // The members get no tags in rectangleAt, so "12" and "13" below are stored as texts and match
    // no member by a tag given here.
    frame->groupAddGraphics({rectangleAt(0, 0), rectangleAt(5, 5)});
    frame->setCropPathID("12");
    frame->setFramePathTagString("13");
    frame->setGroupEdit(kGroupEditRigid);
    graphics.emplace_back("frame", frame);

    const Ref<VLDFreeTransformInteractive> free = platform::make<VLDFreeTransformInteractive>();
    free->groupAddGraphics({rectangleAt(0, 0)});
    // A move and a turn together give a matrix with no plain zeros or ones in its linear part, so
    // a lost or swapped entry would show.
    platform::AffineTransform exo;
    exo.translateBy(7.5, -3);
    exo.rotateByDegrees(20);
    free->setExoTransform(VLDAffineTrans(exo));
    graphics.emplace_back("free transform", free);

    const Ref<VLDPivotInteractive> pivot = platform::make<VLDPivotInteractive>();
    pivot->groupAddGraphics({rectangleAt(0, 0), rectangleAt(40, 10)});
    pivot->setPivotRefAcrossFract(0.3);
    pivot->setPivotAngle(0.25);
    graphics.emplace_back("pivot", pivot);

    const Ref<VLDGraphic> converted = rectangleAt(3, 4);
    // A plain rectangle serves here, as the record is attached to the graphic in general and needs
    // no text in it.
    converted->setFontConversionRecord(platform::make<VLDFontConversionRecord>(
        "Helvetica Neue", "Nimbus Sans", VLDFontConversionRecord::kSystemFontMatch, "Symbol"));
    graphics.emplace_back("font record", converted);
    return graphics;
}

// A class's stored list with values other than its defaults in place of the keys given, read back as
// the class reads it; the text of a text area comes from its own setter, as its stored form is binary.
struct RichGraphic {
    // Key of the graphic in rich-graphics.plist and label in failure messages, so it has to be
    // unique among the rows.
    const char* name;
    // Looked up in the class registry; a name that is not registered stops the test.
    const char* className;
    // Laid over the list of a new graphic of the class: a key that is already there is replaced, a
    // new one is added and the rest keep their default values.
    std::vector<std::pair<const char*, PlistValue>> keys;
    // Null leaves the text alone. A row may set it only when its class is a VLDTextArea, which the
    // test asserts.
    const char* text = nullptr;
    // Settings no stored key reaches directly, given to the graphic read.
    std::function<void(VLDGraphic&)> prepare = nullptr;
};

// Flags and numbers go in as text, as they do in the other lists built by hand here.
PlistValue dashes() {
    PlistDictionary dash;
    dash.set("DashOn", PlistValue::string("YES"));
    dash.set("DashSequence", PlistValue::array({PlistValue::string("6"), PlistValue::string("3")}));
    return PlistValue::dictionary(std::move(dash));
}

PlistValue skew() {
    // Fields not set keep the defaults of the struct. The entry m12 makes the matrix more than a
    // move, so a reader that kept only the offsets would be noticed.
    platform::AffineTransformStruct m;
    m.m12 = 0.25;
    m.tX = 3;
    m.tY = -4.5;
    return PlistValue::string(transformToMatrixString(m));
}

// The key lists build on one another: pdf is image with two more keys, equation is pdf with one
// more, and label is textArea with four more. A change to image therefore alters four rows, and a
// change to textArea alters three.
std::vector<RichGraphic> richGraphics() {
    const auto text = [](const char* value) { return PlistValue::string(value); };
    const std::vector<std::pair<const char*, PlistValue>> image = {
        {"Bounds", text("{{5, 6}, {40, 30}}")},
        {"ImageTransform", skew()},
        {"XImagePoint", text("12.5")},
        {"YImagePoint", text("-3.25")},
        {"CompositeOperation", text("Source Atop")},
        {"ImagePercent", text("0.625")},
        {"CurrentFrame", text("3")},
        {"AnimateImage", text("YES")},
        {"ImageDashPattern", dashes()},
        {"XlinkReference", text("pictures/photo.png")},
    };
    std::vector<std::pair<const char*, PlistValue>> pdf = image;
    pdf.push_back({"PageNumber", text("2")});
    pdf.push_back({"SharedDataTag", text("S4")});
    // With sound false each field is wrong in its own way: a size of 1e999 is too large for a
    // double, a mode of 1e300 is too large for an integer, the baseline is not a number and the
    // title is an array in place of a text. The stored forms fix what the reader makes of each.
    const auto equation = [&](bool sound) {
        PlistDictionary stored;
        stored.set("pointSize", text(sound ? "14.5" : "1e999"));
        stored.set("mode", text(sound ? "2" : "1e300"));
        stored.set("baseline", text(sound ? "-3.25" : "nan"));
        stored.set("title", sound ? text("Energy") : PlistValue::array());
        // A copy, so the rows that use pdf itself never see the equation key.
        std::vector<std::pair<const char*, PlistValue>> keys = pdf;
        keys.push_back({"LatexitEquation", PlistValue::dictionary(std::move(stored))});
        return keys;
    };
    const std::vector<std::pair<const char*, PlistValue>> textArea = {
        {"Bounds", text("{{10, 20}, {120, 48}}")},
        {"FlowAround", text("YES")},
        {"AllowTextLink", text("YES")},
        {"TabsOnScreen", text("YES")},
        {"RotateRadiansText", text("0.5")},
        {"TextFontStrokeWidth", text("-2")},
        {"LineFragmentPadding", text("7.5")},
        {"DashPatternText", dashes()},
        {"TextTransform", skew()},
        {"Containing VLDGraphic", text("G7")},
    };
    // Values so close to the defaults that the compact form leaves them out.
    const std::vector<std::pair<const char*, PlistValue>> nearDefaults = {
        {"Bounds", text("{{0, 0}, {60, 20}}")}, {"TabsOnScreen", text("NO")},
        {"RotateRadiansText", text("0.01")},    {"TextFontStrokeWidth", text("3.02")},
        {"LineFragmentPadding", text("5.01")},
    };
    // Takes the text area's keys as well, because the same text settings are stored for a label.
    std::vector<std::pair<const char*, PlistValue>> label = textArea;
    label.push_back({"StartPoint", text("{1, 2}")});
    label.push_back({"EndPoint", text("{30, 40}")});
    label.push_back({"TickOrientRadians", text("0.75")});
    label.push_back({"IntervalLabel", text("2.5")});
    const std::vector<std::pair<const char*, PlistValue>> angle = {
        {"ClockwiseSpinnerAngle", text("400")},
        {"ArcRadiusFraction", text("0.4")},
        {"AttachSpinnerAngle", text("-1")},
        {"AttachSpinnerRadiusFraction", text("1.5")},
        {"ShouldDrawReferencePath", text("YES")},
        {"ShouldDrawAttachPath", text("YES")},
        {"StartAngle", text("0.5")},
        {"EndAngle", text("8")},
    };
    // Members are filled by position and may be left off at the end. A row that needs only prepare
    // still has to give empty keys and a null text in between.
    return {
        {"image", "VLDImage", image},
        {"PDF image", "VLDPDFImage", pdf},
        {"PDF equation", "VLDPDFImage", equation(true)},
        {"PDF equation out of range", "VLDPDFImage", equation(false)},
        {"text area", "VLDTextArea", textArea, "Rich text\tin two\nlines"},
        {"text area near its defaults", "VLDTextArea", nearDefaults, "Plain"},
        {"label", "VLDLabelText", label, "12"},
        {"angle dimension", "VLDAngleDimension", angle},
        {"dimension settings",
         "VLDAngleDimension",
         {},
         nullptr,
         [](VLDGraphic& graphic) {
             // The dimension is not the graphic itself but the annotation of a path. Either cast
             // may fail, and the null then carries through to the ASSERT.
             auto* path = dynamic_cast<VLDBezier*>(&graphic);
             auto* dimension = path ? dynamic_cast<VLDDimension*>(path->annotation().get()) : nullptr;
             ASSERT_NE(dimension, nullptr);
             dimension->setDimensionUnits(VLDDimension::dimensionUnitsFromString("Abbreviate", false));
             dimension->setDimensionAreaForm(VLDDimension::dimensionAreaFormFromString("Square Feet", false));
             dimension->setDimensionForm(VLDDimension::kFormFractions);
             dimension->setDimensionPrecision(849);
             dimension->setLeadingZero(false);
             dimension->setDimensionVoid(2.5);
             dimension->setDimensionStandoff(6.25);
             dimension->setDimensionOverhang(-3);
             dimension->setDimensionSize(120.125);
             dimension->setReportStandoff(9);
             dimension->setReportArmLength(44.5);
             dimension->setCenterMarkLength(12);
             dimension->setFaintLineStandoff(1.5);
             dimension->setDimensionVariablesInUse(5);
         }},
        {"annotation settings",
         "VLDAngleDimension",
         {},
         nullptr,
         [](VLDGraphic& graphic) {
             auto* path = dynamic_cast<VLDBezier*>(&graphic);
             // Same class as the row above, but its annotation is taken as a VLDAnnotation, so
             // this row covers the general settings where that one covered those of a dimension.
             auto* annotation = path ? dynamic_cast<VLDAnnotation*>(path->annotation().get()) : nullptr;
             ASSERT_NE(annotation, nullptr);
             annotation->setAnnotationFormat(VLDAnnotation::kFormatAlong);
             annotation->setAnnotationShow(VLDAnnotation::kShowHide);
             annotation->setAnnotatePosition(30.5);
             annotation->setAnnotateAngle(15);
             annotation->setAnnotateShift(-6.25);
             annotation->setAnnotateWidth(80);
             annotation->setAnnotateSlide(0.25);
             annotation->setAnnotateSpacing(1.5);
             annotation->setShadowPaletteInspectingAnnotation(true);
         }},
        {"text bubble",
         "VLDRectangleTextBubble",
         {{"Bounds", text("{{10, 20}, {120, 48}}")},
          {"PositionAcrossFract", text("0.3")},
          {"PositionFractDown", text("0.85")},
          {"BaseWidthFract", text("0.4")},
          {"LengthFractTip", text("1.75")},
          {"AngleFromNormal", text("-30")},
          {"AngleBendDegrees", text("12.5")},
          {"RadiusTextBubble", text("6")}},
         "Tip"},
        {"text bubble out of range",
         "VLDRoundedTextBubble",
         {{"Bounds", text("{{0, 0}, {80, 40}}")},
          {"PositionAcrossFract", text("-2")},
          {"PositionFractDown", text("7")},
          {"BaseWidthFract", text("3")},
          {"LengthFractTip", text("1e999")},
          {"AngleFromNormal", text("-400")},
          {"AngleBendDegrees", text("nan")},
          {"RadiusTextBubble", text("1e308")}},
         "Tip"},
        {"centre dimension lengths",
         "VLDCenterDimension",
         {},
         nullptr,
         [](VLDGraphic& graphic) {
             // Report standoff, arm length and centre mark are negative here and the faint line
             // standoff is positive. The diameter row has the signs the other way round, so each
             // of the four lengths is stored with both signs.
             auto* path = dynamic_cast<VLDBezier*>(&graphic);
             auto* dimension = path ? dynamic_cast<VLDDimension*>(path->annotation().get()) : nullptr;
             ASSERT_NE(dimension, nullptr);
             dimension->setReportStandoff(-4);
             dimension->setReportArmLength(-25.5);
             dimension->setCenterMarkLength(-3);
             dimension->setFaintLineStandoff(2.25);
         }},
        {"diameter dimension lengths",
         "VLDDiameterDimension",
         {},
         nullptr,
         [](VLDGraphic& graphic) {
             auto* path = dynamic_cast<VLDBezier*>(&graphic);
             auto* dimension = path ? dynamic_cast<VLDDimension*>(path->annotation().get()) : nullptr;
             ASSERT_NE(dimension, nullptr);
             dimension->setReportStandoff(12.5);
             dimension->setReportArmLength(30);
             dimension->setCenterMarkLength(7.75);
             dimension->setFaintLineStandoff(-1);
         }},
        {"label sequence", "VLDLabelText", label, "1",
         [](VLDGraphic& graphic) {
             // Prefix, suffix and colours are objects with lists of their own, so this row covers
             // nested values next to plain numbers and texts.
             auto* labels = dynamic_cast<VLDLabelText*>(&graphic);
             ASSERT_NE(labels, nullptr);
             const Ref<VLDLabelSequence>& sequence = labels->labelSequence();
             sequence->setFirstValueLabelSequence(2.5);
             sequence->setDeltaValueLabelSequence(-0.75);
             sequence->setPrecisionLabelSequence(3);
             sequence->setAngleLabelSequence(0.25);
             sequence->setFormatStr("%.3f mm");
             sequence->setFormLabelText(VLDLabelSequence::kFormPrintf);
             sequence->setTextDrawingMode(VLDLabelSequence::kDrawFillStroke);
             sequence->setTextStrokeWidth(1.5);
             sequence->setTextStrokeColor(platform::Color::black());
             sequence->setTextFillColor(platform::Color::white());
             sequence->setPrefixAttrStr(platform::make<platform::AttributedString>(std::string_view("No. ")));
             sequence->setSuffixAttrStr(platform::make<platform::AttributedString>(std::string_view(" m")));
         }},
    };
}

} // namespace

TEST(StoredFormsGolden, SetGraphicsKeepTheirStoredForms) {
    registerGraphicClasses();
    PlistDictionary forms;
    // The vector returned by setGraphics lives until the loop ends, so the names and graphics
    // bound here stay valid throughout.
    for (const auto& [name, graphic] : setGraphics())
        forms.set(name, storedForms(*graphic));
    expectStoredForms(PlistValue::dictionary(std::move(forms)), "set-graphics.plist");
}

// Takes each row through the reader instead of the setters: a new graphic is written, the row's
// keys are laid over its list, the result is read into a second graphic, and that one gets its
// text and last settings before its forms are taken.
TEST(StoredFormsGolden, GraphicsWithValuesOtherThanTheirDefaultsKeepTheirStoredForms) {
    registerGraphicClasses();
    PlistDictionary made;
    for (const RichGraphic& rich : richGraphics()) {
        const Ref<VLDGraphic> fresh =
            platform::refCast<VLDGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(rich.className));
        ASSERT_TRUE(fresh) << rich.name;
        fresh->bezCreate();
        // Written with no store attached and no writing form chosen, and therefore read back below
        // with a null store.
        PlistValue list = fresh->propertyListRepresentation();
        for (const auto& [key, value] : rich.keys)
            list.mutableDictionary()->set(key, value);
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(list, nullptr);
        // Stops the test when the altered list no longer gives a graphic. Rows with values out of
        // range have to load as well, not be refused.
        ASSERT_TRUE(read) << rich.name;
        // The text goes in before prepare runs, so settings made there apply to a graphic that
        // already has its text.
        if (rich.text) {
            auto* area = dynamic_cast<VLDTextArea*>(read.get());
            ASSERT_NE(area, nullptr) << rich.name;
            area->setVLDContentsWithString(rich.text);
        }
        if (rich.prepare)
            rich.prepare(*read);
        // A label's bounds are its laid-out labels: they follow the text and settings given, whether or not
        // the reading had laid them out already.
        if (dynamic_cast<VLDLabelText*>(read.get()))
            read->invalidateBounds();
        made.set(rich.name, storedForms(*read));
    }
    expectStoredForms(PlistValue::dictionary(std::move(made)), "rich-graphics.plist");
}

namespace {

// A brush of type with every key its reader knows, each other than the factory value; in range when
// sound, else each past its range.
PlistValue storedBrush(const char* type, bool sound) {
    const auto text = [](const char* value) { return PlistValue::string(value); };
    PlistDictionary artwork;
    artwork.set("SBrushPath", text("M 10 0 L 40 5 C 50 10 30 20 10 10 Z"));
    // The key "BrushPaths" occurs on two levels: the brush holds a dictionary under it, and that
    // dictionary holds the array of artworks under the same key beside its name.
    PlistDictionary paths;
    paths.set("BrushPaths", PlistValue::array({PlistValue::dictionary(std::move(artwork))}));
    paths.set("NameBrushPath", text("Leaf"));
    platform::AffineTransformStruct turn;
    turn.m11 = 0.5;
    turn.m12 = 0.25;
    turn.tX = 2;
    PlistDictionary brush;
    brush.set("BrushType", text(type));
    brush.set("BrushPaths", PlistValue::dictionary(std::move(paths)));
    // Only the numbers depend on sound; the flags, matrices and named choices are the same in both
    // variants. The bad numbers are of several kinds: below zero, too large for a double, infinite
    // and not a number.
    brush.set("StartGuide", text(sound ? "0.3" : "-1"));
    brush.set("EndGuide", text(sound ? "0.7" : "1e999"));
    brush.set("CurveLinear", text("YES"));
    brush.set("StartCycleFraction", text(sound ? "0.1" : "-0.5"));
    brush.set("EndCycleFraction", text(sound ? "0.9" : "4"));
    brush.set("XScaleCycle", text(sound ? "1.5" : "nan"));
    brush.set("YScaleCycle", text(sound ? "0.75" : "1e308"));
    brush.set("SyncCycle", text("YES"));
    brush.set("BrushTransform", PlistValue::string(transformToMatrixString(turn)));
    // The sound count has a fraction, so the stored forms also fix what becomes of it. The other,
    // 1e300, is a valid double but fits no integer.
    brush.set("Count", text(sound ? "4.7" : "1e300"));
    brush.set("Interval", text(sound ? "12.5" : "-3"));
    brush.set("AlongRefMethod", text("Center"));
    brush.set("SequenceTransform", skew());
    brush.set("PhaseFraction", text(sound ? "0.25" : "inf"));
    brush.set("BrushStyle", text("From Path"));
    return PlistValue::dictionary(std::move(brush));
}

// A mask of five rows of twenty pixels with runs in two of them.
PlistValue storedMask(bool sound) {
    const Ref<VLDImageMask> mask = VLDImageMask::maskWithHeight(5, 20);
    // Row 1 holds two runs with a gap between them, and row 3 below is filled over its whole width
    // of twenty. Rows 0, 2 and 4 are given nothing, so the forms also show how empty rows are
    // stored.
    mask->imageRowMaskForRow(1, true)->setRanges({{2, 5}, {9, 3}});
    mask->imageRowMaskForRow(3, true)->setRanges({{0, 20}});
    mask->setIsCMYK(true);
    PlistValue list = mask->propertyListRepresentation();
    if (!sound) {
        // The size is spoilt only after the list is written, so the rows are still those of a mask
        // of 5 by 20 while the stated height and width contradict them.
        list.mutableDictionary()->set("RowsHigh", PlistValue::string("-7"));
        list.mutableDictionary()->set("RowWidth", PlistValue::string("1e999"));
        list.mutableDictionary()->set("IsCMYK", PlistValue::integer(1));
    }
    return list;
}

} // namespace

// The values graphics hold and store inside their own lists: brushes of every type, as read and as
// written from their fields, and image masks.
TEST(StoredFormsGolden, StoredValuesKeepTheirStoredForms) {
    // Ends up with 22 entries: ten brush types in two variants each, and two masks.
    PlistDictionary made;
    for (const char* type : {"None", "Artistic", "Stretch", "Stretch Between", "Proportional", "Interval",
                             "Sequence", "Repeat Sequence", "Reflect Sequence", "Cycle"}) {
        for (const bool sound : {true, false}) {
            // The last brush, for example, gives "brush Cycle" and "brush Cycle out of range".
            const std::string name = std::string("brush ") + type + (sound ? "" : " out of range");
            const Ref<const VLDBrush> read = VLDBrush::withImmutablePropertyList(storedBrush(type, sound));
            PlistDictionary forms;
            // The list the brush keeps and the one it makes from its fields are stored apart,
            // since an out of range value may stand in one and not in the other.
            forms.set("Read", read->immutablePropertyList());
            forms.set("Written", read->propertyListRepresentation());
            // A brush made from another has to carry the same list, so a field lost in copying
            // shows here.
            forms.set("Copied", VLDBrush::withBrush(*read)->immutablePropertyList());
            {
                // The block ends the compact form before the next brush. Without it, the "Written"
                // list of later brushes would be compact too.
                const ThreadWritingForm compact(kReverseCompatibleMobileFriendly);
                forms.set("Compact", read->propertyListRepresentation());
            }
            made.set(name, PlistValue::dictionary(std::move(forms)));
        }
    }
    for (const bool sound : {true, false}) {
        // Made with no size, so height and width have to come from the list that is loaded.
        const Ref<VLDImageMask> mask = platform::make<VLDImageMask>();
        mask->loadPropertyListRepresentation(storedMask(sound));
        PlistDictionary forms;
        forms.set("Written", mask->propertyListRepresentation());
        // A second mask is used so that nothing from the first reading is left in it. The size
        // asked for, 4 and 10, is not the stored 5 and 20, so the stored form fixes how rows and
        // runs are fitted to another size.
        const Ref<VLDImageMask> sized = platform::make<VLDImageMask>();
        sized->loadPropertyListRepresentationForSize(storedMask(sound), 4, 10);
        forms.set("ForSize", sized->propertyListRepresentation());
        made.set(sound ? "image mask" : "image mask out of range", PlistValue::dictionary(std::move(forms)));
    }
    expectStoredForms(PlistValue::dictionary(std::move(made)), "set-values.plist");
}
