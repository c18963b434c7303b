// Steps on large drawings that must grow with the drawing, not with its square, each timed at two sizes a
// factor of ten apart, or at three (those starting at 2,000 graphics), with the growth printed at the end
// (goal: at most x11 per x10; quadratic work grows x100). From 2,000 to 20,000 graphics a step's data
// outgrows the processor's caches, so its time there can grow x13-14 for x10.0 the instructions (callgrind);
// from 20,000 to 200,000 the smaller drawing's data still largely fits in the last cache and the larger's
// does not, so the time can grow x12-15 there too:
// - "WalkEveryGraphic": one look at each graphic of a drawing of rectangles, all selected, in its window
//   (whether it is selected, and its bounds): what the caches alone add to the growth of a step over it.
//   "WalkShapesHoldingText" the same over rectangles each holding a text; the "Cold" rows sweep the caches
//   first, as the undo rows do. Each other row's growth is printed beside its walk's.
// - "SaveDistinctFills": the XML form of a drawing of rectangles that each have a fill colour of their
//   own, built and written in memory; every style is a distinct value the archive store keeps.
// - "SVGFirstClipPath": the SVG reader alone on a file of as many clip paths as rectangles, defined first,
//   every rectangle naming the first of them, which holds them all; the "passes" counter says how often
//   the reader went over the file.
// - "SelectAll": Edit > Select All on a drawing of rectangles on one layer in its window; the selection is
//   cleared again outside the timing. "SelectAllAndRedraw" draws the window's part of the drawing after
//   it, with the selection's knobs, as the window's next paint does.
// - "ConvertSelection": Tools > Convert of every rectangle of a drawing, tagged as an open tags them, to
//   polygons, in its window without its paint; each polygon's tag is checked against the drawing as it is
//   put in. "UndoConvertSelection" and "RedoConvertSelection" take the same conversion, made as one undo
//   step outside the timing, back and again, starting with the drawing out of the processor's caches.
// - "ConvertShapesHoldingText": Tools > Convert of every rectangle of a drawing, each holding a text
//   directly above it, to lines, which take no text: each rectangle gives four lines and its text stays
//   above them, unlinked. "ConvertShapesWithTextsOnTop" the same with all the texts above all the
//   rectangles: each text's copy takes its rectangle's place above its lines, and the text leaves.
//   "ConvertShapesHoldingTextToPaths" the same to paths, each of which takes a copy of its rectangle's text,
//   linked while the text is still there.
// - "OrientShapesHoldingText": Format > Orient > Absolute 45 degrees of such a drawing, rectangles and texts
//   all selected: each text gives way to a turned copy, the rectangles holding text staying as they are.
// - "FilledShapesHoldingText": Path > Convert to Filled Shape of such a drawing, rectangles and texts all
//   selected: each rectangle gives way to a filled shape that takes a copy of its text.
// - "InteractiveScaleOfShapesHoldingText": Format > Interactive > Scale of such a drawing, rectangles and
//   texts all selected: each rectangle goes into a group of its own with its text.
// - "GroupShapesHoldingText": Arrange > Group of such a drawing, rectangles and texts all selected: the
//   rectangles leave with their texts and go into one group.
// - "FlipPaths": Arrange > Flip Horizontal of every path of a drawing of three-point paths, all selected;
//   each path gives way to a flipped copy.
// - "ApplyFreeTransforms": Arrange > Apply Free Transform of every rectangle of a drawing, each in a free
//   transform of its own stretched to twice its width, all selected.
// - "OrientPaths": Arrange > Orient of every path of such a drawing to 90 degrees, all selected; each
//   path gives way to a turned copy.
// - "DragDuplicateOnEachLayer": an option-drag duplicate of every rectangle of a drawing of two layers,
//   all selected, in a layer-select mode that copies each graphic on its own layer, just above it.
// - "SVGNamedGraphics": the SVG elements of rectangles all of one name, their ids taken from the name.
// - "DropFromAnotherDrawing": a copy of every rectangle of a drawing dropped into its window, as dragged from
//   another drawing's; the graphics come in selected.
// - "CropSelection": Image > Crop of every rectangle of a drawing, all selected, by the topmost of them.
// - "ConvertImagesToTheirLayer": Convert To Vector Graphic(s) of images of rectangles filling a layer, all
//   selected, each made from a rectangle of another layer, where its rectangle goes back to.
// - "ConvertImagesHoldingText": Convert To Vector Graphic(s) of images of rectangles, each holding a text
//   directly above it, all selected with their texts: each image gives way to its rectangle, which takes a
//   copy of the text.
// - "DuplicateShapesHoldingText": Edit > Duplicate in place of every rectangle of a drawing, each holding a
//   text (as ConvertShapesHoldingText's), all selected with their texts.
// - "TypingWatchesRunOut": the texts of a drawing of rectangles each holding one (as ConvertShapesHolding
//   Text's), just made and still watching for typing, as many texts pasted or converted are, in its window:
//   their watches running out as the run loop reaches the end of their interval, each telling its text to
//   lay out and show itself again.
// - "DeleteSelection": Edit > Delete of every rectangle of a drawing, all selected (outside the timing), in
//   its window without its paint. "UndoDeleteSelection" takes that deletion back, each graphic put back
//   on its own, the caches swept first as for the conversion's undo. "DeleteEveryOther" and
//   "UndoDeleteEveryOther" the same with every other rectangle selected.
// - "PasteSelection": Edit > Paste of a copy of every rectangle of a drawing into the same drawing, which
//   then holds twice as many; the copy is made outside the timing. "UndoPasteSelection" and
//   "RedoPasteSelection" take that paste back and again, the caches swept first.
// - "FlowedTextRegions": the lines of a text laid out inside a shape of as many regions as the row says,
//   twenty across (a compound path, as an SVG flowed text's region of one path of many parts becomes),
//   about three words for each region; the "lines" counter says how many lines it took.
// - "LinkConnectorEnds": after a drawing is read, its connectors finding the graphics their ends name by
//   tag: as many connectors as rectangles, each joining one rectangle to the next, on one layer, the
//   connectors read without tags of their own (each is given one);
//   "LinkConnectorEndsAcrossLayers" the same with the connectors on a layer of their own.
// - "GroupConnected": Arrange > Group of every graphic of a drawing of rectangles, each joined to the next
//   by a connector (half the row's graphics each), the connectors going into the group with them;
//   "UngroupConnected" takes that group apart again.
// - "UngroupMany": Arrange > Ungroup of a drawing of groups of two rectangles each, all selected.
// - "WeldSelection": Arrange > Weld of every rectangle of a drawing, all selected, the weld ordering its
//   members end to end; "ReadWeld" reads such a weld back from its stored form, as opening a drawing does.
// - "BlendSelection": Format > Blend of every rectangle of a drawing, all selected, into one blend.
// - "ReorderGroupMembers": the members of a group of rectangles, in a drawing, put in the reverse order,
//   as the graphic inspector's Front of every member row but the front one gives them.
// - "RotateSelection": a turn of every rectangle of a drawing, all selected, as the rotate tool ends one.
// - "SmoothSelection": Path > Smooth of every rectangle of a drawing, all selected.
// - "FreeTransformSelection": Arrange > Free Transform of every rectangle of a drawing, all selected.
// - "InspectorRowsOfLayer": the graphic inspector's outline showing every row of a layer of rectangles:
//   each row's record is made and asked for its place under the layer, as the outline does for each row
//   it shows or selects.
// - "DuplicateConnected": Edit > Duplicate in place of a connected drawing (as GroupConnected's).
// - "MoveToLayer": every graphic of a layer of rectangles, all selected, moved to another layer.
// - "BandSelect": a selection band dragged with the arrow tool across a window filled with rectangles, in
//   twenty moves, catching them all; "BandSelectNodes" the same with the node edit tool, a node of each;
//   "BandShrinkNodes" that band taken back at the end, four fifths of the nodes leaving it; "BandDeselect"
//   the rectangle selection tool's band, set to deselect, across a drawing all selected.
// - "MoveWalls": every wall of a plan of square rooms, four walls each mated at its corners, all selected,
//   moved by the selection's move (as a drag step, or the copies of Edit > Duplicate); each wall freed from
//   its mates looks for mates again where it stands.
// - "MoveFurnishedWalls": the walls of a plan of rooms ten times as large, each furnished with sixteen
//   small rectangles, all the walls selected and moved as MoveWalls' are: long walls among small graphics.
// - "DeleteWalls": Edit > Delete of every wall of MoveWalls' plan, all selected, each wall letting go of its
//   mates; "UndoDeleteWalls" takes that deletion back, each wall gluing its ends again.
// - "PasteWalls": Edit > Paste of a copy of every wall of MoveWalls' plan into the same drawing, at the
//   paste's offset, each copy mating among those pasted before it.
// - "FlipWalls": Arrange > Flip Horizontal of every wall of MoveWalls' plan, all selected, each in place.
// - "ScaleWalls": the walls of MoveWalls' plan, all selected, scaled by 1.5 about the origin by the
//   transform panel's apply; each wall freed from its mates looks for mates again where it stands.
// - "ConvertAnnotationsToBezier": Tools > Convert > Annotation to Bezier of paths of one line each, in
//   rows, each showing a short annotation, all selected: each path's outline comes in below it.
// - "DistributeAlongPath": Arrange > Distribute Along of a drawing's rectangles, scattered, along a
//   path below them all, all selected, each put where the path's next place is, nearest first;
//   "DistributeAlongPathPiled" the same of copies of one rectangle piled in one place.
// - "SendSelectionBackAcrossLayers": Arrange > Send Selection Back of every rectangle of a drawing of two
//   layers, all selected; those of the upper layer each go above the bottom-most one's place in theirs.
// - "InteractiveScaleOfPivots": Format > Interactive > Scale of every rectangle of a drawing, each turned in
//   a pivot group of its own, all selected: each turn is applied before its rectangle is wrapped anew.
// - "NudgeNodes": with the node edit tool, the right arrow key nudging one selected node of each of a
//   layer's paths (each path gives way to a copy with its node moved); "DeleteNodes" Edit > Delete of
//   those nodes instead.
// - "RibbonOfALongCurve": Tools > Convert > Ribbon of one closed path of many nodes, every other one
//   reached by a curve.
// - "OrientOneGroup": Format > Orient > Absolute of one group of rectangles: each member turned takes a
//   fresh tag.
// - "DeleteAcrossLayers", "DuplicateAcrossLayers", "ReverseOrderAcrossLayers", "GroupAcrossLayers":
//   Edit > Delete, Edit > Duplicate in Place, Arrange > Reverse Order and Format > Group > Group of a
//   rectangle on each of many layers, all selected.
// - "WeldPiledCopies": Format > Group > Weld of copies of one rectangle piled in one place.
// - "LockNestedGroups": Format > Lock > Lock Move of groups nested many deep, a rectangle at each level.
// - "OrientAlternatingLayers": Format > Orient > Absolute 30 degrees of the rectangles of two layers,
//   selected one of each layer in turn: the command meets the layers by turns, and each meeting replaces
//   one graphic.
// - "ShowRulersThenDeselect": View > Show Rulers with every rectangle of a drawing selected, each marked on
//   the rulers, then Edit > Select None.
// - "UndoOrientAcrossLayers", "UndoPerpendicularGroups", "UndoOrientShapesHoldingText",
//   "UndoInteractiveScaleOfShapesHoldingText" and "RedoGroupConnected" (each with its "Redo" or "Undo"
//   twin): Edit > Undo, and Redo after it, of Format > Orient > Absolute 30 degrees of a rectangle on each
//   of many layers, Format > Orient > Perpendicular CW of groups of two rectangles (the rulers shown, the
//   first clicked before Select All, its markers shown on them), Orient > Absolute 45
//   degrees and Format > Interactive > Scale of shapes holding texts, and Format > Group of a connected
//   drawing, each made as the drawing's first step (its selection's changes not undone with it) and
//   timed from the caches swept, as for the conversion's undo.

#include "BenchDocumentHooks.h"
#include "RatioReporter.h"

#include "canvas/CanvasToolState.h"
#include "canvas/VLDDocumentView.h"
#include "canvas/commands/BlendGroupHooks.h"
#include "canvas/commands/ConvertCommands.h"
#include "canvas/commands/CopyCommands.h"
#include "canvas/commands/DeleteCommands.h"
#include "canvas/commands/DropCommands.h"
#include "canvas/commands/DuplicateCommands.h"
#include "canvas/commands/FlipCommands.h"
#include "canvas/commands/GroupCommands.h"
#include "canvas/commands/InteractiveCommands.h"
#include "canvas/commands/MorphCommands.h"
#include "canvas/commands/OrientCommands.h"
#include "canvas/commands/PasteCommands.h"
#include "canvas/commands/PathCommands.h"
#include "canvas/commands/RotationCommands.h"
#include "canvas/commands/SelectCommands.h"
#include "canvas/commands/StackingCommands.h"
#include "canvas/commands/ToggleCommands.h"
#include "canvas/pasteboard/CanvasPasteboardTypes.h"
#include "document/DocumentHooks.h"
#include "document/DocumentTypes.h"
#include "document/GraphicClasses.h"
#include "document/VLDDisplayDetails.h"
#include "document/VLDDocument.h"
#include "document/VLDDocumentDictionary.h"
#include "document/VLDDocumentTagRepair.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "effects/VLDBlend.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/reader/VLDXMLParserDelegate.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/VLDAffineTrans.h"
#include "images/VLDImage.h"
#include "model/GraphicTagHooks.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDPivotInteractive.h"
#include "model/VLDWeld.h"
#include "panels/VLDFreeTransformPanel.h"
#include "panels/VLDGRecord.h"

