// Other programs working on the selection: what the drawing offers them and what it takes back.

#include "canvas/PasteboardFakes.h"
#include "canvas/commands/ForeignContentCommands.h"
#include "canvas/pasteboard/CanvasPasteboardHooks.h"
#include "document/LayerShape.h"

#include "images/LatexitEquation.h"
#include "images/VLDPDFImage.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/RichText.h"
#include "platform/Sound.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

using platform::makeRect;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

using Data = std::vector<std::uint8_t>;

// Two of these are uniform type identifiers and the rich text ones are older NeXT names. Data is
// filed under the exact string, so the spelling matters.
constexpr std::string_view kPlain = "public.utf8-plain-text";
constexpr std::string_view kRTF = "NeXT Rich Text Format v1.0 pasteboard type";
constexpr std::string_view kRTFD = "NeXT RTFD pasteboard type";
constexpr std::string_view kPDF = "com.adobe.pdf";

// PDF pages of 40 × 20, made as plain shapes in the frames asked for.
class PageMaker : public CanvasForeignContent {
public:
    // The object installs itself as the foreign content maker for as long as it lives, and its
    // destructor takes it out again, so one test's maker does not outlast its fixture.
    PageMaker() { installCanvasForeignContent(this); }
    ~PageMaker() override { installCanvasForeignContent(nullptr); }
    Ref<VLDGraphic> makeImage(const platform::Image&, const Rect& frame) override {
        // A plain shape takes the frame it is given, which lets a test read from the graphic's
        // bounds where the command wanted the image.
        return layerShape(frame);
    }
    Ref<VLDGraphic> makeJPGImage(const Data&, platform::Size*) override { return nullptr; }
    // The bytes are not looked at: whatever arrives counts as one page of 40 × 20. That is why a
    // bare header is enough as a PDF in the tests below.
    bool pdfPageCount(const Data&, std::size_t* count, platform::Size* size) override {
        *count = 1;
        *size = {40, 20};
        return true;
    }
    Ref<VLDGraphic> makePDFImage(const Data&, std::size_t, const Rect& frame) override {
        return layerShape(frame);
    }
    Ref<VLDGraphic> makeEPSImage(const Data&, Point) override { return nullptr; }
};

Data bytes(std::string_view text) {
    // The characters are copied one to one without a closing zero, so an empty text gives empty
    // data.
    return Data(text.begin(), text.end());
}

Ref<LatexitEquation> equation(std::string_view source) {
    Ref<LatexitEquation> made = LatexitEquation::make();
    made->setSourceText(platform::make<platform::AttributedString>(source));
    // The PDF is only a small body for the annotation to be written into; the tests never draw it,
    // they read the source text back out of it.
    made->setPDFData(std::make_shared<const platform::PlistData>(bytes(
        "%PDF-1.5\n1 0 obj\n<< /Type /XRef >>\nstream\nxyz\nendstream\nendobj\nstartxref\n9\n%%EOF\n")));
    return made;
}

struct ServicesFixture : PasteFixture {
    // As a member, the maker is in place before the test's first line and is removed together with
    // the fixture.
    PageMaker pages;
    Ref<platform::Pasteboard> board = platform::make<platform::MemoryPasteboard>("service");

    Ref<VLDTextArea> addText(std::string_view text, const Rect& frame) {
        Ref<VLDTextArea> area = VLDTextArea::textAreaWithString(std::string(text), frame.size.width);
        area->setHiddenBounds(frame);
        // The flag goes with the bounds: it marks the frame set just above as current.
        area->setHiddenBoundsValid(true);
        document->addGraphic(area);
        return area;
    }
    Ref<VLDPDFImage> addEquationImage(std::string_view source, const Rect& frame) {
        Ref<VLDPDFImage> image = platform::make<VLDPDFImage>();
        image->setLatexitEquation(equation(source));
        document->addGraphic(image);
        image->setHiddenBounds(frame);
        image->setHiddenBoundsValid(true);
        return image;
    }
    std::string written(std::string_view type) { return board->stringForType(type).value_or("<none>"); }
    bool read() {
        bool took = false;
        // The command runs inside a step, as an edit by the user would, so its result is carried
        // out through the captured variable.
        step([&] { took = ForeignContentCommands(*view).readSelectionFromPasteboard(*board); });
        return took;
    }
};

} // namespace

