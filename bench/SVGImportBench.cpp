// SVG import of the generated drawing of 10,000 graphics, from our own SVG export of it, each in a process
// of its own, beside rsvg-convert reading the same file:
// - "plain": the export as written (every graphic styled by its own attributes);
// - "sheet": the same drawing with each distinct style moved into a class rule of one style sheet;
// - "uses": 2,000 uses of five symbols whose shapes take linear gradient fills and clip paths;
// - "text": 10,000 texts, some of two rows;
// - "plain-1k" and "plain-100k": the plain picture of 1,000 and 100,000 graphics, open + PNG only;
// - "plain(Mobile Friendly)": the plain picture, open + PNG, with our side storing its graphics' forms in
//   "Mobile Friendly", as the program does from launch (the other rows keep the default form).
// Each row names the work of both sides, so that a ratio compares equal work:
// - "-open+PNG/rsvg-convert-PNG": both read the SVG and write a PNG of the whole picture at its size in
//   pixels (ours opens it as a new drawing and writes it by the PNG export a user runs, which draws it in
//   bands and compresses each beside the drawing of the next);
// - "-open/rsvg-convert-1px": ours opens the file as a new drawing (read, layers built, load ended), the
//   peer reads it and draws a PNG of one pixel, its nearest to reading alone;
// - "-read/librsvg-load": ours runs only the read operation that turns the file into layers and the
//   dictionary of the drawing's settings (the layers' builds then remake each graphic through its stored
//   form), beside librsvg loading the same file into its document (parsed and styled, nothing drawn), by
//   the small program bench/peers/LibrsvgLoad.cpp;
// - "-parse/librsvg-load": ours runs only the reader, beside the same peer.
// The summary gives the medians, our CPU time, the peak resident memory of each side and the ratios (peer /
// ours: above 1, ours is faster).

#include "DrawingFiles.h"
#include "PeerRuns.h"
#include "SVGPictureExport.h"

#include "document/GraphicClasses.h"
#include "document/LayerSelectModes.h"
#include "document/VLDDocExchangeImportOperations.h"
#include "exchange/svg/reader/VLDXMLParserDelegate.h"
#include "exchange/svg/writer/VLDSVGWriter.h"
#include "foundation/ReverseCompatibleSetting.h"

#include "platform/XmlParser.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kGraphicCount = 10000;
constexpr int kLayerCount = 4;
const char* const kPeers[] = {"rsvg-convert"};
const char* const kPictures[] = {"plain", "sheet", "uses", "text"};
// The plain picture at a tenth and ten times the graphics, for how open + PNG grows (the drawing area grows
// with the graphics, and so does the PNG on both sides).
const std::pair<const char*, int> kSizedPictures[] = {{"plain-1k", 1000}, {"plain-100k", 100000}};
constexpr int kTextCount = 10000;
constexpr int kTextsAcross = 20;
constexpr int kUseCount = 2000;
constexpr int kSymbolCount = 5;
constexpr int kUsesAcross = 50;
constexpr int kUseSpacing = 40;

fs::path pictureFile(const fs::path& folder, const std::string& picture) {
    return folder / (picture + ".svg");
}

// Symbols drawn through uses: a gradient-filled rectangle and a clipped one each, placed on a grid.
std::string usesDrawing() {
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        << "width=\"" << kUsesAcross * kUseSpacing << "\" height=\""
        << (kUseCount / kUsesAcross + 1) * kUseSpacing << "\"><defs>\n";
    for (int s = 0; s < kSymbolCount; ++s) {
        out << "<linearGradient id=\"g" << s << "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"" << s % 2
            << "\"><stop offset=\"0\" stop-color=\"#" << s << "0a0f0\"/><stop offset=\"0.5\" "
            << "stop-color=\"white\"/><stop offset=\"1\" stop-color=\"navy\"/></linearGradient>\n"
            << "<clipPath id=\"c" << s << "\"><circle cx=\"10\" cy=\"10\" r=\"" << 8 + s
            << "\"/></clipPath>\n"
            << "<symbol id=\"s" << s << "\"><rect width=\"30\" height=\"12\" rx=\"" << s << "\" fill=\"url(#g"
            << s << ")\"/><rect y=\"14\" width=\"30\" height=\"16\" fill=\"teal\" "
            << "clip-path=\"url(#c" << s << ")\"/></symbol>\n";
    }
    out << "</defs>\n";
    for (int n = 0; n < kUseCount; ++n)
        out << "<use xlink:href=\"#s" << n % kSymbolCount << "\" x=\"" << n % kUsesAcross * kUseSpacing
            << "\" y=\"" << n / kUsesAcross * kUseSpacing << "\"/>\n";
    out << "</svg>\n";
    return out.str();
}

