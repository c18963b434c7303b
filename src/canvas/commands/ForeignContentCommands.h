#pragma once

#include "canvas/VLDDocumentView.h"

// Other programs' content brought into the drawing of the view it acts on: rich and plain text, bitmaps, PDF,
// EPS, equations and files, and the selection handed to other programs and taken back. Holds nothing but the
// view: make one where a command runs.
class ForeignContentCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit ForeignContentCommands(VLDDocumentView& view) : view(view) {}

    // Rich text when the pasteboard has it, else plain text.
    void addTextAreaFromPasteBoard(platform::Pasteboard& pasteboard);
    // Rich text: a text area as wide as the view it was written in (else the text's own width, else 250),
    // centred on the last click while it shows, else on the zoom centre; named "Paste rich text". Nothing
    // for data that is not rich text, which answers false.
    bool addTextAreaFromRTFData(const std::vector<std::uint8_t>& data);
    // Plain text: a text area 250 wide centred on the zoom centre, named "Paste Text".
    void addTextAreaFromString(const std::string& text);
    // A bitmap centred on point; moved to the middle of the window when it would not show.
    platform::Ref<VLDGraphic> makeNewImageFromImage(const platform::Image& image, platform::Point point);
    // A JPEG with its top-left corner on point.
    platform::Ref<VLDGraphic> makeNewJPGImage(const std::vector<std::uint8_t>& data, platform::Point point);
    bool makeNewImageFromTIFFData(const std::vector<std::uint8_t>& data, platform::Point point);
    // The single path of the "com.tobrenn.dragndrop.bezierpath" record, its corner on point.
    bool makeNewBezierFromPasteboard(platform::Pasteboard& pasteboard, platform::Point point);
    // Other programs' work on the selection: a text area's text, an equation's source or PDF, or a PDF
    // image's PDF go out under the first type asked for that can be given; true when written.
    bool writeSelectionToPasteboard(platform::Pasteboard& pasteboard, const std::vector<std::string>& types);
    // What comes back: text replaces a selected PDF image; PDF (an equation's too) or TIFF lands where a
    // selected or edited text area was, replacing it, or at the middle of what shows. One step "Paste";
    // false, with a beep and nothing changed, when nothing usable came back.
    bool readSelectionFromPasteboard(platform::Pasteboard& pasteboard);
    // A text area of the returned text in image's place, as wide and centred where it was.
    bool replaceImageWithReturnedText(platform::Pasteboard& pasteboard, VLDPDFImage& image,
                                      LatexitEquation* equation);
    // An equation image of data's first page centred on center, carrying equation.
    bool buildEquationImageWithData(const std::vector<std::uint8_t>& data,
                                    const platform::Ref<LatexitEquation>& equation, platform::Point center);
    // One PDF image per page, laid out page by page from point, one drawing page apart.
    bool buildMultiPagePDFWithData(const std::vector<std::uint8_t>& data, platform::Point point);
    // An EPS image graphic with its top-left corner at point.
    bool buildEPSWithData(const std::vector<std::uint8_t>& data, platform::Point point);
    // The equations of the outside equation editor's pasteboard data, each centred on point.
    void pasteLatexitWithData(const std::vector<std::uint8_t>& data, platform::Point point);
    // The canvas offset of a page counted from 0, as the page layout numbers pages.
    static platform::Point pointWithPageNumber(const VLDDocumentView& view, std::size_t page);
    // A file by its extension; true when an image or PDF was inserted.
    bool makeNewImageFromContentsOfFile(const std::string& path, platform::Point point);
    // Every file URL at point, named "Insert File"; true when the list held a file URL.
    bool insertURLs(const std::vector<std::string>& urls, platform::Point point);

private:
    VLDDocumentView& view;
};
