#include "panels/VLDAttributeBarCells.h"

#include "preferences/VLDAppHooks.h"
#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/Menu.h"
#include "platform/TextContainer.h"

#include <algorithm>
#include <utility>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The theme role the controls' off faces take.
constexpr int kAttributeButtonsRole = 58;
constexpr double kCornerRadius = 2;
constexpr double kLabelFontSize = 10;

Ref<const Color> grey(double level) {
    return Color::calibratedWhite(level / 255);
}

Ref<const Color> rgb(double r, double g, double b) {
    return Color::calibratedRGB(r / 255, g / 255, b / 255);
}

Ref<const Color> buttonFace(bool isMain) {
    return appUserInterfaceTheme()->uiColor(kAttributeButtonsRole, isMain);
}

platform::TextAttributes labelAttributes(const Color& color) {
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kLabelFontSize));
    attributes.set(platform::kForegroundColorAttributeName, Ref<const Color>::retaining(&color));
    return attributes;
}

struct LaidOutLabel {
    Ref<platform::LayoutManager> layout = platform::make<platform::LayoutManager>();
    Ref<platform::TextContainer> container = platform::make<platform::TextContainer>();
};

LaidOutLabel layOutLabel(const std::string& text, const Color& color) {
    LaidOutLabel laid;
    laid.container->setLineFragmentPadding(0);
    laid.layout->setAttributedString(
        platform::make<platform::AttributedString>(std::string_view(text), labelAttributes(color)));
    laid.layout->addTextContainer(laid.container);
    return laid;
}

} // namespace

platform::Size attributeBarLabelSize(const std::string& text) {
    const LaidOutLabel laid = layOutLabel(text, *Color::black());
    return laid.layout->usedRectForTextContainer(*laid.container).size;
}

void drawAttributeBarLabel(platform::GraphicsContext& context, const std::string& text, Point origin,
                           const Color& color) {
    const LaidOutLabel laid = layOutLabel(text, color);
    laid.layout->drawGlyphsForGlyphRange(laid.layout->glyphRangeForTextContainer(*laid.container), origin,
                                         context);
}

// ---- Segmented control

VLDAttributedSegControl::VLDAttributedSegControl(const Rect& frame, std::vector<std::string> segmentLabels,
                                                 Action onClick)
    : View(frame), labels(std::move(segmentLabels)), states(labels.size(), false),
      enabled(labels.size(), true), action(std::move(onClick)) {}

void VLDAttributedSegControl::setSelected(bool on, std::size_t segment) {
    if (segment >= states.size())
        return;
    states[segment] = on;
    setNeedsDisplay(true);
}

bool VLDAttributedSegControl::isSelectedForSegment(std::size_t segment) const {
    return segment < states.size() && states[segment];
}

void VLDAttributedSegControl::setEnabled(bool on, std::size_t segment) {
    if (segment >= enabled.size())
        return;
    enabled[segment] = on;
    setNeedsDisplay(true);
}

void VLDAttributedSegControl::setEnabled(bool on) {
    std::fill(enabled.begin(), enabled.end(), on);
    setNeedsDisplay(true);
}

bool VLDAttributedSegControl::isEnabledForSegment(std::size_t segment) const {
    return segment < enabled.size() && enabled[segment];
}

void VLDAttributedSegControl::setWindowIsMain(bool main) {
    isMain = main;
    setNeedsDisplay(true);
}

void VLDAttributedSegControl::cleanAndDeactivate() {
    std::fill(states.begin(), states.end(), false);
    setNeedsDisplay(true);
}

Rect VLDAttributedSegControl::segmentRect(std::size_t segment) const {
    // The segments share the bounds inset by one point, each as wide as the others.
    const Rect b = bounds();
    const double width = (b.size.width - 2) / static_cast<double>(std::max<std::size_t>(labels.size(), 1));
    return platform::makeRect(b.origin.x + 1 + width * static_cast<double>(segment), b.origin.y + 1, width,
                              b.size.height - 2);
}

int VLDAttributedSegControl::segmentAtPoint(Point point) const {
    for (std::size_t segment = 0; segment < labels.size(); ++segment)
        if (platform::pointInRect(point, segmentRect(segment)))
            return static_cast<int>(segment);
    return -1;
}

void VLDAttributedSegControl::performClickOnSegment(std::size_t segment) {
    if (!isEnabledForSegment(segment))
        return;
    pressed = static_cast<int>(segment);
    setNeedsDisplay(true);
    if (action)
        action(*this);
    pressed = -1;
    setNeedsDisplay(true);
}

void VLDAttributedSegControl::mouseDown(const platform::Event& event) {
    const int segment = segmentAtPoint(convertPointFromView(event.locationInWindow(), nullptr));
    if (segment >= 0)
        performClickOnSegment(static_cast<std::size_t>(segment));
}

