#pragma once

#include "exchange/svg/reader/VLDSVGDropShadowFilter.h"
#include "exchange/svg/reader/VLDSVGNamespaces.h"

#include "platform/AffineTransform.h"
#include "platform/ErrorInfo.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/XmlParser.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct SVGCharacterPlacement;
struct SVGLengthContext;

class VLDGraphic;
class VLDGroup;
class VLDLayer;
namespace platform {
class AttributedString;
class BezierPath;
class Image;
} // namespace platform
class VLDSVGClipPath;
class VLDSVGGradient;
class VLDSVGPattern;
class VLDSVGMarker;
class VLDSVGGraphicStyle;
class VLDSVGEmbeddedFont;
class VLDSVGImportText;
class VLDSVGStyleStack;
struct VLDSVGPaintServers;
class VLDTextArea;
struct VLDSVGFont;
struct VLDSVGStopSurroundings;
struct VLDSVGStyleSubstitutions;

// The settings of one SVG read, set by the reading operation before it parses: two documents may read SVG
// at once, so nothing of it is process-wide.
struct VLDSVGReadSettings {
    // Detected-generator codes.
    static constexpr std::int32_t kGeneratorUnknown = 114368;
    static constexpr std::int32_t kGeneratorIllustrator = 114365;
    static constexpr std::int32_t kGeneratorCorel = 114366;
    static constexpr std::int32_t kGeneratorVelonmar = 114367;
    // Points per SVG pixel (0.8 or 1.0).
    double pixelScale = 1.0;
    // Drawing points per point of a length in millimetres, inches or points: 1, so that it keeps its
    // size, unless a file is read as conformance suites draw it, a pixel to a point and 96 to the inch.
    double absoluteUnitScale = 1.0;
    std::int32_t generatorCode = kGeneratorUnknown;
    // A file may make no more graphics than this, and no more pages along a side: a small file must not
    // fill the memory.
    std::size_t maxGraphics = 500000;
    // A file that lists its graphics one by one may make as many as its size holds, at this many bytes of
    // source a graphic (the shortest element that draws, such as <line x2="1"/>, takes 14).
    static constexpr std::size_t kSourceBytesPerGraphic = 16;
    void allowGraphicsForSourceOf(std::size_t bytes) {
        maxGraphics = std::max(maxGraphics, bytes / kSourceBytesPerGraphic);
    }
    std::size_t maxPagesPerSide = 100;
    // Pictures of more pixels than this are not decoded.
    std::size_t maxImagePixels = std::size_t{64} * 1024 * 1024;
    // The application's preference for the glyphs a file embeds over the fonts the font maps give.
    bool preferEmbeddedGlyphs = false;
    // Whether each text records how its font was found, for the font-map panel.
    bool recordFontConversions = false;
    // How many SVG pictures of image elements hold the drawing being read.
    int embeddingDepth = 0;
    // The bytes that the SVG pictures of image elements may make up together, expanded: pictures that
    // expand to much must not keep the reader busy for long.
    std::size_t maxEmbeddedPictureBytes = std::size_t{64} << 20;
    // For the picture of an image element: the transform that places a drawing of the given size in the
    // drawing around it, so that its strokes and texts are sized there.
    std::function<platform::AffineTransform(platform::Size)> embeddingPlacement;
};

// Builds a drawing from SVG as the XML parser reports it, in one pass or two. The open elements keep their
// attributes, transforms and inherited styles (presentation attributes, "style" declarations and CSS rules)
// on stacks; shapes become the richest native graphic their transform allows, groups and nested viewports
// become groups, uses place copies of symbols and graphics, images read data URIs and files beside the
// SVG, gradients become gradient fills, clip paths crop groups and markers arrows; graphics inside
// definitions are kept aside, texts become text areas and patterns image patterns. The root decides the
// drawing's size, pages and viewing transform; when it ends, the top-level graphics become the layers.
// Masks are not drawn, nor filters other than a drop shadow, which becomes the graphic's shadow.
// The first error ends the parse.
class VLDXMLParserDelegate : public platform::XmlParserDelegate {
public:
    VLDXMLParserDelegate(std::string fileURL, VLDSVGReadSettings settings);
    ~VLDXMLParserDelegate() override;

