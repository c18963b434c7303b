/*
 * Checks where a path sends text requests: to the annotation along it or to the text area it
 * contains. RecordingAnnotation logs the requests that carry the path, and the fake text areas log
 * the others, so each test can tell who was asked. TextPathFixture ties the objects together, but
 * the contained text takes part only after contain() is called. The undo tests wrap an edit in an
 * undo group of its own and close it before undoing.
 */
#include "shapes/PathElementText.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDShadow.h"
#include "foundation/VLDRange.h"
#include "model/GraphicFakes.h"
#include "model/TextFakes.h"
#include "shapes/PathAnnotation.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AttributedString;
using platform::Ref;

namespace {

// An annotation whose text side is a fake text area; the requests that carry the path are recorded with
// the path they came with.
class RecordingAnnotation : public PathAnnotation {
public:
    bool hasTextTarget() const override { return hasText; }
    bool annotationInUse() const override { return inUse; }
    Ref<const VLDShadow> annotationShadow() const override { return nullptr; }
    void setAnnotationShadow(Ref<const VLDShadow>) override {}
    bool shadowPaletteInspectingAnnotation() const override { return false; }
    void setShadowPaletteInspectingAnnotation(bool) override {}
    // The annotation owns this text side, so the pointer holds only as long as the annotation
    // does. It is handed out even when hasText is false, so the path has to ask hasTextTarget to
    // know whether to use it.
    VLDTextTarget* annotationTextTarget() override { return side.get(); }
    void changeTextColorWithUndo(const Ref<const platform::Color>&, VLDBezier& path) override {
        record("color", path);
    }
    // Keeps the new contents as well as logging the call, so a later annotateText returns them.
    void setTextContents(const Ref<const AttributedString>& contents, VLDBezier& path) override {
        text = contents;
        record("contents", path);
    }
    void setSelectionFont(const Ref<const platform::Font>&, VLDBezier& path) override {
        record("font", path);
    }
    void setParagraphAlignment(std::int32_t, VLDBezier& path) override { record("alignment", path); }
    void applyUnderlineOrStrike(std::int32_t, std::int32_t, const std::string&, VLDBezier& path) override {
        record("underline", path);
    }
    void boldTextFont(VLDBezier& path) override { record("bold", path); }
    void italicTextFont(VLDBezier& path) override { record("italic", path); }
    void obliqueTextFont(VLDBezier& path) override { record("oblique", path); }
    void changeTextToSize(double, VLDBezier& path) override { record("toSize", path); }
    void changeTextSize(double, VLDBezier& path) override { record("size", path); }
    void replaceWithString(const std::u16string& string, platform::Range range, VLDBezier& path) override {
        // Needs text to be set and the range to start within it. The characters are copied out,
        // edited and put into a new string without the old attributes; the old string object stays
        // as it was for anyone still holding it. Replacing {0, 5} of "along the path" with
        // "beside" gives "beside the path".
        std::u16string now = text->string();
        now.replace(range.location, range.length, string);
        text = platform::make<AttributedString>(now);
        record("replace", path);
    }
    Ref<const AttributedString> annotateText() const override { return text; }
    // Reading and setting the text are not logged, so a test that lists the calls sees only
    // requests that came with the path.
    void setAnnotateText(Ref<const AttributedString> value) override { text = std::move(value); }
    // Nothing is built; the log entry alone shows that the path asked for a rebuild.
    void buildAnnotationForPath(VLDBezier& path, const VLDColorModification&) override {
        record("build", path);
    }
    platform::Rect annotationBoundsForPath(const VLDBezier&) const override { return {}; }

    // Both lists grow together, so paths[i] is the path that came with calls[i]. The pointers are
    // not owned and serve only for comparing identity.
    void record(const char* call, const VLDBezier& path) {
        calls.push_back(call);
        paths.push_back(&path);
    }

    // Both flags start true, which makes the annotation the active one; a test clears either to
    // send requests elsewhere.
    bool hasText = true;
    bool inUse = true;
    Ref<FakeTextArea> side = platform::make<FakeTextArea>();
    // Null until a test or a request sets it, and separate from the text held by side.
    Ref<const AttributedString> text;
    std::vector<std::string> calls;
    std::vector<const VLDBezier*> paths;
};

// A closed path with a text area inside and an annotation along it.
struct TextPathFixture {
    // The members declared further down are already constructed when this body runs, so the path,
    // text area and annotation can be used here. The path ends in Z because only a closed one
    // takes text inside.
    TextPathFixture() {
        path->setBezPath(pathFromText("M 0,0 L 40,0 L 40,30 L 0,30 Z"));
        path->setGraphicDocument(&doc);
        contained->setGraphicTagString("0A000000");
        contained->setText("inside");
        annotation->side->setText("along");
        path->setAnnotation(annotation);
    }
    // Kept out of the constructor so that a test can also run with a path that contains no text.
    void contain() { path->registerConnectionFromGraphic(*contained); }

