/*
 * Runs the content streams of PDF pages and collects what they paint as native graphics.
 * captureDrawPDFPages pushes a state for a page and gives a Scanner the stream; the Scanner
 * gathers operands until an operator comes and passes both to handleOperator, which offers them to
 * one operator family after another. Path operators build currentPath, painting operators hand it
 * to the top capture state, and forms or pattern cells come back in through scanNestedStream with
 * the same states, budgets and graphics array. stopCaptureDraw must come after the scanning: it
 * turns the array into a tagged group and empties it. capturePDFGraphics does the whole sequence,
 * and convertPDFImageToGroup moves its result to where an image stands.
 */
#include "images/pdf/VLDPDFCapture.h"

#include "images/pdf/PDFCaptureDetail.h"
#include "images/pdf/PDFColorProfiles.h"
#include "images/pdf/VLDPDFRotatedTextPlaceHolder.h"
#include "text/VLDTextArea.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDShadow.h"
#include "foundation/HookSlot.h"
#include "images/VLDImage.h"
#include "model/GraphicDocument.h"
#include "model/GraphicTagGenerator.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

using platform::BezierPath;
using platform::PdfObject;
using platform::Point;
using platform::Ref;

namespace pdfcapturedetail {

// The lines the shading types that become nothing leave in the log.
const char* shadingDescription(long long type) {
    // paintShading handles types 2 and 3 itself, so they do not reach this switch from there; a
    // number such as 0 or 9 gets the default line.
    switch (type) {
    case 1:
        return "Function based shading";
    case 4:
        return "Free-form Gouraud-shaded triangle mesh";
    case 5:
        return "Lattice-form Gouraud-shaded triangle mesh";
    case 6:
        return "Coons patch mesh";
    case 7:
        return "Tensor-product patch mesh";
    default:
        return "pdf error";
    }
}

// Whether the path's subpaths come in equal pairs, so that under the even-odd rule its fill paints
// nothing, as the first fill of every page this program writes does. Only short paths are looked at.
bool subpathsCancelInPairs(const BezierPath& path) {
    // A path of more than 64 elements is taken as not cancelling and is filled as usual, which
    // keeps the copying and sorting below cheap.
    constexpr int kMostElements = 64;
    const int count = path.elementCount();
    if (count == 0 || count > kMostElements)
        return false;
    using Element = std::pair<platform::PathElement, std::array<Point, 3>>;
    std::vector<std::vector<Element>> subpaths;
    for (int i = 0; i < count; ++i) {
        // The braces zero the three points. An element that uses fewer of them then compares equal
        // to its twin instead of differing in leftover values.
        Element element{};
        element.first = path.elementAt(i, element.second);
        // The test for an empty list gives the first element a subpath to go into even when it is
        // not a move.
        if (element.first == platform::PathElement::moveTo || subpaths.empty())
            subpaths.emplace_back();
        subpaths.back().push_back(element);
    }
    // A close leaves a move back to its start, which paints nothing.
    if (subpaths.back().size() == 1)
        subpaths.pop_back();
    // An odd number of subpaths leaves one without a partner, so three identical rectangles still
    // paint.
    if (subpaths.empty() || subpaths.size() % 2 != 0)
        return false;
    // The order itself has no meaning. It only has to be consistent and to look at everything that
    // equality looks at, so that equal subpaths end up side by side after the sort.
    const auto less = [](const Element& a, const Element& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return std::lexicographical_compare(
            a.second.begin(), a.second.end(), b.second.begin(), b.second.end(),
            [](const Point& p, const Point& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; });
    };
    // Sorting finds partners however they were interleaved: A B A B becomes A A B B. Subpaths are
    // compared element by element, so the same outline begun at another corner or run the other
    // way does not count as a partner, and the fill is kept.
    std::sort(subpaths.begin(), subpaths.end(), [&less](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less);
    });
    // Neighbours are compared two at a time, so four equal subpaths pass as two pairs.
    for (std::size_t i = 0; i < subpaths.size(); i += 2)
        if (subpaths[i] != subpaths[i + 1])
            return false;
    return true;
}

} // namespace pdfcapturedetail

using namespace pdfcapturedetail;

// Hands each operator of one content stream, with the operands before it, to the capture.
class VLDPDFCapture::Scanner : public platform::PdfContentHandler {
public:
    // Both arguments are kept by reference and must outlive the scan.
    Scanner(VLDPDFCapture& owner, const VLDPDFResourceContent& content)
        : capture(owner), resources(content) {}

