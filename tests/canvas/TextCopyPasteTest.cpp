// Text through the pasteboards: what a copy of a text area offers (paragraph and tab settings, rich and
// plain text), rich text pasted as a text area, and a font carried from one text to another.

#include "canvas/PasteboardFakes.h"
#include "document/LayerShape.h"

#include "TestTempPath.h"
#include "annotations/VLDAutoConnector.h"
#include "annotations/VLDDimension.h"
#include "attributes/VLDParagraph.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "canvas/CanvasTextPanelHooks.h"
#include "canvas/commands/CopyCommands.h"
#include "canvas/commands/ForeignContentCommands.h"
#include "canvas/commands/TextPanelCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "text/VLDTextArea.h"

#include "platform/Font.h"
#include "platform/FontManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using platform::makeRect;
using platform::Rect;
using platform::Ref;

namespace {

// Asks for an exact match among the declared types, so a type that was declared counts even if its
// data is empty.
bool textCopyPasteOffers(const platform::Pasteboard& pasteboard, std::string_view type) {
    const std::vector<std::string> types = pasteboard.types();
    return std::find(types.begin(), types.end(), type) != types.end();
}

// A text area of the drawing holding text in font, centred, with one tab set.
Ref<VLDTextArea> addTextArea(PasteFixture& f, const std::string& text,
                             const Ref<const platform::Font>& font) {
    const Ref<VLDTextArea> area = VLDTextArea::textAreaWithString(text, 200);
    const Ref<platform::MutableParagraphStyle> centred =
        platform::ParagraphStyle::defaultParagraphStyle()->mutableCopy();
    centred->setAlignment(platform::TextAlignment::center);
    // The attributes go onto a mutable copy, and the text area takes them when the copy is handed
    // back below. Both are set over the whole length, so the checks at character 0 speak for the
    // full text.
    const Ref<platform::MutableAttributedString> contents = area->vldContents()->mutableCopy();
    const platform::Range all = platform::makeRange(0, contents->length());
    contents->addAttribute(platform::kFontAttributeName, font, all);
    contents->addAttribute(platform::kParagraphStyleAttributeName,
                           Ref<const platform::ParagraphStyle>(centred), all);
    area->setVLDContentsWithMutableAttributedString(*contents);
    area->setTabs({VLDTabs::initDefaultDefault()});
    f.document->addGraphic(area);
    return area;
}

// The tests compare font names to tell whether a font travelled, so the copied text is bold while
// the default font stands for the text that receives it.
Ref<const platform::Font> boldFont(double size) {
    return platform::FontManager::convertFontToHaveTrait(platform::Font::defaultFont(size),
                                                         platform::kBoldFontMask);
}

std::vector<std::uint8_t> textCopyPasteBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The tab and paragraph panels as the pastes reach them: what each was given, and an undo step for it so
// that the paste has a step to name.
struct RecordingTextPanels : CanvasTextPanelHooks {
    // Installing in the constructor and removing in the destructor ties the global hook to the
    // object's lifetime. Just one can be in place at a time: a second object would replace the
    // first, and its end would leave no hook at all.
    RecordingTextPanels() { installCanvasTextPanelHooks(this); }
    ~RecordingTextPanels() override { installCanvasTextPanelHooks(nullptr); }
    void applyTab(VLDDocument& document, const Ref<const VLDTabs>& value) override {
        tabsDocument = &document;
        tabs = value;
        registerStep(document);
    }
    void applyParagraph(VLDDocument& document, const Ref<const VLDParagraph>& value) override {
        paragraphDocument = &document;
        paragraph = value;
        registerStep(document);
    }
    void registerStep(VLDDocument& document) {
        // The undo action does nothing. It exists because an undo step needs a registered action
        // before the paste can give it a title.
        document.undoManager()->registerUndo(this, [] {});
    }
    // Kept to compare identity with the fixture's document; the struct does not own it.
    VLDDocument* tabsDocument = nullptr;
    Ref<const VLDTabs> tabs;
    VLDDocument* paragraphDocument = nullptr;
    Ref<const VLDParagraph> paragraph;
};

} // namespace

