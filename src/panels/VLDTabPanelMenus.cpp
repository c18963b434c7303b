/*
 * Builds the item lists of the leader and arrow pop-ups and draws the small pictures of the arrow
 * pop-up. The end-choice pictures are made from fixed measurements, while the pictures of named
 * forms start from an outline that an arrow object draws and that is then scaled into the same
 * small frame. Leader items carry no action and are told apart by index, tag and title. Arrow
 * items each carry a function that calls the matching action of the panel handed to it. Nothing
 * here reads or changes the state of a panel.
 */
#include "panels/VLDTabPanel.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDTabLeader.h"
#include "foundation/VLDLocalization.h"
#include "model/OffscreenPicture.h"
#include "panels/VLDDashFunctions.h"
#include "panels/VLDDashesPanel.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <functional>

using platform::Point;
using platform::Ref;

namespace {

// The arrow pop-up's pictures: their size, the line they show the ends on, and the arrowheads' room.
constexpr platform::Size kArrowMenuImageSize{23, 11};
constexpr double kArrowMenuMiddle = 5.5;
constexpr double kArrowMenuLineEnd = 14;
constexpr double kArrowMenuHeadLength = 4;
constexpr double kArrowMenuHeadHalfHeight = 4;
// A named form's arrowhead fits this box, at this share of it, its right edge at the box's.
constexpr platform::Size kArrowHeadBox{15, 11};
// The share leaves room for the 1 point outline stroked around the fitted head.
constexpr double kArrowHeadShare = 0.8;
// The line stops short of the box's right edge at 15, where a fitted head ends, so the line's end
// does not show past the head's tip.
constexpr double kArrowHeadLineEnd = 12;
// Sides this short are not scaled up: the outline is a point or a line.
constexpr double kArrowHeadFlatSide = 0.001;
// The arrowhead position that asks for the built-in form rather than a custom shape.
constexpr std::int32_t kArrowPositionForm = 4432;

Ref<platform::Image> arrowMenuPicture(const std::function<void(platform::GraphicsContext&)>& draw) {
    return offscreenPicture({{0, 0}, kArrowMenuImageSize}, kArrowMenuImageSize, draw);
}

void strokeMenuLine(platform::GraphicsContext& context, double to) {
    platform::BezierPath line;
    line.moveTo({0, kArrowMenuMiddle});
    line.lineTo({to, kArrowMenuMiddle});
    line.setLineWidth(1);
    line.setLineCapStyle(platform::LineCapStyle::round);
    context.strokePath(line, *platform::Color::black());
}

// The line with a filled arrowhead at its start, its end or both.
Ref<platform::Image> endsMenuImage(bool start, bool end) {
    // The flags are captured by value. The line is drawn first and the heads go over it.
    return arrowMenuPicture([start, end](platform::GraphicsContext& context) {
        strokeMenuLine(context, kArrowMenuLineEnd);
        // The tip and the base are x positions, and their order sets the direction. The start head
        // has its tip at 0 and base at 4 and points left; the end head has its tip at 14 and base
        // at 10 and points right.
        const auto head = [&context](double tip, double base) {
            platform::BezierPath triangle;
            triangle.moveTo({tip, kArrowMenuMiddle});
            triangle.lineTo({base, kArrowMenuMiddle - kArrowMenuHeadHalfHeight});
            triangle.lineTo({base, kArrowMenuMiddle + kArrowMenuHeadHalfHeight});
            triangle.closePath();
            context.fillPath(triangle, *platform::Color::black());
        };
        if (start)
            head(0, kArrowMenuHeadLength);
        if (end)
            head(kArrowMenuLineEnd, kArrowMenuLineEnd - kArrowMenuHeadLength);
    });
}

VLDTabMenuItem menuSeparator() {
    VLDTabMenuItem item;
    item.separator = true;
    return item;
}

} // namespace

Ref<platform::Image> VLDTabPanel::noArrowMenuImage() {
    return endsMenuImage(false, false);
}

Ref<platform::Image> VLDTabPanel::startArrowMenuImage() {
    return endsMenuImage(true, false);
}

Ref<platform::Image> VLDTabPanel::endArrowMenuImage() {
    return endsMenuImage(false, true);
}

Ref<platform::Image> VLDTabPanel::bothArrowMenuImage() {
    return endsMenuImage(true, true);
}