    bool handleObject(const PdfObject& object) override {
        // The budget is asked for operands as well as operators, and it is shared by pages, forms
        // and cells because the count lives in the capture.
        if (!capture.operatorBudgetLeft())
            return false;
        // Once the stack holds kMaxOperands, the earlier operands stay and later ones are dropped.
        if (!object.isOperator()) {
            // A stray run of operands without an operator cannot grow without bound.
            if (stack.size() < kMaxOperands)
                stack.push(object);
            return true;
        }
        capture.handleOperator(object.operatorValue(), stack, resources);
        // An operator pops only what it needs. Clearing here keeps its leftovers from being taken
        // as operands of the next one.
        stack.clear();
        return true;
    }

private:
    static constexpr std::size_t kMaxOperands = 4096;
    VLDPDFCapture& capture;
    const VLDPDFResourceContent& resources;
    PDFOperandStack stack;
};

VLDPDFCapture::VLDPDFCapture(GraphicDocument* doc) : VLDPDFCapture(doc, Limits{}) {}

VLDPDFCapture::VLDPDFCapture(GraphicDocument* doc, Limits bounds, PDFFontService& fontService)
    : document(doc), limits(bounds), currentPath(BezierPath::path()), fonts(fontService),
      fontResolver(fontService) {
    // This bottom state exists before any page does, so topState() has something to return from
    // the start. With stateFloor at 1, Q cannot pop it.
    states.push_back(platform::make<VLDPDFCaptureState>());
    // Inserted line feeds and spaces carry the attributes of the current state.
    strings.setDecoder([this](std::string_view utf8) { return topState().returnAttributedText(utf8); });
}

VLDPDFCapture::~VLDPDFCapture() = default;

// The page starts from a new state, not a copy of the one below, so colours, clips and line
// settings of the page before do not carry over.
void VLDPDFCapture::pushPageState(double offset) {
    const Ref<VLDPDFCaptureState> state = platform::make<VLDPDFCaptureState>();
    // Pages stack downwards in a y-down space: (x, y) of this page lands at (x, offset − y).
    state->transformCaptureState().affineTransform() =
        platform::AffineTransform(platform::AffineTransformStruct{1, 0, 0, -1, 0, offset});
    state->textState().autoCombineText = autoCombine;
    states.push_back(state);
}

bool VLDPDFCapture::captureDrawPDF(const platform::PlistData& data) {
    return captureDrawPDFPages(data, 0, std::nullopt);
}

bool VLDPDFCapture::captureDrawPDFPage(const platform::PlistData& data, std::size_t page) {
    // Pages count from 0 here, and the half-open range [page, page + 1) holds just the one.
    return captureDrawPDFPages(data, page, page + 1);
}

bool VLDPDFCapture::captureDrawPDFPages(const platform::PlistData& data, std::size_t first,
                                        std::optional<std::size_t> end) {
    std::string error;
    // Empty data is not passed to openData; it takes the same failure path, with no error text
    // after the prefix.
    const std::unique_ptr<platform::PdfDocument> pdf =
        data.empty() ? nullptr : platform::PdfDocument::openData(data.data(), data.size(), &error);
    if (!pdf) {
        log.push_back("pdf error: " + error);
        return false;
    }
    // Each embedded profile is read once for all pages, and reported once when it cannot be used.
    const PDFColorProfiles profiles(log);
    double offset = 0;
    // The smallest bound wins: with 10 pages, first 3, end 4 and a limit of 2000, it is min(10, 4,
    // 2003) = 4, so only page 3 is scanned. A first page beyond the last makes the loop run zero
    // times, and the result is still true.
    const std::size_t pages =
        std::min({pdf->pageCount(), end.value_or(pdf->pageCount()), first + limits.pages});
    // Running out of either budget ends the loop early but is no failure: what was captured so far
    // is kept.
    for (std::size_t page = first; page < pages && operatorBudgetLeft() && graphicBudgetLeft(); ++page) {
        const double height = pdf->mediaBoxHeight(page);
        // The page's own height is added before its state is pushed, because y is subtracted from
        // the offset. With heights 792 and 600 the offsets are 792 and 1392, so the second page's
        // top, y = 600, lands at 792, right where the first page ends. A height of zero or less
        // counts as 792, so the page still gets room of its own.
        offset += height > 0 ? height : 792;
        // Resources may be inherited from the page tree.
        const VLDPDFResourceContent resources(pdf->pageDictionary(page), pdf->pageResources(page));
        pushPageState(offset);
        // Measured after the push, so the trimming below leaves the page's own state in place.
        const std::size_t depth = states.size();
        // A path the page before built but did not paint must not become part of this page's first
        // path.
        currentPath->removeAllPoints();
        Scanner scanner(*this, resources);
        // A scan error is logged and the loop goes on; graphics captured before the error stay.
        if (!pdf->scanPage(page, scanner, &error))
            log.push_back("pdf error: " + error);
        // Borders come after the content because later graphics lie over earlier ones.
        captureLinkBorders(pdf->pageDictionary(page), resources);
        // States a page left pushed do not count against the next page's depth.
        if (states.size() > depth)
            states.resize(depth);
    }
    return true;
}