// The preference governs the rich text alone. Paragraph settings, tabs and the plain string are
// expected in both runs, and the plain string keeps its tab character.
TEST(TextCopy, ATextAreaOffersItsSettingsAndItsTextAsThePreferencesSay) {
    struct Case {
        const char* name;
        bool richText;
    };
    for (const Case& c : {Case{"rich text on", true}, Case{"rich text off", false}}) {
        SCOPED_TRACE(c.name);
        PasteFixture f;
        f.settings.preferences->richTextCopeePasteSpec()->setIncludeCopy(c.richText);
        const Ref<VLDTextArea> area = addTextArea(f, "Hello\tworld", boldFont(20));
        f.view->selectGraphic(area);
        CopyCommands(*f.view).copy();
        EXPECT_TRUE(textCopyPasteOffers(*f.pasteboard, kParagraphPasteboardType));
        EXPECT_TRUE(textCopyPasteOffers(*f.pasteboard, kTabsPasteboardType));
        EXPECT_EQ(f.pasteboard->stringForType(platform::kPasteboardTypeString), "Hello\tworld");
        const std::optional<std::string> rtf = f.pasteboard->stringForType(platform::kPasteboardTypeRTF);
        // Checks both directions: rich text has to be there when the preference is on and absent
        // when it is off. The second run then has nothing to read back and goes on to the next
        // case.
        ASSERT_EQ(rtf.has_value(), c.richText);
        if (!rtf)
            continue;
        // The copied data is parsed again and compared by text, font and alignment, so the test
        // does not depend on how the writer spells its RTF.
        const Ref<platform::AttributedString> read = platform::attributedStringFromRTF(*rtf);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->utf8String(), "Hello\tworld");
        EXPECT_EQ(read->attributesAtIndex(0).font()->fontName(), boldFont(20)->fontName());
        EXPECT_EQ(read->attributesAtIndex(0).paragraphStyle()->alignment(), platform::TextAlignment::center);
    }
}

// A plain shape is the counterpart of the text area above: a copy that declared these types for it
// would let the text, dimension crossover or rich text pastes start from a board with nothing for
// them.
TEST(TextCopy, PlainGraphicsOfferNoTextSettings) {
    PasteFixture f;
    const Ref<LayerShape> shape = f.addShape(makeRect(0, 0, 20, 20));
    f.view->selectGraphic(shape);
    CopyCommands(*f.view).copy();
    for (const std::string_view type :
         {kParagraphPasteboardType, kTabsPasteboardType, kAnnotationPasteboardType, kCrossoverPasteboardType,
          platform::kPasteboardTypeRTF})
        EXPECT_FALSE(textCopyPasteOffers(*f.pasteboard, type)) << type;
}

// A line that measures carries its dimension to paste special, whatever kind of dimension graphic it is.
TEST(TextCopy, AMeasuringLineOffersItsDimension) {
    PasteFixture f;
    const Ref<VLDAutoLine> line = VLDAutoLine::propertyHolderAutoLine();
    f.document->addGraphic(line);
    f.view->selectGraphic(line);
    CopyCommands(*f.view).copy();
    const std::optional<platform::PlistValue> list =
        f.pasteboard->dictionaryForType(kDimensionPasteboardType);
    // Guards both dereferences in the comparison below: the board has to hold a dictionary and the
    // line has to have a dimension.
    ASSERT_TRUE(list && line->dimension());
    EXPECT_TRUE(*list == line->dimension()->propertyListRepresentation());
}

