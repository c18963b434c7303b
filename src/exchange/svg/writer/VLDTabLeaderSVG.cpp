// Tab leaders of text areas in SVG: lines and rows of dots across the gaps tabs open, placed as the
// screen draws them.

#include "exchange/svg/writer/VLDTextSVG.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabStop.h"
#include "attributes/VLDTabs.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDArrowSVG.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "text/VLDTextArea.h"

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"

#include <algorithm>

using platform::Point;
using platform::Range;
using platform::Rect;
using platform::Ref;

namespace {

constexpr char16_t kTab = 9;
// Bounds the circles written for one leader, so that a tiny diameter across a wide gap cannot
// swell the file. The dots stand two diameters apart, so the limit is reached after 20000
// diameters.
constexpr int kMaxLeaderDots = 10000;
// The leader stops short of the text before the tab and of the stop, in line heights.
constexpr double kLeftClearance = 0.15;
constexpr double kRightClearance = 0.2;
// The share of the free height taken as the descent when the font's would not fit.
constexpr double kFallbackDescentFraction = 0.2;

bool isLineBreak(char16_t c) {
    return c == 10 || c == 13;
}

void addAttribute(VLDXMLElement& element, const std::string& name, std::string value) {
    std::vector<std::string> names = element.attributeNames();
    std::vector<std::string> values = element.attributeValues();
    names.push_back(name);
    values.push_back(std::move(value));
    element.setAttributeNames(std::move(names));
    element.setAttributeValues(std::move(values));
}

Ref<VLDXMLElement> groupWithID(const std::string& id, const std::optional<std::string>& style) {
    auto group = platform::make<VLDXMLElement>("g");
    group->setAttributeNames({"id"});
    group->setAttributeValues({id});
    if (style)
        addAttribute(*group, "style", *style);
    group->setUseNewlines(true);
    return group;
}

std::optional<std::string> joined(const std::optional<std::string>& first,
                                  const std::optional<std::string>& second) {
    if (first && second)
        return *first + ";" + *second;
    return first ? first : second;
}

// The leader's colour on this line.
Ref<const platform::Color> leaderColor(const VLDTabLeader& leader, const platform::Color& textColor,
                                       bool lineAlternate) {
    if (leader.colorFromTextLeader())
        return Ref<const platform::Color>::retaining(&textColor);
    // A true flag picks the main colour, not the alternate one, which is why svgTabLeaders starts
    // with true: the first line then gets colorLeader. A leader without alternation takes this
    // branch whatever the flag says.
    if (lineAlternate || !leader.useAlternateColorLeader())
        return leader.colorLeader() ? leader.colorLeader() : platform::Color::black();
    return leader.alternateColorLeader() ? leader.alternateColorLeader() : platform::Color::lightGray();
}

double leaderWeight(const VLDTabLeader& leader) {
    return std::max(leader.weightLeader(), VLDTabLeader::kMinWeight);
}

// The leaders of one line, from the tab at start on: a group named id, or null when none draws.
Ref<VLDXMLElement> lineOfLeaders(const VLDTextArea& area, platform::LayoutManager& layout, Range line,
                                 platform::TextContainer& container, std::size_t start,
                                 const platform::AttributedString& text, const VLDTabs& tabs,
                                 bool* lineAlternate, const std::string& id, const SVGWriteContext& context) {
    const std::u16string& s = text.string();
    const Point origin = area.hiddenBounds().origin;
    const std::vector<Ref<VLDTabStop>>& stops = tabs.stopsTab();
    const Ref<VLDMutableGraphicStyle> work = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
    Ref<VLDXMLElement> group;
    const VLDGraphicStyle* kept = context.svgParentStyle;
    bool styled = false;
    std::size_t counter = 0;
    // Stopping before the last character of the text means that a tab which ends the text gets no
    // leader.
    for (std::size_t c = start; c + 1 < s.size() && c < platform::maxRange(line); ++c) {
        // A break that ends the line leaves the flag to the caller, which turns it once per line.
        if (isLineBreak(s[c]) && c + 1 < platform::maxRange(line)) {
            // Two or more breaks in a row reset the flag, so the text after a blank line starts in
            // the main colour again; a lone break turns the flag.
            if (isLineBreak(s[c + 1])) {
                while (c + 1 < s.size() && isLineBreak(s[c + 1]))
                    ++c;
                *lineAlternate = true;
            } else {
                *lineAlternate = !*lineAlternate;
                ++c;
            }
            continue;
        }
        if (s[c] != kTab)
            continue;
        // The stop the tab jumps to: the first right of where the tab starts, as drawing finds it.
        const double x = layout.locationForGlyphAtIndex(layout.glyphIndexForCharacterAtIndex(c)).x;
        // The first match is taken, so the stops must stand in ascending order. The comparison is
        // strict: with stops at 72 and 144, a tab that starts exactly at 72 goes to 144.
        const auto stop = std::find_if(stops.begin(), stops.end(), [x](const Ref<VLDTabStop>& each) {
            return each->positionTabStop() > x;
        });
        if (stop == stops.end() || !(*stop)->leaderTabStop() || !(*stop)->leaderTabStop()->onLeader())
            continue;
        const VLDTabLeader& leader = *(*stop)->leaderTabStop();
        const platform::TextAttributes& attributes = text.attributesAtIndex(c);
        const Ref<const platform::Color> textColor =
            attributes.color(platform::kForegroundColorAttributeName)
                ? attributes.color(platform::kForegroundColorAttributeName)
                : platform::Color::black();
        const Ref<const platform::Font> font = attributes.font();
        // The descender is normally negative, so this adds: a leading of 1 and a descender of -3
        // give a descent of 4.
        const double descent = font ? font->leading() - font->descender() : 0;
        const Ref<const platform::ParagraphStyle> paragraph = attributes.paragraphStyle();
        const double spacing = paragraph ? paragraph->lineSpacing() : 0;
        for (Rect r : layout.rectArrayForCharacterRange(platform::makeRange(c, 1), container)) {
            if (!(r.size.width > VLDTabs::minTabAllowed()))
                continue;
            r.origin.x += origin.x;
            r.origin.y += origin.y;
            // The rectangle can include the paragraph's line spacing, which must not move or
            // thicken the leader. It is taken off unless the height is too small to contain it:
            // with a 12 point font and a spacing of 6, a height of 20 becomes 14, but 18 stays as
            // it is, being below 19. Without a font the spacing comes off whatever the height.
            if (spacing > 0 && !(font && r.size.height < spacing + font->pointSize() + 1))
                r.size.height -= spacing;
            if (!styled) {
                // The line's style: the first leader's width and colour, which its elements then share.
                const bool dots = leader.typeLeader() == kTabLeaderDots && !leader.dashPatternLeader();
                work->setLineWidth(leaderWeight(leader) * r.size.height);
                work->setLineCapStyle(kLineCapRound);
                work->setDrawsFill(dots);
                work->setDrawsLine(!dots);
                if (kept)
                    work->setLineJoinStyle(kept->lineJoinStyle());
                const Ref<const platform::Color> color = leader.colorFromTextLeader() ? textColor
                                                         : leader.colorLeader()       ? leader.colorLeader()
                                                                                : platform::Color::black();
                work->setLineColor(color);
                work->setFillColor(color);
                // The string is built while svgParentStyle still names the outer group's style;
                // the pointer moves to work afterwards, for the elements inside this group.
                const std::optional<std::string> style = svgStyleStringForGraphicStyle(*work, context);
                group = groupWithID(id, style);
                context.svgParentStyle = work.get();
                styled = true;
            }
            // svgDrawLeaderLineInRect overwrites the style it is given. A copy keeps work, which
            // the context points at as the parent style, equal to what the group was written with.
            const Ref<VLDMutableGraphicStyle> own = VLDMutableGraphicStyle::withGraphicStyle(*work);
            if (Ref<VLDXMLElement> element =
                    svgDrawLeaderLineInRect(leader, r, *textColor, descent, *lineAlternate,
                                            id + "_TL_" + std::to_string(counter), *own, context)) {
                group->children().push_back(element);
                ++counter;
            }
        }
    }
    context.svgParentStyle = kept;
    return group && !group->children().empty() ? group : nullptr;
}

} // namespace

