#pragma once

#include "images/pdf/VLDPDFCaptureState.h"
#include "images/pdf/VLDPDFStringCapture.h"

#include "platform/PlistValue.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class VLDGroup;
class VLDImage;
class VLDTextArea;

// Turns the pages of a PDF into native graphics: every page's content stream is run operator by
// operator on a stack of capture states, and what is painted lands in one graphics array, the pages
// stacked downwards in a y-down space, page 1 at the top. Text runs become text areas.
class VLDPDFCapture : public PDFCaptureHost {
public:
    // Bounds on what one capture may spend, so a hostile or huge file ends in time.
    struct Limits {
        std::size_t pages = 2000;
        std::size_t graphics = 250000;
        std::size_t operators = 20000000;
        // Forms and pattern cells inside one another.
        int nesting = 12;
        // States pushed by q beyond those of the pages.
        std::size_t stateDepth = 1000;
    };

    explicit VLDPDFCapture(GraphicDocument* document = nullptr);
    VLDPDFCapture(GraphicDocument* document, Limits limits, PDFFontService& fonts = PDFFontService::system());
    ~VLDPDFCapture() override;

    // Scans every page of the PDF bytes, stacked downward; false when they are no readable PDF.
    bool captureDrawPDF(const platform::PlistData& data);
    // Scans one page alone, its top at 0; false when the bytes are no readable PDF. A page past the last
    // captures nothing.
    bool captureDrawPDFPage(const platform::PlistData& data, std::size_t page);
    // The group of what was captured, cleaned up and tagged; null when nothing was.
    platform::Ref<VLDGroup> stopCaptureDraw();
    // What was captured so far, raw.
    PDFGraphics& graphicsArray() override { return graphics; }
    GraphicDocument* captureDocument() const override { return document; }
    void scanNestedStream(platform::PdfObject stream, const VLDPDFResourceContent& resources) override;
    bool graphicBudgetLeft() const override { return graphics.size() < limits.graphics; }

    // Lines written for what is met but not captured (unsupported shadings, for one).
    const std::vector<std::string>& logLines() const { return log; }
    std::size_t stateStackDepth() const { return states.size(); }
    VLDPDFCaptureState& topState() { return *states.back(); }

    // Handles one operator with its operands; public for the scanner.
    void handleOperator(const std::string& op, PDFOperandStack& stack,
                        const VLDPDFResourceContent& resources);
    bool operatorBudgetLeft() const { return operatorCount < limits.operators; }

    // Whether runs may be combined and recorded spacing become kerning; the program's setting.
    void setAutoCombineText(bool value);
    void setRecordFontConversions(bool record) { fontResolver.setRecordConversions(record); }
    bool autoCombineText() const { return autoCombine; }
    VLDPDFStringCapture& stringCapture() { return strings; }
    // Names of the fonts nobody had, each once.
    const std::vector<VLDMissingFont>& fontsNotFound() const { return fontResolver.fontsNotFound(); }
    // One line for each embedded font program that could not be used.
    const std::vector<std::string>& fontReports() const { return fontResolver.reports(); }
    // Strokes the collected run and starts a new one at point.
    void flushCapturedTextLine(platform::Point point);
    // Turns the collected run into graphics (ET and every flush).
    void strokeString();

private:
    // Scans the pages [first, end) of the bytes, stacked downward from the first.
    bool captureDrawPDFPages(const platform::PlistData& data, std::size_t first,
                             std::optional<std::size_t> end);
    // The borders of the page's link annotations, as a PDF viewer draws them over the page.
    void captureLinkBorders(platform::PdfObject page, const VLDPDFResourceContent& resources);
    class Scanner;
    void pushPageState(double offset);
    void scanStream(platform::PdfObject stream, const VLDPDFResourceContent& resources);
    void paintXObject(const std::string& name, const VLDPDFResourceContent& resources);
    void paintShading(const std::string& name, PDFOperandStack& stack,
                      const VLDPDFResourceContent& resources);
    // Each handles its family of operators and answers whether op was one of them.
    bool pathOperator(const std::string& op, PDFOperandStack& stack);
    bool paintOperator(const std::string& op);
    bool stateOperator(const std::string& op, PDFOperandStack& stack, const VLDPDFResourceContent& resources);
    bool resourceOperator(const std::string& op, PDFOperandStack& stack,
                          const VLDPDFResourceContent& resources);
    bool colorOperator(const std::string& op, PDFOperandStack& stack, const VLDPDFResourceContent& resources);
    bool textOperator(const std::string& op, PDFOperandStack& stack, const VLDPDFResourceContent& resources);
    void beginText();
    // A new run starting at begin: nothing captured, no positions but the first.
    void startTextRunAt(platform::Point begin);
    void moveText(double tx, double ty, bool mayFlush);
    void nextLine();
    void showText(const std::string& bytes);
    void showTextArray(const platform::PdfObject& array);
    void adjustTextPosition(double thousandths);
    // Text area making.
    void strokeNonRotatedString(platform::MutableAttributedString& string, bool multiple, platform::Size box);
    void strokeIndividualPlacement(const platform::AttributedString& string,
                                   const std::vector<std::size_t>& runStarts);
    void strokeRotatedString(const platform::AttributedString& string);
    // The run with its recorded character spacing made kerning.
    platform::Ref<platform::MutableAttributedString>
    addSpaceAttributes(const platform::AttributedString& string) const;
    void strokeTextArea(const platform::Ref<VLDTextArea>& area);
    platform::Ref<VLDTextArea> newTextArea(const platform::MutableAttributedString& string) const;
    platform::Point mapTextPoint(platform::Point point) const;
    void paint(bool close, bool fill, bool stroke, bool evenOdd);