    // The parser to stop on an error; set before parsing.
    void setParser(platform::XmlParser* value) { parser = value; }
    // Parses the bytes in one pass, or in two when the first asks; false when the parse fails, the
    // parser's error and line then given where asked.
    bool parseSVGBytes(const std::vector<std::uint8_t>& contents, std::int64_t* line = nullptr,
                       platform::Ref<const platform::ErrorInfo>* parserError = nullptr);

    const platform::Ref<const platform::ErrorInfo>& delegateParsingError() const { return error; }
    // Definitions after drawing content, or classes on the root, with definitions or rules to resolve.
    bool secondPassNeeded() const;
    // Ready to read the same bytes again, keeping the definitions, the rules, the sizes and the error.
    void clearForSecondPass();
    platform::Size svgDrawingSize() const { return drawingSize; }
    // Top layer first.
    std::vector<platform::Ref<VLDLayer>> parserResultLayers() const;
    std::int64_t svgPagesAcross() const { return pagesAcross; }
    std::int64_t svgPagesDown() const { return pagesDown; }
    std::int64_t imageCountParser() const { return images; }
    std::int32_t svgImportGenerator() const { return readSettings.generatorCode; }
    bool doingSecondPass() const { return secondPass; }
    const std::vector<platform::Ref<VLDGraphic>>& drawingDefs() const { return defs; }
    // The rules of the file's style sheets; null when it has none.
    const VLDSVGStyleSubstitutions* cssStyleSubstitutions() const { return css.get(); }
    // Values skipped rather than refused, and style sheets that ended early; one line each.
    std::vector<std::string> importWarnings() const;

    void didStartElement(std::string_view name, const Attributes& attributes) override {
        didStartElementTaking(name, Attributes(attributes));
    }
    void didStartElementTaking(std::string_view name, Attributes&& attributes) override;
    void didEndElement(std::string_view name) override;
    void foundCharacters(std::string_view text) override;
    void foundComment(std::string_view text) override;
    void foundCDATA(std::string_view text) override;

private:
    // The graphics of the drawing and of the definitions by tag string and by name, group members too.
    struct IdIndex {
        std::unordered_map<std::string, VLDGraphic*> tags;
        std::unordered_map<std::string, VLDGraphic*> names;
    };
    enum class Kind {
        root,
        group,
        nestedSVG,
        symbol,
        clipPath,
        marker,
        pattern,
        shape,
        use,
        image,
        gradient,
        defs,
        style,
        text,
        tspan,
        flowRegion,
        embeddedFont,
        filter,
        filterPart,
        transparent
    };
    // An open element: what its end does and what its start pushed.
    struct Open {
        Kind kind = Kind::transparent;
        std::string name;
        Attributes attributes;
        // False when an earlier element holds the same id: references find that one, as in SVG.
        bool firstOfId = true;
        bool pushedStyle = false;
        bool pushedTransform = false;
        // A nested viewport's translation and the percentage reference it replaced.
        bool pushedViewport = false;
        platform::Size heldReference;
        // A nested viewport's rectangle in the user space around it, the transform of that space, and
        // whether what lies outside it is cut off.
        platform::Rect viewport;
        platform::AffineTransform viewportTransform;
        bool clipsViewport = false;
        // A nested viewport's viewBox, when it has one that reads, and how it is fitted.
        std::optional<platform::Rect> viewBox;
        std::uint32_t viewBoxFlags = 0;
        // A switch, and whether one of its children was chosen: only the first that qualifies is read.
        bool isSwitch = false;
        bool switchChose = false;
    };
    // An open group and the members gathered for it, handed over whole when it ends: adding members one by
    // one looks each up among the others, which a group of many thousands cannot afford.
    struct OpenGroup {
        platform::Ref<VLDGroup> group;
        std::vector<platform::Ref<VLDGraphic>> members;
        // Its members blend with each other only, not with what lies below the group.
        bool isolated = false;
    };
    struct DefsHold {
        std::vector<OpenGroup> groups;
        std::vector<platform::AffineTransform> transforms;
    };