namespace {

// The numbers of an array, or none when it holds anything else.
std::optional<std::vector<double>> numbersOf(const PdfObject& array) {
    // An empty array gives an empty list, not none, so callers still have to check the size.
    if (!array.isArray())
        return std::nullopt;
    std::vector<double> numbers;
    for (int i = 0; i < array.count(); ++i) {
        const PdfObject item = array.at(i);
        if (!item.isNumber())
            return std::nullopt;
        // One item that is no number discards the whole array, so no caller sees values that have
        // shifted places.
        numbers.push_back(item.numberValue());
    }
    return numbers;
}

// The width of a link's border as the file gives it (its border style first, then its border array);
// none when it gives none.
std::optional<double> linkBorderWidth(const PdfObject& link) {
    const PdfObject style = link.get("BS");
    if (style.isDictionary() && style.get("W").isNumber())
        return style.get("W").numberValue();
    const std::optional<std::vector<double>> border = numbersOf(link.get("Border"));
    // The width is the third number: [0 0 2] gives 2. A border style without a numeric W also ends
    // up here.
    if (border && border->size() >= 3)
        return (*border)[2];
    return std::nullopt;
}

} // namespace

void VLDPDFCapture::captureLinkBorders(PdfObject page, const VLDPDFResourceContent& resources) {
    // A viewer draws a link's border only where the file gives it a width and a colour: most links,
    // and links that leave either out, show nothing.
    const PdfObject annotations = page.get("Annots");
    for (int i = 0; i < annotations.count() && graphicBudgetLeft(); ++i) {
        const PdfObject link = annotations.at(i);
        if (!link.isDictionary() || link.get("Subtype").name() != "Link")
            continue;
        const std::optional<double> width = linkBorderWidth(link);
        const std::optional<std::vector<double>> colour = numbersOf(link.get("C"));
        const std::optional<std::vector<double>> rect = numbersOf(link.get("Rect"));
        // Writing the test as !(width > 0) turns away a NaN width along with zero and negative
        // ones.
        if (!width || !(*width > 0) || !colour || !rect || rect->size() != 4)
            continue;
        // The number of colour components picks the stroke colour operator. An empty array or one
        // of two numbers picks none, and the link is skipped.
        const char* colourOperator = colour->size() == 1   ? "G"
                                     : colour->size() == 3 ? "RG"
                                     : colour->size() == 4 ? "K"
                                                           : nullptr;
        if (!colourOperator)
            continue;
        // The border is drawn by feeding operators through handleOperator, so transform, state and
        // graphics array are treated just as for page content. The operand stack holds PDF
        // objects, hence each number is printed and parsed back. These operators count against the
        // budget too.
        const auto run = [&](const std::string& op, const std::vector<double>& operands) {
            PDFOperandStack stack;
            for (const double operand : operands) {
                char number[32];
                std::snprintf(number, sizeof number, "%.6f", operand);
                stack.push(PdfObject::parse(number));
            }
            handleOperator(op, stack, resources);
        };
        // What the page's content left unpainted is not part of the border.
        currentPath->removeAllPoints();
        // Stroked inside the rectangle, as the viewer strokes it.
        const double x0 = std::min((*rect)[0], (*rect)[2]), y0 = std::min((*rect)[1], (*rect)[3]);
        // The file may name the rectangle's corners in either order, so the smaller and larger
        // coordinates are sorted out first.
        const double x1 = std::max((*rect)[0], (*rect)[2]), y1 = std::max((*rect)[1], (*rect)[3]);
        // Half the width keeps the stroke inside: width 2 on 100 by 20 gives inset 1 and a path of
        // 98 by 18. The other two terms stop the path from turning inside out: width 30 on the
        // same rectangle gives min(15, 50, 10) = 10, so the height becomes 0 and not negative.
        const double inset = std::min({*width / 2, (x1 - x0) / 2, (y1 - y0) / 2});
        // q and Q enclose the rest so that the border's width and colour do not reach the next
        // link.
        run("q", {});
        run("w", {*width});
        run(colourOperator, *colour);
        run("re", {x0 + inset, y0 + inset, x1 - x0 - 2 * inset, y1 - y0 - 2 * inset});
        run("S", {});
        run("Q", {});
    }
}