    // Declared first and so destroyed last, after the fixture's references to the path that was
    // given its address.
    FakeDocument doc;
    Ref<VLDBezier> path = platform::make<VLDBezier>();
    Ref<FakeTextArea> contained = platform::make<FakeTextArea>();
    Ref<RecordingAnnotation> annotation = platform::make<RecordingAnnotation>();
};

// Three runs in three sizes of one family.
Ref<const AttributedString> runsInThreeFonts() {
    // Twelve characters, split into runs of four at 0, 4 and 8. The colour is the same throughout;
    // the differing font sizes keep neighbouring runs from counting as one.
    const Ref<platform::MutableAttributedString> text =
        platform::make<platform::MutableAttributedString>(std::string("run run run "));
    const double sizes[] = {10, 12, 14};
    for (std::size_t i = 0; i < 3; ++i) {
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(sizes[i]));
        attributes.set(platform::kForegroundColorAttributeName, platform::Color::black());
        text->setAttributes(attributes, {4 * i, 4});
    }
    return text;
}

} // namespace

TEST(PathText, RequestsGoToTheActiveAnnotationElseToTheContainedText) {
    struct Case {
        const char* name;
        bool hasText;
        bool inUse;
        bool contains;
        const char* target; // "annotation", "contained" or "none"
    };
    // The annotation is the target only when it has text and is in use. Failing either, the
    // contained text takes over, and without that there is no target.
    const Case cases[] = {
        {"an active annotation", true, true, true, "annotation"},
        {"a hidden annotation", true, false, true, "contained"},
        {"an annotation without text", false, true, true, "contained"},
        {"neither", true, false, false, "none"},
    };
    for (const Case& test : cases) {
        TextPathFixture f;
        f.annotation->hasText = test.hasText;
        f.annotation->inUse = test.inUse;
        if (test.contains)
            f.contain();
        const std::string target = test.target;
        EXPECT_EQ(f.path->hasTextTarget(), target != "none") << test.name;
        // The interface can be called even when there is no target; it then answers with no text.
        // "along" comes from the annotation's text side, not from its own text member, which is
        // null here.
        const std::optional<std::u16string> text = f.path->textTargetInterface()->textTarget();
        const std::u16string expected = target == "annotation" ? u"along" : u"inside";
        EXPECT_EQ(text, target == "none" ? std::nullopt : std::optional(expected)) << test.name;

        // A request taken as it is, and one that carries the path to the annotation.
        f.path->textTargetInterface()->boldTextFont();
        f.path->textTargetInterface()->kernOffTextFontAction();
        const std::vector<std::string> annotationCalls{"bold"};
        const std::vector<std::string> textCalls{"bold", "kernOff"};
        if (target == "annotation") {
            EXPECT_EQ(f.annotation->calls, annotationCalls) << test.name;
            EXPECT_EQ(f.annotation->paths, std::vector<const VLDBezier*>{f.path.get()}) << test.name;
            // The side sees only kernOff, because bold went to the annotation itself. A bold here
            // as well would mean the request was carried out twice.
            EXPECT_EQ(f.annotation->side->calls, std::vector<std::string>{"kernOff"}) << test.name;
            EXPECT_TRUE(f.contained->calls.empty()) << test.name;
        } else {
            EXPECT_TRUE(f.annotation->calls.empty()) << test.name;
            // The contained area takes both requests directly. In the last case it exists but was
            // never connected to the path, so it must have received nothing.
            EXPECT_EQ(f.contained->calls, target == "contained" ? textCalls : std::vector<std::string>{})
                << test.name;
        }
        // 5000 is the answer when nothing can be asked; either kind of text answers 0 here.
        const std::int32_t alignment = f.path->textTargetInterface()->paragraphAlignment();
        EXPECT_EQ(alignment, target == "none" ? 5000 : 0) << test.name;
    }
}