#include "annotations/VLDAnnotation.h"
#include "annotations/VLDConnector.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDConnectorSpec.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallMateBatch.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextContainer.h"
#include "window/VLDDocumentRuler.h"
#include "window/VLDDocumentWindowController.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Clock.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/Pasteboard.h"
#include "platform/RunLoop.h"
#include "platform/ScriptedEventSource.h"
#include "platform/TextAttributes.h"
#include "platform/UndoManager.h"
#include "platform/ViewPort.h"
#include "platform/XmlParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using platform::PlistValue;
using platform::Ref;

namespace {

// Steps of each colour component: 47^3 distinct fills, far apart next to the colour tolerance.
constexpr int kComponentSteps = 47;

Ref<const platform::Color> distinctFill(int i) {
    const auto component = [](int step) {
        return static_cast<double>(step % kComponentSteps) / (kComponentSteps - 1);
    };
    return platform::Color::calibratedRGB(component(i), component(i / kComponentSteps),
                                          component(i / (kComponentSteps * kComponentSteps)));
}

// The one layer of a drawing, active and loaded, still empty.
Ref<VLDLayer> onlyLayer() {
    registerShapeGraphicClasses();
    Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName("Layer 0");
    layer->setLayerState(VLDLayer::kLayerStateActive);
    layer->setLayerLoaded(true);
    return layer;
}

// count rectangles on one layer, each filled with a colour of its own.
Ref<VLDDocument> distinctFillDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    for (int i = 0; i < count; ++i) {
        Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
        style->setDrawsFill(true);
        style->setFillColor(distinctFill(i));
        Ref<VLDBezier> graphic =
            platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*style), nullptr, nullptr);
        graphic->setBezPath(platform::BezierPath::pathWithRect(
            platform::makeRect((i % 100) * 12.0, (i / 100) * 12.0, 10, 8)));
        layer->addGraphic(graphic);
    }
    document->setLayers({layer});
    document->makeWindowControllers();
    return document;
}

void saveDistinctFills(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Ref<VLDDocument> document = distinctFillDrawing(count);
    DocumentSaveSettings settings;
    settings.includePreview = false;
    for (auto _ : state) {
        platform::PlistData data;
        if (!documentDataWithDictionary(documentDictionaryForDocument(*document, true, settings),
                                        kDocumentTypeGraphic, &data, nullptr)) {
            state.SkipWithError("the save failed");
            break;
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// count clip paths, each a rectangle around the whole drawing, then count rectangles that all name the
// first one.
std::string firstClipPathDrawing(int count) {
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="2000"><defs>)";
    for (int i = 0; i < count; ++i)
        svg << "<clipPath id=\"c" << i
            << R"("><rect x="-10" y="-10" width="1300" height="2100"/></clipPath>)";
    svg << "</defs>";
    for (int i = 0; i < count; ++i)
        svg << "<rect x=\"" << (i % 100) * 12 << "\" y=\"" << (i / 100) * 12
            << R"x(" width="10" height="8" fill="#3070c0" clip-path="url(#c0)"/>)x";
    svg << "</svg>";
    return svg.str();
}

// The reader's passes as the read operation runs them: the second only when the first asks for it.
int readSVG(const platform::PlistData& bytes, bool* read) {
    VLDSVGReadSettings settings;
    VLDXMLParserDelegate delegate("", settings);
    platform::XmlParser first(bytes, &delegate);
    delegate.setParser(&first);
    bool parsed = first.parse() && !delegate.delegateParsingError();
    int passes = 1;
    if (parsed && delegate.secondPassNeeded()) {
        delegate.clearForSecondPass();
        platform::XmlParser second(bytes, &delegate);
        delegate.setParser(&second);
        parsed = second.parse() && !delegate.delegateParsingError();
        ++passes;
    }
    *read = parsed && !delegate.parserResultLayers().empty();
    return passes;
}

void svgFirstClipPath(benchmark::State& state) {
    const std::string text = firstClipPathDrawing(static_cast<int>(state.range(0)));
    const platform::PlistData bytes(text.begin(), text.end());
    int passes = 0;
    for (auto _ : state) {
        bool read = false;
        passes = readSVG(bytes, &read);
        if (!read) {
            state.SkipWithError("the file did not read");
            break;
        }
    }
    state.counters["passes"] = passes;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kRegionsAcross = 20;
constexpr double kRegionPitchX = 110;
constexpr double kRegionPitchY = 70;

// A text of about three words for each of count regions, held by a shape of those regions.
struct FlowedText {
    Ref<VLDBezier> shape = platform::make<VLDBezier>();
    Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    platform::Size size;

    explicit FlowedText(int count) {
        const Ref<platform::BezierPath> regions = platform::BezierPath::path();
        for (int i = 0; i < count; ++i)
            regions->appendRect(platform::makeRect((i % kRegionsAcross) * kRegionPitchX,
                                                   (i / kRegionsAcross) * kRegionPitchY, 100, 60));
        shape->setBezPath(regions);
        size = {kRegionsAcross * kRegionPitchX, (count / kRegionsAcross + 1) * kRegionPitchY};
        const char* const words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "elit", "sed", "tempor"};
        std::string text;
        for (int i = 0; i < 3 * count; ++i)
            text += std::string(words[i % 8]) + " ";
        platform::TextAttributes attributes;
        attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(20));
        area->setVLDContents(platform::make<platform::AttributedString>(std::string_view(text), attributes));
        area->setHiddenBounds(platform::makeRect(0, 0, 10, 10));
        area->registerConnectionToGraphic(*shape);
    }
};

void flowedTextRegions(benchmark::State& state) {
    FlowedText flowed(static_cast<int>(state.range(0)));
    std::size_t lines = 0;
    for (auto _ : state) {
        platform::LayoutManager manager;
        const Ref<VLDTextContainer> bound = platform::make<VLDTextContainer>(flowed.size);
        bound->loadHostText(flowed.area.get());
        bound->prepareFlowAroundGraphics();
        manager.addTextContainer(bound);
        manager.setAttributedString(flowed.area->vldContents());
        lines = manager.lineFragments().size();
        bound->clearHostText();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// count rectangles, each joined to the next by a connector whose ends name them as a read drawing's do,
// the connectors not yet linked; apart, the connectors on a second layer.
Ref<VLDDocument> connectedDrawing(int count, bool apart) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    Ref<VLDLayer> connectorLayer = layer;
    if (apart) {
        connectorLayer = platform::make<VLDLayer>();
        connectorLayer->setLayerName("Connectors");
        connectorLayer->setLayerLoaded(true);
    }
    const Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
    spec->setConnectorResolution(kConnectorResolutionHalves);
    for (int i = 0; i < count; ++i) {
        const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
        rectangle->bezCreateWithRect(platform::makeRect((i % 100) * 30.0, (i / 100) * 30.0, 10, 8));
        rectangle->setGraphicTagString("R" + std::to_string(i));
        layer->addGraphic(rectangle);
    }
    for (int i = 0; i < count; ++i) {
        const Ref<VLDConnector> connector = platform::make<VLDConnector>();
        PlistValue ends = PlistValue::dictionary();
        ends.set("ConnectorSpec", spec->propertyListRepresentation());
        ends.set("GraphicIdStart", PlistValue::string("R" + std::to_string(i)));
        ends.set("GraphicTargetIndexStart", PlistValue::string("1"));
        ends.set("GraphicIdEnd", PlistValue::string("R" + std::to_string((i + 1) % count)));
        ends.set("GraphicTargetIndexEnd", PlistValue::string("3"));
        PlistValue list = connector->propertyListRepresentation();
        list.set("TargetInfo", ends);
        connector->loadPropertyListRepresentation(list);
        const Ref<platform::BezierPath> path = platform::BezierPath::path();
        path->moveTo({(i % 100) * 30.0 + 10, (i / 100) * 30.0 + 4});
        path->lineTo({((i + 1) % 100) * 30.0, ((i + 1) / 100) * 30.0 + 4});
        connector->setBezPath(path);
        connectorLayer->addGraphic(connector);
    }
    document->setLayers(apart ? std::vector<Ref<VLDLayer>>{layer, connectorLayer}
                              : std::vector<Ref<VLDLayer>>{layer});
    // As a read leaves them: in the drawing, not yet linked.
    for (const Ref<VLDLayer>& each : document->layers())
        for (const Ref<VLDGraphic>& graphic : each->layerGraphics())
            graphic->setGraphicDocument(document.get());
    return document;
}

void linkConnectorEnds(benchmark::State& state, bool apart) {
    const int count = static_cast<int>(state.range(0));
    // The program's tag generator: a connector read without a tag gets one as its ends link.
    BenchDocumentHooks hooks{true};
    installDocumentAppHooks(&hooks);
    for (auto _ : state) {
        state.PauseTiming();
        const Ref<VLDDocument> document = connectedDrawing(count, apart);
        state.ResumeTiming();
        VLDDocumentTagRepair(*document).establishLinks();
        state.PauseTiming();
        const auto& graphics = document->layers()[0]->layerGraphics();
        const auto* last =
            dynamic_cast<const VLDConnector*>(document->layers().back()->layerGraphics().back().get());
        if (!last || last->connectionTargetRecord().targetGraphicOForSpot(1) != graphics.front().get()) {
            state.SkipWithError("a connector end did not find its graphic");
            break;
        }
        state.ResumeTiming();
    }
    installDocumentAppHooks(nullptr);
    state.SetItemsProcessed(state.iterations() * count);
}

constexpr int kWindowWide = 1200;
constexpr int kWindowHigh = 800;

// The rectangle at place at of rows 300 long, 12 apart each way.
Ref<VLDRectangle> rectangleInRows(int at) {
    const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
    rectangle->bezCreateWithRect(platform::makeRect((at % 300) * 12.0, (at / 300) * 12.0, 10, 8));
    return rectangle;
}

// count rectangles on the one layer, active, of a drawing without a window.
Ref<VLDDocument> rectangleDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    for (int i = 0; i < count; ++i) {
        const Ref<VLDRectangle> rectangle = rectangleInRows(i);
        layer->addGraphic(rectangle);
    }
    document->setLayers({layer});
    return document;
}

// count copies of one rectangle piled in one place, as Duplicate in Place leaves them.
Ref<VLDDocument> piledRectangleDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    for (int i = 0; i < count; ++i) {
        const Ref<VLDRectangle> rectangle = rectangleInRows(0);
        layer->addGraphic(rectangle);
    }
    document->setLayers({layer});
    return document;
}

// count rectangles on one layer of a drawing shown in its window.
struct SelectScene {
    explicit SelectScene(int count) : SelectScene([count] { return rectangleDrawing(count); }) {}
    // The drawing that make makes, once the tag generator is installed.
    template <typename Make> explicit SelectScene(Make make) {
        installDocumentAppHooks(&hooks);
        document = make();
        document->makeWindowControllers();
        controller = Ref<VLDDocumentWindowController>::retaining(
            dynamic_cast<VLDDocumentWindowController*>(document->documentWindow()));
        controller->windowDidLoad(platform::makeRect(0, 0, kWindowWide, kWindowHigh));
        controller->setViews();
        document->undoManager()->setGroupsByEvent(false);
    }
    ~SelectScene() {
        controller->documentDeallocating();
        installDocumentAppHooks(nullptr);
    }
    SelectScene(const SelectScene&) = delete;
    SelectScene& operator=(const SelectScene&) = delete;

    BenchDocumentHooks hooks{true};
    Ref<VLDDocument> document;
    Ref<VLDDocumentWindowController> controller;
};

// A connected drawing of count graphics, linked as after a read, in its window.
void makeConnectedScene(std::optional<SelectScene>& scene, int count) {
    scene.reset();
    scene.emplace([count] {
        const Ref<VLDDocument> drawing = connectedDrawing(count / 2, false);
        VLDDocumentTagRepair(*drawing).establishLinks();
        return drawing;
    });
}