void VLDAttributedSegControl::drawRect(platform::GraphicsContext& context, const Rect&) {
    const std::size_t n = labels.size();
    for (std::size_t segment = 0; segment < n; ++segment) {
        const Rect r = segmentRect(segment);
        Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(r);
        if (n == 1 || segment == 0 || segment == n - 1)
            path = platform::BezierPath::pathWithRoundedRect(r, kCornerRadius, kCornerRadius);
        context.fillPath(*path, *rgb(230, 233, 228));
        const bool down = pressed == static_cast<int>(segment);
        const bool on = states[segment];
        Ref<const Color> face = buttonFace(isMain);
        if (isMain && down)
            face = on ? rgb(185, 186, 180) : rgb(30, 99, 230);
        else if (on)
            face = isMain ? rgb(39, 130, 250) : grey(220);
        context.fillPath(*path, *face);
        const std::string& label = labels[segment];
        const platform::Size size = attributeBarLabelSize(label);
        const Ref<const Color> ink =
            !enabled[segment] ? grey(160) : (on && isMain ? Color::white() : grey(35));
        drawAttributeBarLabel(
            context, label,
            {r.origin.x + (r.size.width - size.width) / 2, r.origin.y + (r.size.height - size.height) / 2},
            *ink);
    }
    // The outline and the dividers, on pixel centres.
    const Rect b = bounds();
    Ref<platform::BezierPath> outline = platform::BezierPath::pathWithRoundedRect(
        platform::makeRect(b.origin.x + 0.5, b.origin.y + 0.5, b.size.width - 1, b.size.height - 1),
        kCornerRadius, kCornerRadius);
    outline->setLineWidth(1);
    const Ref<const Color> line = grey(isMain ? 89 : 134);
    context.strokePath(*outline, *line);
    for (std::size_t segment = 1; segment < n; ++segment) {
        const Rect r = segmentRect(segment);
        Ref<platform::BezierPath> divider = platform::BezierPath::path();
        divider->moveTo({r.origin.x, r.origin.y});
        divider->lineTo({r.origin.x, platform::maxY(r)});
        divider->setLineWidth(1);
        context.strokePath(*divider, *line);
    }
}

// ---- Pop-up button

VLDPopupSegButton::VLDPopupSegButton(const Rect& frame) : View(frame) {}

void VLDPopupSegButton::setWindowIsMain(bool main) {
    isMain = main;
    setNeedsDisplay(true);
}

void VLDPopupSegButton::menuWillPopUp() {
    if (willPopUp)
        willPopUp();
}

void VLDPopupSegButton::mouseDown(const platform::Event& event) {
    menuWillPopUp();
    const Ref<platform::Menu> items = Ref<platform::Menu>::retaining(&button->menu());
    popUpContextMenu(items, event);
}

void VLDPopupSegButton::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    Ref<platform::BezierPath> box = platform::BezierPath::pathWithRoundedRect(
        platform::makeRect(b.origin.x + 0.5, b.origin.y + 0.5, b.size.width - 1, b.size.height - 1),
        kCornerRadius, kCornerRadius);
    box->setLineWidth(1);
    context.fillPath(*box, *buttonFace(isMain));
    context.strokePath(*box, *grey(isMain ? 89 : 134));
    const std::string title = button->titleOfSelectedItem();
    const platform::Size size = attributeBarLabelSize(title);
    drawAttributeBarLabel(context, title, {b.origin.x + 6, b.origin.y + (b.size.height - size.height) / 2},
                          *grey(35));
    // Two heads pointing away from each other at the right (the view is flipped: y grows downward).
    const double x = platform::maxX(b) - 9;
    const double y = b.origin.y + b.size.height / 2 - 5.25;
    Ref<platform::BezierPath> arrows = platform::BezierPath::path();
    arrows->moveTo({x, y});
    arrows->lineTo({x - 2.25, y + 3.5});
    arrows->lineTo({x + 2.25, y + 3.5});
    arrows->closePath();
    arrows->moveTo({x, y + 10.5});
    arrows->lineTo({x - 2.25, y + 7});
    arrows->lineTo({x + 2.25, y + 7});
    arrows->closePath();
    context.fillPath(*arrows, *grey(isMain ? 65 : 125));
}

// ---- Label

void VLDAttributeBarLabel::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    const platform::Size size = attributeBarLabelSize(title);
    drawAttributeBarLabel(context, title, {b.origin.x, b.origin.y + (b.size.height - size.height) / 2},
                          *grey(35));
}

// ---- Separator

void VLDAttributeSpaceBar::drawRect(platform::GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    Ref<platform::BezierPath> line = platform::BezierPath::path();
    const double x = b.origin.x + b.size.width / 2;
    line->moveTo({x, b.origin.y + 2});
    line->lineTo({x, platform::maxY(b) - 2});
    line->setLineWidth(1);
    context.strokePath(*line, *grey(160));
}