void VLDPDFCapture::scanStream(PdfObject stream, const VLDPDFResourceContent& resources) {
    // An object number of 0 marks a stream without an identity of its own. It cannot be looked up
    // in active, so only the nesting limit bounds it.
    const std::pair<int, int> key = stream.objectId();
    const bool indirect = key.first != 0;
    // A stream already being scanned further out is skipped without a log line; otherwise a form
    // that draws itself would recurse until the nesting limit.
    if (nesting >= limits.nesting || (indirect && active.count(key)))
        return;
    ++nesting;
    if (indirect)
        active.insert(key);
    Scanner scanner(*this, resources);
    std::string error;
    if (!platform::PdfDocument::scanStream(stream, scanner, &error))
        log.push_back("pdf error: " + error);
    // Key and count are taken back once the scan ends, with or without an error, so the same form
    // can be drawn again later on the page.
    if (indirect)
        active.erase(key);
    --nesting;
}

void VLDPDFCapture::scanNestedStream(PdfObject stream, const VLDPDFResourceContent& resources) {
    // The cell's path is its own; the page's path under construction waits for it.
    const Ref<BezierPath> saved = currentPath->copy();
    // This empties the path object in place, which is why the copy has to be taken first.
    currentPath->removeAllPoints();
    scanStream(stream, resources);
    currentPath = saved;
}

// A name that leads to no stream, or to a subtype other than Image and Form, draws nothing.
void VLDPDFCapture::paintXObject(const std::string& name, const VLDPDFResourceContent& resources) {
    PdfObject object = entry(resources.xObjectDict, name);
    if (!object.isStream())
        return;
    PdfObject dict = object.streamDict();
    const std::string subtype = dict.get("Subtype").name();
    if (subtype == "Image") {
        topState().paintImageWithStream(*this, object);
        return;
    }
    if (subtype != "Form")
        return;
    // The form runs in a saved state under its own matrix, and what it changes ends with it; a form
    // without resources of its own uses those of the stream that draws it.
    const std::size_t depth = states.size();
    const std::size_t outerFloor = stateFloor;
    // With 3 states before the form, depth is 3, this push makes 4 and the floor becomes 4: a Q in
    // the form pops only what the form itself pushed. The push does not ask limits.stateDepth;
    // forms inside forms are bounded by the nesting limit.
    states.push_back(topState().copy());
    // A Q inside the form cannot reach the states of the stream that drew it.
    stateFloor = states.size();
    platform::AffineTransform matrix;
    PdfObject matrixEntry = dict.get("Matrix");
    double m[6];
    bool isMatrix = matrixEntry.isArray() && matrixEntry.count() == 6;
    // The loop stops at the first entry that is no number, and the whole matrix is then ignored. m
    // is read only when all six entries were filled.
    for (int i = 0; isMatrix && i < 6; ++i) {
        isMatrix = matrixEntry.at(i).isNumber();
        m[i] = matrixEntry.at(i).numberValue();
    }
    if (isMatrix) {
        matrix =
            platform::AffineTransform(platform::AffineTransformStruct{m[0], m[1], m[2], m[3], m[4], m[5]});
        // The same two steps as for cm: the form's matrix acts on its points before the transform
        // already in force, and the line width is scaled along with it.
        topState().transformCaptureState().affineTransform().prependTransform(matrix);
        topState().scaleLineWidthWithCatTransform(matrix);
    }
    const VLDPDFResourceContent formResources =
        dict.get("Resources").isDictionary() ? VLDPDFResourceContent(dict) : resources;
    scanNestedStream(object, formResources);
    // Cutting back to depth removes the form's state together with any q the form left open. The
    // outer floor is put back afterwards, so Q works again for the stream that drew the form.
    if (states.size() > depth)
        states.resize(depth);
    stateFloor = outerFloor;
}