TEST(PathText, AnnotationAnswersFallBackWhereTheTableSays) {
    TextPathFixture f;
    f.contain();
    // No contents from the annotation: the contained text's.
    f.annotation->side->contents = nullptr;
    ASSERT_TRUE(f.path->textTargetInterface()->textContents());
    EXPECT_EQ(f.path->textTargetInterface()->textContents()->utf8String(), "inside");
    // An empty annotation text has no font, though the contained text has one.
    f.annotation->text = platform::make<AttributedString>(std::string());
    // The font is read from the annotation's text, which is present but empty. Unlike the contents
    // above, this answer does not fall back on the contained text.
    EXPECT_EQ(f.path->selectionFont(), nullptr);
    // Tabs are the annotation's alone.
    f.annotation->inUse = false;
    f.contained->tabs = platform::PlistData{1, 2};
    // With the annotation out of use, other requests would now go to the contained text, and that
    // text has tabs; the path still reports none.
    EXPECT_FALSE(f.path->textTargetInterface()->anyTabs());
    EXPECT_FALSE(f.path->textTargetInterface()->tabsData());
}

TEST(PathText, ReplacingAnnotationTextIsUndone) {
    TextPathFixture f;
    f.annotation->text = platform::make<AttributedString>(std::string("along the path"));
    platform::UndoManager& undo = *f.doc.undoManager();
    undo.beginUndoGrouping();
    // The range covers the five characters of "along". The replacement is one longer, so undo has
    // to take out six characters, not five, to restore the text.
    f.path->textTargetInterface()->replaceWithString(u"beside", VLDRange(platform::Range{0, 5}));
    undo.endUndoGrouping();
    EXPECT_EQ(f.annotation->text->utf8String(), "beside the path");
    ASSERT_TRUE(undo.undo());
    EXPECT_EQ(f.annotation->text->utf8String(), "along the path");
}

TEST(PathText, ColouringAnnotationRunsKeepsTheirFontsAndUndoesInOneStep) {
    TextPathFixture f;
    const Ref<const AttributedString> before = runsInThreeFonts();
    // Asserted because the loop below indexes these runs; the new text is held to the same count
    // before the loop starts.
    ASSERT_EQ(before->attributeRuns({0, before->length()}).size(), 3u);
    f.annotation->text = before;
    platform::UndoManager& undo = *f.doc.undoManager();
    undo.beginUndoGrouping();
    f.path->touchBarSetAnnotationTextColor(platform::Color::white(), true);
    undo.endUndoGrouping();
    const Ref<const AttributedString> after = f.annotation->text;
    ASSERT_EQ(after->string(), before->string());
    const std::vector<AttributedString::Run> oldRuns = before->attributeRuns({0, before->length()});
    const std::vector<AttributedString::Run> newRuns = after->attributeRuns({0, after->length()});
    ASSERT_EQ(newRuns.size(), 3u);
    for (std::size_t i = 0; i < newRuns.size(); ++i) {
        EXPECT_EQ(newRuns[i].range.location, oldRuns[i].range.location) << i;
        EXPECT_TRUE(newRuns[i]
                        .attributes->find(platform::kFontAttributeName)
                        ->font()
                        ->isEqual(*oldRuns[i].attributes->find(platform::kFontAttributeName)->font()))
            << i;
        EXPECT_TRUE(newRuns[i]
                        .attributes->find(platform::kForegroundColorAttributeName)
                        ->color()
                        ->isEqual(*platform::Color::white()))
            << i;
    }
    // The colour is put into the text and the annotation rebuilt once. The request named "color"
    // is not used on this way, nor is there a rebuild for each run.
    EXPECT_EQ(f.annotation->calls, std::vector<std::string>{"build"});
    EXPECT_EQ(undo.undoActionName(), "Change Text Color");
    ASSERT_TRUE(undo.undo());
    EXPECT_TRUE(f.annotation->text->isEqualToAttributedString(*before));
    // Nothing is left after a single undo, so recolouring three runs is recorded as one step and
    // the fixture's set-up records none.
    EXPECT_FALSE(undo.canUndo()) << "one step";
}

// The annotation's own text does not stop text from going inside; only contained text does. The
// second path lacks the closing Z and is refused although it contains nothing.
TEST(PathText, TextGoesIntoClosedPathsWithoutText) {
    TextPathFixture f;
    EXPECT_TRUE(f.path->acceptsTextInsert());
    f.contain();
    EXPECT_FALSE(f.path->acceptsTextInsert());
    const Ref<VLDBezier> open = platform::make<VLDBezier>();
    open->setBezPath(pathFromText("M 0,0 L 40,0 L 40,30"));
    EXPECT_FALSE(open->acceptsTextInsert());
}