// Text elements in rows: every fourth with two stacked spans, every tenth turned, styles varied.
std::string textDrawing() {
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kTextsAcross * 120 << "\" height=\""
        << (kTextCount / kTextsAcross + 1) * 30 << "\">\n";
    for (int n = 0; n < kTextCount; ++n) {
        const int x = n % kTextsAcross * 120;
        const int y = n / kTextsAcross * 30 + 20;
        out << "<text x=\"" << x << "\" y=\"" << y
            << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"" << 9 + n % 5 << "\""
            << (n % 10 == 0 ? " transform=\"rotate(5 " + std::to_string(x) + " " + std::to_string(y) + ")\""
                            : "")
            << (n % 3 == 0 ? " text-anchor=\"middle\" fill=\"navy\"" : "") << ">";
        if (n % 4 == 0)
            out << "<tspan x=\"" << x << "\" y=\"" << y << "\">Text " << n << "</tspan><tspan x=\"" << x
                << "\" y=\"" << y + 12 << "\" font-weight=\"bold\">row two</tspan>";
        else
            out << "Text number " << n;
        out << "</text>\n";
    }
    out << "</svg>\n";
    return out.str();
}

// The text with every style="..." replaced by a class, the classes' rules in one sheet after the root's
// start tag.
std::string withStyleSheet(const std::string& text) {
    std::map<std::string, std::string> classes;
    std::string body;
    body.reserve(text.size());
    const std::string marker = "style=\"";
    std::size_t at = 0;
    for (;;) {
        const std::size_t found = text.find(marker, at);
        const std::size_t close = found == std::string::npos ? found : text.find('"', found + marker.size());
        if (close == std::string::npos) {
            body.append(text, at, std::string::npos);
            break;
        }
        const std::string style = text.substr(found + marker.size(), close - found - marker.size());
        auto [entry, added] = classes.emplace(style, "s" + std::to_string(classes.size()));
        body.append(text, at, found - at);
        body += "class=\"" + entry->second + "\"";
        at = close + 1;
    }
    std::string sheet = "<style type=\"text/css\"><![CDATA[\n";
    for (const auto& [style, name] : classes)
        sheet += "." + name + " {" + style + "}\n";
    sheet += "]]></style>";
    const std::size_t root = body.find("<svg");
    const std::size_t rootEnd = root == std::string::npos ? root : body.find('>', root);
    if (rootEnd == std::string::npos)
        return body;
    return body.insert(rootEnd + 1, sheet);
}

// Our export of the generated drawing of count graphics with every layer shown, so that all of its graphics
// are written; empty when it cannot be written.
std::string generatedPicture(int count) {
    const platform::Ref<VLDDocument> document = generatedDrawing(count, kLayerCount);
    document->setLayerSelect(kLayerSelectShowAll);
    platform::PlistData svg;
    if (!svgDataForDocument(*document, &svg))
        return {};
    return std::string(svg.begin(), svg.end());
}

bool generatePictures(const fs::path& folder) {
    const std::string text = generatedPicture(kGraphicCount);
    if (text.empty())
        return false;
    for (const auto& [picture, count] : kSizedPictures) {
        const std::string sized = generatedPicture(count);
        if (sized.empty())
            return false;
        std::ofstream(pictureFile(folder, picture), std::ios::binary) << sized;
    }
    std::ofstream(pictureFile(folder, "plain"), std::ios::binary) << text;
    std::ofstream(pictureFile(folder, "sheet"), std::ios::binary) << withStyleSheet(text);
    std::ofstream(pictureFile(folder, "uses"), std::ios::binary) << usesDrawing();
    std::ofstream(pictureFile(folder, "text"), std::ios::binary) << textDrawing();
    return true;
}

// The reader alone: one pass, and the second when the first asks for it, as the read operation runs them,
// ending in layers but without the drawing's dictionary.
bool parseOnly(const platform::PlistData& bytes) {
    VLDSVGReadSettings settings;
    settings.pixelScale = 0.8;
    VLDXMLParserDelegate delegate("", settings);
    platform::XmlParser first(bytes, &delegate);
    delegate.setParser(&first);
    bool parsed = first.parse() && !delegate.delegateParsingError();
    if (parsed && delegate.secondPassNeeded()) {
        delegate.clearForSecondPass();
        platform::XmlParser second(bytes, &delegate);
        delegate.setParser(&second);
        parsed = second.parse() && !delegate.delegateParsingError();
    }
    return parsed && !delegate.parserResultLayers().empty();
}