void VLDPDFCapture::paintShading(const std::string& name, PDFOperandStack& stack,
                                 const VLDPDFResourceContent& resources) {
    PdfObject shading = entry(resources.shadingDict, name);
    // A shading may be a plain dictionary or a stream with one; from here on only the dictionary
    // matters.
    if (shading.isStream())
        shading = shading.streamDict();
    PdfObject type = shading.get("ShadingType");
    // Without an integer type nothing is drawn and no line is logged for the shading.
    if (type.isInteger()) {
        const long long kind = type.integerValue();
        if (kind == 2)
            topState().axialShadeWithDictionary(*this, shading);
        else if (kind == 3)
            topState().radialShadeWithDictionary(*this, shading);
        else
            log.emplace_back(shadingDescription(kind));
    }
    // resourceOperator has already popped the name, so whatever is left is surplus. It is logged
    // from the top of the stack down, last operand first.
    while (!stack.empty())
        log.push_back(stack.pop().description());
}

void VLDPDFCapture::paint(bool close, bool fill, bool stroke, bool evenOdd) {
    // Only the fill is dropped here: B* on a path whose subpaths cancel still strokes it.
    if (fill && evenOdd && subpathsCancelInPairs(*currentPath))
        fill = false;
    if (fill) {
        if (evenOdd)
            topState().setEvenOddWinding();
        else
            topState().setNonZeroWinding();
    }
    // Closing comes before both fill and stroke, so that the two work on the same closed path.
    if (close && !currentPath->isEmpty())
        currentPath->closePath();
    // The fill goes into the graphics array before the stroke, which puts the stroke on top.
    if (fill)
        topState().fillPathWithGraphicsArray(*this, *currentPath);
    if (stroke)
        topState().strokePathWithGraphicsArray(*this, *currentPath);
    // The path is used up even when nothing was painted; the next path operator starts a new one.
    currentPath->removeAllPoints();
}

bool VLDPDFCapture::pathOperator(const std::string& op, PDFOperandStack& stack) {
    // Past this test the answer is true even when operands are missing: the operator is then
    // dropped and no other family is asked.
    if (op != "m" && op != "l" && op != "c" && op != "v" && op != "y" && op != "h" && op != "re")
        return false;
    double v[6];
    // Operands come off the stack last first, so v is filled from the back: for 10 20 l, 20 goes
    // to v[1] and then 10 to v[0]. The pop stands before && ok so that it still happens after an
    // earlier one failed.
    const auto read = [&stack, &v](int count) {
        bool ok = true;
        for (int i = count - 1; i >= 0; --i)
            ok = stack.popNumber(&v[i]) && ok;
        return ok;
    };
    BezierPath& path = *currentPath;
    if (op == "m" && read(2)) {
        path.moveTo({v[0], v[1]});
    } else if (op == "l" && read(2)) {
        // Without a current point there is nothing to draw from, so a line or curve on an empty
        // path is dropped.
        if (!path.isEmpty())
            path.lineTo({v[0], v[1]});
    } else if (op == "c" && read(6)) {
        // curveTo takes the end point first and then the two control points, while the operands
        // give the end point last.
        if (!path.isEmpty())
            path.curveTo({v[4], v[5]}, {v[0], v[1]}, {v[2], v[3]});
    } else if (op == "v" && read(4)) {
        if (!path.isEmpty()) {
            const platform::PathElement last = path.elementAt(path.elementCount() - 1);
            const Point current = last == platform::PathElement::closePath
                                      ? Point{0, 0}
                                      : path.elementEndPoint(path.elementCount() - 1);
            path.curveTo({v[2], v[3]}, current, {v[0], v[1]});
        }
    } else if (op == "y" && read(4)) {
        // y has no second control point of its own; the end point serves as both.
        if (!path.isEmpty())
            path.curveTo({v[2], v[3]}, {v[0], v[1]}, {v[2], v[3]});
    } else if (op == "h") {
        if (!path.isEmpty())
            path.closePath();
    } else if (op == "re" && read(4)) {
        // Origin (x, y + h), height −h: the corners run as a y-down rectangle of that origin would.
        const double x = v[0], top = v[1] + v[3], w = v[2], h = -v[3];
        // For 10 20 100 50 re, top is 70 and h is −50, so the corners run (10, 70), (110, 70),
        // (110, 20), (10, 20).
        path.moveTo({x, top});
        path.lineTo({x + w, top});
        path.lineTo({x + w, top + h});
        path.lineTo({x, top + h});
        path.closePath();
    }
    return true;
}