Ref<platform::Image> VLDTabPanel::menuImageWithArrowPath(const platform::BezierPath& path) {
    if (path.elementCount() == 0)
        return nullptr;
    // The transforms below change the path in place, so they work on a copy and leave the caller's
    // outline alone.
    Ref<platform::BezierPath> head = path.copy();
    const platform::Rect bounds = head->bounds();
    const double sx = bounds.size.width > kArrowHeadFlatSide ? kArrowHeadBox.width / bounds.size.width : 1;
    const double sy = bounds.size.height > kArrowHeadFlatSide ? kArrowHeadBox.height / bounds.size.height : 1;
    const double scale = std::min(sx, sy) * kArrowHeadShare;
    head->transformUsing(platform::AffineTransform::scaling(scale, scale));
    // Scaling is about the origin and so moves the outline too; the bounds have to be measured
    // again before it is placed.
    const platform::Rect fitted = head->bounds();
    head->transformUsing(platform::AffineTransform::translation(kArrowHeadBox.width - platform::maxX(fitted),
                                                                kArrowMenuMiddle - platform::midY(fitted)));
    head->setLineWidth(1);
    head->setLineCapStyle(platform::LineCapStyle::round);
    return arrowMenuPicture([&head](platform::GraphicsContext& context) {
        context.fillPath(*head, *platform::Color::black());
        context.strokePath(*head, *platform::Color::black());
        strokeMenuLine(context, kArrowHeadLineEnd);
    });
}

std::vector<VLDTabMenuItem> VLDTabPanel::constructNamedLeaderMenu() {
    std::vector<VLDTabMenuItem> items;
    // Has to stay first, at kNoneLeaderMenuIndex. Its tag of 0 is also that of the named patterns,
    // so the tag alone does not identify it.
    items.push_back({false, localizedAppString("None"), 0, nullptr, nullptr});
    items.push_back(menuSeparator());
    for (const std::int32_t type : {kTabLeaderSolid, kTabLeaderDots})
        items.push_back(
            {false, VLDTabLeader::nameFromTypeLeader(type, true).value_or(""), type, nullptr, nullptr});
    items.push_back(menuSeparator());
    const std::vector<Ref<const VLDDashPattern>>& named = namedDashPatterns();
    // The longest pattern must be known before the first picture is made, hence two passes. With
    // lengths 4 and 12, both pictures are given 12 and can be compared by eye.
    double longest = 0;
    for (const Ref<const VLDDashPattern>& pattern : named)
        longest = std::max(longest, pattern->totalDashLength());
    for (const Ref<const VLDDashPattern>& pattern : named)
        items.push_back({false, localizedAppString(pattern->nameDash().value_or(std::string())), 0,
                         VLDDashesPanel::menuImageWithDash(*pattern, longest), nullptr});
    return items;
}

std::vector<VLDTabMenuItem> VLDTabPanel::constructArrowLeaderMenu() {
    // The functions must not capture anything, because an item stores a plain function pointer;
    // the panel comes in as an argument. Start is listed before End although its tag is the higher
    // one, so a tag cannot be worked out from the position.
    std::vector<VLDTabMenuItem> items = {
        {false, localizedAppString("None"), kNoArrowTag, noArrowMenuImage(),
         [](VLDTabPanel& p, std::string_view) { p.noArrowsAction(); }},
        {false, localizedAppString("Start"), kStartArrowTag, startArrowMenuImage(),
         [](VLDTabPanel& p, std::string_view) { p.startArrowsAction(); }},
        {false, localizedAppString("End"), kEndArrowTag, endArrowMenuImage(),
         [](VLDTabPanel& p, std::string_view) { p.endArrowsAction(); }},
        {false, localizedAppString("Both"), kBothArrowTag, bothArrowMenuImage(),
         [](VLDTabPanel& p, std::string_view) { p.bothArrowsAction(); }},
        menuSeparator(),
    };
    for (const std::string& name : leaderArrowNames()) {
        // Each form is set on a fresh mutable arrow made from the shared default, so the default
        // itself is not altered.
        const Ref<VLDMutableArrow> arrow = VLDMutableArrow::withArrow(*VLDArrow::sharedDefaultDefault());
        arrow->setArrowForm(VLDArrow::arrowFormFromString(name, true));
        arrow->setArrowAtFrontEnd(true);
        const Ref<platform::BezierPath> head = arrow->drawArrowTo({0, 0}, 0, kArrowPositionForm, 1);
        // The title doubles as the argument of the action: one function serves these forms and
        // learns which was chosen from the title alone. A form that yields no outline is listed
        // without a picture.
        items.push_back({false, name, 0, head ? menuImageWithArrowPath(*head) : nullptr,
                         [](VLDTabPanel& p, std::string_view t) { p.namedArrowsAction(t); }});
    }
    items.push_back(menuSeparator());
    items.push_back({false, localizedAppString("Bigger"), 0, nullptr,
                     [](VLDTabPanel& p, std::string_view) { p.biggerArrowsAction(); }});
    items.push_back({false, localizedAppString("Smaller"), 0, nullptr,
                     [](VLDTabPanel& p, std::string_view) { p.smallerArrowsAction(); }});
    items.push_back({false, localizedAppString("Fatter"), 0, nullptr,
                     [](VLDTabPanel& p, std::string_view) { p.fatterArrowsAction(); }});
    items.push_back({false, localizedAppString("Thinner"), 0, nullptr,
                     [](VLDTabPanel& p, std::string_view) { p.thinnerArrowsAction(); }});
    return items;
}