// Writes circles from left to right with a gap of one diameter, at the height of from; to.y is not
// read. The test is on a circle's left edge: from 10 to 20 with a diameter of 2, the centres fall
// at 11, 15 and 19, and a last circle may reach past to.x by less than a diameter. A diameter that
// is zero, negative or not a number writes nothing.
void svgAddDots(std::vector<Ref<VLDXMLElement>>& children, Point from, Point to, double diameter,
                const std::string& tag) {
    if (!(diameter > 0))
        return;
    double x = from.x;
    for (int i = 0; x < to.x && i < kMaxLeaderDots; ++i) {
        auto circle = platform::make<VLDXMLElement>("circle");
        circle->setAttributeNames({"id", "cx", "cy", "r"});
        circle->setAttributeValues({tag + "_C_" + std::to_string(i), svgNumber(x + diameter / 2),
                                    svgNumber(from.y), svgNumber(diameter / 2)});
        children.push_back(circle);
        x += 2 * diameter;
    }
}

// Turns one tab gap into a line element or a group of dots. rect is the gap in drawing
// coordinates, baselineDescent the height of the baseline above its lower edge, and work is
// scratch space that is left holding the leader's style. Null means nothing to draw: an unhandled
// leader type without dashes, or dots that find no room.
Ref<VLDXMLElement> svgDrawLeaderLineInRect(const VLDTabLeader& leader, const Rect& rect,
                                           const platform::Color& textColor, double baselineDescent,
                                           bool lineAlternate, const std::optional<std::string>& id,
                                           VLDMutableGraphicStyle& work, const SVGWriteContext& context) {
    const Ref<const VLDDashPattern>& dashes = leader.dashPatternLeader();
    const bool dots = !dashes && leader.typeLeader() == kTabLeaderDots;
    if (!dashes && !dots && leader.typeLeader() != kTabLeaderSolid)
        return nullptr;
    const double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // The thinnest leader is made up for the file only: the drawing's leader keeps its weight.
    const double t = leaderWeight(leader) * h;
    const double free = h - t;
    // A descent of more than half the free height would push the line too far up, so a fifth of
    // that height stands in. With 6 free, a descent of 4 becomes 1.2; with 19 free, it stays 4.
    const double descent = free * 0.5 < baselineDescent ? free * kFallbackDescentFraction : baselineDescent;
    const double half = t * 0.5;
    // The travel of shiftLeader, sized so that 0 puts the line's centre on the baseline and 1 puts
    // its upper edge at the top of rect. With h 20, t 1 and a descent of 4, refHeight is 15.5:
    // shift 0 gives y + 16 and shift 1 gives y + 0.5.
    const double refHeight = free - (descent - half);
    // Holding the centre half a width inside both edges keeps the whole stroke within rect, also
    // for shifts outside 0 to 1.
    const double lineY =
        std::min(std::max(y + h - descent - leader.shiftLeader() * refHeight, y + half), y + h - half);
    // The extra t at both ends leaves room for the round caps, which reach t / 2 past the end
    // points. With h 20 and t 1 the line runs from x + 4 to x + w - 5.
    const double x0 = x + kLeftClearance * h + t;
    const double x1 = x + w - (kRightClearance * h + t);

    auto element = platform::make<VLDXMLElement>(dots ? "g" : "line");
    std::vector<std::string> names, values;
    if (id) {
        names.push_back("id");
        values.push_back(*id);
    }
    work.setLineWidth(t);
    work.setLineCapStyle(kLineCapRound);
    work.setDrawsFill(dots);
    work.setDrawsLine(!dots);
    if (context.svgParentStyle)
        work.setLineJoinStyle(context.svgParentStyle->lineJoinStyle());
    const Ref<const platform::Color> color = leaderColor(leader, textColor, lineAlternate);
    work.setLineColor(color);
    work.setFillColor(color);
    std::optional<std::string> style = svgStyleStringForGraphicStyle(work, context);
    if (dashes)
        style = joined(style, dashes->svgDashes());
    const Ref<const VLDArrow>& arrow = leader.arrowLeader();
    if (arrow && arrow->arrowWillDraw() && !dots) {
        // A working copy of the arrow in its own style, sized to the leader; drawn backwards with dashes,
        // its ends swap to keep the heads where the screen shows them.
        Ref<VLDMutableArrow> heads = VLDMutableArrow::withArrow(*arrow);
        heads->setUseCurveFillAndStrokeColor(false);
        Ref<VLDMutableGraphicStyle> headStyle =
            VLDMutableGraphicStyle::withGraphicStyle(*VLDTabLeader::leaderArrowStyle());
        // The colours are set after this call, so that the heads match the line whatever
        // loadGraphicStyle puts into the style.
        leader.loadGraphicStyle(*headStyle, *heads, refHeight, t);
        headStyle->setFillColor(color);
        headStyle->setLineColor(color);
        heads->setArrowGraphicStyle(VLDGraphicStyle::withGraphicStyle(*headStyle));
        if (dashes) {
            const bool front = heads->arrowAtFrontEnd();
            heads->setArrowAtFrontEnd(heads->arrowAtBackEnd());
            heads->setArrowAtBackEnd(front);
        }
        style = joined(style, svgArrowStyleLoadDefs(*VLDArrow::withArrow(*heads), context.getSVGDefs(),
                                                    id.value_or("leader"), work, context));
    }
    if (style) {
        names.push_back("style");
        values.push_back(*style);
    }
    if (!dots) {
        // A dash pattern starts at a line's first point. Dashed leaders therefore run from the
        // stop back to the tab, which lines their dashes up at the right-hand end from one text
        // line to the next.
        const double from = dashes ? x1 : x0;
        const double to = dashes ? x0 : x1;
        for (const auto& [name, value] :
             {std::pair<const char*, double>{"x1", from}, {"y1", lineY}, {"x2", to}, {"y2", lineY}}) {
            names.push_back(name);
            values.push_back(svgNumber(value));
        }
    }
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    element->setUseNewlines(true);
    if (dots) {
        // The dots sit on the line as the screen fills them: centred half a line width above it.
        svgAddDots(element->children(), {x0, lineY - half}, {x1, lineY - half}, t, id.value_or("leader"));
        if (element->children().empty())
            return nullptr;
    }
    return element;
}