bool VLDPDFCapture::colorOperator(const std::string& op, PDFOperandStack& stack,
                                  const VLDPDFResourceContent& resources) {
    VLDPDFCaptureState& state = topState();
    // The capital forms set the stroke colour and the small ones the fill colour; the code below
    // relies on this one flag for both.
    const bool stroke = op == "G" || op == "RG" || op == "K" || op == "CS" || op == "SC" || op == "SCN";
    PDFColorSpaceRef space;
    if (op == "G" || op == "g")
        space = PDFColorSpace::deviceGray();
    else if (op == "RG" || op == "rg")
        space = PDFColorSpace::deviceRGB();
    else if (op == "K" || op == "k")
        space = PDFColorSpace::deviceCMYK();
    if (space) {
        // These operators choose a device space and a colour in one go. When no colour can be
        // read, the stroke becomes black and the fill white, while the new space is set all the
        // same.
        Ref<const platform::Color> color = VLDPDFCaptureState::colorFromScanner(stack, *space, nullptr, this);
        if (stroke) {
            state.setStrokeColorSpace(space);
            state.setStrokeColor(color ? color : platform::Color::black());
        } else {
            state.setNonStrokeColorSpace(space);
            state.setNonStrokeColor(color ? color : platform::Color::white());
        }
        return true;
    }
    if (op == "CS" || op == "cs") {
        const PDFColorSpaceRef read =
            VLDPDFCaptureState::colorSpaceFromScanner(stack, resources.colorSpacesDict);
        // A space that cannot be read leaves both the current space and the current colour as they
        // were.
        if (!read)
            return true;
        if (stroke) {
            // The colour is set anew from the chosen space, so that no colour of the former space
            // stays in force.
            state.setStrokeColorSpace(read);
            state.initStrokeColorWithColorSpace(*read);
        } else {
            state.setNonStrokeColorSpace(read);
            state.initNonstrokeColorWithColorSpace(*read);
        }
        return true;
    }
    if (op == "SC" || op == "SCN" || op == "sc" || op == "scn") {
        // The pattern cell may push states of its own; the colour goes to the state that asked.
        const Ref<VLDPDFCaptureState> target = states.back();
        // The operands are read in the space set earlier. The resources go along because a pattern
        // is looked up by name, and target is a Ref, so its state stays alive whatever the cell
        // does to the stack.
        const PDFColorSpaceRef current = stroke ? target->strokeColorSpace() : target->nonStrokeColorSpace();
        Ref<const platform::Color> color =
            VLDPDFCaptureState::colorFromScanner(stack, *current, &resources, this);
        if (stroke)
            target->setStrokeColor(color ? color : platform::Color::black());
        else
            target->setNonStrokeColor(color ? color : platform::Color::white());
        return true;
    }
    return false;
}

bool VLDPDFCapture::paintOperator(const std::string& op) {
    // Close, fill, stroke, even-odd of each painting operator.
    static const std::pair<const char*, std::array<bool, 4>> kPaints[] = {
        {"f", {false, true, false, false}}, {"F", {false, true, false, false}},
        {"f*", {false, true, false, true}}, {"S", {false, false, true, false}},
        {"s", {true, false, true, false}},  {"B", {false, true, true, false}},
        {"B*", {false, true, true, true}},  {"b", {true, true, true, false}},
        {"b*", {true, true, true, true}},
    };
    // The flags go to paint in table order: b* calls it with all four true, S with stroke alone.
    for (const auto& [name, how] : kPaints) {
        if (op == name) {
            paint(how[0], how[1], how[2], how[3]);
            return true;
        }
    }
    // W and W* hand the path to the state but leave it in place, because the operator that follows
    // still paints it, or drops it with n.
    if (op == "n")
        currentPath->removeAllPoints();
    else if (op == "W")
        topState().setClippingPathNonZeroCaptureState(*currentPath);
    else if (op == "W*")
        topState().setClippingPathEvenOddCaptureState(*currentPath);
    else
        return false;
    return true;
}

