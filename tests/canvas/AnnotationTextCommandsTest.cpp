// Text commands on a selected path whose annotation is in use: they change the annotation's text, as one
// undo step, and the Text menu offers them.

#include "canvas/CanvasFakes.h"

#include "annotations/VLDAnnotation.h"
#include "shapes/VLDBezier.h"

#include "canvas/commands/MenuValidation.h"
#include "canvas/commands/TextStyleCommands.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"
#include "platform/Menu.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"
#include "preferences/VLDMenuTags.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using platform::Ref;

namespace {

// Looks only at the character at index 0, so the text must not be empty. A run without a font
// counts as not bold.
bool firstCharacterIsBold(const VLDBezier& path) {
    const Ref<const platform::Font> font = path.annotation()->annotateText()->attributesAtIndex(0).font();
    return font && (font->traits() & platform::kBoldFontMask);
}

// The font is created on the first call and then shared, so nothing is loaded before the tests run
// and each test text refers to the same font.
const Ref<const platform::Font>& font14() {
    static const Ref<const platform::Font> font = platform::Font::withName("DejaVuSans", 14);
    return font;
}

// A selected path on the active layer whose annotation in use carries text.
Ref<VLDBezier> annotatedPathIn(CanvasFixture& f, const Ref<const platform::AttributedString>& text,
                               std::int32_t format = VLDAnnotation::kFormatBox) {
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({20, 60});
    outline->lineTo({220, 60});
    path->setBezPath(outline);
    const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
    annotation->setAnnotateText(text);
    annotation->setAnnotationShow(VLDAnnotation::kShowShow);
    annotation->setAnnotationFormat(format);
    path->setAnnotation(annotation);
    // The path carries its annotation before it enters the document, and it must be in the
    // document before it is selected. Insertion can leave undo actions behind, so tests that count
    // steps empty the history after calling this.
    f.document->insertGraphic(path, 0);
    f.view->selectGraphics({path});
    return path;
}

// No value leaves the kern attribute out altogether, which means standard kerning. That differs
// from a kern of 0.0, which is stored and means kerning is off.
Ref<const platform::AttributedString> textWithKern(std::string_view words, std::optional<double> kern) {
    platform::TextAttributes attributes{
        {std::string(platform::kFontAttributeName), platform::AttributeValue(font14())}};
    if (kern)
        attributes.set(platform::kKernAttributeName, platform::AttributeValue(*kern));
    return platform::make<platform::AttributedString>(words, attributes);
}

// The kern attribute of every character when they all agree; "mixed" otherwise.
std::optional<double> kernOf(const VLDBezier& path, bool* mixed = nullptr) {
    // The first character's kern is returned even when others differ; the difference is reported
    // only through the flag. The flag is set but never cleared, so the caller starts it at false.
    // An empty text gives no value.
    const Ref<const platform::AttributedString> text = path.annotation()->annotateText();
    std::optional<double> first;
    for (std::size_t i = 0; i < text->length(); ++i) {
        const platform::AttributeValue* kern = text->attributeAtIndex(platform::kKernAttributeName, i);
        const std::optional<double> here = kern ? std::optional<double>(kern->number()) : std::nullopt;
        if (i == 0)
            first = here;
        else if (here != first && mixed)
            *mixed = true;
    }
    return first;
}

} // namespace

TEST(AnnotationTextCommands, BoldChangesAnAnnotatedPathsTextInOneUndoStep) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    f.edit();
    const Ref<VLDBezier> path = annotatedPathIn(f, textWithKern("words along", std::nullopt));

    f.view->menuState().prepareValidateText();
    platform::MenuItem bold("Bold");
    bold.setTag(kBoldItemTag);
    EXPECT_TRUE(MenuValidation::validateMenuItem(*f.view, bold));
    ASSERT_FALSE(firstCharacterIsBold(*path));

    platform::UndoManager& undo = *f.document->undoManager();
    // Drops the steps left by building the drawing. Only then does an empty history after one undo
    // prove that the command made a single step.
    undo.removeAllActions();
    undo.beginUndoGrouping();
    TextStyleCommands(*f.view).boldText();
    undo.endUndoGrouping();
    EXPECT_TRUE(firstCharacterIsBold(*path));
    EXPECT_EQ(undo.undoActionName(), "Bold Text");

    ASSERT_TRUE(undo.undo());
    EXPECT_FALSE(firstCharacterIsBold(*path));
    EXPECT_FALSE(undo.canUndo()) << "one step";
    // The redo must bring the bold back, so the step has to hold the new text as well as the old
    // one.
    ASSERT_TRUE(undo.redo());
    EXPECT_TRUE(firstCharacterIsBold(*path));
}