// "<picture>" opens the file as a new drawing; "png:<picture>" opens it and writes a PNG of it, and
// "launch-png:<picture>" does so in the stored form the program sets at launch; "read:<picture>" runs the
// read operation alone (the file parsed into layers and the drawing's settings), without building a document
// from them; "parse:<picture>" runs only the reader.
int runOurWork(const std::string& work, const fs::path& folder) {
    // Every class the program knows, as at launch: texts and images read as themselves, not as the
    // placeholder of an unknown class.
    registerGraphicClasses();
    const std::size_t colon = work.find(':');
    if (work.starts_with("launch-png:") || work.starts_with("png:")) {
        if (work.starts_with("launch-png:"))
            setReverseCompatible(kReverseCompatibleMobileFriendly);
        platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
        const std::string picture = work.substr(colon + 1);
        return openAndWritePNG(pictureFile(folder, picture), folder / ("ours-" + picture + ".png"),
                               rootPixelWidth(pictureFile(folder, picture)), AfterPNG::leaveProcess)
                   ? 0
                   : 1;
    }
    if (colon != std::string::npos) {
        std::ifstream in(pictureFile(folder, work.substr(colon + 1)), std::ios::binary);
        const platform::PlistData bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (work.starts_with("parse:"))
            return parseOnly(bytes) ? 0 : 1;
        const platform::Ref<VLDDocSVGOperation> read =
            platform::make<VLDDocSVGOperation>(kDocumentTypeSVG, bytes);
        platform::OperationQueue queue;
        queue.addOperation(read);
        queue.waitUntilAllOperationsAreFinished();
        return read->docDict().isDictionary() ? 0 : 1;
    }
    const std::string picture = work;
    platform::RunLoop::main().setClock(platform::make<platform::TestClock>());
    const platform::Ref<VLDDocument> document =
        openDrawingFully(pictureFile(folder, picture), kDocumentTypeSVG);
    if (!document || document->layers().empty())
        return 1;
    return 0;
}

std::vector<Comparison> comparisons(const fs::path& folder) {
    std::vector<Comparison> all;
    for (const std::string picture : kPictures) {
        const std::string svg = pictureFile(folder, picture).string();
        const std::string peerPNG = (folder / ("peer-" + picture + ".png")).string();
        all.push_back({"SVG-" + picture + "-open+PNG/rsvg-convert-PNG",
                       "png:" + picture,
                       "rsvg-convert",
                       {"rsvg-convert", "-f", "png", "-o", peerPNG, svg}});
        // The peer program cannot open without drawing: a picture of one pixel draws next to nothing.
        all.push_back({"SVG-" + picture + "-open/rsvg-convert-1px",
                       picture,
                       "rsvg-convert",
                       {"rsvg-convert", "-f", "png", "-w", "1", "-h", "1", "-o", peerPNG, svg}});
        // Part of the import, beside the peer library's load alone.
        for (const std::string stage : {"read", "parse"})
            all.push_back({"SVG-" + picture + "-" + stage + "/librsvg-load",
                           stage + ":" + picture,
                           VELONMAR_LIBRSVG_LOAD,
                           {VELONMAR_LIBRSVG_LOAD, svg}});
    }
    all.push_back({"SVG-plain(Mobile Friendly)-open+PNG/rsvg-convert-PNG",
                   "launch-png:plain",
                   "rsvg-convert",
                   {"rsvg-convert", "-f", "png", "-o", (folder / "peer-plain.png").string(),
                    pictureFile(folder, "plain").string()}});
    for (const auto& [picture, count] : kSizedPictures)
        all.push_back({std::string("SVG-") + picture + "-open+PNG/rsvg-convert-PNG",
                       std::string("png:") + picture,
                       "rsvg-convert",
                       {"rsvg-convert", "-f", "png", "-o", (folder / "peer-sized.png").string(),
                        pictureFile(folder, picture).string()}});
    return all;
}

void printSummary() {
    printPeerTable("SVG import of 10,000 graphics (and 1,000 and 100,000), of 2,000 uses and of 10,000 texts "
                   "(medians; ratio = peer / ours: above 1, ours is faster or smaller); each row names both "
                   "sides' work",
                   false);
    printMissingPeers({std::begin(kPeers), std::end(kPeers)});
}

} // namespace

int main(int argc, char** argv) {
    return runPeerBenchmarkProgram(argc, argv,
                                   {"velonmar-svg-import-bench-", kGraphicCount, kLayerCount, runOurWork,
                                    comparisons, printSummary, generatePictures});
}