// Edit > Duplicate in place of every graphic of a connected drawing: the copies' connections are turned to
// the copies.
void duplicateConnected(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        makeConnectedScene(scene, count);
        VLDDocumentView& view = *scene->controller->documentView();
        platform::UndoManager& undo = *scene->document->undoManager();
        SelectCommands(view).selectAll();
        state.ResumeTiming();
        undo.beginUndoGrouping();
        DuplicateCommands(view).duplicateInPlace();
        undo.endUndoGrouping();
        state.PauseTiming();
        const std::size_t held = scene->document->layers()[0]->layerGraphics().size();
        state.ResumeTiming();
        if (held != 2 * static_cast<std::size_t>(count)) {
            state.SkipWithError("the drawing was not duplicated whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A drawing of count rectangles on one layer, below a second, empty layer of the given name.
Ref<VLDDocument> drawingUnderLayer(int count, const std::string& name) {
    const Ref<VLDDocument> drawing = rectangleDrawing(count);
    const Ref<VLDLayer> other = platform::make<VLDLayer>();
    other->setLayerName(name);
    other->setLayerLoaded(true);
    drawing->setLayers({other, drawing->layers()[0]});
    return drawing;
}

// Every rectangle of a drawing's one layer moved to a second layer, above it, as the details drawer's layer
// pop-up moves the selection.
void moveToLayer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace([count] { return drawingUnderLayer(count, "Other"); });
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        platform::UndoManager& undo = *scene->document->undoManager();
        VLDLayer* target = scene->document->layers()[0].get();
        const std::vector<Ref<VLDGraphic>> selection = view.orderedSelectedGraphics();
        state.ResumeTiming();
        undo.beginUndoGrouping();
        const bool moved = scene->document->moveGraphics(selection, target);
        undo.endUndoGrouping();
        if (!moved || target->layerGraphics().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the graphics did not move");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// One action tool chosen in the tool palette, and nothing else of it.
class ChosenToolState : public CanvasToolState {
public:
    explicit ChosenToolState(int tool, int selection = 0, int action = 0)
        : tool(tool), selection(selection), action(action) {}
    const CanvasGraphicClass* currentGraphicClass() const override { return nullptr; }
    int toolPalletTool() const override { return tool; }
    int selectionTool() const override { return selection; }
    int selectAction() const override { return action; }
    void resetToolSelectionWithTool(int) override {}
    void selectionToolWasUsedResetTool(int) override {}
    void clearHandToolMove() override {}
    void trapArrowToolToolbarItem() override {}
    void clearAllToolSelections() override {}
    void setSelectionToolAndSync(int) override {}
    void returnToArrowSelectTool() override {}
    bool zoomDrag() const override { return false; }
    bool zoomInteractive() const override { return false; }
    bool hasZoomPalette() const override { return false; }
    double zoomPercent() const override { return 100; }
    double maxZoom() const override { return 100; }

private:
    int tool;
    int selection;
    int action;
};

// count tagged paths of three points on one layer.
Ref<VLDDocument> pathDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    for (int i = 0; i < count; ++i) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        const double x = (i % 300) * 12.0;
        const double y = (i / 300) * 12.0;
        outline->moveTo({x, y});
        outline->lineTo({x + 5, y + 8});
        outline->lineTo({x + 10, y});
        path->setBezPath(outline);
        path->setGraphicTag(static_cast<std::uint32_t>(i + 1));
        path->setGraphicTagString("P" + std::to_string(i + 1));
        layer->addGraphic(path);
    }
    document->setLayers({layer});
    return document;
}

// count paths of three points on one layer, the middle point of each a selected node, nudged once by
// the right arrow key with the node edit tool: every path gives way to a copy with its node moved. With
// remove, Edit > Delete takes the nodes out instead, each path keeping its two ends.
void editNodes(benchmark::State& state, bool remove) {
    const int count = static_cast<int>(state.range(0));
    ChosenToolState tools(kActionToolNodeEdit);
    installCanvasToolState(&tools);
    const std::string right = platform::stringFromFunctionKey(platform::kRightArrowFunctionKey);
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace([count] { return pathDrawing(count); });
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        // Vertex knobs start at 9: the middle point.
        for (const Ref<VLDGraphic>& graphic : scene->document->layers()[0]->layerGraphics())
            view.selectNode({graphic->graphicTag(), 10});
        platform::UndoManager& undo = *scene->document->undoManager();
        const platform::Event key =
            platform::Event::keyEvent(platform::EventType::keyDown, {}, 0, 0, right, right, false, 0);
        state.ResumeTiming();
        undo.beginUndoGrouping();
        if (remove)
            DeleteCommands(view).deleteSelection();
        else
            view.keyDown(key);
        undo.endUndoGrouping();
        state.PauseTiming();
        const auto* first =
            dynamic_cast<const VLDBezier*>(scene->document->layers()[0]->layerGraphics()[0].get());
        const auto* last =
            dynamic_cast<const VLDBezier*>(scene->document->layers()[0]->layerGraphics().back().get());
        platform::Point moved[3];
        if (first && !remove)
            first->bezPath()->elementAt(1, moved);
        const bool done = remove ? first && last && first->bezPath()->elementCount() == 2 &&
                                       last->bezPath()->elementCount() == 2 && view.selectedNodes().empty()
                                 : first && moved[0].x > 5 &&
                                       view.selectedNodes().size() == static_cast<std::size_t>(count);
        state.ResumeTiming();
        if (!done) {
            state.SkipWithError(remove ? "the nodes were not deleted" : "the nodes were not nudged");
            break;
        }
    }
    scene.reset();
    installCanvasToolState(nullptr);
    state.SetItemsProcessed(state.iterations() * count);
}

// A window whose pointer events are posted ahead and handed out in time order, as a drag makes them.
struct DragPort : platform::ViewPort {
    platform::Rect visibleRectInWindow() const override {
        return platform::makeRect(0, 0, kWindowWide, kWindowHigh);
    }
    void scrollRootTo(platform::Point) override {}
    void setNeedsDisplayInWindowRect(const platform::Rect&) override {}
    void cursorDidChange(platform::View*) override {}
    platform::EventSource* eventSource() override { return &events; }
    platform::ScriptedEventSource events;
};

// count small rectangles filling the window's view of the drawing, and a band dragged with the arrow tool
// from the top-left corner to the bottom-right in twenty moves, catching more of them at each: all are
// selected at the release. With back, a last move takes the band's corner back two fifths of the way, and
// about four fifths of what it caught leave it. With deselect, everything is selected first and the band
// (the rectangle selection tool's, its action set to deselect) takes all it catches out of the selection.
struct BandRow {
    int tool;
    bool back;
    bool deselect;
};

void bandSelect(benchmark::State& state, BandRow row) {
    const auto [tool, back, deselect] = row;
    constexpr int kMoves = 20;
    const int count = static_cast<int>(state.range(0));
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.setClock(platform::make<platform::TestClock>());
    ChosenToolState tools(tool, deselect ? kSelectionToolRectEnclosing : 0,
                          deselect ? kSelectActionDeselect : 0);
    installCanvasToolState(&tools);
    const int columns = static_cast<int>(std::ceil(std::sqrt(count * 1.5)));
    const double step = 1000.0 / columns;
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace([count, columns, step] {
            Ref<VLDDocument> document = platform::make<VLDDocument>();
            Ref<VLDLayer> layer = onlyLayer();
            for (int i = 0; i < count; ++i) {
                const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
                rectangle->bezCreateWithRect(platform::makeRect(
                    50 + (i % columns) * step, 50 + (i / columns) * step, step / 2, step / 2));
                layer->addGraphic(rectangle);
            }
            document->setLayers({layer});
            return document;
        });
        VLDDocumentView& view = *scene->controller->documentView();
        if (deselect)
            SelectCommands(view).selectAll();
        // The window's root view takes its events from the port.
        platform::View* root = &view;
        while (root->superview())
            root = root->superview();
        platform::ViewPort* const windowPort = root->viewPort();
        DragPort port;
        root->setViewPort(&port);
        const platform::Point from = view.convertPointToView({10, 10}, nullptr);
        const platform::Point to = view.convertPointToView({1150, 1150}, nullptr);
        const double start = loop.clock().now();
        for (int k = 1; k <= kMoves; ++k) {
            const double share = static_cast<double>(k) / kMoves;
            port.events.post(platform::Event::mouseEvent(
                platform::EventType::leftMouseDragged,
                {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share}, 0, start + 0.01 * k));
        }
        const platform::Point backTo{from.x + (to.x - from.x) * 0.4, from.y + (to.y - from.y) * 0.4};
        if (back)
            port.events.post(platform::Event::mouseEvent(platform::EventType::leftMouseDragged, backTo, 0,
                                                         start + 0.01 * (kMoves + 1)));
        port.events.post(platform::Event::mouseEvent(platform::EventType::leftMouseUp, back ? backTo : to, 0,
                                                     start + 0.01 * (kMoves + 2)));
        state.ResumeTiming();
        view.mouseDown(platform::Event::mouseEvent(platform::EventType::leftMouseDown, from, 0, start));
        state.PauseTiming();
        // A node band selects one corner node of each.
        const std::size_t caught =
            tool == kActionToolNodeEdit ? view.selectedNodes().size() : view.selectedGraphics().size();
        root->setViewPort(windowPort);
        state.ResumeTiming();
        if (deselect ? caught != 0
            : back   ? caught == 0 || caught * 2 > static_cast<std::size_t>(count)
                     : caught != static_cast<std::size_t>(count)) {
            state.SkipWithError(("the band caught " + std::to_string(caught)).c_str());
            break;
        }
    }
    scene.reset();
    installCanvasToolState(nullptr);
    state.SetItemsProcessed(state.iterations() * count);
}