// Two pastes of the same board cover the two places a text can land. The first finds no valid
// click and uses the zoom centre; the second finds one and uses it.
TEST(RichTextPaste, RichTextWinsOverPlainAndLandsOnTheZoomCentreOrTheClick) {
    PasteFixture f;
    f.document->setZoomCenter({300, 200});
    const std::string rtf = platform::rtfFromAttributedString(platform::AttributedString(
        std::string_view("rich words"), {{std::string(platform::kFontAttributeName), boldFont(18)}}));
    // Both forms are offered with different words, so the pasted text itself tells which of them
    // was taken.
    f.pasteboard->setString(rtf, platform::kPasteboardTypeRTF);
    f.pasteboard->setString("plain words", platform::kPasteboardTypeString);
    f.paste();
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    const Ref<VLDGraphic> pasted = f.layer().layerGraphics().back();
    ASSERT_EQ(pasted->className(), "VLDTextArea");
    EXPECT_EQ(pasted->vldContents()->utf8String(), "rich words");
    EXPECT_EQ(pasted->selectionFont()->fontName(), boldFont(18)->fontName());
    const Rect bounds = pasted->hiddenBounds();
    // Checks that the middle of the box, not its corner, lands on x = 300. The height is left out
    // here and checked with the click below.
    EXPECT_NEAR(bounds.origin.x + bounds.size.width / 2, 300, 1e-9);
    EXPECT_TRUE(pasted->selected());
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste rich text");

    // A click point counts once its valid flag is set as well; setting the point alone is not
    // enough to describe a click.
    f.view->setLastFocusClickPoint({120, 90});
    f.view->setLastFocusClickValid(true);
    f.paste();
    // The second text is added on top of the first, so the end of the list is the new one.
    const Rect clicked = f.layer().layerGraphics().back()->hiddenBounds();
    EXPECT_NEAR(clicked.origin.x + clicked.size.width / 2, 120, 1e-9);
    EXPECT_NEAR(clicked.origin.y + clicked.size.height / 2, 90, 1e-9);
}

// The board declares rich text that does not parse. The paste has to fall through to the string
// type and take the title that goes with it, "Paste Text" instead of "Paste rich text".
TEST(RichTextPaste, UnreadableRichTextGivesWayToThePlainText) {
    PasteFixture f;
    f.pasteboard->setString("not rich text", platform::kPasteboardTypeRTF);
    f.pasteboard->setString("plain words", platform::kPasteboardTypeString);
    f.paste();
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    EXPECT_EQ(f.layer().layerGraphics().back()->vldContents()->utf8String(), "plain words");
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste Text");
}

TEST(RichTextPaste, ARichTextFileBecomesATextAreaWithoutCountingAsInserted) {
    PasteFixture f;
    // The upper-case extension is part of the test: the file has to be recognised as rich text
    // regardless of case.
    const std::string path = uniqueTempPath("text-copy-paste.RTF");
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before it is read. The view width of 6000 twips is 300 points, at 20
    // twips to the point; the check below allows one point more.
    std::ofstream(path) << R"({\rtf1\vieww6000\viewh2000 from a file})";
    // False here does not mean failure: the text area is on the layer all the same. A caller must
    // not read this result as "nothing was made".
    EXPECT_FALSE(ForeignContentCommands(*f.view).makeNewImageFromContentsOfFile(path, {10, 10}));
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    EXPECT_EQ(f.layer().layerGraphics().back()->vldContents()->utf8String(), "from a file");
    EXPECT_LE(f.layer().layerGraphics().back()->hiddenBounds().size.width, 301) << "at most the view's width";
    std::filesystem::remove(path);
    // A stream cut off inside its first control word also gives false, this time because there is
    // nothing to read.
    EXPECT_FALSE(ForeignContentCommands(*f.view).addTextAreaFromRTFData(textCopyPasteBytes("{\\rt")));
}