    GraphicDocument* document;
    Limits limits;
    std::vector<platform::Ref<VLDPDFCaptureState>> states;
    PDFGraphics graphics;
    platform::Ref<platform::BezierPath> currentPath;
    std::vector<std::string> log;
    // Objects of the forms and pattern cells being scanned, so none is entered from inside itself.
    std::set<std::pair<int, int>> active;
    int nesting = 0;
    // Q pops only above this depth: one state is always left, and a form's own state stays under it.
    std::size_t stateFloor = 1;
    std::size_t operatorCount = 0;
    PDFFontService& fonts;
    PDFFontResolver fontResolver;
    VLDPDFStringCapture strings;
    bool autoCombine = true;
};

// The clean-up of a capture: shapes recognised in paths, a fill and a stroke of one path made one
// graphic, a one-colour image followed by a rectangle made that rectangle's fill, a clipped image with
// a following path of its clip made that path's pattern fill, crops with one clip made one.
void promoteConvertedGraphics(PDFGraphics& graphics);
// Width a run's text area is first laid out at when moves reached the widest x offset: the widest offset
// plus two and a half average advances (30 when fewer than two moves were counted or they average below 3).
double importTrialTextWidth(double widestPosition, double advanceSum, long long advanceCount);
// Runs of at least three single-character text areas on one baseline, from begin on, made one text area
// each, with spaces where their gaps are as wide as spaces.
PDFGraphics checkForSingleCharTextRunsWithGraphics(PDFGraphics graphics, std::size_t begin);
PDFGraphics promoteSingleCharTextRunsWithGraphics(const PDFGraphics& graphics, std::size_t runIndex);
platform::Ref<VLDGraphic> combineTextWithGraphics(const PDFGraphics& graphics, platform::Range range);
// The shape graphic a plain path graphic stands for, or null.
platform::Ref<VLDGraphic> promoteBezier(const VLDGraphic& bezier);

// What the program tells a conversion and is told by it: the auto-combine-text setting, the fonts a
// conversion did not find, reported once per conversion for the document's window to warn about, and
// whether to record how fonts were found, for the font-map panel's analysis of the converted graphics.
class PDFConversionHooks {
public:
    virtual ~PDFConversionHooks() = default;
    virtual bool autoCombineText() const = 0;
    virtual void reportFontsNotFound(GraphicDocument* document, const std::vector<VLDMissingFont>& fonts) = 0;
    // Whether text keeps records of how its fonts were found, and the word that a conversion made such
    // records into graphics for the document, which are added to it after the conversion.
    virtual bool recordFontConversions() const = 0;
    virtual void fontConversionsRecorded(GraphicDocument* document) = 0;
};
// Main thread only; null uninstalls. Without hooks text is combined and missing fonts go untold.
void installPDFConversionHooks(PDFConversionHooks* hooks);

// The whole conversion of PDF bytes: the group of their pages' graphics (of the one page when given), or
// null when nothing was captured.
platform::Ref<VLDGroup> capturePDFGraphics(const platform::PlistData& data, GraphicDocument* document,
                                           std::optional<std::size_t> page = std::nullopt);

// The conversion of a PDF or EPS image graphic: the group of the page it shows of its PDF (pdf), placed
// where the image draws that page by translation only, or nothing when nothing was captured. Each page of
// a drawing opened from a PDF converts once, as its own graphic.
std::vector<platform::Ref<VLDGraphic>>
convertPDFImageToGroup(const VLDImage& image, const platform::PlistData& pdf, std::size_t page = 0);