// With redraw, the window's part of the drawing is drawn after the command, selection knobs and all.
void selectAll(benchmark::State& state, bool redraw) {
    const int count = static_cast<int>(state.range(0));
    SelectScene scene(count);
    VLDDocumentView& view = *scene.controller->documentView();
    platform::UndoManager& undo = *scene.document->undoManager();
    std::vector<std::uint32_t> pixels(std::size_t(kWindowWide) * kWindowHigh);
    const Ref<platform::GraphicsContext> surface = platform::GraphicsContext::contextForImageBuffer(
        reinterpret_cast<unsigned char*>(pixels.data()), kWindowWide, kWindowHigh, kWindowWide * 4, 1);
    surface->setTarget(platform::DrawingTarget::screen);
    for (auto _ : state) {
        undo.beginUndoGrouping();
        SelectCommands(view).selectAll();
        undo.endUndoGrouping();
        if (redraw) {
            platform::GraphicsContext& context = *surface;
            context.saveGraphicsState();
            context.concatenate(view.transformToWindow());
            view.drawRect(context, view.convertRectFromView(
                                       platform::makeRect(0, 0, kWindowWide, kWindowHigh), nullptr));
            context.restoreGraphicsState();
            context.flushGraphics();
        }
        state.PauseTiming();
        const bool all = view.orderedSelectedGraphics().size() == static_cast<std::size_t>(count);
        view.clearSelection();
        undo.removeAllActions();
        state.ResumeTiming();
        if (!all) {
            state.SkipWithError("not every graphic was selected");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Whether graphics are count graphics, the first of that class.
bool graphicsAre(const std::vector<Ref<VLDGraphic>>& graphics, int count, std::string_view className) {
    return graphics.size() == static_cast<std::size_t>(count) && graphics.front()->className() == className;
}

void convertSelection(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    SelectScene scene(count);
    VLDDocumentTagRepair(*scene.document).makeIDSUnique();
    VLDDocumentView& view = *scene.controller->documentView();
    SelectCommands(view).selectAll();
    for (auto _ : state) {
        ConvertCommands(view).convertToClassCommand("VLDPolygon");
        if (!graphicsAre(view.orderedSelectedGraphics(), count, "VLDPolygon")) {
            state.SkipWithError("not every rectangle was converted");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A command on every graphic of a fresh drawing (of rectangles unless told), all selected (made outside the
// timing), and the class each selected graphic is of after it (with none, only that as many stay selected).
// Larger than the last-level cache of the machines the figures come from (32 MB here).
constexpr std::size_t kCacheSweepBytes = std::size_t{64} << 20;

// Pushes the drawing out of the processor's caches, as the user's pause and the window's paint between a
// command and its undo would. Every size's timed step then starts from memory alike; without it a small
// drawing's starts from the caches its untimed setup has just filled and a large one's does not, which
// made the growth figure larger and more variable than the work.
// The row is marked cold, so that its growth is set beside that of the walk that starts cold too.
void sweepCaches(benchmark::State& state) {
    state.counters["cold"] = 1;
    static std::vector<unsigned char> sweep(kCacheSweepBytes);
    for (std::size_t i = 0; i < sweep.size(); i += 64)
        ++sweep[i];
    benchmark::DoNotOptimize(sweep.data());
    benchmark::ClobberMemory();
}

struct SelectedGraphicsRow {
    void (*command)(VLDDocumentView&);
    std::string_view resultClass;
    // In place of the class: whether the command left the drawing of count graphics as it should.
    bool (*leftWhole)(const VLDDocument&, int count) = nullptr;
    // The drawing of count graphics the command takes.
    Ref<VLDDocument> (*drawing)(int count) = rectangleDrawing;
    // What is done to the selection first, outside the timing.
    void (*prepare)(VLDDocumentView&) = nullptr;
};

void onSelectedGraphics(benchmark::State& state, SelectedGraphicsRow row) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace([&row, count] { return row.drawing(count); });
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        if (row.prepare)
            row.prepare(view);
        state.ResumeTiming();
        row.command(view);
        const bool done = row.leftWhole ? row.leftWhole(*scene->document, count)
                          : row.resultClass.empty()
                              ? view.selectedGraphics().size() == static_cast<std::size_t>(count)
                              : graphicsAre(view.orderedSelectedGraphics(), count, row.resultClass);
        if (!done) {
            state.SkipWithError("the command did not leave every graphic as it should");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The application's tag generator, as the program installs it: each graphic made from another (a turned
// group's members) takes a fresh tag, checked against the drawing's.
struct CountingTags : GraphicTagHooks {
    std::uint32_t issued = 0;
    std::string newGraphicTagString(std::uint32_t* tag) override {
        ++issued;
        if (tag)
            *tag = issued;
        char text[9];
        std::snprintf(text, sizeof text, "%08X", issued);
        return text;
    }
};

// One group of count rectangles.
Ref<VLDDocument> oneGroupDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    std::vector<Ref<VLDGraphic>> members;
    for (int i = 0; i < count; ++i) {
        const Ref<VLDRectangle> rectangle = rectangleInRows(i);
        members.push_back(rectangle);
    }
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics(members);
    layer->addGraphic(group);
    document->setLayers({layer});
    // Its members belong to the drawing, as a group put in by the program's own steps does.
    group->setGraphicDocument(document.get());
    return document;
}

// Groups nested depth deep, a rectangle beside the group below at each level, as a drawing read from a file
// that wraps each element in groups of its own can hold them.
Ref<VLDDocument> nestedGroupDrawing(int depth) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    Ref<VLDGraphic> nest = rectangleInRows(0);
    for (int i = 1; i < depth; ++i) {
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->groupAddGraphics({nest, rectangleInRows(i)});
        nest = group;
    }
    layer->addGraphic(nest);
    document->setLayers({layer});
    nest->setGraphicDocument(document.get());
    return document;
}

bool oneLockedNestLeft(const VLDDocument& document, int) {
    const auto& held = document.layers()[0]->layerGraphics();
    return held.size() == 1 && held.front()->asGroup() != nullptr && held.front()->moveLock();
}

void lockMoveSelection(VLDDocumentView& view) {
    ToggleCommands(view).lockMoveGraphicAction();
}

void orientAbsolute30(VLDDocumentView& view) {
    CountingTags tags;
    installGraphicTagHooks(&tags);
    OrientCommands(view).orientAbsoluteDegrees(30);
    installGraphicTagHooks(nullptr);
}

// count rectangles, each on a layer of its own, as a drawing read from a file with many layers can be.
Ref<VLDDocument> rectanglePerLayerDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    std::vector<Ref<VLDLayer>> layers;
    for (int i = 0; i < count; ++i) {
        Ref<VLDLayer> layer = i == 0 ? onlyLayer() : platform::make<VLDLayer>();
        layer->setLayerName("Layer " + std::to_string(i));
        layer->setLayerLoaded(true);
        const Ref<VLDRectangle> rectangle = rectangleInRows(i);
        layer->addGraphic(rectangle);
        layers.push_back(layer);
    }
    document->setLayers(layers);
    for (const Ref<VLDLayer>& layer : layers)
        layer->setDocumentForAllGraphic(document.get());
    return document;
}

// Select All takes the active layer's graphics: every layer's are selected, as shift-clicks would.
void selectOnEveryLayer(VLDDocumentView& view) {
    VLDDocumentView::Graphics all;
    for (const Ref<VLDLayer>& layer : view.document()->layers())
        all.insert(all.end(), layer->layerGraphics().begin(), layer->layerGraphics().end());
    view.selectGraphics(all);
}

void deleteSelected(VLDDocumentView& view) {
    DeleteCommands(view).deleteSelection();
}

void duplicateSelectionInPlace(VLDDocumentView& view) {
    DuplicateCommands(view).duplicateInPlace();
}

bool twoGraphicsOnEachLayer(const VLDDocument& document, int) {
    return std::all_of(document.layers().begin(), document.layers().end(),
                       [](const Ref<VLDLayer>& layer) { return layer->layerGraphics().size() == 2; });
}

void reverseOrder(VLDDocumentView& view) {
    StackingCommands(view).sendReverseOrder();
}

bool oneGraphicOnEachLayer(const VLDDocument& document, int) {
    return std::all_of(document.layers().begin(), document.layers().end(),
                       [](const Ref<VLDLayer>& layer) { return layer->layerGraphics().size() == 1; });
}

// One group of count members, on whichever layer, and nothing else.
bool oneGroupOnAnyLayer(const VLDDocument& document, int count) {
    const VLDGroup* group = nullptr;
    for (const Ref<VLDLayer>& layer : document.layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
            if (group || !(group = graphic->asGroup()))
                return false;
    return group && group->groupArray().size() == static_cast<std::size_t>(count);
}

bool noGraphicLeft(const VLDDocument& document, int) {
    return std::all_of(document.layers().begin(), document.layers().end(),
                       [](const Ref<VLDLayer>& layer) { return layer->layerGraphics().empty(); });
}

// One closed path of count nodes, every other one reached by a curve: a raster of rows 500 nodes long,
// each row a little to the right of the one below, as a traced outline can be.
Ref<VLDDocument> longClosedCurveDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    const Ref<platform::BezierPath> centre = platform::BezierPath::path();
    centre->moveTo({0, 0});
    for (int i = 1; i < count; ++i) {
        const platform::Point to{(i % 500) * 3.0 + (i / 500) * 0.5, (i / 500) * 6.0 + (i % 2) * 2.0};
        if (i % 2)
            centre->curveTo(to, {to.x - 1, to.y + 1}, {to.x + 1, to.y - 1});
        else
            centre->lineTo(to);
    }
    centre->closePath();
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    path->setBezPath(centre);
    layer->addGraphic(path);
    document->setLayers({layer});
    return document;
}

void convertToRibbon(VLDDocumentView& view) {
    ConvertCommands(view).convertToClassCommand("VLDPathPath");
}

// A curved path becomes one curved wall.
bool oneRibbon(const VLDDocument& document, int) {
    const auto& held = document.layers()[0]->layerGraphics();
    return held.size() == 1 && held.front()->className() == "VLDBezWall";
}

// A turn as the rotate tool ends one: each rectangle first becomes a turnable one in its place.
void turnSelection(VLDDocumentView& view) {
    const VLDAffineTrans turn(platform::AffineTransform::rotationByDegrees(30));
    RotationCommands(view).rotateGraphics(VLDDocumentView::Graphics(view.orderedSelectedGraphics()), turn);
}

void smoothSelection(VLDDocumentView& view) {
    PathCommands(view).smoothPathMenuAction();
}

void freeTransformSelection(VLDDocumentView& view) {
    InteractiveCommands(view).interactiveFreeTransformAction();
}

// Arrange > Apply Free Transform of every rectangle of a drawing, each in a free transform of its own, all
// selected (wrapped outside the timing), with the panel's way of applying them, as the program has it.
void applyFreeTransforms(VLDDocumentView& view) {
    installFreeTransformPanelHooks();
    InteractiveCommands(view).applyFreeTransformAction();
}

// The rectangles each wrapped in a free transform of its own, stretched to twice its width, all selected.
void freeTransformThenSelectAll(VLDDocumentView& view) {
    freeTransformSelection(view);
    VLDAffineTrans wide;
    wide.affineTransform() = platform::AffineTransform::scaling(2, 1);
    for (const Ref<VLDGraphic>& graphic : view.document()->activeLayer()->layerGraphics())
        if (auto* group = dynamic_cast<VLDFreeTransformInteractive*>(graphic.get())) {
            group->setGraphicTransform(wide);
            group->invalidateBounds();
        }
    SelectCommands(view).selectAll();
}

// Every rectangle turned in a pivot group of its own, all selected, with the panel's way of applying them.
void turnInPivotsThenSelectAll(VLDDocumentView& view) {
    installFreeTransformPanelHooks();
    InteractiveCommands(view).interactivePivotction();
    for (const Ref<VLDGraphic>& graphic : view.document()->activeLayer()->layerGraphics())
        if (auto* pivot = dynamic_cast<VLDPivotInteractive*>(graphic.get())) {
            pivot->setPivotAngle(0.5);
            pivot->invalidateBounds();
        }
    SelectCommands(view).selectAll();
}

void interactiveScale(VLDDocumentView& view) {
    InteractiveCommands(view).interactiveScaleGraphicAction();
}

// Arrange > Group of every graphic of a connected drawing, its connectors with both ends on members going
// in; with ungroup, that group taken apart again (grouped outside the timing).
void groupConnected(benchmark::State& state, bool ungroup) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        makeConnectedScene(scene, count);
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        if (ungroup)
            GroupCommands(view).groupGraphicsAction();
        state.ResumeTiming();
        if (ungroup)
            GroupCommands(view).unGroupGraphicsAction();
        else
            GroupCommands(view).groupGraphicsAction();
        state.PauseTiming();
        const std::size_t held = scene->document->layers()[0]->layerGraphics().size();
        state.ResumeTiming();
        if (held != (ungroup ? static_cast<std::size_t>(count) : 1u)) {
            state.SkipWithError("the drawing was not grouped or ungrouped whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Arrange > Weld of every rectangle of a drawing, all selected: one weld holding them all.
void weldSelection(VLDDocumentView& view) {
    GroupCommands(view).weldGraphics();
}

// Format > Blend, with the program's kind of blend group.
void blendSelection(VLDDocumentView& view) {
    struct MakesBlends : BlendGroupHooks {
        Ref<VLDGroup> makeBlendGroup() override { return platform::make<VLDBlend>(); }
    };
    static MakesBlends blends;
    installBlendGroupHooks(&blends);
    GroupCommands(view).blendGraphicsAction();
    installBlendGroupHooks(nullptr);
}

// Arrange > Flip Horizontal of every path, all selected: each gives way to a flipped copy.
void flipSelection(VLDDocumentView& view) {
    FlipCommands(view).flipHorizontalMenuAction();
}

// Arrange > Orient of every path to 90 degrees, all selected: each gives way to a turned copy.
void orientSelection(VLDDocumentView& view) {
    OrientCommands(view).orientAbsoluteDegrees(90);
}

// An option-drag duplicate of every rectangle of a drawing of two layers (half of them on each), all
// selected, in the layer-select mode that copies each graphic on its own layer, just above it.
void dragDuplicateOnEachLayer(VLDDocumentView& view) {
    DuplicateCommands(view).duplicateDragWithEvent(platform::Event(), platform::Event());
}

// The four walls of a square room, corner to corner, into layer.
void addRoomWalls(VLDLayer& layer, platform::Point corner, double side) {
    const double x = corner.x;
    const double y = corner.y;
    const platform::Point corners[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    for (int wallSide = 0; wallSide < 4; ++wallSide) {
        const Ref<platform::BezierPath> centre = platform::BezierPath::path();
        centre->moveTo(corners[wallSide]);
        centre->lineTo(corners[(wallSide + 1) % 4]);
        const Ref<VLDWallLine> wall = platform::make<VLDWallLine>();
        wall->setBezPath(centre);
        wall->invalidateBounds();
        layer.addGraphic(wall);
    }
}

// A plan of rooms on one layer: square, of side, pitch apart, perRow to a row, each of four walls meeting
// end to end at its corners, not mated yet, and furnished with as many small rectangles as furniture, four
// to a row.
struct Plan {
    int rooms;
    double side;
    double pitch;
    int perRow;
    int furniture;
};

Ref<VLDDocument> planDrawing(const Plan& plan) {
    registerGraphicClasses();
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    for (int room = 0; room < plan.rooms; ++room) {
        const double x = (room % plan.perRow) * plan.pitch;
        const double y = (room / plan.perRow) * plan.pitch;
        addRoomWalls(*layer, {x, y}, plan.side);
        const double margin = plan.side / 10;
        const double step = plan.side * 9 / 40;
        for (int piece = 0; piece < plan.furniture; ++piece) {
            const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
            rectangle->bezCreateWithRect(
                platform::makeRect(x + margin + (piece % 4) * step, y + margin + (piece / 4) * step, 4, 4));
            layer->addGraphic(rectangle);
        }
    }
    document->setLayers({layer});
    // Linked to the drawing as an open links them: a wall looks for mates among its drawing's graphics.
    layer->setDocumentForAllGraphic(document.get());
    return document;
}

// count walls (rounded down to fours): rooms apart from each other.
Ref<VLDDocument> wallPlanDrawing(int count) {
    return planDrawing({count / 4, 40, 50, 100, 0});
}

// About count graphics: rooms of four walls, each furnished with sixteen small rectangles, so that the
// walls are long next to most of the drawing's graphics.
Ref<VLDDocument> furnishedPlanDrawing(int count) {
    constexpr int kFurniture = 16;
    return planDrawing({count / (4 + kFurniture), 400, 500, 50, kFurniture});
}

// The plan's walls mate at their corners, as drawing them end to end does.
void mateWalls(VLDDocumentView& view) {
    const VLDWallMateBatch batch;
    for (const Ref<VLDGraphic>& graphic : view.document()->activeLayer()->layerGraphics())
        graphic->establishConnections();
}

// The walls of the active layer and how many of their ends are mated.
struct MatedWalls {
    std::size_t walls = 0;
    std::size_t matedEnds = 0;
    // Moved one by one, each room keeps at least three of its four corners mated.
    bool roomsKeepTheirCorners() const { return walls > 0 && matedEnds >= walls * 3 / 2; }
};

MatedWalls matedWalls(const VLDDocument& document) {
    MatedWalls counted;
    for (const Ref<VLDGraphic>& graphic : document.activeLayer()->layerGraphics())
        if (const auto* wall = dynamic_cast<const VLDWallLine*>(graphic.get())) {
            ++counted.walls;
            counted.matedEnds +=
                wall->wallSpec()->settings().startMated + wall->wallSpec()->settings().endMated;
        }
    return counted;
}

// Whether the plan's walls, and nothing else, are all there and mate again where they stand.
bool wallsMovedMated(const VLDDocument& document, int count) {
    const MatedWalls counted = matedWalls(document);
    return counted.walls == document.activeLayer()->layerGraphics().size() &&
           counted.walls == static_cast<std::size_t>(count / 4 * 4) && counted.roomsKeepTheirCorners();
}

// The plan's walls mated, and they alone selected.
void mateWallsAndSelectThem(VLDDocumentView& view) {
    mateWalls(view);
    VLDDocumentView::Graphics walls;
    for (const Ref<VLDGraphic>& graphic : view.document()->activeLayer()->layerGraphics())
        if (dynamic_cast<const VLDWallLine*>(graphic.get()))
            walls.push_back(graphic);
    view.clearSelection();
    view.selectGraphics(walls);
}

// Whether the furnished plan's walls mate again where they stand, as wallsMovedMated asks of a plan.
bool furnishedWallsMated(const VLDDocument& document, int) {
    return matedWalls(document).roomsKeepTheirCorners();
}

// The transform panel's scaling of the selection about the origin.
void scaleWalls(VLDDocumentView& view) {
    const VLDAffineTrans scale(platform::AffineTransform::scaling(1.5, 1.5));
    MorphCommands(view).morphSelectedGraphicsWithTransform(scale, {0, 0}, true);
}

// count paths of one line each, in rows, each with an annotation showing a short text along it.
Ref<VLDDocument> annotatedPathDrawing(int count) {
    registerGraphicClasses();
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    for (int i = 0; i < count; ++i) {
        const Ref<VLDBezier> path = platform::make<VLDBezier>();
        const Ref<platform::BezierPath> outline = platform::BezierPath::path();
        const double x = (i % 100) * 60.0, y = (i / 100) * 20.0;
        outline->moveTo({x, y});
        outline->lineTo({x + 50, y});
        path->setBezPath(outline);
        const Ref<VLDAnnotation> annotation = VLDAnnotation::initDefaultDefault();
        annotation->setAnnotateText(platform::make<platform::AttributedString>(std::string_view("A")));
        annotation->setAnnotationShow(VLDAnnotation::kShowShow);
        path->setAnnotation(annotation);
        layer->addGraphic(path);
    }
    document->setLayers({layer});
    layer->setDocumentForAllGraphic(document.get());
    return document;
}

void convertAnnotations(VLDDocumentView& view) {
    ConvertCommands(view).convertAnnotationToBezier();
}

bool outlinesBelowPaths(const VLDDocument& document, int count) {
    return document.activeLayer()->layerGraphics().size() == 2 * static_cast<std::size_t>(count);
}

// A path first, then count rectangles: scattered over the rows of rectangleDrawing's, in no order, or
// copies of one piled in one place, as Duplicate in Place leaves them.
Ref<VLDDocument> rectanglesAbovePath(int count, bool piled) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    const Ref<VLDBezier> path = platform::make<VLDBezier>();
    const Ref<platform::BezierPath> outline = platform::BezierPath::path();
    outline->moveTo({0, -40});
    outline->lineTo({3600, -40});
    path->setBezPath(outline);
    layer->addGraphic(path);
    for (int i = 0; i < count; ++i) {
        const int at = piled ? 0 : static_cast<int>((static_cast<long long>(i) * 7919) % count);
        const Ref<VLDRectangle> rectangle = rectangleInRows(at);
        layer->addGraphic(rectangle);
    }
    document->setLayers({layer});
    return document;
}

Ref<VLDDocument> scatteredAbovePath(int count) {
    return rectanglesAbovePath(count, false);
}

Ref<VLDDocument> piledAbovePath(int count) {
    return rectanglesAbovePath(count, true);
}

void distributeAlongPath(VLDDocumentView& view) {
    OrientCommands(view).distributeAlongCommand(OrientCommands::kDistributeAlongCenters);
}

bool graphicsKept(const VLDDocument& document, int count) {
    return document.activeLayer()->layerGraphics().size() == static_cast<std::size_t>(count) + 1;
}

// The general pasteboard in memory, as the copies of the rows go through it.
void useMemoryPasteboard() {
    platform::Pasteboard::setPasteboard(
        platform::kGeneralPasteboardName,
        platform::make<platform::MemoryPasteboard>(std::string(platform::kGeneralPasteboardName)));
}

// The plan's walls mated, and all of them copied, as PasteWalls pastes them.
void mateAndCopyWalls(VLDDocumentView& view) {
    mateWalls(view);
    useMemoryPasteboard();
    view.document()->updateChangeCount(platform::DocumentChange::done);
    CopyCommands(view).copy();
}

void pasteCopy(VLDDocumentView& view) {
    PasteCommands(view).paste();
}

// Whether the plan's copy came in beside it, mating as the plan's walls do.
bool pastedWallsMated(const VLDDocument& document, int count) {
    return wallsMovedMated(document, 2 * count);
}

// The selection's move, as a drag step or Duplicate's copies take it.
void moveSelection(VLDDocumentView& view) {
    view.selectionDrag().undoMoveSelectedGraphics(view.orderedSelectedGraphics(), {0, 0}, {7, 3}, nullptr);
}

// count rectangles, half on the lower of two layers (active) and half on the upper, in the layer-select
// mode that selects and copies on every layer.
Ref<VLDDocument> twoLayerDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    const Ref<VLDLayer> lower = onlyLayer();
    const Ref<VLDLayer> upper = platform::make<VLDLayer>();
    upper->setLayerName("Upper");
    upper->setLayerLoaded(true);
    for (int i = 0; i < count; ++i) {
        const Ref<VLDRectangle> rectangle = rectangleInRows(i);
        (i < count / 2 ? lower : upper)->addGraphic(rectangle);
    }
    document->setLayers({lower, upper});
    document->setLayerSelect(4);
    return document;
}

// Arrange > Send Selection Back of every rectangle of a drawing of two layers, all selected: those of the
// upper layer go, one after another, to the place above the bottom-most one's in their own layer.
void sendSelectionBack(VLDDocumentView& view) {
    StackingCommands(view).sendSelectionBack();
}

// Whether each of the two layers still holds its half of the rectangles.
bool halvesKept(const VLDDocument& document, int count) {
    for (const Ref<VLDLayer>& layer : document.layers())
        if (layer->layerGraphics().size() != static_cast<std::size_t>(count / 2))
            return false;
    return true;
}

// The least a step over every graphic does: one look at each, at whether it is selected and at its bounds,
// in drawing order. Its growth is what the processor's caches alone add to a step whose work grows x10.
void walkEveryGraphic(VLDDocumentView& view) {
    double reach = 0;
    std::size_t selected = 0;
    for (const Ref<VLDLayer>& layer : view.document()->layers())
        for (const Ref<VLDGraphic>& graphic : layer->layerGraphics()) {
            selected += graphic->selected() ? 1 : 0;
            reach += graphic->hiddenBounds().origin.x;
        }
    benchmark::DoNotOptimize(reach);
    benchmark::DoNotOptimize(selected);
}

// Image > Crop of every rectangle, all selected, by the topmost of them.
void cropSelection(VLDDocumentView& view) {
    GroupCommands(view).cropGraphics();
}

// Whether the drawing's graphics are all in the one group its layer holds.
bool heldByOneGroup(const VLDDocument& document, int count) {
    const auto& held = document.layers()[0]->layerGraphics();
    const VLDGroup* weld = held.size() == 1 ? held.front()->asGroup() : nullptr;
    return weld != nullptr && weld->groupArray().size() == static_cast<std::size_t>(count);
}

// A weld of count rectangles read back from its stored form.
void readWeld(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Ref<VLDWeld> weld = platform::make<VLDWeld>();
    {
        const Ref<VLDDocument> drawing = rectangleDrawing(count);
        const VLDGroup::AddingMembers adding(*weld);
        for (const Ref<VLDGraphic>& rectangle : drawing->layers()[0]->layerGraphics())
            weld->groupAddGraphic(rectangle);
    }
    const PlistValue stored = weld->propertyListRepresentation();
    for (auto _ : state) {
        const Ref<VLDGraphic> read = VLDGraphic::graphicWithPropertyListRepresentation(stored, nullptr);
        const VLDGroup* group = read ? read->asGroup() : nullptr;
        if (group == nullptr || group->groupArray().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the weld did not read back whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// count rectangles on the one layer of a drawing without a window, each two of them a group of their own.
Ref<VLDDocument> pairedGroupsDrawing(int count) {
    Ref<VLDDocument> document = platform::make<VLDDocument>();
    Ref<VLDLayer> layer = onlyLayer();
    for (int i = 0; i + 1 < count; i += 2) {
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        for (const int k : {i, i + 1}) {
            const Ref<VLDRectangle> rectangle = rectangleInRows(k);
            group->groupAddGraphic(rectangle);
        }
        layer->addGraphic(group);
    }
    document->setLayers({layer});
    return document;
}

// Arrange > Ungroup of a drawing of groups of two rectangles, all selected.
void ungroupMany(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace([count] { return pairedGroupsDrawing(count); });
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        state.ResumeTiming();
        GroupCommands(view).unGroupGraphicsAction();
        state.PauseTiming();
        const std::size_t held = scene->document->layers()[0]->layerGraphics().size();
        state.ResumeTiming();
        if (held != static_cast<std::size_t>(count)) {
            state.SkipWithError("not every group was taken apart");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// count rectangles on the scene's layer, each holding a text directly above it (or all the texts above all
// the rectangles, as bringing the texts to the front leaves them), linked as Text > Link links them; the
// texts' typing watches are armed.
// An image of the rectangle rectangleInRows places, made from it.
Ref<VLDGraphic> imageInRows(int i) {
    return VLDImage::imageWithGraphic(*rectangleInRows(i));
}

Ref<VLDGraphic> rectangleInRowsAsGraphic(int i) {
    return rectangleInRows(i);
}

// shape: the graphic that holds each text, a rectangle unless said.
void addShapesHoldingText(SelectScene& scene, int count, bool textsOnTop = false,
                          Ref<VLDGraphic> (*shape)(int) = rectangleInRowsAsGraphic) {
    VLDLayer& layer = *scene.document->activeLayer();
    std::vector<std::pair<Ref<VLDGraphic>, Ref<VLDGraphic>>> pairs;
    for (int i = 0; i < count; ++i) {
        const Ref<VLDGraphic> rectangle = shape(i);
        const Ref<VLDGraphic> text = VLDTextArea::textAreaWithString("in", 10);
        layer.addGraphic(rectangle);
        if (!textsOnTop)
            layer.addGraphic(text);
        pairs.emplace_back(rectangle, text);
    }
    if (textsOnTop)
        for (const auto& pair : pairs)
            layer.addGraphic(pair.second);
    layer.setDocumentForAllGraphic(scene.document.get());
    VLDDocumentTagRepair(*scene.document).makeIDSUnique();
    VLDDocumentView& view = *scene.controller->documentView();
    // Linked under one count of the drawing's tags: each pair's tags are checked against the count, not
    // looked for over the whole drawing.
    const VLDDocument::TagCensus census(*scene.document);
    for (const auto& [shape, text] : pairs)
        view.linkIDSForGraphic(*shape, *text);
}

// into: the class each rectangle becomes, pieces of it apiece.
void convertShapesHoldingText(benchmark::State& state, bool textsOnTop, const char* into, int pieces) {
    const int count = static_cast<int>(state.range(0));
    // Each new text watches for typing a while: the watches have run out by the time a user converts.
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.setClock(platform::make<platform::TestClock>());
    SelectScene scene(0);
    addShapesHoldingText(scene, count, textsOnTop);
    VLDDocumentView& view = *scene.controller->documentView();
    loop.advance(1.0);
    SelectCommands(view).selectAll();
    for (auto _ : state) {
        ConvertCommands(view).convertToClassCommand(into);
        if (!graphicsAre(view.orderedSelectedGraphics(), pieces * count, into)) {
            state.SkipWithError("not every rectangle was converted");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    loop.setClock(platform::make<platform::SystemClock>());
}

// Convert To Vector Graphic(s) of count images of rectangles, each holding a text directly above it, all
// selected with their texts: each image gives way to its rectangle, which takes a copy of the text.
void convertImagesHoldingText(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace(0);
        addShapesHoldingText(*scene, count, false, imageInRows);
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        state.ResumeTiming();
        ConvertCommands(view).convertToVectorGraphic();
        if (!graphicsAre(view.orderedSelectedGraphics(), count, "VLDRectangle") ||
            scene->document->activeLayer()->layerGraphics().size() != 2 * static_cast<std::size_t>(count)) {
            state.SkipWithError("not every image gave way to its rectangle");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Convert To Vector Graphic(s) of count images of rectangles, all selected on the active layer, each made
// from a rectangle of the layer below it, where its rectangle goes back to: at its index there.
void convertImagesToTheirLayer(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace([count] {
            const Ref<VLDDocument> drawing = drawingUnderLayer(1, "Images");
            VLDLayer& images = *drawing->layers()[0];
            VLDLayer& home = *drawing->layers()[1];
            for (int i = 0; i < count; ++i) {
                const Ref<VLDRectangle> rectangle = rectangleInRows(i);
                const Ref<VLDImage> image = VLDImage::imageWithGraphic(*rectangle);
                image->sourceGraphic()->setGraphicLayer(&home);
                images.addGraphic(image);
            }
            images.setDocumentForAllGraphic(drawing.get());
            drawing->setActiveLayer(&images);
            VLDDocumentTagRepair(*drawing).makeIDSUnique();
            return drawing;
        });
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        state.ResumeTiming();
        ConvertCommands(view).convertToVectorGraphic();
        if (!graphicsAre(view.orderedSelectedGraphics(), count, "VLDRectangle") ||
            scene->document->layers()[1]->layerGraphics().size() != static_cast<std::size_t>(count) + 1) {
            state.SkipWithError("not every image went back to its rectangle's layer");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A command on a fresh drawing of count rectangles each holding a text (as ConvertShapesHoldingText's),
// all selected, the texts' typing watches run out; leftWhole says whether it left the drawing as it should.
void onShapesHoldingText(benchmark::State& state, void (*command)(VLDDocumentView&),
                         bool (*leftWhole)(const VLDDocumentView&, int count)) {
    const int count = static_cast<int>(state.range(0));
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.setClock(platform::make<platform::TestClock>());
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace(0);
        addShapesHoldingText(*scene, count);
        loop.advance(1.0);
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        state.ResumeTiming();
        command(view);
        if (!leftWhole(view, count)) {
            state.SkipWithError("the command did not leave the drawing as it should");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    loop.setClock(platform::make<platform::SystemClock>());
}

// Edit > Duplicate in place: the copies of the shapes and their texts go in together.
void duplicateInPlace(VLDDocumentView& view) {
    DuplicateCommands(view).duplicateInPlace();
}

bool duplicatedWhole(const VLDDocumentView& view, int count) {
    return view.document()->layers()[0]->layerGraphics().size() == 4 * static_cast<std::size_t>(count);
}

// Format > Orient > Absolute 45 degrees: the rectangles holding text stay as they are, each text gives way
// to a turned copy.
void orientAbsolute45(VLDDocumentView& view) {
    OrientCommands(view).orientAbsoluteDegrees(45);
}

// Path > Convert to Filled Shape: each rectangle gives way to a filled shape taking a copy of its text.
void convertToFilledShapes(VLDDocumentView& view) {
    PathCommands(view).convertToFilledShape();
}

bool shapesWithTextsKept(const VLDDocumentView& view, int count) {
    return view.document()->layers()[0]->layerGraphics().size() == 2 * static_cast<std::size_t>(count) &&
           view.selectedGraphics().size() == static_cast<std::size_t>(count);
}

// Format > Interactive > Scale: each rectangle goes into a group of its own with its text.
bool wrappedWithTexts(const VLDDocumentView& view, int count) {
    const auto& held = view.document()->layers()[0]->layerGraphics();
    return held.size() == static_cast<std::size_t>(count) && held.front()->asGroup() &&
           held.front()->asGroup()->groupArray().size() == 2;
}

// Arrange > Group: every rectangle and its text go into one group.
void groupAll(VLDDocumentView& view) {
    GroupCommands(view).groupGraphicsAction();
}

bool groupedWhole(const VLDDocumentView& view, int count) {
    const auto& held = view.document()->layers()[0]->layerGraphics();
    const VLDGroup* group = held.size() == 1 ? held.front()->asGroup() : nullptr;
    return group && group->groupArray().size() == 2 * static_cast<std::size_t>(count);
}

bool textsTurned(const VLDDocumentView& view, int count) {
    return view.selectedGraphics().size() == static_cast<std::size_t>(count);
}

void typingWatchesRunOut(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.setClock(platform::make<platform::TestClock>());
    for (auto _ : state) {
        state.PauseTiming();
        // A scene of its own each time: the watches are armed as the texts are made.
        std::optional<SelectScene> scene(std::in_place, 0);
        addShapesHoldingText(*scene, count);
        const bool armed = loop.timerCount() >= static_cast<std::size_t>(count);
        state.ResumeTiming();
        loop.advance(1.0);
        state.PauseTiming();
        const bool ranOut = loop.timerCount() < static_cast<std::size_t>(count);
        scene.reset();
        state.ResumeTiming();
        if (!armed || !ranOut) {
            state.SkipWithError(armed ? "the watches did not run out" : "the texts do not watch for typing");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    loop.setClock(platform::make<platform::SystemClock>());
}

// The SVG elements of count rectangles all named "Door", written with ids taken from the names (the
// export's option without the drawing's own ids): each rectangle after the first gets the lowest free
// numbered id of the name.
void svgNamedGraphics(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Ref<VLDDocument> drawing = rectangleDrawing(count);
    for (const Ref<VLDGraphic>& graphic : drawing->layers()[0]->layerGraphics())
        graphic->setNameGraphic("Door");
    std::size_t written = 0;
    for (auto _ : state) {
        SVGWriteContext context;
        context.svgDOMIds = false;
        written = 0;
        for (const Ref<VLDGraphic>& graphic : drawing->layers()[0]->layerGraphics())
            written += svgRepresentationCallTop0(*graphic, context) ? 1 : 0;
    }
    if (written != static_cast<std::size_t>(count))
        state.SkipWithError("not every rectangle was written");
    state.SetItemsProcessed(state.iterations() * count);
}

// With redo, the undone conversion is timed coming back; else its undo. Each run is one step of a scene
// of its own, made and converted outside the timing.
void undoConvertSelection(benchmark::State& state, bool redo) {
    const int count = static_cast<int>(state.range(0));
    SelectScene scene(count);
    VLDDocumentTagRepair(*scene.document).makeIDSUnique();
    VLDDocumentView& view = *scene.controller->documentView();
    platform::UndoManager& undo = *scene.document->undoManager();
    const std::string original(scene.document->activeLayer()->layerGraphics().front()->className());
    for (auto _ : state) {
        state.PauseTiming();
        SelectCommands(view).selectAll();
        undo.beginUndoGrouping();
        ConvertCommands(view).convertToClassCommand("VLDPolygon");
        undo.endUndoGrouping();
        if (redo)
            undo.undo();
        sweepCaches(state);
        state.ResumeTiming();
        if (redo)
            undo.redo();
        else
            undo.undo();
        state.PauseTiming();
        const bool restored = graphicsAre(scene.document->activeLayer()->layerGraphics(), count,
                                          redo ? "VLDPolygon" : original);
        if (redo)
            undo.undo();
        undo.removeAllActions();
        state.ResumeTiming();
        if (!restored) {
            state.SkipWithError(redo ? "the conversion did not come back" : "the conversion was not undone");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void inspectorRowsOfLayer(benchmark::State& state) {
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    const Ref<VLDDocument> document = rectangleDrawing(static_cast<int>(count));
    for (auto _ : state) {
        // A fresh outline each time, so every row's record is made as when the layer is first opened.
        const Ref<VLDGRecord> root = platform::make<VLDGRecord>(document);
        VLDGRecord* layer = root->gPropertyChildAtIndex(0);
        std::size_t placed = 0;
        for (std::size_t i = 0; i < count; ++i)
            if (layer->indexOfChild(layer->gPropertyChildAtIndex(i)) == i)
                ++placed;
        if (placed != count) {
            state.SkipWithError("a row was not found in its place");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void reorderGroupMembers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const Ref<VLDDocument> document = rectangleDrawing(count);
        VLDLayer& layer = *document->layers()[0];
        const Ref<VLDGroup> group = platform::make<VLDGroup>();
        group->groupAddGraphics(layer.layerGraphics());
        layer.setLayerGraphics({group});
        group->setGraphicDocument(document.get());
        std::vector<Ref<VLDGraphic>> reversed(group->groupArray().rbegin(), group->groupArray().rend());
        const Ref<VLDGraphic> back = reversed.front();
        state.ResumeTiming();
        group->reorderGroupGraphics(std::move(reversed));
        state.PauseTiming();
        if (group->groupArray().front() != back) {
            state.SkipWithError("the members were not reordered");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// With undone, the deletion is made outside the timing and its undo timed: every graphic put back.
void deleteSelection(benchmark::State& state, bool undone, bool everyOther) {
    const int count = static_cast<int>(state.range(0));
    // Made and taken down outside the timing.
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace(count);
        VLDDocumentView& view = *scene->controller->documentView();
        platform::UndoManager& undo = *scene->document->undoManager();
        scene->document->updateChangeCount(platform::DocumentChange::done);
        if (everyOther) {
            VLDDocumentView::Graphics half;
            const auto& all = scene->document->layers()[0]->layerGraphics();
            for (std::size_t i = 0; i < all.size(); i += 2)
                half.push_back(all[i]);
            view.selectGraphics(half);
        } else {
            SelectCommands(view).selectAll();
        }
        const std::size_t kept = everyOther ? static_cast<std::size_t>(count) / 2 : 0;
        if (!undone)
            state.ResumeTiming();
        undo.beginUndoGrouping();
        DeleteCommands(view).deleteSelection();
        undo.endUndoGrouping();
        if (undone) {
            sweepCaches(state);
            state.ResumeTiming();
            undo.undo();
        }
        state.PauseTiming();
        const std::size_t left = scene->document->layers()[0]->layerGraphics().size();
        scene.reset();
        state.ResumeTiming();
        if (left != (undone ? static_cast<std::size_t>(count) : kept)) {
            state.SkipWithError(undone ? "not every graphic came back" : "not every graphic was deleted");
            break;
        }
    }
}

// MoveWalls' plan of count walls in its window, mated, with nothing to undo yet and every wall selected.
VLDDocumentView& selectedWallPlan(std::optional<SelectScene>& scene, int count) {
    scene.reset();
    scene.emplace([count] { return wallPlanDrawing(count); });
    VLDDocumentView& view = *scene->controller->documentView();
    mateWalls(view);
    scene->document->undoManager()->removeAllActions();
    scene->document->updateChangeCount(platform::DocumentChange::done);
    SelectCommands(view).selectAll();
    return view;
}

// Edit > Delete of every wall of MoveWalls' plan, all selected; with undone, that deletion taken back, each
// wall gluing its ends again (deleted outside the timing).
void deleteWalls(benchmark::State& state, bool undone) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        VLDDocumentView& view = selectedWallPlan(scene, count);
        platform::UndoManager& undo = *scene->document->undoManager();
        if (!undone)
            state.ResumeTiming();
        undo.beginUndoGrouping();
        DeleteCommands(view).deleteSelection();
        undo.endUndoGrouping();
        if (undone) {
            state.ResumeTiming();
            undo.undo();
        }
        state.PauseTiming();
        const bool whole = undone ? wallsMovedMated(*scene->document, count)
                                  : scene->document->activeLayer()->layerGraphics().empty();
        scene.reset();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError(undone ? "the walls did not come back mated" : "not every wall was deleted");
            break;
        }
    }
}

enum class PasteStage { paste, undo, redo };

// The stage of a paste of a copy of the whole drawing timed, the stages before it made outside the timing,
// each run in a scene of its own.
void pasteSelection(benchmark::State& state, PasteStage stage) {
    const int count = static_cast<int>(state.range(0));
    useMemoryPasteboard();
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace(count);
        VLDDocumentTagRepair(*scene->document).makeIDSUnique();
        VLDDocumentView& view = *scene->controller->documentView();
        platform::UndoManager& undo = *scene->document->undoManager();
        scene->document->updateChangeCount(platform::DocumentChange::done);
        SelectCommands(view).selectAll();
        CopyCommands(view).copy();
        const auto paste = [&] {
            undo.beginUndoGrouping();
            PasteCommands(view).paste();
            undo.endUndoGrouping();
        };
        if (stage == PasteStage::paste) {
            state.ResumeTiming();
            paste();
        } else {
            paste();
            if (stage == PasteStage::redo)
                undo.undo();
            sweepCaches(state);
            state.ResumeTiming();
            if (stage == PasteStage::redo)
                undo.redo();
            else
                undo.undo();
        }
        state.PauseTiming();
        const std::size_t held = scene->document->layers()[0]->layerGraphics().size();
        scene.reset();
        state.ResumeTiming();
        if (held != static_cast<std::size_t>(stage == PasteStage::undo ? count : 2 * count)) {
            state.SkipWithError("the paste did not leave the drawing as it should");
            break;
        }
    }
}

// Dropping a copy of every rectangle of one drawing, dragged from its window, into the window of the same
// drawing: the graphics come in selected where they were let go.
void dropFromAnotherDrawing(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    useMemoryPasteboard();
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        scene.reset();
        scene.emplace(count);
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        CopyCommands(view).copy();
        const auto record = platform::Pasteboard::generalPasteboard()->dataForType(kCopyPasteboardType);
        const platform::Point mouse{200, 150};
        state.ResumeTiming();
        const bool dropped = record && DropCommands(view).dropGraphicsWithData(*record, {}, mouse, mouse);
        if (!dropped || view.selectedGraphics().size() != static_cast<std::size_t>(count)) {
            state.SkipWithError("the drop did not bring every rectangle in selected");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The rows timed at 2,000, 20,000 and 200,000 graphics, once in each of five repetitions, whose fastest
// the growth is worked out from.
void atThreeSizes(benchmark::internal::Benchmark* row) {
    RatioReporter::withFastest(row)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
    row->Iterations(1)->Repetitions(5);
}

// A row at kSmall and ten times kSmall, five times each, as the three sizes are.
template <int kSmall> void atTwoSizes(benchmark::internal::Benchmark* row) {
    RatioReporter::withFastest(row)->Arg(kSmall)->Arg(10 * kSmall)->Unit(benchmark::kMillisecond);
    row->Iterations(1)->Repetitions(5);
}

} // namespace

BENCHMARK_CAPTURE(deleteSelection, deleted, false, false)->Name("DeleteSelection")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(deleteSelection, undone, true, false)->Name("UndoDeleteSelection")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(deleteSelection, half, false, true)->Name("DeleteEveryOther")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(deleteSelection, halfUndone, true, true)->Name("UndoDeleteEveryOther")->Apply(atThreeSizes);

BENCHMARK(dropFromAnotherDrawing)->Name("DropFromAnotherDrawing")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(pasteSelection, paste, PasteStage::paste)->Name("PasteSelection")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(pasteSelection, undo, PasteStage::undo)->Name("UndoPasteSelection")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(pasteSelection, redo, PasteStage::redo)->Name("RedoPasteSelection")->Apply(atThreeSizes);

BENCHMARK(convertSelection)->Name("ConvertSelection")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(groupConnected, group, false)->Name("GroupConnected")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(groupConnected, ungroup, true)->Name("UngroupConnected")->Apply(atThreeSizes);
BENCHMARK(ungroupMany)->Name("UngroupMany")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, weld, SelectedGraphicsRow{weldSelection, {}, heldByOneGroup})
    ->Name("WeldSelection")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, weldPiled,
                  SelectedGraphicsRow{weldSelection, {}, heldByOneGroup, piledRectangleDrawing})
    ->Name("WeldPiledCopies")
    ->Apply(atThreeSizes);
BENCHMARK(readWeld)->Name("ReadWeld")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, blend, SelectedGraphicsRow{blendSelection, {}, heldByOneGroup})
    ->Name("BlendSelection")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, turn, SelectedGraphicsRow{turnSelection, "VLDRotatedRect"})
    ->Name("RotateSelection")
    ->Apply(atThreeSizes);
// Edit ▸ Delete of a graphic on each of 200 and 2,000 layers: the active layer switches at each graphic.
BENCHMARK_CAPTURE(onSelectedGraphics, deleteAcrossLayers,
                  SelectedGraphicsRow{
                      deleteSelected, {}, noGraphicLeft, rectanglePerLayerDrawing, selectOnEveryLayer})
    ->Name("DeleteAcrossLayers")
    ->Apply(atTwoSizes<200>);
// Edit ▸ Duplicate ▸ Duplicate in Place of a graphic on each of 200 and 2,000 layers.
BENCHMARK_CAPTURE(
    onSelectedGraphics, duplicateAcrossLayers,
    SelectedGraphicsRow{
        duplicateSelectionInPlace, {}, twoGraphicsOnEachLayer, rectanglePerLayerDrawing, selectOnEveryLayer})
    ->Name("DuplicateAcrossLayers")
    ->Apply(atTwoSizes<200>);
// Tools ▸ Arrange ▸ Reverse Order of a graphic on each of 200 and 2,000 layers: every pair is split.
BENCHMARK_CAPTURE(onSelectedGraphics, reverseAcrossLayers,
                  SelectedGraphicsRow{
                      reverseOrder, {}, oneGraphicOnEachLayer, rectanglePerLayerDrawing, selectOnEveryLayer})
    ->Name("ReverseOrderAcrossLayers")
    ->Apply(atTwoSizes<200>);
// Format ▸ Group ▸ Group of a graphic on each of 1,000 and 10,000 layers: each member's layer is looked up.
BENCHMARK_CAPTURE(onSelectedGraphics, groupAcrossLayers,
                  SelectedGraphicsRow{
                      groupAll, {}, oneGroupOnAnyLayer, rectanglePerLayerDrawing, selectOnEveryLayer})
    ->Name("GroupAcrossLayers")
    ->Apply(atTwoSizes<1000>);
// Format ▸ Lock ▸ Lock Move of groups nested 100 and 1,000 deep: each level marked what it covers, and
// listed what hangs on everything below it, at each level above it.
BENCHMARK_CAPTURE(onSelectedGraphics, lockNest,
                  SelectedGraphicsRow{lockMoveSelection, {}, oneLockedNestLeft, nestedGroupDrawing})
    ->Name("LockNestedGroups")
    ->Apply(atTwoSizes<100>);
// Format ▸ Orient ▸ Absolute of one group: each member turned takes a fresh tag.
BENCHMARK_CAPTURE(onSelectedGraphics, orientGroup,
                  SelectedGraphicsRow{orientAbsolute30, {}, heldByOneGroup, oneGroupDrawing})
    ->Name("OrientOneGroup")
    ->Apply(atThreeSizes);
// Tools ▸ Convert ▸ Ribbon of one path of 2,000 and 20,000 nodes.
BENCHMARK_CAPTURE(onSelectedGraphics, ribbon,
                  SelectedGraphicsRow{convertToRibbon, {}, oneRibbon, longClosedCurveDrawing})
    ->Name("RibbonOfALongCurve")
    ->Apply(atTwoSizes<2000>);
BENCHMARK_CAPTURE(onSelectedGraphics, smooth, SelectedGraphicsRow{smoothSelection, {}})
    ->Name("SmoothSelection")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, applyFreeTransforms,
                  SelectedGraphicsRow{applyFreeTransforms, "VLDBezier", nullptr, rectangleDrawing,
                                      freeTransformThenSelectAll})
    ->Name("ApplyFreeTransforms")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, freeTransform,
                  SelectedGraphicsRow{freeTransformSelection, "VLDFreeTransformInteractive"})
    ->Name("FreeTransformSelection")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(convertShapesHoldingText, above, false, "VLDLine", 4)
    ->Name("ConvertShapesHoldingText")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(convertShapesHoldingText, apart, true, "VLDLine", 4)
    ->Name("ConvertShapesWithTextsOnTop")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(convertShapesHoldingText, paths, false, "VLDBezier", 1)
    ->Name("ConvertShapesHoldingTextToPaths")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, crop, SelectedGraphicsRow{cropSelection, {}, heldByOneGroup})
    ->Name("CropSelection")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onShapesHoldingText, orient, orientAbsolute45, textsTurned)
    ->Name("OrientShapesHoldingText")
    ->Apply(atThreeSizes);
BENCHMARK(convertImagesToTheirLayer)->Name("ConvertImagesToTheirLayer")->Apply(atThreeSizes);
BENCHMARK(convertImagesHoldingText)->Name("ConvertImagesHoldingText")->Apply(atTwoSizes<2000>);
BENCHMARK_CAPTURE(onShapesHoldingText, filled, convertToFilledShapes, shapesWithTextsKept)
    ->Name("FilledShapesHoldingText")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onShapesHoldingText, interactive, interactiveScale, wrappedWithTexts)
    ->Name("InteractiveScaleOfShapesHoldingText")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onShapesHoldingText, group, groupAll, groupedWhole)
    ->Name("GroupShapesHoldingText")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onShapesHoldingText, duplicate, duplicateInPlace, duplicatedWhole)
    ->Name("DuplicateShapesHoldingText")
    ->Apply(atThreeSizes);
BENCHMARK(typingWatchesRunOut)->Name("TypingWatchesRunOut")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(undoConvertSelection, undo, false)->Name("UndoConvertSelection")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(undoConvertSelection, redo, true)->Name("RedoConvertSelection")->Apply(atThreeSizes);
BENCHMARK(duplicateConnected)->Name("DuplicateConnected")->Apply(atThreeSizes);
BENCHMARK(moveToLayer)->Name("MoveToLayer")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(bandSelect, graphics, BandRow{kActionToolSelect, false, false})
    ->Name("BandSelect")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(bandSelect, nodes, BandRow{kActionToolNodeEdit, false, false})
    ->Name("BandSelectNodes")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(bandSelect, nodesBack, BandRow{kActionToolNodeEdit, true, false})
    ->Name("BandShrinkNodes")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(bandSelect, deselect, BandRow{kActionToolSelect, false, true})
    ->Name("BandDeselect")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, orient,
                  SelectedGraphicsRow{orientSelection, "VLDBezier", nullptr, pathDrawing})
    ->Name("OrientPaths")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, dragDuplicate,
                  SelectedGraphicsRow{dragDuplicateOnEachLayer, {}, nullptr, twoLayerDrawing})
    ->Name("DragDuplicateOnEachLayer")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, flip,
                  SelectedGraphicsRow{flipSelection, "VLDBezier", nullptr, pathDrawing})
    ->Name("FlipPaths")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, moveWalls,
                  SelectedGraphicsRow{moveSelection, {}, wallsMovedMated, wallPlanDrawing, mateWalls})
    ->Name("MoveWalls")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, moveFurnishedWalls,
                  SelectedGraphicsRow{
                      moveSelection, {}, furnishedWallsMated, furnishedPlanDrawing, mateWallsAndSelectThem})
    ->Name("MoveFurnishedWalls")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(deleteWalls, deleted, false)->Name("DeleteWalls")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(deleteWalls, undone, true)->Name("UndoDeleteWalls")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, pasteWalls,
                  SelectedGraphicsRow{pasteCopy, {}, pastedWallsMated, wallPlanDrawing, mateAndCopyWalls})
    ->Name("PasteWalls")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, flipWalls,
                  SelectedGraphicsRow{flipSelection, {}, wallsMovedMated, wallPlanDrawing, mateWalls})
    ->Name("FlipWalls")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, scaleWalls,
                  SelectedGraphicsRow{scaleWalls, {}, wallsMovedMated, wallPlanDrawing, mateWalls})
    ->Name("ScaleWalls")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, annotations,
                  SelectedGraphicsRow{convertAnnotations, {}, outlinesBelowPaths, annotatedPathDrawing})
    ->Name("ConvertAnnotationsToBezier")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, distributeAlong,
                  SelectedGraphicsRow{distributeAlongPath, {}, graphicsKept, scatteredAbovePath})
    ->Name("DistributeAlongPath")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, distributePiled,
                  SelectedGraphicsRow{distributeAlongPath, {}, graphicsKept, piledAbovePath})
    ->Name("DistributeAlongPathPiled")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, sendSelectionBack,
                  SelectedGraphicsRow{sendSelectionBack, {}, halvesKept, twoLayerDrawing})
    ->Name("SendSelectionBackAcrossLayers")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(onSelectedGraphics, interactiveScale,
                  SelectedGraphicsRow{interactiveScale, "VLDScaleInteractive", nullptr, rectangleDrawing,
                                      turnInPivotsThenSelectAll})
    ->Name("InteractiveScaleOfPivots")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(editNodes, nudge, false)->Name("NudgeNodes")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(editNodes, remove, true)->Name("DeleteNodes")->Apply(atThreeSizes);
BENCHMARK(inspectorRowsOfLayer)->Name("InspectorRowsOfLayer")->Apply(atTwoSizes<10000>);
BENCHMARK(reorderGroupMembers)->Name("ReorderGroupMembers")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(selectAll, command, false)->Name("SelectAll")->Apply(atTwoSizes<10000>);
BENCHMARK_CAPTURE(selectAll, redraw, true)->Name("SelectAllAndRedraw")->Apply(atTwoSizes<10000>);
BENCHMARK_CAPTURE(linkConnectorEnds, together, false)->Name("LinkConnectorEnds")->Apply(atThreeSizes);
BENCHMARK_CAPTURE(linkConnectorEnds, apart, true)->Name("LinkConnectorEndsAcrossLayers")->Apply(atThreeSizes);
BENCHMARK(flowedTextRegions)->Name("FlowedTextRegions")->Apply(atTwoSizes<1000>);
BENCHMARK(svgFirstClipPath)->Name("SVGFirstClipPath")->Apply(atTwoSizes<1600>);
BENCHMARK(saveDistinctFills)->Name("SaveDistinctFills")->Apply(atTwoSizes<10000>);
BENCHMARK(svgNamedGraphics)->Name("SVGNamedGraphics")->Apply(atTwoSizes<2000>);

// A step made outside the timing as the first of a fresh scene, then its undo timed, or with redo its
// redo after the undo; the drawing's layers must list afterwards what they listed before the step (after
// it, for the redo).
struct UndoneStepRow {
    void (*scene)(std::optional<SelectScene>&, int count);
    void (*command)(VLDDocumentView&);
    void (*prepare)(VLDDocumentView&) = nullptr;
};

// Each layer's graphics with their bounds, in order: a step turning graphics in place keeps the lists.
struct LayersListing {
    std::vector<std::vector<Ref<VLDGraphic>>> lists;
    std::vector<platform::Rect> bounds;

    explicit LayersListing(const VLDDocument& document) {
        for (const Ref<VLDLayer>& layer : document.layers()) {
            lists.push_back(layer->layerGraphics());
            for (const Ref<VLDGraphic>& graphic : layer->layerGraphics())
                bounds.push_back(graphic->hiddenBounds());
        }
    }
    bool operator==(const LayersListing& other) const {
        constexpr double kNear = 1e-6;
        const auto near = [](const platform::Rect& a, const platform::Rect& b) {
            return std::abs(a.origin.x - b.origin.x) < kNear && std::abs(a.origin.y - b.origin.y) < kNear &&
                   std::abs(a.size.width - b.size.width) < kNear &&
                   std::abs(a.size.height - b.size.height) < kNear;
        };
        return lists == other.lists &&
               std::equal(bounds.begin(), bounds.end(), other.bounds.begin(), other.bounds.end(), near);
    }
};

void undoneStep(benchmark::State& state, UndoneStepRow row, bool redo) {
    const int count = static_cast<int>(state.range(0));
    platform::RunLoop& loop = platform::RunLoop::main();
    loop.setClock(platform::make<platform::TestClock>());
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        row.scene(scene, count);
        loop.advance(1.0);
        VLDDocumentView& view = *scene->controller->documentView();
        platform::UndoManager& undo = *scene->document->undoManager();
        SelectCommands(view).selectAll();
        if (row.prepare)
            row.prepare(view);
        undo.removeAllActions();
        const LayersListing before(*scene->document);
        undo.beginUndoGrouping();
        row.command(view);
        undo.endUndoGrouping();
        const LayersListing after(*scene->document);
        if (redo)
            undo.undo();
        sweepCaches(state);
        state.ResumeTiming();
        if (redo)
            undo.redo();
        else
            undo.undo();
        state.PauseTiming();
        const bool restored =
            LayersListing(*scene->document) == (redo ? after : before) && !(before == after);
        state.ResumeTiming();
        if (!restored) {
            state.SkipWithError("the step did not come back as it was");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    loop.setClock(platform::make<platform::SystemClock>());
}

template <Ref<VLDDocument> (*drawing)(int count)> void sceneOf(std::optional<SelectScene>& scene, int count) {
    scene.reset();
    scene.emplace([count] { return drawing(count); });
}

void shapesHoldingTextScene(std::optional<SelectScene>& scene, int count) {
    scene.reset();
    scene.emplace(0);
    addShapesHoldingText(*scene, count);
}

// The look at each graphic walkEveryGraphic takes, over a scene's drawing all selected; when cold, the
// caches swept first, as the undo rows' are.
void walkOverScene(benchmark::State& state, void (*makeScene)(std::optional<SelectScene>&, int), bool cold) {
    const int count = static_cast<int>(state.range(0));
    std::optional<SelectScene> scene;
    for (auto _ : state) {
        state.PauseTiming();
        makeScene(scene, count);
        VLDDocumentView& view = *scene->controller->documentView();
        SelectCommands(view).selectAll();
        if (cold)
            sweepCaches(state);
        state.ResumeTiming();
        walkEveryGraphic(view);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void orientPerpendicularCW(VLDDocumentView& view) {
    OrientCommands(view).orientRelativeDegrees(90);
}

// The two layers' rectangles selected in turn, one of the lower, one of the upper, as shift-clicks
// going over both would select them.
void selectAlternatingLayers(VLDDocumentView& view) {
    const auto& lower = view.document()->layers()[0]->layerGraphics();
    const auto& upper = view.document()->layers()[1]->layerGraphics();
    VLDDocumentView::Graphics inTurn;
    for (std::size_t i = 0; i < std::max(lower.size(), upper.size()); ++i)
        for (const auto* layer : {&lower, &upper})
            if (i < layer->size())
                inTurn.push_back((*layer)[i]);
    view.clearSelection();
    view.selectGraphics(inTurn);
}

BENCHMARK_CAPTURE(onSelectedGraphics, orientAlternatingLayers,
                  SelectedGraphicsRow{
                      orientAbsolute30, {}, halvesKept, twoLayerDrawing, selectAlternatingLayers})
    ->Name("OrientAlternatingLayers")
    ->Apply(atTwoSizes<2000>);

// View > Show Rulers: each graphic selected is marked on them.
void showRulers(VLDDocument& document) {
    if (!document.pagesSpec())
        document.setPagesSpec(platform::make<VLDPagesSpec>());
    document.pagesSpec()->setDisplayRulers(true);
    dynamic_cast<VLDDocumentWindowController&>(*document.documentWindow()).setRulerOn();
}

// With the rulers shown, a click on the first graphic, which shows its markers on them, then Select All.
void clickFirstThenSelectAll(VLDDocumentView& view) {
    view.clearSelection();
    showRulers(*view.document());
    view.selectGraphic(view.document()->activeLayer()->layerGraphics().front());
    SelectCommands(view).selectAll();
}

// View > Show Rulers over the whole selection, then Edit > Select None.
void showRulersThenDeselect(VLDDocumentView& view) {
    showRulers(*view.document());
    view.clearSelection();
}

bool rulersOnNothingSelected(const VLDDocument& document, int) {
    const auto& window = dynamic_cast<const VLDDocumentWindowController&>(*document.documentWindow());
    return window.graphicRuler()->isRulerOn() && window.documentView()->selectedGraphics().empty();
}

BENCHMARK_CAPTURE(onSelectedGraphics, showRulers,
                  SelectedGraphicsRow{showRulersThenDeselect, {}, rulersOnNothingSelected})
    ->Name("ShowRulersThenDeselect")
    ->Apply(atTwoSizes<1000>);

const UndoneStepRow kOrientAcrossLayers{sceneOf<rectanglePerLayerDrawing>, orientAbsolute30,
                                        selectOnEveryLayer};
const UndoneStepRow kPerpendicularGroups{sceneOf<pairedGroupsDrawing>, orientPerpendicularCW,
                                         clickFirstThenSelectAll};
const UndoneStepRow kOrientShapesHoldingText{shapesHoldingTextScene, orientAbsolute45};
const UndoneStepRow kInteractiveScaleOfShapesHoldingText{shapesHoldingTextScene, interactiveScale};
const UndoneStepRow kGroupConnected{makeConnectedScene, groupAll};

BENCHMARK_CAPTURE(undoneStep, undoOrientAcrossLayers, kOrientAcrossLayers, false)
    ->Name("UndoOrientAcrossLayers")
    ->Apply(atTwoSizes<1000>);
BENCHMARK_CAPTURE(undoneStep, redoOrientAcrossLayers, kOrientAcrossLayers, true)
    ->Name("RedoOrientAcrossLayers")
    ->Apply(atTwoSizes<1000>);
BENCHMARK_CAPTURE(undoneStep, undoPerpendicularGroups, kPerpendicularGroups, false)
    ->Name("UndoPerpendicularGroups")
    ->Apply(atTwoSizes<2000>);
BENCHMARK_CAPTURE(undoneStep, undoOrientShapesHoldingText, kOrientShapesHoldingText, false)
    ->Name("UndoOrientShapesHoldingText")
    ->Apply(atTwoSizes<2000>);
BENCHMARK_CAPTURE(undoneStep, redoOrientShapesHoldingText, kOrientShapesHoldingText, true)
    ->Name("RedoOrientShapesHoldingText")
    ->Apply(atTwoSizes<2000>);
BENCHMARK_CAPTURE(undoneStep, undoInteractiveScale, kInteractiveScaleOfShapesHoldingText, false)
    ->Name("UndoInteractiveScaleOfShapesHoldingText")
    ->Apply(atTwoSizes<2000>);
BENCHMARK_CAPTURE(undoneStep, redoGroupConnected, kGroupConnected, true)
    ->Name("RedoGroupConnected")
    ->Apply(atTwoSizes<2000>);

BENCHMARK_CAPTURE(walkOverScene, rectangles, sceneOf<rectangleDrawing>, false)
    ->Name("WalkEveryGraphic")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(walkOverScene, rectanglesCold, sceneOf<rectangleDrawing>, true)
    ->Name("WalkEveryGraphicCold")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(walkOverScene, texts, shapesHoldingTextScene, false)
    ->Name("WalkShapesHoldingText")
    ->Apply(atThreeSizes);
BENCHMARK_CAPTURE(walkOverScene, textsCold, shapesHoldingTextScene, true)
    ->Name("WalkShapesHoldingTextCold")
    ->Apply(atThreeSizes);

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!reporter.runAll(&argc, argv))
        return 1;
    // Each row's growth from each of its sizes to the next, the walks first, then the other rows in the
    // order they ran, each beside the growth of the walk over its drawing that starts as it does.
    struct Growth {
        std::string name, from, to;
        double before, after;
        double factor() const { return after / before; }
    };
    std::vector<Growth> growths;
    std::map<std::string, std::pair<std::string, double>> smaller;
    for (const auto& [run, time] : reporter.fastest) {
        const std::size_t slash = run.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string name = run.substr(0, slash), size = run.substr(slash + 1);
        if (const auto before = smaller.find(name);
            before != smaller.end() && before->second.second > 0 && time > 0)
            growths.push_back({name, before->second.first, size, before->second.second, time});
        smaller[name] = {size, time};
    }
    std::map<std::pair<std::string, std::string>, double> walkGrowth;
    const auto isWalk = [](const std::string& name) { return name.starts_with("Walk"); };
    for (const Growth& growth : growths)
        if (isWalk(growth.name))
            walkGrowth[{growth.name, growth.from}] = growth.factor();
    // The rows over shapes holding text say so in their names; the others take rectangles.
    const auto walkOf = [&reporter](const Growth& growth) {
        const bool texts = growth.name.find("Text") != std::string::npos || growth.name.starts_with("Typing");
        const bool cold = reporter.cold.count(growth.name + "/" + growth.from) != 0;
        return std::string(texts ? "WalkShapesHoldingText" : "WalkEveryGraphic") + (cold ? "Cold" : "");
    };
    std::printf(
        "\nGrowth per x10, fastest of five runs (goal: at most x11; quadratic: x100). The walks look once "
        "at\n"
        "each graphic, which is what the caches alone add; beside each row, its growth over that of the\n"
        "walk over its drawing (rectangles, or shapes holding text) that starts as cold as it does\n");
    for (const bool walks : {true, false})
        for (const Growth& growth : growths) {
            if (isWalk(growth.name) != walks)
                continue;
            std::printf("  %-29s %8s -> %-8s %10.2f ms -> %10.2f ms  x%.1f", growth.name.c_str(),
                        growth.from.c_str(), growth.to.c_str(), growth.before, growth.after, growth.factor());
            if (const auto walk = walkGrowth.find({walkOf(growth), growth.from});
                !walks && walk != walkGrowth.end())
                std::printf("  (x%.2f the walk's)", growth.factor() / walk->second);
            std::printf("\n");
        }
    return 0;
}