TEST(Services, ATextAreaGivesItsCharactersOrItsRTF) {
    ServicesFixture f;
    f.view->selectGraphic(f.addText("Hello there", makeRect(10, 10, 120, 40)));
    ASSERT_TRUE(ForeignContentCommands(*f.view).writeSelectionToPasteboard(*f.board, {std::string(kPlain)}));
    EXPECT_EQ(f.written(kPlain), "Hello there");

    ASSERT_TRUE(ForeignContentCommands(*f.view).writeSelectionToPasteboard(*f.board, {std::string(kRTF)}));
    // The RTF is parsed back and only the characters are compared, so the test does not depend on
    // how the markup is written.
    const Ref<platform::AttributedString> back = platform::attributedStringFromRTF(f.written(kRTF));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->utf8String(), "Hello there");

    EXPECT_FALSE(ForeignContentCommands(*f.view).writeSelectionToPasteboard(*f.board, {std::string(kPDF)}))
        << "a text area has no PDF to give";
}

TEST(Services, AnEquationImageGivesItsSourceOrItsAnnotatedPDF) {
    ServicesFixture f;
    f.view->selectGraphic(f.addEquationImage("x^2 + y^2", makeRect(10, 10, 40, 20)));
    ASSERT_TRUE(ForeignContentCommands(*f.view).writeSelectionToPasteboard(*f.board, {std::string(kPlain)}));
    EXPECT_EQ(f.written(kPlain), "x^2 + y^2");

    ASSERT_TRUE(ForeignContentCommands(*f.view).writeSelectionToPasteboard(*f.board, {std::string(kPDF)}));
    const std::string pdf = f.written(kPDF);
    // The raw bytes are searched first and then read back as an equation, which covers both the
    // writing of the annotation and its reading.
    EXPECT_NE(pdf.find("/Preamble (ESannop"), std::string::npos);
    const Ref<LatexitEquation> back = LatexitEquation::equationWithAnnotatedPDFData(pdf);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sourceText()->utf8String(), "x^2 + y^2");
}

TEST(Services, ReturnedTextReplacesAnEquationImageAndOneUndoBringsItBack) {
    ServicesFixture f;
    // The image spans y = 100 to 130, so its middle is at 115, the value expected of the text that
    // replaces it.
    const Ref<VLDPDFImage> image = f.addEquationImage("x", makeRect(100, 100, 80, 30));
    f.view->selectGraphic(image);
    f.board->setString("E = m c^2", kPlain);
    ASSERT_TRUE(f.read());

    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    auto* text = dynamic_cast<VLDTextArea*>(f.layer().layerGraphics().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->vldContents()->utf8String(), "E = m c^2");
    const Rect bounds = text->hiddenBounds();
    // The text takes over the image's width of 80, but its height comes from its own contents.
    // That is why the height is only required to be positive and the place is checked by the
    // middle.
    EXPECT_DOUBLE_EQ(bounds.size.width, 80);
    EXPECT_GT(bounds.size.height, 0);
    EXPECT_DOUBLE_EQ(platform::midY(bounds), 115) << "centred where the image was";
    EXPECT_EQ(f.view->selectedGraphics().front().get(), text);
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste");

    f.document->undoManager()->undo();
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    // Comparing pointers shows that undo returns the same image object and not a copy of it.
    EXPECT_EQ(f.layer().layerGraphics().front().get(), image.get());
}

TEST(Services, AnEmptyRTFFallsBackToTheRTFDAndThenToTheSource) {
    struct Case {
        std::string rtfd;
        std::string expected;
    };
    // Plain RTF is used as the content of the RTFD entry, so the reader has to accept it under
    // that type too.
    const std::string rtfd = platform::rtfFromAttributedString(platform::AttributedString("from rtfd"));
    // The first case has readable RTFD. The other two, empty and unreadable, both have to go on to
    // the source text of the selected equation.
    for (const Case& c :
         {Case{rtfd, "from rtfd"}, Case{"", "x + 1"}, Case{"not rich text at all", "x + 1"}}) {
        ServicesFixture f;
        f.view->selectGraphic(f.addEquationImage("x + 1", makeRect(100, 100, 80, 30)));
        // The RTF entry is present but empty, so finding the type on the pasteboard must not end
        // the search.
        f.board->setData({}, kRTF);
        f.board->setData(bytes(c.rtfd), kRTFD);
        ASSERT_TRUE(f.read());
        auto* text = dynamic_cast<VLDTextArea*>(f.layer().layerGraphics().front().get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->vldContents()->utf8String(), c.expected);
    }
}