    void setStyleStackFonts();
    // Tells the style stack which filter references the reader draws.
    void setStyleStackFilters();
    // The drop-shadow filter a "url(#id)" value names; null for none.
    const VLDSVGDropShadowFilter* dropShadowFilterNamed(std::string_view value) const;
    bool startSVGDrawing(const Attributes& attributes);
    bool viewingTransform(const Attributes& attributes, const platform::Rect& box, bool hasWidth,
                          bool hasHeight);
    bool endSVGDrawing();
    bool commonPush(Open& open, const platform::AffineTransform& entry);
    bool popAttributes(const Open& open);
    // A transform list composed into composed about the top element's transform-origin.
    bool svgTransformAroundOrigin(std::string_view transform, platform::AffineTransform* composed);
    // The point a transform-origin value names, in the viewport; the origin for none, or for one that does
    // not read (which is told).
    platform::Point transformOriginOf(const std::string* value);
    // The transform-origin a gradient or pattern element gives its own transform, in user units; the
    // origin for none, or for one that does not read (which is told).
    platform::Point definitionTransformOrigin(const Attributes& attributes);
    bool startGroup(Open& open, const platform::AffineTransform& entry);
    // A nested svg's viewport: its placement and viewBox pushed as a transform, its percentages' reference.
    void startViewport(Open& open);
    // The preserveAspectRatio flags of an element, the default for a value that does not read.
    std::uint32_t aspectFlags(const Attributes& attributes);
    // The graphic cut to a viewport rectangle given in the user space that transform takes to the drawing;
    // null when nothing of it is inside.
    platform::Ref<VLDGraphic> clippedToViewport(const platform::Ref<VLDGraphic>& graphic,
                                                const platform::Rect& port,
                                                const platform::AffineTransform& transform);
    // The graphic cut to the outline of outlined (drawing coordinates); null when nothing of it is inside.
    platform::Ref<VLDGraphic> croppedToOutline(const platform::Ref<VLDGraphic>& graphic,
                                               const VLDGraphic& outlined);
    bool endGroupGraphic(const Open& open);
    bool endShape(const Open& open);
    void applyLineStyle(VLDSVGGraphicStyle& style) const;
    bool startSymbol(Open& open);
    bool endSymbol(const Open& open);
    bool endUseGraphic(const Open& open);
    // Gives a placed copy of a definition's text the size of the use, where the text took its own from
    // around it.
    void giveUseTextSize(VLDGraphic& copy, const VLDGraphic& target,
                         const platform::AffineTransform& placement);
    // Gives the plain texts of a placed copy the fill and stroke the use sets (style), where neither the
    // text's own element nor one within the placed element, at targetDepth, set them; scale is how much the
    // placement grows the copy.
    void giveUseTextPaint(VLDGraphic& copy, const VLDGraphic& target, const VLDSVGGraphicStyle& style,
                          std::size_t targetDepth, double scale);
    struct NestedViewport;
    // Where a use at x, y places a nested svg: the placement of its copy, and the viewport that cuts it
    // (none when the svg lets its content overflow) with the transform of the viewport's space.
    void nestedUsePlacement(const NestedViewport& nested, const Attributes& attributes, double x, double y,
                            platform::AffineTransform* placement, std::optional<platform::Rect>* port,
                            platform::AffineTransform* portTransform);
    bool endImageGraphic(const Open& open);
    // The bytes of an image element's data URI, or of an SVG file beside the SVG file it names; none for
    // other hrefs and for data that does not decode.
    std::optional<std::vector<std::uint8_t>> pictureBytes(std::string_view href);
    // The picture of a linked file beside the SVG file; null for none.
    platform::Ref<platform::Image> imageForHref(std::string_view href);
    // An SVG picture drawn into the image element's frame as its preserveAspectRatio fits it.
    bool endEmbeddedDrawing(const Open& open, platform::Rect frame, std::span<const std::uint8_t> bytes);
    // The graphic or definition a "#id" reference names; null for none.
    VLDGraphic* linkObject(std::string_view reference) const;
    // Places a finished graphic with the fill and clip its style refers to.
    bool placeGraphic(const platform::Ref<VLDGraphic>& graphic, const VLDSVGGraphicStyle& style);
    // The file's gradients and patterns by reference.
    VLDSVGPaintServers paintServers() const;
    // Gives graphic the gradient or pattern its style names; a stroke they paint goes to strokePainter.
    // A fill that the graphic cannot hold goes to fillPicture, cut to the graphic's outline.
    // Bounding-box units take box (in the drawing) where given, else the graphic's own outline.
    bool paintGraphic(VLDGraphic& graphic, const VLDSVGGraphicStyle& style,
                      platform::Ref<VLDGraphic>* strokePainter, platform::Ref<VLDGraphic>* fillPicture,
                      platform::Ref<const platform::BezierPath> box = nullptr);
    // Pushes the graphic cropped by the clip path its style names (left out when the clip hides it).
    bool pushClipped(const platform::Ref<VLDGraphic>& graphic, const VLDSVGGraphicStyle& style);
    // What a graphic placed now blends with: what was painted before it, up to the nearest group that
    // composes its members apart, in painting order.
    std::vector<const VLDGraphic*> blendBackdrop() const;
    const VLDSVGClipPath* clipPathNamed(std::string_view reference) const;
    bool endClipPath(const Open& open);
    bool endMarker(const Open& open);
    bool endPattern(const Open& open);
    const VLDSVGPattern* patternNamed(std::string_view reference) const;
    const VLDSVGPattern* patternWithID(std::string_view id) const;
    // The value of an inherited property: the element's own (its "style" first), else its nearest open
    // ancestor's; null when none gives it.
    const std::string* inheritedProperty(const Open& open, std::string_view name);
    // The element's own value of a property, its "style" first; null when it gives none.
    const std::string* ownProperty(const Open& open, std::string_view name);
    // Whether a rendering element is read: its conditions hold, it displays, and in a switch no earlier
    // child was chosen. Marks the switch's choice.
    bool rendersElement(const Open& open);
    platform::Ref<VLDSVGMarker> markerForProperty(std::string_view property);
    // The copies of the content of graphic's markers, placed at the vertices of markerPath (of graphic's
    // own path when null), go to markerGraphics.
    bool applyMarkers(VLDGraphic& graphic, const platform::BezierPath* markerPath,
                      std::vector<platform::Ref<VLDGraphic>>* markerGraphics);
    bool startGradient(std::string_view name, const Attributes& attributes);
    bool addGradientStop(const Attributes& attributes);
    // What the colours a stop inherits stand for where the stop is read.
    VLDSVGStopSurroundings stopSurroundings();
    // The newest gradient a "#id" reference names; null for none.
    VLDSVGGradient* gradientNamed(std::string_view reference) const;
    void giveNewTag(VLDGraphic& graphic);
    void indexIds(VLDGraphic& graphic, IdIndex& index) const;
    // Fresh tags for the members of a placed copy, at every depth.
    void retagMembers(VLDGraphic& graphic);
    void startDefs();
    void endDefs();
    void startStyle(const Attributes& attributes);
    void endStyle();
    void readStyleSheet(std::string_view text);
    bool countGraphic();
    void pushGraphic(const platform::Ref<VLDGraphic>& graphic);
    void loadGraphicTag(VLDGraphic& graphic, const Open& open);
    // Text
    bool startTextElement(Open& open, const platform::AffineTransform& entry);
    // The character data of elements with an id, for the text references that copy it: recorded in the
    // first pass from an element's start to its end, descendants included, into the record of its id.
    struct IdRecord;
    void startRecordingCharacters(const Open& open, IdRecord& record);
    void endRecordingCharacters(std::size_t closing);
    void recordCharacters(std::string_view text);
    // A property of a text element, "inherit" resolved; none when neither it nor (when asked) an element
    // around it names one.
    std::optional<std::string> textProperty(const Open& open, std::string_view name, bool fromAncestors);
    void textCharacters(std::string_view text);
    bool endTSpan(const Open& open);
    bool endTextGraphic(const Open& open);
    // endTextGraphic's work, in the order the text paints its fill and stroke in.
    bool endTextGraphicInPaintOrder(const Open& open);
    bool endFlowRegion(const Open& open);
    void endTextGraphicWithImportText(VLDSVGImportText& piece, const Open& open);
    // A text whose characters carry positions, shifts or turns of their own: one text area for each run
    // that starts at a placed character, gathered in a group.
    // A text with textPath children: each character of those along its path, turned with it, the
    // other children going on from where the path's text ends.
    bool endTextGraphicOnPath(VLDSVGImportText& element, const Open& open);
    // The text of one textPath, with nothing beside it, as the program's own text along a path: a path
    // graphic that draws nothing and carries it (*placed set); *placed stays false for a text it cannot
    // hold (characters placed on their own, a paint or font it lacks, characters off the path's ends).
    bool placeTextAlongPath(VLDSVGImportText& element, const Open& open, bool* placed);
    // The group of a text's character pieces placed, or its one piece.
    bool endCharacterPieces(const Open& open, bool counted);
    // One run of characters placed on their own, a text area in that group, standing at start as its
    // chunk's anchor puts it, or anchored itself by its font where keepsAnchor; false when the import's
    // count of graphics runs out.
    bool endCharacterRun(const std::u16string& run, platform::Point start, double turn,
                         const VLDSVGFont& font, bool keepsAnchor,
                         const platform::Ref<VLDSVGGraphicStyle>& style, const Open& open);
    bool endTextGraphicByCharacter(VLDSVGImportText& element, const SVGCharacterPlacement& placement,
                                   const Open& open);
    // A text whose spans each stand where their own x and y put them, some placing their characters by
    // lists: each span on its own, character by character where it has lists; false when the text is not
    // so made (*handled false) or the import ends.
    using SpanPlacements =
        std::unordered_map<const VLDSVGImportText*, std::shared_ptr<const SVGCharacterPlacement>>;
    bool endTextGraphicBySpans(VLDSVGImportText& element, const SpanPlacements& placements, const Open& open,
                               bool* handled);
    // Any other text whose lists or whose spans' lists place characters on their own: runs of characters,
    // each run a text area of its span's font and style where the lists put its first character, as one
    // group; false when the import ends.
    bool endTextGraphicAcrossSpans(VLDSVGImportText& element, const SVGCharacterPlacement& own,
                                   const SpanPlacements& placements, const Open& open);
    bool endTextGlyphs(VLDSVGImportText& piece, const VLDSVGEmbeddedFont& font, const VLDSVGFont& state,
                       const platform::AffineTransform& t, const Open& open);
    void endTextGraphicWithFlowRoot(VLDSVGImportText& root);
    // Flowed text that runs through several regions, fills a region of another shape than a rectangle or
    // keeps out of excluded shapes: a text area in each region's shape, the areas linked in order.
    void endTextGraphicInFlowRegions(VLDSVGImportText& root,
                                     const platform::Ref<const platform::AttributedString>& content,
                                     const VLDSVGFont& font);
    void placeTextArea(const platform::Ref<VLDTextArea>& area, const VLDSVGFont& font, const Open& open);
    // A text area some of whose runs a gradient or pattern paints is placed as its glyph outlines holding
    // those paints (*placed set); *placed stays false for one that paints with colours only. False when
    // the paint's links run too long.
    bool placePaintedText(const platform::Ref<VLDTextArea>& area, const VLDSVGFont& font, const Open& open,
                          bool* placed);
    void startEmbeddedFontElement(Open& open);
    void endEmbeddedFont();
    bool fail(bool (*catalogueError)(platform::Ref<const platform::ErrorInfo>*));
    bool fail(platform::Ref<const platform::ErrorInfo> value);
    // Stops the parse on the error a reader recorded (a parse error when none did).
    bool abortWithRecordedError();
    // An invalid value is ignored, as if it were not written: the error it made is dropped and the value
    // noted among what the import left out.
    void leaveOut(std::string_view attribute, std::string_view value);
    // A length attribute into length (which keeps its value when there is none); one that does not read is
    // left out.
    void readLength(const Attributes& attributes, std::string_view key, double reference, double* length);
    // What relative lengths refer to now: the top font, the root's font and the viewport.
    SVGLengthContext lengthContext() const;

