// The DXF output of text graphics: one MTEXT each, placed by the top of its first line, and a bubble's
// outlines written as paths of their own before it.
#include "exchange/dxf/output/VLDTextAreaDXF.h"

#include "attributes/VLDGraphicStyle.h"
#include "exchange/dxf/model/DXFAttributedString.h"
#include "exchange/dxf/model/DXFMTextCodes.h"
#include "exchange/dxf/model/DXFMTextEntity.h"
#include "exchange/dxf/model/DXFPlainTextEntity.h"
#include "exchange/dxf/model/DXFRevisions.h"
#include "exchange/dxf/model/DXFStyleRecord.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "model/VLDHighlightRange.h"
#include "shapes/VLDBezier.h"
#include "text/VLDCloudTextBubble.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaTurn.h"
#include "text/VLDTextBubble.h"

#include "platform/AffineTransform.h"
#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Font.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::BezierPath;
using platform::Point;
using platform::Ref;

namespace {

// The MTEXT box is this much wider than the text graphic, so that a CAD program's slightly wider
// letters do not wrap a line the drawing shows whole.
constexpr double kBoxWidthShare = 1.1;
// Lines of a text without a font of its own stand this many times the text system's size apart.
constexpr double kDefaultLineHeightShare = 1.2;

// A bubble's outline path as a path graphic of the bubble's style on its layer. Without a tag of its
// own it takes fresh handles, so no outline entity shares the text's.
void appendOutline(VLDTextArea& bubble, const Ref<BezierPath>& path, DXFOutput& output) {
    if (!path || path->isEmpty())
        return;
    const Ref<VLDBezier> outline = platform::make<VLDBezier>();
    outline->loadNullProperties();
    outline->setGraphicStyle(bubble.graphicStyle());
    outline->setGraphicDocument(bubble.graphicDocument());
    outline->setGraphicLayer(bubble.graphicLayer());
    outline->setBezPath(path);
    dxfBezierEntitiesWithPath(*outline, path, output);
}

void appendBubbleOutlines(VLDTextArea& area, DXFOutput& output) {
    if (auto* cloud = dynamic_cast<VLDCloudTextBubble*>(&area)) {
        // The cloud, then its three small bubbles, turned with the text.
        for (const Ref<BezierPath>& path : cloud->svgOutlinePaths())
            appendOutline(area, path, output);
        return;
    }
    auto* bubble = dynamic_cast<VLDTextBubble*>(&area);
    if (!bubble)
        return;
    Ref<BezierPath> path = bubble->textBoxPath();
    if (!path || path->isEmpty())
        return;
    path = path->copy();
    if (VLDTextAreaTurn(*bubble).isTurned())
        path->transformUsing(bubble->loadBubbleTransform());
    appendOutline(area, path, output);
}

// Where R12 has no MTEXT: a TEXT for each line, on its baseline a text height below the capitals' top
// and a line height below the line before, turned with the text. Every line after the first takes a
// fresh handle; the caller's handle scope gives the graphic its own tag back.
void appendPlainTexts(VLDGraphic& graphic, Point top, double canvasRadians, const DXFAttributedString& text,
                      DXFOutput& output) {
    const std::u16string plain = DXFAttributedString::cleanEscapesWithTextString(text.string());
    const Ref<const platform::Font> font = text.baseAttributes().font();
    const double pitch =
        font ? font->defaultLineHeight() : platform::Font::kDefaultPointSize * kDefaultLineHeightShare;
    const double capitals = text.baseTextHeight();
    const double height = output.dxfLength(graphic, capitals);
    const double angle = canvasRadians == 0 ? 0 : output.dxfAngle(graphic, canvasRadians);
    const platform::AffineTransform turn = platform::AffineTransform::rotationByRadians(canvasRadians);
    const DXFStyleRecord* style = text.baseStyleRecord();
    const std::string styleName = style ? style->nameStyleRecord().value_or(std::string()) : std::string();
    bool first = true;
    std::size_t lineStart = 0;
    for (int line = 0; lineStart <= plain.size(); ++line) {
        const std::size_t lineEnd = std::min(plain.find(u'\n', lineStart), plain.size());
        const std::u16string piece = plain.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (piece.find_first_not_of(u" \t") == std::u16string::npos)
            continue;
        const Point down = turn.transformPoint({0, capitals + line * pitch});
        const Point at = output.dxfPoint(graphic, {top.x + down.x, top.y + down.y});
        if (!first)
            output.giveFreshTag(graphic);
        first = false;
        output.appendEntity(platform::make<DXFPlainTextEntity>(graphic, at.x, at.y, height, angle,
                                                               mtextValueForRevision(piece, kDXFRevisionR12),
                                                               styleName, output.handleRegistry()));
    }
}

} // namespace