TEST(FontCopyPaste, TheFontOfOneTextGoesOntoAnotherAsOneUndoStep) {
    PasteFixture f;
    const Ref<platform::Pasteboard> fonts =
        platform::make<platform::MemoryPasteboard>(std::string(platform::kFontPasteboardName));
    // Puts an empty board in place of the shared font pasteboard, so that a font copied earlier
    // cannot make the empty-board check below pass or fail by chance.
    platform::Pasteboard::setPasteboard(platform::kFontPasteboardName, fonts);
    const Ref<VLDTextArea> source = addTextArea(f, "source", boldFont(24));
    const Ref<VLDTextArea> target = addTextArea(f, "target", platform::Font::defaultFont(12));
    const Ref<LayerShape> shape = f.addShape(makeRect(0, 0, 10, 10));

    f.view->selectGraphic(shape);
    // The beep count is shared by the whole process, so it is reset before an exact number is
    // expected.
    platform::Sound::resetBeepCount();
    CopyCommands(*f.view).copyFont();
    EXPECT_EQ(platform::Sound::beepCount(), 1) << "no text selected";
    // The failed copy has left the font board empty, so this paste has no font to apply and the
    // target stays at 12 points.
    f.step([&f] { CopyCommands(*f.view).pasteFont(); });
    EXPECT_EQ(target->selectionFont()->pointSize(), 12) << "an empty font pasteboard pastes nothing";

    f.view->clearSelection();
    f.view->selectGraphic(source);
    CopyCommands(*f.view).copyFont();
    f.view->clearSelection();
    // The shape has no text to take the font. It is selected along with the target to show that it
    // does not keep the paste from reaching the text.
    f.view->selectGraphics({shape, target});
    // Taken before the paste because the box is expected to grow from 12-point to 24-point text,
    // and the undo has to bring back this exact rectangle together with the font.
    const Rect smallBox = target->hiddenBounds();
    f.step([&f] { CopyCommands(*f.view).pasteFont(); });
    EXPECT_EQ(target->selectionFont()->fontName(), boldFont(24)->fontName());
    EXPECT_GT(target->hiddenBounds().size.height, smallBox.size.height) << "the box grew to the larger text";
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste Font");
    f.document->undoManager()->undo();
    EXPECT_EQ(target->selectionFont()->fontName(), platform::Font::defaultFont(12)->fontName());
    EXPECT_EQ(target->hiddenBounds(), smallBox);
}

TEST(FontCopyPaste, ATextAreaPastesOnlyTheFamily) {
    PasteFixture f;
    const Ref<platform::Pasteboard> fonts =
        platform::make<platform::MemoryPasteboard>(std::string(platform::kFontPasteboardName));
    platform::Pasteboard::setPasteboard(platform::kFontPasteboardName, fonts);
    const Ref<VLDTextArea> area = addTextArea(f, "text", boldFont(30));
    const std::vector<std::string> families = platform::FontManager::availableFontFamilies();
    // A change of family can be seen only with a family other than the default one. On a system
    // that has no second family the test is skipped, not failed.
    const auto other = std::find_if(families.begin(), families.end(), [](const std::string& family) {
        return family != platform::Font::defaultFont()->familyName();
    });
    if (other == families.end())
        GTEST_SKIP() << "one font family installed";
    // The size 9 differs from the text's 30 on purpose: if the paste carried the size along, the
    // last check would see 9.
    platform::copyFontToPasteboard(*platform::Font::withFamily(*other, 9));
    area->pasteFontTextFontAction();
    const Ref<const platform::Font> font = area->selectionFont();
    EXPECT_EQ(font->familyName(), *other);
    EXPECT_DOUBLE_EQ(font->pointSize(), 30) << "the size stays";
}

// Font data nothing can read, or naming a font the system lacks, leaves the text and the undo stack alone.
TEST(FontCopyPaste, UnreadableOrUnknownFontDataChangesNothing) {
    // Three ways to fail: data that is no RTF, RTF cut off after its header, and complete RTF that
    // names a face the system does not have.
    const char* const samples[] = {
        "\x01\x02 not rich text at all",
        "{\\rtf1",
        "{\\rtf1\\ansi{\\fonttbl\\f0\\fnil NoSuchFaceAnywhere;}\\f0\\fs24 x}",
    };
    for (const char* sample : samples) {
        SCOPED_TRACE(sample);
        PasteFixture f;
        const Ref<platform::Pasteboard> fonts =
            platform::make<platform::MemoryPasteboard>(std::string(platform::kFontPasteboardName));
        platform::Pasteboard::setPasteboard(platform::kFontPasteboardName, fonts);
        fonts->setString(sample, platform::kPasteboardTypeRTF);
        const Ref<VLDTextArea> target = addTextArea(f, "target", boldFont(24));
        const Ref<const platform::AttributedString> before = target->vldContents();
        f.view->selectGraphic(target);
        // Adding the text may leave steps of its own. Clearing them makes canUndo below speak for
        // the paste alone, and also shows that an undo group in which nothing happened leaves no
        // step.
        f.document->undoManager()->removeAllActions();
        f.step([&f] { CopyCommands(*f.view).pasteFont(); });
        EXPECT_TRUE(target->vldContents()->isEqualToAttributedString(*before));
        EXPECT_FALSE(f.document->undoManager()->canUndo());
    }
}