    std::string url;
    VLDSVGReadSettings readSettings;
    platform::XmlParser* parser = nullptr;
    platform::Ref<const platform::ErrorInfo> error;
    platform::Size drawingSize{1024, 1024};
    platform::Size referenceSize{1024, 1024};
    // The root element's font size in points, which "rem" lengths take; 0 until the root is read.
    double rootFontSize = 0;
    std::int64_t pagesAcross = 1;
    std::int64_t pagesDown = 1;
    std::optional<platform::AffineTransform> viewingBoxTransform;
    std::int64_t images = 0;
    std::size_t graphicsMade = 0;
    std::size_t depth = 0;
    VLDSVGNamespaces namespaces;
    // Depth of the element whose content is not read (kinds of element not drawn); 0 for none.
    std::size_t skipDepth = 0;
    // A root that displays nothing: its content is not read.
    bool rootHidden = false;
    // Absent until the root starts.
    std::optional<std::vector<platform::Ref<VLDGraphic>>> drawingGraphics;
    std::vector<platform::Ref<VLDGraphic>> defs;
    // Gradient definitions, kept across both passes; the first of an id is the one found.
    std::vector<platform::Ref<VLDSVGGradient>> gradients;
    std::unordered_map<std::string, VLDSVGGradient*> gradientIds;
    platform::Ref<VLDSVGGradient> openGradient;
    std::vector<platform::Ref<VLDSVGClipPath>> clipPaths;
    std::vector<platform::Ref<VLDSVGMarker>> markers;
    // Clip paths and markers by id, as gradients: each holds the first of its id.
    std::unordered_map<std::string, VLDSVGClipPath*> clipPathIds;
    std::unordered_map<std::string, VLDSVGMarker*> markerIds;
    std::vector<platform::Ref<VLDSVGPattern>> patterns;
    // The patterns that link to others, with their links followed.
    mutable std::unordered_map<const VLDSVGPattern*, platform::Ref<VLDSVGPattern>> linkedPatterns;
    IdIndex drawnIds;
    IdIndex defIds;
    // The first pass's drawing and its ids, kept for the second: a use before the element it places finds
    // it there.
    std::vector<platform::Ref<VLDGraphic>> firstPassGraphics;
    // What a symbol gives the viewport a use makes for it: its viewBox and how it fits, and whether what
    // lies outside is cut off.
    struct SymbolViewport {
        std::optional<platform::Rect> box;
        std::uint32_t flags = 0;
        bool clips = true;
    };
    std::unordered_map<const VLDGraphic*, SymbolViewport> symbolViewports;
    // A definition's text that takes its size from the elements around it: the size it was read at and the
    // point its anchor stands on. A use gives it the use's size instead, as if read in the use's place.
    struct InheritedTextSize {
        double size = 0;
        platform::Point anchor;
    };
    std::unordered_map<const VLDGraphic*, InheritedTextSize> inheritedTextSizes;
    // A definition's plain text and the style it was read with, which says what its elements set.
    std::unordered_map<const VLDGraphic*, platform::Ref<const VLDSVGGraphicStyle>> definitionTextStyles;
    std::optional<InheritedTextSize> readingInheritedTextSize;
    // What a nested svg gives a use that places it, whose width and height stand in for the svg's own: the
    // svg's viewport in the space around it, its viewBox and fit, the transforms of that space and of its
    // content, and whether what lies outside is cut off.
    struct NestedViewport {
        platform::Rect port;
        std::optional<platform::Rect> box;
        std::uint32_t flags = 0;
        platform::AffineTransform outer;
        platform::AffineTransform inner;
        bool clips = true;
        // Held, so that a freed address is not mistaken for a new graphic.
        platform::Ref<const VLDGraphic> held;
    };
    std::unordered_map<const VLDGraphic*, NestedViewport> nestedViewports;
    // The filter being read (first pass only), and the drop-shadow filters by id, the first of each id.
    std::optional<VLDSVGDropShadowFilter> openFilter;
    std::unordered_map<std::string, VLDSVGDropShadowFilter> dropShadowFilters;
    IdIndex firstPassIds;
    bool unresolvedUse = false;
    // What the reader keeps of each id, in one table rather than one table each: whether this pass has met
    // it; the character data of its element, for the text references that copy it (the first element of
    // the id in the first pass, of the kinds whose characters a reference may copy); and the transform
    // around it when drawn outside definitions: a use of it places the element as it stands in its own
    // space, not as its parents placed it; and how deep it stands.
    struct IdRecord {
        bool metThisPass = false;
        std::optional<std::string> characters;
        std::optional<platform::AffineTransform> parentTransform;
        // Its element's level in the style stack: what levels above it set, a use of it takes from the use.
        std::size_t styleDepth = 0;
    };
    std::unordered_map<std::string, IdRecord> idRecords;
    // The graphics named by an id an earlier element holds, which no reference finds (held, so that a
    // freed address is not mistaken for a new graphic).
    std::unordered_map<const VLDGraphic*, platform::Ref<const VLDGraphic>> laterIdHolders;
    // The group a shape and what its markers, its stroke painter or its paint order add are drawn in, by
    // the shape (held, as above): a use of the shape's id places all of it.
    std::unordered_map<const VLDGraphic*,
                       std::pair<platform::Ref<const VLDGraphic>, platform::Ref<VLDGraphic>>>
        shapeGroups;
    // Holds a property value read from a "style" text while its caller looks at it.
    std::string propertyScratch;
    // The last tag the reader made itself; started high, away from the numbers documents and files use.
    std::uint32_t ownTags = 0x5A000000;
    std::vector<OpenGroup> groupStack;
    std::vector<platform::AffineTransform> transformStack;
    std::vector<Open> openElements;
    std::vector<DefsHold> defsHold;
    std::unique_ptr<VLDSVGStyleStack> styleStack;
    // The open text elements, outermost first.
    std::vector<platform::Ref<VLDSVGImportText>> openTexts;
    platform::Ref<VLDSVGEmbeddedFont> openFont;
    // The fonts the file carries, in document order.
    std::vector<platform::Ref<VLDSVGEmbeddedFont>> embeddedFonts;
    std::unique_ptr<VLDSVGStyleSubstitutions> css;
    bool lookingForStyleSubstitutions = false;
    std::string styleSheetText;
    bool needsSecondPass = false;
    // The records open at each depth, and the bytes recorded so far.
    std::vector<std::pair<std::size_t, std::string*>> recordingCharacters;
    std::size_t recordedCharacters = 0;
    // The position lists of the spans of the text being read that have any; let go of as the text ends.
    SpanPlacements spanPlacements;
    // The pixels the pictures of blended elements, translucent groups and leaning pattern tiles may take
    // together in one pass: many of them must not keep the reader busy for long.
    static constexpr double kMostBlendedPixels = 64.0 * 1024 * 1024;
    double blendPixelBudget = kMostBlendedPixels;
    // The bytes of SVG pictures in image elements read so far.
    std::size_t embeddedPictureBytes = 0;
    bool secondPass = false;
    std::vector<std::string> readerWarnings;
    std::vector<platform::Ref<VLDLayer>> resultLayers;
};