bool VLDPDFCapture::stateOperator(const std::string& op, PDFOperandStack& stack,
                                  const VLDPDFResourceContent& resources) {
    // This refers to the state object and not to its slot in states, so the vector may grow during
    // q without harming it.
    VLDPDFCaptureState& state = topState();
    double number = 0;
    long long integer = 0;
    std::string name;
    if (op == "q") {
        if (states.size() < limits.stateDepth)
            states.push_back(state.copy());
    } else if (op == "Q") {
        // An unmatched Q at the floor does nothing.
        if (states.size() > stateFloor)
            states.pop_back();
    } else if (op == "cm") {
        platform::AffineTransform t;
        if (VLDPDFCaptureState::affineTransformFromScanner(stack, &t)) {
            // The new matrix acts on points first: on a page with offset 792, after 1 0 0 1 10 20
            // cm the point (0, 0) goes to (10, 20) and then to (10, 772).
            state.transformCaptureState().affineTransform().prependTransform(t);
            state.scaleLineWidthWithCatTransform(t);
        }
    } else if (op == "w") {
        // Widths below 0.035, zero and negative ones included, become 1.0; 0.035 itself is kept.
        if (stack.popNumber(&number))
            state.setLineWidthCaptureState(number < 0.035 ? 1.0 : number);
    } else if (op == "J") {
        if (stack.popInteger(&integer))
            state.setLineCapStyleWithPDFInt(integer);
    } else if (op == "j") {
        if (stack.popInteger(&integer))
            state.setLineJoinStyleWithPDFInt(integer);
    } else if (op == "M") {
        if (stack.popNumber(&number))
            state.setMiterLimitWithPDFReal(number);
    } else if (op == "d") {
        state.setDashPatternWithScannerStack(stack);
    } else if (op == "ri") {
        if (stack.popName(&name))
            state.setRenderingIntentCaptureState(VLDPDFCaptureState::renderingIntentWithString(name));
    } else if (op == "i") {
        if (stack.popNumber(&number))
            state.setFlatnessTolerance(number);
    } else if (op == "gs") {
        // gs puts a different object on top of the stack, so state must not be used after the
        // assignment. A null result leaves the current state in place.
        if (Ref<VLDPDFCaptureState> changed = state.graphicStateFromScanner(stack, resources.extGStatesDict))
            states.back() = changed;
    } else {
        return false;
    }
    return true;
}

bool VLDPDFCapture::resourceOperator(const std::string& op, PDFOperandStack& stack,
                                     const VLDPDFResourceContent& resources) {
    if (op != "Do" && op != "sh" && op != "MP")
        return false;
    std::string name;
    // The name is the last operand of all three operators, so it is popped once here. Without one
    // the operator counts as handled and does nothing.
    if (!stack.popName(&name))
        return true;
    if (op == "Do")
        paintXObject(name, resources);
    else if (op == "sh")
        paintShading(name, stack, resources);
    else
        log.push_back("MP /" + name);
    return true;
}

void VLDPDFCapture::handleOperator(const std::string& op, PDFOperandStack& stack,
                                   const VLDPDFResourceContent& resources) {
    // Counted before anything is tried, so unknown operators use up the budget as well.
    ++operatorCount;
    if (pathOperator(op, stack) || paintOperator(op) || stateOperator(op, stack, resources) ||
        resourceOperator(op, stack, resources) || textOperator(op, stack, resources))
        return;
    // Colours; everything else captures nothing here.
    colorOperator(op, stack, resources);
}

Ref<VLDGroup> VLDPDFCapture::stopCaptureDraw() {
    // Since the array is emptied at the end, a second call gives null unless more was captured in
    // between.
    if (graphics.empty())
        return nullptr;
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    const std::int32_t edit = document ? document->groupEdit() : kDocumentGroupEditUnset;
    group->setGraphicShadow(VLDShadow::sharedDefaultDefault());
    // Rotated text waits for the whole page before it is laid out.
    for (Ref<VLDGraphic>& graphic : graphics)
        if (auto* placeholder = dynamic_cast<VLDPDFRotatedTextPlaceHolder*>(graphic.get())) {
            // The placeholder needs the document before it makes its final graphic, which then
            // takes its place in the array and so keeps the stacking order.
            placeholder->setPlaceholderDocument(document);
            graphic = placeholder->closeOutGraphic();
        }
    // Promotion and combining both replace graphics, so they run before the loop that hands out
    // tags; only graphics that end up in the group get one.
    promoteConvertedGraphics(graphics);
    if (autoCombine)
        graphics = checkForSingleCharTextRunsWithGraphics(std::move(graphics), 0);
    std::size_t images = 0;
    for (const Ref<VLDGraphic>& graphic : graphics) {
        std::uint32_t tag = 0;
        graphic->setGraphicTagString(buildGraphicTagStringSettingTag(&tag));
        graphic->setGraphicTag(tag);
        graphic->setGraphicDocument(document);
        if (dynamic_cast<const VLDImage*>(graphic.get()))
            ++images;
    }
    group->groupAddGraphics(graphics);
    group->generateHiddenBounds();
    group->generateVisibleBounds();
    group->generateSelectedBounds();
    group->assignGroupEdit(edit);
    group->setGroupEditInEffect(edit);
    // Tiling is looked into only from the fourth image on. The hidden bounds are then made once
    // more, so that they match the group as it stands after the check.
    if (images > 3)
        group->imageTilingCheck();
    group->generateHiddenBounds();
    group->didChange();
    graphics.clear();
    return group;
}