// Kerning commands on an annotated path change the annotation's text, not the path's own text, each as
// one named undo step.
TEST(AnnotationTextCommands, KerningCommandsReachTheAnnotationAsOneNamedStep) {
    // In both kern fields an absent value means that the attribute is missing, not that it is
    // zero, so 0.0 and no value are different outcomes.
    struct Case {
        const char* name;
        std::optional<double> before;
        std::function<void(VLDBezier&)> command;
        std::optional<double> after;
        const char* actionName; // empty: the view's own name stands
    };
    // Loosen and tighten move the kern by 0.125: 0.25 becomes 0.375, and no kern becomes −0.125.
    // Loosening −0.125 reaches zero, and then the attribute is removed rather than stored as 0.0,
    // while turning kerning off does store 0.0. These fractions are exact in binary, so plain
    // equality is enough.
    const Case cases[] = {
        {"off", std::nullopt, [](VLDBezier& path) { path.textTargetInterface()->kernOffTextFontAction(); },
         0.0, "Remove Kerning"},
        {"off over a kern", 0.5, [](VLDBezier& path) { path.textTargetInterface()->kernOffTextFontAction(); },
         0.0, "Remove Kerning"},
        {"standard", 0.25, [](VLDBezier& path) { path.textTargetInterface()->kernDefaultTextFontAction(); },
         std::nullopt, ""},
        {"loosen to nothing", -0.125,
         [](VLDBezier& path) { path.textTargetInterface()->loosenKerningWithUndo(); }, std::nullopt,
         "Loosen Kerning"},
        {"tighten from none", std::nullopt,
         [](VLDBezier& path) { path.textTargetInterface()->tightenKerningWithUndo(); }, -0.125,
         "Tighten Kerning"},
        {"loosen a kern", 0.25, [](VLDBezier& path) { path.textTargetInterface()->loosenKerningWithUndo(); },
         0.375, "Loosen Kerning"},
        // What the drawing view's Kern items send to a selected path.
        {"Use None", 0.5, [](VLDBezier& path) { path.textTargetInterface()->turnKerningOffWithUndo(); }, 0.0,
         "Remove Kerning"},
        {"Use Default", 0.25,
         [](VLDBezier& path) { path.textTargetInterface()->useStandardKerningWithUndo(); }, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
        f.edit();
        const Ref<VLDBezier> path = annotatedPathIn(f, textWithKern("kerned", c.before));
        platform::UndoManager& undo = *f.document->undoManager();
        undo.removeAllActions();
        undo.beginUndoGrouping();
        // A name set earlier in the same group shows which commands set their own: those must
        // replace it, and the two that restore standard kerning must leave it.
        undo.setActionName("Earlier");
        c.command(*path);
        undo.endUndoGrouping();
        bool mixed = false;
        // Checks the whole word, since a command that reached only the first run or character
        // would set the flag.
        EXPECT_EQ(kernOf(*path, &mixed), c.after);
        EXPECT_FALSE(mixed);
        // An empty name begins with the terminating zero, which counts as false, so the earlier
        // name is expected for those cases.
        EXPECT_EQ(undo.undoActionName(), *c.actionName ? c.actionName : "Earlier");

        ASSERT_TRUE(undo.undo());
        // The undo has to restore a missing attribute as missing; a leftover 0.0 would turn
        // standard kerning into none.
        EXPECT_EQ(kernOf(*path), c.before);
        EXPECT_FALSE(undo.canUndo()) << "one step";
    }
}

TEST(AnnotationTextCommands, KerningStateIsTheAnnotations) {
    struct Case {
        std::optional<double> kern;
        bool on;
        bool notDefault;
    };
    // Text without the attribute has kerning on, at its default. A kern of 0.0002 is reported as
    // off just like 0.0, so the state is not a plain comparison with zero. A real kern such as
    // −0.25 is both on and not the default.
    const Case cases[] = {
        {std::nullopt, true, false},
        {0.0, false, true},
        {0.0002, false, true},
        {-0.25, true, true},
    };
    for (const Case& c : cases) {
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
        const Ref<VLDBezier> path = annotatedPathIn(f, textWithKern("kerned", c.kern));
        EXPECT_EQ(path->textTargetInterface()->anyTextWithKerningOn(), c.on) << c.kern.value_or(-1);
        EXPECT_EQ(path->textTargetInterface()->anyTextWithKerningNotDefault(), c.notDefault)
            << c.kern.value_or(-1);
    }
}

TEST(AnnotationTextCommands, OnlyBoxAndAlongShowAParagraphAlignment) {
    struct Case {
        std::int32_t format;
        std::int32_t alignment;
        bool accepts;
    };
    // The text has no paragraph style, and box and along still report alignment 0. The other five
    // formats report 5000 and refuse an alignment, so callers need to ask whether one is accepted
    // before treating the number as an alignment.
    const Case cases[] = {
        {VLDAnnotation::kFormatBox, 0, true},           {VLDAnnotation::kFormatAlong, 0, true},
        {VLDAnnotation::kFormatContour, 5000, false},   {VLDAnnotation::kFormatMirror, 5000, false},
        {VLDAnnotation::kFormatFlipped, 5000, false},   {VLDAnnotation::kFormatReverse, 5000, false},
        {VLDAnnotation::kFormatDimension, 5000, false},
    };
    for (const Case& c : cases) {
        CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
        const Ref<VLDBezier> path = annotatedPathIn(f, textWithKern("aligned", std::nullopt), c.format);
        EXPECT_EQ(path->textTargetInterface()->paragraphAlignment(), c.alignment) << c.format;
        EXPECT_EQ(path->textTargetInterface()->acceptsParagraphAlignment(), c.accepts) << c.format;
    }
}

// The alignment goes to the run at the start of the range alone; the alignment it already has changes
// nothing and records no step.
TEST(AnnotationTextCommands, AlignmentChangesTheFirstRunOnlyAndOnlyWhenItDiffers) {
    CanvasFixture f({namedLayer("A", VLDLayer::kLayerStateActive, {"a"})});
    f.edit();
    const Ref<platform::MutableAttributedString> text = textWithKern("one two", std::nullopt)->mutableCopy();
    // Kerning characters 4 to 6, the word "two", splits the text into two runs: "one " at 0 to 3
    // and "two" after it. Without a differing attribute there would be one run, and the centring
    // would cover the whole text.
    text->addAttribute(platform::kKernAttributeName, platform::AttributeValue(1.0),
                       platform::makeRange(4, 3));
    const Ref<VLDBezier> path = annotatedPathIn(f, text);
    platform::UndoManager& undo = *f.document->undoManager();
    undo.removeAllActions();

    // The group is opened and closed around a command that changes nothing, so this also checks
    // that an empty group leaves no step to undo.
    undo.beginUndoGrouping();
    path->textTargetInterface()->setParagraphAlignment(0);
    undo.endUndoGrouping();
    EXPECT_FALSE(undo.canUndo()) << "left already";

    undo.beginUndoGrouping();
    path->textTargetInterface()->setParagraphAlignment(
        static_cast<std::int32_t>(platform::TextAlignment::center));
    undo.endUndoGrouping();
    const Ref<const platform::AttributedString> aligned = path->annotation()->annotateText();
    const Ref<const platform::ParagraphStyle> first = aligned->attributesAtIndex(0).paragraphStyle();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->alignment(), platform::TextAlignment::center);
    // Index 5 is inside "two". No style at all is expected there, so the command must not even
    // write a default one to the second run.
    EXPECT_FALSE(aligned->attributesAtIndex(5).paragraphStyle()) << "the second run keeps its own";
    // The alignment is read from the start of the text, so it reports centre although the second
    // run has none.
    EXPECT_EQ(path->textTargetInterface()->paragraphAlignment(),
              static_cast<std::int32_t>(platform::TextAlignment::center));
    ASSERT_TRUE(undo.canUndo());
    ASSERT_TRUE(undo.undo());
    // With the style gone again, the text reads as 0, the same answer as before the command.
    EXPECT_EQ(path->textTargetInterface()->paragraphAlignment(), 0);
}
