/*
 * Builds layers of groups and Bézier graphics from the start, end and text events of an SVG
 * parser. A start event pushes the element's transform and style, and the matching end event makes
 * the graphic while these still hold, then pops them. Finished graphics go to the innermost open
 * group, the definitions or the drawing, and the end of the root sorts the drawing into layers.
 * Definitions and style rules found too late for graphics already read ask for a second reading,
 * which starts after clearForSecondPass. The first error is kept, stops the parser and makes later
 * element events do nothing.
 */
#include "exchange/VLDXMLParserDelegate.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "exchange/svg/reader/VLDSVGStyleText.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDHexStrings.h"
#include "geometry/VLDSVGPathData.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Ref;

namespace {

// Elements whose content is not drawn yet: definitions reached by reference and text.
constexpr std::string_view kUnreadElements[] = {
    "symbol",         "clipPath",      "mask",   "pattern",  "marker",        "linearGradient",
    "radialGradient", "filter",        "text",   "use",      "image",         "font",
    "font-face",      "foreignObject", "script", "flowRoot", "missing-glyph", "glyph"};
// The names here must agree with the branches of endShape: its last branch takes whatever the
// others left and reads it as a list of points.
constexpr std::string_view kShapeElements[] = {"line",     "rect",    "circle", "ellipse",
                                               "polyline", "polygon", "path"};
// A comment shorter than this names no program.
constexpr std::size_t kShortestGeneratorComment = 6;
// A root "style" or "class" this short styles nothing.
constexpr std::size_t kShortestRootStyle = 6;
constexpr std::size_t kShortestRootClass = 2;
// A style sheet this short holds no rule.
constexpr std::size_t kShortestStyleSheet = 3;
// Top-level groups beyond this many are graphics of one layer, not layers.
constexpr std::size_t kMostGroupLayers = 79;
// Sizes of the drawing and the viewBox within this many points are the same.
constexpr double kSizeSlack = 1;
// A viewBox origin within this many points of zero is not shifted.
constexpr double kOriginSlack = 1;
// A viewBox side this small cannot be scaled from.
constexpr double kSmallestViewBoxSide = 0.05;
// Scales closer than this are one uniform scale.
constexpr double kUniformScaleSlack = 0.02;
// An id of this many hexadecimal digits is a graphic tag written by this program.
constexpr std::size_t kTagStringLength = 8;

bool contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes outside ASCII.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool isFiniteRect(const platform::Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

// One side of a sliced viewport: the pages along it, the drawing's extent and the viewing transform.
struct SliceAxis {
    // extent is this count times the viewport's side, so the drawing ends on a page edge.
    std::int64_t pages;
    double extent;
    AffineTransform transform;
};

// scale is the other side's scale, which the content takes; viewSide the viewBox's side and side the
// viewport's, in points. Whole pages of side cover the content, one more for a centred alignment that
// would split the middle page; nothing when more than maxPages are needed.
std::optional<SliceAxis> sliceAxis(double scale, double viewSide, double side, bool mid, bool max,
                                   bool horizontal, std::size_t maxPages) {
    // With scale 1, a viewBox side of 250 and a viewport side of 100, count is 2 and covered is
    // 250. Two pages reach only 200, so n becomes 3 and extent 300; a centred alignment then moves
    // the content by 150 - 125 = 25.
    const double count = scale > 1 ? std::floor(scale) : std::floor(viewSide / side);
    const double covered = scale > 1 ? scale * side : viewSide;
    // Written as a negated comparison so that NaN fails too. Together with the limit this keeps a
    // huge or infinite count, as from a side of zero, away from the integer conversion below,
    // where it would be undefined.
    if (!(count < static_cast<double>(maxPages)))
        return std::nullopt;
    auto n = static_cast<std::int64_t>(count);
    if (static_cast<double>(n) * side < covered)
        ++n;
    if (mid && n % 2 == 0)
        ++n;
    n = std::max<std::int64_t>(n, 1);
    // Tested again because the two steps above can add pages: with a limit of 4, a count of 3
    // passes the first test, a remainder makes it 4 and centring makes it 5.
    if (static_cast<std::size_t>(n) > maxPages)
        return std::nullopt;
    const double extent = static_cast<double>(n) * side;
    const auto along = [horizontal](double d) {
        return horizontal ? AffineTransform::translation(d, 0) : AffineTransform::translation(0, d);
    };
    AffineTransform v;
    if (scale > 1) {
        v = AffineTransform::scaling(scale, scale);
        if (mid)
            v.appendTransform(along(extent / 2 - static_cast<double>(n / 2) * side));
    } else {
        v = along(mid ? extent / 2 - viewSide / 2 : max ? extent - viewSide : 0);
    }
    return SliceAxis{n, extent, v};
}

} // namespace

VLDXMLParserDelegate::VLDXMLParserDelegate(std::string fileURL, VLDSVGReadSettings settings)
    : url(std::move(fileURL)), readSettings(settings),
      styleStack(std::make_unique<VLDSVGStyleStack>(settings.pixelScale)) {
    // The identity at the bottom stays for the whole reading: element starts read the top of the
    // stack without testing for an empty one, and popAttributes refuses to remove the last entry.
    transformStack.emplace_back();
}

VLDXMLParserDelegate::~VLDXMLParserDelegate() = default;

// Reading again helps only if the first pass left something to look up, so the request alone is
// not enough: there must be a definition or a style rule. clearForSecondPass leaves all three
// fields as they are.
bool VLDXMLParserDelegate::secondPassNeeded() const {
    return needsSecondPass && (!defs.empty() || (css && !css->empty()));
}

// Resets what belongs to one reading and keeps defs and css, which are the reason for the second.
// drawingGraphics is reset rather than emptied, because its absence is what makes the next element
// count as the root. The counters restart too, or the graphics of the first pass would use up the
// limit of the second.
void VLDXMLParserDelegate::clearForSecondPass() {
    secondPass = true;
    drawingGraphics.reset();
    defsHold.clear();
    groupStack.clear();
    openElements.clear();
    transformStack.assign(1, AffineTransform());
    styleStack = std::make_unique<VLDSVGStyleStack>(readSettings.pixelScale);
    images = 0;
    graphicsMade = 0;
    depth = 0;
    skipDepth = 0;
    lookingForStyleSubstitutions = false;
    styleSheetText.clear();
    resultLayers.clear();
}

// The style stack is replaced between the passes, so its warnings are those of the current
// reading, while the reader's own gather over both.
std::vector<std::string> VLDXMLParserDelegate::importWarnings() const {
    std::vector<std::string> all = readerWarnings;
    all.insert(all.end(), styleStack->warnings().begin(), styleStack->warnings().end());
    return all;
}

// Sets the states on the shared layers themselves, although the method is const. The first layer
// is the active one; where groups became layers, that is the last group of the document unless a
// paper layer is the only one.
std::vector<Ref<VLDLayer>> VLDXMLParserDelegate::parserResultLayers() const {
    for (std::size_t i = 0; i < resultLayers.size(); ++i)
        resultLayers[i]->setLayerState(i == 0 ? VLDLayer::kLayerStateActive : VLDLayer::kLayerStateOn);
    return resultLayers;
}

bool VLDXMLParserDelegate::fail(bool (*catalogueError)(Ref<const platform::ErrorInfo>*)) {
    Ref<const platform::ErrorInfo> made;
    catalogueError(&made);
    return fail(std::move(made));
}

// For callers whose helper has already filled error: the null passed on cannot replace it, and if
// the helper recorded nothing, fail puts a general parse error in its place.
bool VLDXMLParserDelegate::abortWithRecordedError() {
    return fail(Ref<const platform::ErrorInfo>());
}

// The first error wins; later ones are dropped. Stopping the parser may not be the end of its
// events, so the handlers test error as well. The answer is false throughout, which lets a caller
// return the call itself.
bool VLDXMLParserDelegate::fail(Ref<const platform::ErrorInfo> value) {
    if (!error)
        error = std::move(value);
    if (!error)
        svgParseError(&error);
    if (parser)
        parser->abortParsing();
    return false;
}

void VLDXMLParserDelegate::didStartElement(std::string_view name, const Attributes& attributes) {
    // Counted before any early return, since didEndElement counts down for each end. A skipped
    // element that was not counted would make skipDepth match the wrong end.
    ++depth;
    if (error || skipDepth != 0)
        return;
    Open open;
    open.name = std::string(name);
    open.attributes = trimSVGAttributeWhitespace(attributes);
    // A copy, not a reference: the pushes that follow can move the stack's storage while this
    // value is still needed.
    const AffineTransform entry = transformStack.back();
    if (!drawingGraphics) {
        // The root must be svg: anything else (a prefixed svg too) is no drawing of ours.
        if (name != "svg") {
            fail(&svgParseError);
            return;
        }
        open.kind = Kind::root;
        if (!startSVGDrawing(open.attributes)) {
            abortWithRecordedError();
            return;
        }
        const std::string* style = svgAttribute(open.attributes, "style");
        const std::string* classes = svgAttribute(open.attributes, "class");
        // The sheet that defines the class normally stands inside the root and so has not been
        // read yet. Its rules can reach the root's style only in a second reading.
        if (classes && classes->size() >= kShortestRootClass)
            needsSecondPass = true;
        if (((style && style->size() >= kShortestRootStyle) ||
             (classes && classes->size() >= kShortestRootClass)) &&
            !commonPush(open, transformStack.back()))
            return;
        openElements.push_back(std::move(open));
        return;
    }
    if (contains(kUnreadElements, name)) {
        if (name == "image")
            ++images;
        // Remembers the level of the skipped element, so its whole subtree is passed over until
        // the end at the same level. If it opens at depth 3, ends at 5 and 4 change nothing and
        // the end at 3 resumes reading.
        skipDepth = depth;
        return;
    }
    bool started = true;
    if (name == "g" || name == "svg") {
        open.kind = name == "g" ? Kind::group : Kind::nestedSVG;
        started = startGroup(open, entry);
    } else if (contains(kShapeElements, name)) {
        open.kind = Kind::shape;
        started = countGraphic() && commonPush(open, entry);
    } else if (name == "defs") {
        open.kind = Kind::defs;
        startDefs();
    } else if (name == "style") {
        open.kind = Kind::style;
        startStyle(open.attributes);
    }
    // Other elements (a, switch, title, metadata and unknown ones) are transparent: their children read as
    // if they stood in the enclosing element.
    if (started)
        openElements.push_back(std::move(open));
}

void VLDXMLParserDelegate::didEndElement(std::string_view) {
    const std::size_t closing = depth--;
    if (skipDepth != 0) {
        if (skipDepth == closing)
            skipDepth = 0;
        return;
    }
    if (error || openElements.empty())
        return;
    // Taken off the stack before it is handled, so the handlers work on a record of their own and
    // the enclosing element is on top again.
    const Open open = std::move(openElements.back());
    openElements.pop_back();
    bool ended = true;
    switch (open.kind) {
    case Kind::root:
        ended = popAttributes(open) && endSVGDrawing();
        break;
    case Kind::group:
    case Kind::nestedSVG:
        ended = endGroupGraphic(open);
        break;
    case Kind::shape:
        // The order matters: endShape reads the top of the transform and style stacks, which
        // popAttributes removes.
        ended = endShape(open) && popAttributes(open);
        break;
    case Kind::defs:
        endDefs();
        break;
    case Kind::style:
        endStyle();
        break;
    case Kind::transparent:
        break;
    }
    if (!ended)
        abortWithRecordedError();
}

// Text can arrive in several pieces, so it is gathered here and parsed only at the end of the
// style element. The second pass gathers nothing, because css still holds the rules of the first.
void VLDXMLParserDelegate::foundCharacters(std::string_view text) {
    if (lookingForStyleSubstitutions && !secondPass)
        styleSheetText.append(text);
}

void VLDXMLParserDelegate::foundCDATA(std::string_view text) {
    foundCharacters(text);
}

// Looks for the name of the writing program in comments ahead of the root. The first match stands,
// and a code given in the settings is not replaced; once the root has started, comments no longer
// matter.
void VLDXMLParserDelegate::foundComment(std::string_view text) {
    if (error) {
        if (parser)
            parser->abortParsing();
        return;
    }
    if (drawingGraphics || readSettings.generatorCode != VLDSVGReadSettings::kGeneratorUnknown ||
        text.size() < kShortestGeneratorComment)
        return;
    const std::string lower = lowered(text);
    if (lower.find("adobe illustrator") != std::string::npos)
        readSettings.generatorCode = VLDSVGReadSettings::kGeneratorIllustrator;
    else if (lower.find("velonmar") != std::string::npos)
        readSettings.generatorCode = VLDSVGReadSettings::kGeneratorVelonmar;
    else if (lower.find("coreldraw") != std::string::npos)
        readSettings.generatorCode = VLDSVGReadSettings::kGeneratorCorel;
}

// Pushes what the element adds to the transform and style stacks and notes each push in open,
// which is all popAttributes goes by. An element without a transform pushes none and inherits the
// top entry.
bool VLDXMLParserDelegate::commonPush(Open& open, const AffineTransform& entry) {
    if (const std::string* transform = svgAttribute(open.attributes, "transform")) {
        // An empty list, which modern files write, moves nothing.
        if (transform->find_first_not_of(" \t\r\n") == std::string::npos) {
            readerWarnings.push_back("transform: an empty list is not read");
        } else {
            AffineTransform composed = entry;
            if (!parseSVGTransformAttribute(*transform, &composed, &error, readSettings.pixelScale))
                return abortWithRecordedError();
            transformStack.push_back(composed);
            open.pushedTransform = true;
        }
    }
    if (!styleStack->pushWithAttributes(&open.attributes, defs, css.get(), open.name, &error))
        return abortWithRecordedError();
    open.pushedStyle = true;
    return true;
}

// Undoes the pushes in reverse order, the element's own transform before that of its viewport. The
// flags must be true to what was pushed: one pop too many would take the transform of an enclosing
// element.
bool VLDXMLParserDelegate::popAttributes(const Open& open) {
    if (open.pushedStyle && !styleStack->popWithError(&error))
        return false;
    const auto popTransform = [this] {
        if (transformStack.size() < 2)
            return svgParseError(&error);
        transformStack.pop_back();
        return true;
    };
    if (open.pushedTransform && !popTransform())
        return false;
    if (open.pushedViewport) {
        referenceSize = open.heldReference;
        if (!popTransform())
            return false;
    }
    return true;
}

// An id of eight characters that converts to a tag other than zero becomes the tag. An id of
// another length, or one that converts to zero, becomes the graphic's name instead. An element
// without an id leaves both unset.
void VLDXMLParserDelegate::loadGraphicTag(VLDGraphic& graphic, const Attributes& attributes) const {
    const std::string* id = svgAttribute(attributes, "id");
    if (!id)
        return;
    if (id->size() == kTagStringLength && graphicTagFromString(*id) != 0) {
        graphic.setGraphicTag(graphicTagFromString(*id));
        graphic.setGraphicTagString(*id);
        return;
    }
    graphic.setNameGraphic(*id);
}

// Groups and shapes are counted when they start, even if they turn out empty, so the limit also
// bounds the work. With a limit of 2, the third start ends the reading with an error.
bool VLDXMLParserDelegate::countGraphic() {
    if (++graphicsMade <= readSettings.maxGraphics)
        return true;
    return fail(&svgParseError);
}

bool VLDXMLParserDelegate::startGroup(Open& open, const AffineTransform& entry) {
    if (!countGraphic())
        return false;
    if (open.kind == Kind::nestedSVG) {
        const std::string* x = svgAttribute(open.attributes, "x");
        const std::string* y = svgAttribute(open.attributes, "y");
        const std::string* w = svgAttribute(open.attributes, "width");
        const std::string* h = svgAttribute(open.attributes, "height");
        // A nested svg opens a viewport only when all four values are given; otherwise it acts as
        // a plain group.
        if (x && y && w && h) {
            const double k = readSettings.pixelScale;
            platform::Rect port;
            if (!parseSVGLength(x, referenceSize.width, &port.origin.x, &error, k) ||
                !parseSVGLength(y, referenceSize.height, &port.origin.y, &error, k) ||
                !parseSVGLength(w, referenceSize.width, &port.size.width, &error, k) ||
                !parseSVGLength(h, referenceSize.height, &port.size.height, &error, k))
                return abortWithRecordedError();
            AffineTransform moved = entry;
            moved.translateBy(port.origin.x, port.origin.y);
            transformStack.push_back(moved);
            open.pushedViewport = true;
            // Held before it is replaced, so that popAttributes can give the enclosing viewport
            // its size back. Relative lengths inside the nested svg refer to the new size.
            open.heldReference = referenceSize;
            referenceSize = port.size;
        }
    }
    if (!commonPush(open, entry))
        return false;
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->setGroupEdit(kGroupEditFixed);
    loadGraphicTag(*group, open.attributes);
    // The group waits here and joins its parent only when it ends. Siblings that ended earlier are
    // already in the parent, so painting order is kept.
    groupStack.push_back({group, {}});
    return true;
}

bool VLDXMLParserDelegate::endGroupGraphic(const Open& open) {
    if (groupStack.empty())
        return svgParseError(&error);
    OpenGroup ended = std::move(groupStack.back());
    // Must come before pushGraphic, which adds to the innermost open group: with this one still on
    // the stack, the group would be put into itself.
    groupStack.pop_back();
    // A group without members leaves no trace.
    if (!ended.members.empty()) {
        ended.group->setGroupArray(std::move(ended.members));
        pushGraphic(ended.group);
    }
    return popAttributes(open);
}

// An open group comes first, so only the outermost graphics of a definition reach defs. startDefs
// empties the group stack, which keeps definitions out of a group that encloses them.
void VLDXMLParserDelegate::pushGraphic(const Ref<VLDGraphic>& graphic) {
    if (!groupStack.empty())
        groupStack.back().members.push_back(graphic);
    else if (!defsHold.empty()) {
        // The first pass's definitions are already known to the second.
        if (!secondPass)
            defs.push_back(graphic);
    } else
        drawingGraphics->push_back(graphic);
}

// Builds the path in the element's own coordinates, moves it into the drawing's and pushes a
// graphic. A shape with nothing to draw, such as one without a size or without points, answers
// true and leaves no graphic; false is for errors.
bool VLDXMLParserDelegate::endShape(const Open& open) {
    const Attributes& a = open.attributes;
    const double k = readSettings.pixelScale;
    const std::string_view name = open.name;
    const auto length = [&](std::string_view key, double reference, double* out) {
        return parseSVGLength(svgAttribute(a, key), reference, out, &error, k);
    };
    const platform::Size ref = referenceSize;
    Ref<BezierPath> path = BezierPath::path();
    if (name == "path") {
        std::uint64_t kinds = 0;
        if (const std::string* data = svgAttribute(a, "d");
            data && !appendSVGPathData(*data, *path, kinds, &error, k))
            return error ? false : svgGeometryError(&error);
    } else if (name == "rect") {
        // The radii start at -1 to tell "not given" from zero. One radius alone counts for both:
        // rx 10 without ry gives 10 and 10. With neither given both stay at -1 and the plain
        // rectangle is made.
        double x = 0, y = 0, w = 0, h = 0, rx = -1, ry = -1;
        if (!length("x", ref.width, &x) || !length("y", ref.height, &y) || !length("width", ref.width, &w) ||
            !length("height", ref.height, &h) || !length("rx", ref.width, &rx) ||
            !length("ry", ref.height, &ry))
            return false;
        if (ry < 0)
            ry = rx;
        if (rx < 0)
            rx = ry;
        if (!(w > 0 && h > 0))
            return true;
        const platform::Rect r = platform::makeRect(x, y, w, h);
        // A radius is held to half its side: on a width of 30, an rx of 20 becomes 15.
        path = rx > 0 || ry > 0 ? BezierPath::pathWithRoundedRect(r, std::min(rx, w / 2), std::min(ry, h / 2))
                                : BezierPath::pathWithRect(r);
    } else if (name == "circle" || name == "ellipse") {
        double cx = 0, cy = 0, rx = 0, ry = 0;
        if (!length("cx", ref.width, &cx) || !length("cy", ref.height, &cy))
            return false;
        if (name == "circle") {
            if (!length("r", ref.width, &rx))
                return false;
            ry = rx;
        } else if (!length("rx", ref.width, &rx) || !length("ry", ref.height, &ry)) {
            return false;
        }
        if (!(rx > 0 && ry > 0))
            return true;
        path = BezierPath::pathWithOvalInRect(platform::makeRect(cx - rx, cy - ry, 2 * rx, 2 * ry));
    } else if (name == "line") {
        platform::Point from, to;
        if (!length("x1", ref.width, &from.x) || !length("y1", ref.height, &from.y) ||
            !length("x2", ref.width, &to.x) || !length("y2", ref.height, &to.y))
            return false;
        path->moveTo(from);
        path->lineTo(to);
    } else {
        const std::string* points = svgAttribute(a, "points");
        if (!points)
            return true;
        std::vector<platform::Point> list;
        if (!parseSVGPoints(*points, &list, &error, k))
            return false;
        if (name == "polygon")
            svgClosedLoadPoints(*path, list);
        else
            svgLoadPoints(*path, list);
    }
    if (path->isEmpty())
        return true;
    const AffineTransform& transform = transformStack.back();
    // The graphic keeps the transformed points and no transform of its own. For that reason the
    // style and dash pattern below are asked for with the same transform.
    path->transformUsing(transform);
    // Tested after the transform, since finite coordinates can still overflow when they are
    // scaled.
    if (!isFiniteRect(path->bounds()))
        return svgGeometryError(&error);

    const Ref<VLDSVGGraphicStyle> style = styleStack->svgGraphicStyleWithTransform(transform);
    // Open shapes are drawn as lines.
    if (name == "line" || name == "polyline")
        style->setDrawsFill(false);
    const Ref<VLDBezier> graphic =
        platform::make<VLDBezier>(VLDGraphicStyle::withGraphicStyle(*style),
                                  styleStack->svgDashPatternWithTransform(transform), nullptr);
    graphic->setBezPath(path);
    loadGraphicTag(*graphic, a);
    pushGraphic(graphic);
    return true;
}

void VLDXMLParserDelegate::startDefs() {
    // Held as a stack, so a defs inside another restores the right state when it ends.
    defsHold.push_back({std::move(groupStack), std::move(transformStack)});
    // A vector that was moved from is left in an unspecified state, so it is emptied explicitly.
    groupStack.clear();
    // Definitions are read as if they stood directly under the root: they take the viewing
    // transform but not the transforms of the elements around their defs.
    transformStack.assign(1, viewingBoxTransform.value_or(AffineTransform()));
    // Definitions after drawing content are only usable when the drawing is read again.
    if (!drawingGraphics->empty())
        needsSecondPass = true;
}

void VLDXMLParserDelegate::endDefs() {
    if (defsHold.empty())
        return;
    groupStack = std::move(defsHold.back().groups);
    transformStack = std::move(defsHold.back().transforms);
    defsHold.pop_back();
}

void VLDXMLParserDelegate::startStyle(const Attributes& attributes) {
    // Without a type the reading stays as it was.
    if (const std::string* type = svgAttribute(attributes, "type"))
        lookingForStyleSubstitutions = lowered(*type) == "text/css";
    styleSheetText.clear();
}

// Turning the flag off stops the gathering, so text of later elements does not end up in a style
// sheet.
void VLDXMLParserDelegate::endStyle() {
    if (lookingForStyleSubstitutions && !secondPass)
        readStyleSheet(styleSheetText);
    styleSheetText.clear();
    lookingForStyleSubstitutions = false;
}

void VLDXMLParserDelegate::readStyleSheet(std::string_view text) {
    if (text.size() < kShortestStyleSheet)
        return;
    if (!css)
        css = std::make_unique<VLDSVGStyleSubstitutions>();
    // Kept apart from the error field, because anything recorded there would end the whole
    // reading.
    Ref<const platform::ErrorInfo> sheetError;
    // A broken rule ends the sheet; the rules before it apply and the drawing is still read.
    if (!parseCSSStyleSheetText(text, css.get(), &sheetError))
        readerWarnings.push_back("style sheet: " + sheetError->description());
    // Rules for graphics already read take effect when the drawing is read again.
    if (!drawingGraphics->empty() && !css->empty())
        needsSecondPass = true;
}

bool VLDXMLParserDelegate::startSVGDrawing(const Attributes& attributes) {
    const double k = readSettings.pixelScale;
    const std::string* width = svgAttribute(attributes, "width");
    const std::string* height = svgAttribute(attributes, "height");
    const std::string* viewBox = svgAttribute(attributes, "viewBox");
    if (!viewBox) {
        if (!parseSVGLength(width, drawingSize.width, &drawingSize.width, &error, k) ||
            !parseSVGLength(height, drawingSize.height, &drawingSize.height, &error, k))
            return false;
    } else {
        platform::Rect box;
        if (!parseSVGViewBox(viewBox, &box, &error, k))
            return false;
        drawingSize = box.size;
        if (!viewingTransform(attributes, box, width != nullptr, height != nullptr))
            return false;
    }
    if (!(drawingSize.width > 0 && drawingSize.height > 0 && std::isfinite(drawingSize.width) &&
          std::isfinite(drawingSize.height)))
        return svgGeometryError(&error);
    // Becomes the entry above the identity, so the transforms of all content are composed on top
    // of it.
    if (viewingBoxTransform)
        transformStack.push_back(*viewingBoxTransform);
    // From here on the root counts as read: didStartElement takes further elements as content,
    // even another svg.
    drawingGraphics.emplace();
    referenceSize = drawingSize;
    return true;
}

bool VLDXMLParserDelegate::viewingTransform(const Attributes& attributes, const platform::Rect& box,
                                            bool hasWidth, bool hasHeight) {
    const double k = readSettings.pixelScale;
    const double vx = box.origin.x, vy = box.origin.y, vw = box.size.width, vh = box.size.height;
    const bool shifted = std::fabs(vx) > kOriginSlack || std::fabs(vy) > kOriginSlack;
    // Without a size of its own the drawing is the viewBox, shifted to its origin.
    if (!hasWidth && !hasHeight) {
        if (shifted)
            viewingBoxTransform = AffineTransform::translation(-vx, -vy);
        return true;
    }
    double width = vw, height = vh;
    if (!parseSVGLength(svgAttribute(attributes, "width"), vw, &width, &error, k) ||
        !parseSVGLength(svgAttribute(attributes, "height"), vh, &height, &error, k))
        return false;
    // One side alone keeps the viewBox's proportions.
    if (!hasHeight && vw > 0)
        height = vh * width / vw;
    if (!hasWidth && vh > 0)
        width = vw * height / vh;
    drawingSize = {width, height};
    if (std::fabs(width - vw) <= kSizeSlack && std::fabs(height - vh) <= kSizeSlack && !shifted)
        return true;

    std::uint32_t flags = kSVGAspectDefault;
    const bool aspectRead =
        parseSVGPreserveAspectRatio(svgAttribute(attributes, "preserveAspectRatio"), &flags, &error);
    AffineTransform v;
    if (aspectRead && vw > kSmallestViewBoxSide && vh > kSmallestViewBoxSide) {
        // The scales lead from viewBox units to the drawing's points. Widths of 300 and 200 give
        // 1.5, heights of 151 and 100 give 1.51; that is close enough for 1.5 to serve both sides.
        const double sx = width / vw, sy = height / vh;
        if (std::fabs(sx - sy) < kUniformScaleSlack) {
            v = AffineTransform::scaling(sx, sx);
        } else if (flags & kSVGAspectNone) {
            v = AffineTransform::scaling(sx, sy);
        } else if (flags & kSVGAspectMeet) {
            // The smaller scale fits the whole viewBox, and the side with room left is aligned. A
            // viewBox of 100 by 100 in 300 by 200 has scales 3 and 2, so s is 2 and a centred tx
            // is 150 - 100 = 50.
            const double s = std::min(sx, sy);
            double tx = 0, ty = 0;
            if (s == sy)
                tx = flags & kSVGAlignXMid   ? width / 2 - vw * s / 2
                     : flags & kSVGAlignXMax ? width - vw * s
                                             : 0;
            else
                ty = flags & kSVGAlignYMid   ? height / 2 - vh * s / 2
                     : flags & kSVGAlignYMax ? height - vh * s
                                             : 0;
            v = AffineTransform::scaling(s, s);
            v.appendTransform(AffineTransform::translation(tx, ty));
        } else if (flags & kSVGAspectSlice) {
            // Slicing extends the drawing over more pages instead of cropping it.
            const bool across = sx < sy;
            const std::optional<SliceAxis> slice =
                across ? sliceAxis(sy, vw, width, flags & kSVGAlignXMid, flags & kSVGAlignXMax, true,
                                   readSettings.maxPagesPerSide)
                       : sliceAxis(sx, vh, height, flags & kSVGAlignYMid, flags & kSVGAlignYMax, false,
                                   readSettings.maxPagesPerSide);
            if (!slice)
                return svgGeometryError(&error);
            (across ? pagesAcross : pagesDown) = slice->pages;
            (across ? drawingSize.width : drawingSize.height) = slice->extent;
            v = slice->transform;
        }
    }
    // Prepended because the origin is in viewBox units and must be taken off before scaling: with
    // an origin of 10 and a scale of 2, a point at 15 lands at 10.
    if (shifted)
        v.prependTransform(AffineTransform::translation(-vx, -vy));
    viewingBoxTransform = v;
    return aspectRead;
}

// Decides whether the top-level groups are the drawing's layers or the contents of a single one.
// It runs after the root's attributes are popped, and a drawing without graphics is an error.
bool VLDXMLParserDelegate::endSVGDrawing() {
    std::vector<Ref<VLDGraphic>> graphics = std::move(*drawingGraphics);
    drawingGraphics->clear();
    if (graphics.empty())
        return svgNoGraphicsError(&error);
    const auto groupName = [](const VLDGraphic& g) -> std::string {
        if (g.nameGraphic())
            return *g.nameGraphic();
        return g.graphicTagString();
    };
    bool allGroups = graphics.size() <= kMostGroupLayers;
    bool allNamed = true;
    bool someLayer = false;
    for (const Ref<VLDGraphic>& g : graphics) {
        if (!dynamic_cast<const VLDGroup*>(g.get())) {
            allGroups = false;
            break;
        }
        const std::string name = groupName(*g);
        // One name containing "layer" is enough, or else all names need two characters. Groups "a"
        // and "Layer 2" become two layers; groups "a" and "b" become members of one.
        allNamed = allNamed && name.size() >= 2;
        someLayer = someLayer || lowered(name).find("layer") != std::string::npos;
    }
    // A lone group is a layer unless it crops; a crop group is then a layer only when named.
    const bool loneGroup = graphics.size() == 1 && graphics[0]->isPlainGroup();
    resultLayers.clear();
    if (allGroups && (loneGroup || someLayer || allNamed)) {
        for (const Ref<VLDGraphic>& g : graphics) {
            const auto* group = static_cast<const VLDGroup*>(g.get());
            const Ref<VLDLayer> layer = platform::make<VLDLayer>();
            std::string name = groupName(*group);
            // Numbered before the layer is inserted, so an unnamed second group becomes "Layer 2".
            layer->setLayerName(name.empty() ? "Layer " + std::to_string(resultLayers.size() + 1) : name);
            layer->setLayerLoaded(true);
            // Groups of a kind of their own (a free transform) stay whole, so they keep what they carry.
            if (group->isPlainGroup())
                for (const Ref<VLDGraphic>& member : group->groupArray())
                    layer->addGraphic(member);
            else
                layer->addGraphic(g);
            // Inserted at the front because the list runs from top to bottom, while the document
            // paints its last group on top.
            resultLayers.insert(resultLayers.begin(), layer);
        }
        const auto named = [&](auto&& test) {
            return std::find_if(resultLayers.begin(), resultLayers.end(),
                                [&](const Ref<VLDLayer>& l) { return test(l->layerName().value_or("")); });
        };
        // Whichever way this goes, the result has a layer named "Paper": one with that very name,
        // else the first match of the looser searches renamed, else the only layer renamed, else a
        // new one added at the bottom.
        if (named([](const std::string& n) { return n == "Paper"; }) == resultLayers.end()) {
            auto paper = named([](const std::string& n) { return n == "layer_Paper"; });
            if (paper == resultLayers.end())
                paper =
                    named([](const std::string& n) { return lowered(n).find("paper") != std::string::npos; });
            if (paper != resultLayers.end())
                (*paper)->setLayerName("Paper");
            else if (resultLayers.size() == 1)
                resultLayers[0]->setLayerName("Paper");
            else
                resultLayers.push_back(VLDLayer::paperLayer());
        }
    } else {
        // Loose graphics, unnamed groups or too many of them share one layer, in document order.
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName("Paper");
        layer->setLayerLoaded(true);
        for (const Ref<VLDGraphic>& g : graphics)
            layer->addGraphic(g);
        resultLayers.push_back(layer);
    }
    return true;
}