// Walks the text once, with p on the current character and current on the tab set that covers it.
// Sets without leaders are passed over, and the first tab of a paragraph hands its line to
// lineOfLeaders. The given text is laid out, not the area's own contents, since callers may pass a
// shadow-coloured copy. The result is null when no leader draws.
Ref<VLDXMLElement> svgTabLeaders(const VLDTextArea& area, const std::string& tag,
                                 const Ref<const platform::AttributedString>& text,
                                 const SVGWriteContext& context) {
    const std::vector<Ref<VLDTabs>>& sets = area.tabs();
    if (sets.empty() || !text || text->length() < 2)
        return nullptr;
    Ref<VLDXMLElement> leaders;
    const Ref<VLDMutableGraphicStyle> groupStyle =
        VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
    groupStyle->setDrawsLine(true);
    groupStyle->setDrawsFill(false);
    groupStyle->setLineColor(platform::Color::black());
    groupStyle->setLineCapStyle(kLineCapRound);
    const std::optional<std::string> groupText = svgStyleStringForGraphicStyle(*groupStyle, context);
    const VLDGraphicStyle* kept = context.svgParentStyle;
    context.svgParentStyle = groupStyle.get();
    area.withDrawingLayout(text, [&](platform::LayoutManager& layout, platform::TextContainer& container) {
        const std::u16string& s = text->string();
        const auto hasLeader = [&](std::size_t i) { return sets[i]->anyTabLeaders(); };
        std::size_t current = 0;
        while (current + 1 < sets.size() && !hasLeader(current))
            ++current;
        if (!hasLeader(current))
            return;
        bool lineAlternate = true;
        std::size_t n = 0;
        std::size_t p = 0;
        while (p + 1 < s.size()) {
            Range set = sets[current]->rangeTab();
            p = std::max(p, set.location);
            // Moves on to the next set with leaders once p has passed the current one. This relies
            // on the sets being in text order, since p moves forward only. The return leaves just
            // the lambda, so svgParentStyle is still restored below.
            while (p >= platform::maxRange(set)) {
                std::size_t next = current + 1;
                while (next < sets.size() && !hasLeader(next))
                    ++next;
                if (next >= sets.size())
                    return;
                current = next;
                set = sets[current]->rangeTab();
                p = std::max(p, set.location);
            }
            if (p >= s.size() || p + 1 >= s.size())
                break;
            if (s[p] != kTab) {
                ++p;
                continue;
            }
            Range lineGlyphs;
            layout.lineFragmentRectForGlyphAtIndex(layout.glyphIndexForCharacterAtIndex(p), &lineGlyphs);
            Range line = layout.characterRangeForGlyphRange(lineGlyphs);
            // Cuts the line at the end of the tab set, so that a tab governed by the next set is
            // not measured against these stops. A line from 10 to 30 with a set ending at 25 keeps
            // a length of 15.
            const std::size_t cut = std::min(platform::maxRange(line), platform::maxRange(set));
            line.length = cut > line.location ? cut - line.location : 0;
            if (Ref<VLDXMLElement> element =
                    lineOfLeaders(area, layout, line, container, p, *text, *sets[current], &lineAlternate,
                                  tag + "_TabLeader_" + std::to_string(n), context)) {
                if (!leaders)
                    leaders = groupWithID(tag + "_TextLineLeaders", groupText);
                leaders->children().push_back(element);
                ++n;
            }
            lineAlternate = !lineAlternate;
            // Only the first tab of a paragraph leads its line; the line's walk took the others.
            while (p < s.size() && !isLineBreak(s[p]))
                ++p;
            while (p < s.size() && isLineBreak(s[p]))
                ++p;
        }
    });
    // Puts the caller's style back before groupStyle is released; the context would otherwise keep
    // a pointer to a destroyed style.
    context.svgParentStyle = kept;
    return leaders;
}