platform::Point dxfGlyphOrigin(const VLDTextArea& area) {
    const platform::Ref<const platform::AttributedString> contents = area.vldContents();
    if (!contents || contents->length() == 0)
        return {};
    const platform::Ref<const platform::Font> font = contents->attributesAtIndex(0).font();
    return {0, font ? font->ascender() : 0};
}

Ref<DXFAttributedString> dxfMTextString(const platform::AttributedString& text,
                                        const VLDRangeArray* overlines, DXFOutput& output) {
    DXFStyleTable* styles = output.styleTable();
    if (!styles || text.length() == 0)
        return nullptr;
    return platform::make<DXFAttributedString>(text, overlines, *styles, &output.handleRegistry(),
                                               output.oldEntitiesOnly() ? kDXFRevisionR12 : 0);
}

void dxfAppendMText(VLDGraphic& graphic, Point top, double canvasRadians, double boxWidth,
                    Ref<DXFAttributedString> text, Ref<const platform::Color> mask, DXFOutput& output) {
    if (!text || !platform::isFinite(top) || !std::isfinite(canvasRadians))
        return;
    // R12 has no MTEXT, and a reader refuses the whole file for one.
    if (output.oldEntitiesOnly()) {
        appendPlainTexts(graphic, top, canvasRadians, *text, output);
        return;
    }
    const Point at = output.dxfPoint(graphic, top);
    const double angle = canvasRadians == 0 ? 0 : output.dxfAngle(graphic, canvasRadians);
    // The height the reader turns into the same font size again, not the ascender the text is placed by.
    const double height = output.dxfLength(graphic, text->baseTextHeight());
    output.appendEntity(platform::make<DXFMTextEntity>(
        graphic, at.x, at.y, output.dxfLength(graphic, boxWidth * kBoxWidthShare), angle, std::move(text),
        std::move(mask), height, output.handleRegistry()));
}

void dxfTextAreaEntities(VLDTextArea& area, DXFOutput& output) {
    appendBubbleOutlines(area, output);
    const Ref<const platform::AttributedString> contents = area.vldContents();
    if (!contents)
        return;
    const Ref<DXFAttributedString> text = dxfMTextString(*contents, area.overlineRanges().get(), output);
    if (!text)
        return;
    // MTEXT hangs its lines from the top of the first's capitals, the text height above its baseline.
    Point glyph;
    VLDTextAreaGlyphMeasures(area).firstGlyphLocation(&glyph, nullptr, nullptr);
    const platform::Rect layout = area.layoutBounds();
    Point top{layout.origin.x + glyph.x, layout.origin.y + glyph.y - text->baseTextHeight()};
    double turn = 0;
    if (std::fabs(area.rotateRadiansText()) > VLDTextAreaTurn::kTurnedAngle) {
        // The text turns about its box's centre, the point it is placed by with it.
        turn = area.rotateRadiansText();
        const Point c = VLDTextAreaTurn(area).centerTextArea();
        platform::AffineTransform about = platform::AffineTransform::translation(-c.x, -c.y);
        about.appendTransform(platform::AffineTransform::rotationByRadians(turn));
        about.appendTransform(platform::AffineTransform::translation(c.x, c.y));
        top = about.transformPoint(top);
    }
    const Ref<const VLDGraphicStyle> style = area.graphicStyle();
    // A filled box without an outline reads as a background behind the text.
    Ref<const platform::Color> mask;
    if (style && style->drawsFill() && !style->drawsLine())
        mask = style->fillColor();
    DXFEntityHandles handles(area, output);
    dxfAppendMText(area, top, turn, area.hiddenBounds().size.width, text, mask, output);
}