TEST(TextSettingsPaste, TabsAndParagraphFormsCopiedFromATextGoToTheTextPanelsAsNamedSteps) {
    PasteFixture f;
    RecordingTextPanels panels;
    const Ref<VLDTextArea> source = addTextArea(f, "Name\tPrice", boldFont(12));
    const Ref<VLDTabs> tabs = VLDTabs::initDefaultDefault();
    // The position 90 is the value followed through the whole way: from the source's tab set onto
    // the pasteboard and from there to the panel hook.
    tabs->stopsTab().front()->setPositionTabStop(90);
    source->setTabs({tabs});
    f.view->selectGraphic(source);
    CopyCommands(*f.view).copy();

    // The hook registers a step during the paste, and the paste names it. The title checked below
    // is therefore evidence that the settings reached the panel inside the same step.
    f.step([&] { TextPanelCommands(*f.view).pasteTabs(); });
    EXPECT_EQ(panels.tabsDocument, f.document.get());
    ASSERT_TRUE(panels.tabs);
    ASSERT_EQ(panels.tabs->stopsTab().size(), 1u);
    EXPECT_DOUBLE_EQ(panels.tabs->stopsTab().front()->positionTabStop(), 90);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste Tabs");

    f.step([&] { TextPanelCommands(*f.view).pasteParagraphForm(); });
    EXPECT_EQ(panels.paragraphDocument, f.document.get());
    ASSERT_TRUE(panels.paragraph);
    // The centring was put on by addTextArea as a paragraph style and arrives here as a paragraph
    // setting.
    EXPECT_EQ(panels.paragraph->vldTextAlignment(), VLDParagraph::kAlignCenter);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste Paragraph Form");
}

// Builds two hostile-sized lists first. The nested one opens 100,000 arrays, deep enough that a
// reader going down one call per level without a limit could exhaust the stack.
TEST(TextSettingsPaste, APasteboardWithoutReadableSettingsReachesNoPanel) {
    std::string deep = "<plist version=\"1.0\"><dict><key>StopsTab</key>";
    for (int i = 0; i < 100'000; ++i)
        deep += "<array>";
    for (int i = 0; i < 100'000; ++i)
        deep += "</array>";
    deep += "</dict></plist>";
    std::string flood = "<plist version=\"1.0\"><dict><key>StopsTab</key><array>";
    // The loop runs from 0 up to and including the limit, so it writes kMaxStopsTab + 1 stops, the
    // smallest count that has to be refused.
    for (int i = 0; i <= int(VLDTabs::kMaxStopsTab); ++i)
        flood += "<dict/>";
    flood += "</array></dict></plist>";
    struct Case {
        const char* name;
        std::optional<std::string> data;
        bool paragraphToo; // the same data offered as a paragraph form
        // The oversized set is well formed and is refused with a beep, while data that cannot be
        // read as settings is passed over in silence.
        int beeps;
    };
    const Case cases[] = {
        {"nothing offered", std::nullopt, true, 0},
        {"not a property list", "\x01\x02garbage", true, 0},
        {"a list that is no dictionary", "<plist version=\"1.0\"><array/></plist>", true, 0},
        {"nested far deeper than any setting", deep, true, 0},
        {"one stop more than a set may hold", flood, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PasteFixture f;
        RecordingTextPanels panels;
        f.pasteboard->clearContents();
        if (c.data) {
            f.pasteboard->setData(textCopyPasteBytes(*c.data), kTabsPasteboardType);
            if (c.paragraphToo)
                f.pasteboard->setData(textCopyPasteBytes(*c.data), kParagraphPasteboardType);
        }
        // Counted from here instead of from zero, because earlier cases and tests share the
        // counter. Both pastes run in every case; the oversized set is offered as tabs alone, so
        // its single beep comes from pasteTabs.
        const int beeps = platform::Sound::beepCount();
        TextPanelCommands(*f.view).pasteTabs();
        TextPanelCommands(*f.view).pasteParagraphForm();
        EXPECT_FALSE(panels.tabs);
        EXPECT_FALSE(panels.paragraph);
        EXPECT_EQ(platform::Sound::beepCount(), beeps + c.beeps);
        EXPECT_FALSE(f.document->undoManager()->canUndo());
    }
}