TEST(Services, AReturnedEquationPDFReplacesASelectedTextArea) {
    ServicesFixture f;
    const Ref<VLDTextArea> text = f.addText("a", makeRect(100, 60, 100, 40));
    f.view->selectGraphic(text);
    // The bounds are copied before the read, because the text area leaves the layer during it.
    const Rect textBounds = text->hiddenBounds();
    f.board->setData(
        bytes(std::string_view(reinterpret_cast<const char*>(equation("z")->annotatedPDFData()->data()),
                               equation("z")->annotatedPDFData()->size())),
        kPDF);
    ASSERT_TRUE(f.read());
    ASSERT_EQ(f.layer().layerGraphics().size(), 1u);
    // The page measures 40 × 20, so its corner lies 20 left of and 10 above the middle of the text
    // area. For the frame given above, with its middle at (150, 80), that makes (130, 70).
    EXPECT_EQ(f.layer().layerGraphics().front()->hiddenBounds(),
              makeRect(platform::midX(textBounds) - 20, platform::midY(textBounds) - 10, 40, 20))
        << "centred on the text area, which is gone";
    EXPECT_EQ(f.document->undoManager()->undoActionName(), "Paste");
}

TEST(Services, PDFWithNothingSelectedLandsAtTheVisibleCentre) {
    ServicesFixture f;
    f.board->setData(bytes("%PDF-1.4 plain"), kPDF);
    ASSERT_TRUE(f.read());
    const Rect visible = f.view->visibleRect();
    // The pages are laid out from the place, the first with its corner on it.
    EXPECT_EQ(f.lastOrigin(), (Point{platform::midX(visible), platform::midY(visible)}));
}

TEST(Services, NothingUsableChangesNothingAndBeeps) {
    ServicesFixture f;
    const Ref<VLDPDFImage> image = f.addEquationImage("", makeRect(10, 10, 40, 20));
    // Without a source text the last fallback has nothing to give, so the empty RTF below leads
    // nowhere.
    image->latexitEquation()->setSourceText(nullptr);
    f.view->selectGraphic(image);
    f.board->setData({}, kRTF);
    // The count is process-wide and may hold beeps from earlier tests.
    platform::Sound::resetBeepCount();
    EXPECT_FALSE(f.read());
    EXPECT_EQ(platform::Sound::beepCount(), 1);
    EXPECT_EQ(f.layer().layerGraphics().front().get(), image.get());

    // The pasteboard still holds its empty RTF entry; what changes is that there is no selected
    // equation to fall back on.
    f.view->clearSelection();
    EXPECT_FALSE(f.read()) << "an empty pasteboard with nothing selected";
    EXPECT_EQ(f.layer().layerGraphics().size(), 1u);
}

TEST(Services, TheFontPanelsAttributeChangeReachesOnlyTheSelectedTexts) {
    ServicesFixture f;
    const Ref<VLDTextArea> text = f.addText("Plain words", makeRect(10, 10, 120, 40));
    const Ref<LayerShape> picture = f.addShape(makeRect(200, 10, 40, 40));
    const Ref<VLDTextArea> unselected = f.addText("Left alone", makeRect(10, 100, 120, 40));
    // The change edits whatever attributes it is handed and sets one key, so the same function can
    // be sent to the view again and again.
    const auto underline = [](platform::TextAttributes& attributes) {
        attributes.set(platform::kUnderlineStyleAttributeName, platform::AttributeValue(std::int64_t{1}));
    };
    f.view->changeAttributes(underline);
    EXPECT_FALSE(text->vldContents()->attributesAtIndex(0).contains(platform::kUnderlineStyleAttributeName))
        << "nothing selected, nothing changed";

    // The picture is selected together with the text to show that a graphic without text is passed
    // over and does not stop the change.
    f.view->selectGraphic(picture);
    f.view->selectGraphic(text);
    f.view->changeAttributes(underline);
    // The first and the last character are both looked at, so a change that reached only the
    // beginning of the text would fail.
    for (std::size_t i : {std::size_t{0}, text->vldContents()->length() - 1})
        EXPECT_TRUE(
            text->vldContents()->attributesAtIndex(i).contains(platform::kUnderlineStyleAttributeName));
    EXPECT_FALSE(
        unselected->vldContents()->attributesAtIndex(0).contains(platform::kUnderlineStyleAttributeName));
    EXPECT_EQ(picture->hiddenBounds(), makeRect(200, 10, 40, 40));
}

TEST(Services, TheConnectionDescriptionCountsTheTopLevelGraphics) {
    ServicesFixture f;
    EXPECT_EQ(f.view->connectionDescriptionWithIndent(0),
              "connection description for 0 top level graphics.\n")
        << "an empty drawing gives the first line alone";
    f.addText("One", makeRect(10, 10, 120, 40));
    // A shape counts just as a text does, which makes two with the text added above.
    f.addShape(makeRect(200, 10, 40, 40));
    const std::string text = f.view->connectionDescriptionWithIndent(0);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // first line and leaves the lines after it open.
    EXPECT_EQ(text.rfind("connection description for 2 top level graphics.\n", 0), 0u) << text;
}