namespace {

HookSlot<PDFConversionHooks> installedPDFConversionHooks;

} // namespace

void installPDFConversionHooks(PDFConversionHooks* hooks) {
    installedPDFConversionHooks.install(hooks);
}

Ref<VLDGroup> capturePDFGraphics(const platform::PlistData& data, GraphicDocument* document,
                                 std::optional<std::size_t> page) {
    VLDPDFCapture capture(document);
    PDFConversionHooks* hooks = installedPDFConversionHooks.installed();
    // The settings act while the pages are scanned, so they have to be in place before it starts.
    // Without hooks the capture keeps its own defaults.
    if (hooks) {
        capture.setAutoCombineText(hooks->autoCombineText());
        capture.setRecordFontConversions(hooks->recordFontConversions());
    }
    // Page 0 is a real choice, and only an absent page means the whole file; the test therefore
    // asks whether there is a value, not what it is.
    if (!(page ? capture.captureDrawPDFPage(data, *page) : capture.captureDrawPDF(data)))
        return nullptr;
    for (const std::string& line : capture.logLines())
        std::fprintf(stderr, "velonmar: %s\n", line.c_str());
    for (const std::string& line : capture.fontReports())
        std::fprintf(stderr, "velonmar: %s\n", line.c_str());
    Ref<VLDGroup> group = capture.stopCaptureDraw();
    // The hooks are told even when group is null, since fonts can be missing from a conversion
    // that captured nothing.
    if (!capture.fontsNotFound().empty() && hooks)
        hooks->reportFontsNotFound(document, capture.fontsNotFound());
    if (hooks && hooks->recordFontConversions())
        hooks->fontConversionsRecorded(document);
    return group;
}

std::vector<Ref<VLDGraphic>> convertPDFImageToGroup(const VLDImage& image, const platform::PlistData& pdf,
                                                    std::size_t page) {
    // One page is captured alone, so its top lies at 0 and the move below need not allow for the
    // pages before it.
    const Ref<VLDGroup> group = capturePDFGraphics(pdf, image.graphicDocument(), page);
    if (!group)
        return {};
    std::vector<Ref<VLDGraphic>> graphics = image.prepareArrayForTransform({group});
    if (graphics.empty())
        return graphics;
    const platform::AffineTransformStruct& m = image.combinedTransforms().transformStruct();
    const Point p = image.imagePoint();
    const double h = image.hiddenBounds().size.height;
    // The move combines the image's translation with its place and height: tX 0 and x 30 give dx
    // 30; tY 500, y 100 and height 200 give dy 200.
    const double dx = m.tX + p.x;
    const double dy = m.tY - (p.y + h);
    // A move this small in both directions is skipped, and the graphics go back without passing
    // through the loop below.
    if (std::fabs(dx) <= 0.001 && std::fabs(dy) <= 0.001)
        return graphics;
    // Only the translation follows the image; its rotation and scaling are not applied.
    VLDAffineTrans move(platform::AffineTransform::translation(dx, dy));
    move.setPureTranslation(true);
    for (const Ref<VLDGraphic>& graphic : graphics) {
        graphic->setGraphicDocument(image.graphicDocument());
        graphic->transformGraphic(move);
        graphic->clearEffects();
        // Bounds depend on position and effects, so they are made only after the move and the
        // clearing.
        graphic->generateHiddenBounds();
        graphic->generateVisibleBounds();
        graphic->generateSelectedBounds();
    }
    return graphics;
}
