/*
 * Holds the values of a paragraph's layout and guards how they change. A plain style starts with
 * evenly spaced left tabs and is shared as a constant; changes go through a mutable copy, whose
 * setters ignore unusable numbers and leave the old value standing. The tab list is sorted by
 * location again after each insertion or replacement.
 */
#include "platform/ParagraphStyle.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The implicit tab stops of the default style.
constexpr int kDefaultTabCount = 12;
constexpr double kDefaultTabSpacing = 28;

// Rejects NaN and infinities. A NaN tab location would also break the ordering that sorting relies
// on.
bool usable(double v) {
    return std::isfinite(v);
}
bool usableSize(double v) {
    return std::isfinite(v) && v >= 0;
}

// Stable, so tabs at the same location keep the order in which they were given.
void sortTabs(std::vector<TextTab>& tabs) {
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const TextTab& a, const TextTab& b) { return a.location() < b.location(); });
}

} // namespace

std::vector<TextTab> ParagraphStyle::defaultTabStops() {
    std::vector<TextTab> stops;
    // Counts from 1, so the stops lie at 28, 56 and so on up to 12 * 28 = 336, with none at 0.
    for (int i = 1; i <= kDefaultTabCount; ++i)
        stops.emplace_back(TextTabType::leftTab, i * kDefaultTabSpacing);
    return stops;
}

ParagraphStyle::ParagraphStyle() : tabs(defaultTabStops()) {}

Ref<const ParagraphStyle> ParagraphStyle::defaultParagraphStyle() {
    // Built once, on the first call, and then shared by all callers; being const, it must be
    // copied with mutableCopy to be changed.
    static const Ref<const ParagraphStyle> style = make<ParagraphStyle>();
    return style;
}

Ref<MutableParagraphStyle> ParagraphStyle::mutableCopy() const {
    Ref<MutableParagraphStyle> copy = make<MutableParagraphStyle>();
    copy->setParagraphStyle(*this);
    return copy;
}

// Compares numbers exactly, without tolerance, and tabs in order; the same object is equal without
// looking at its fields.
bool ParagraphStyle::isEqual(const ParagraphStyle& o) const {
    return this == &o || (textAlignment == o.textAlignment && firstHead == o.firstHead && head == o.head &&
                          tail == o.tail && spacing == o.spacing && spacingAfter == o.spacingAfter &&
                          spacingBefore == o.spacingBefore && heightMultiple == o.heightMultiple &&
                          minHeight == o.minHeight && maxHeight == o.maxHeight &&
                          tabInterval == o.tabInterval && tabs == o.tabs && breakMode == o.breakMode);
}

// Copies each value directly, without the setters' checks. A field added to the style has to be
// added here and in isEqual too, or copies lose it and comparisons overlook it.
void MutableParagraphStyle::setParagraphStyle(const ParagraphStyle& o) {
    textAlignment = o.alignment();
    firstHead = o.firstLineHeadIndent();
    head = o.headIndent();
    tail = o.tailIndent();
    spacing = o.lineSpacing();
    spacingAfter = o.paragraphSpacing();
    spacingBefore = o.paragraphSpacingBefore();
    heightMultiple = o.lineHeightMultiple();
    minHeight = o.minimumLineHeight();
    maxHeight = o.maximumLineHeight();
    tabInterval = o.defaultTabInterval();
    tabs = o.tabStops();
    breakMode = o.lineBreakMode();
}

void MutableParagraphStyle::setFirstLineHeadIndent(double v) {
    if (usableSize(v))
        firstHead = v;
}
void MutableParagraphStyle::setHeadIndent(double v) {
    if (usableSize(v))
        head = v;
}
void MutableParagraphStyle::setTailIndent(double v) {
    // Unlike the other indents, this one may be negative, so only finiteness is checked.
    if (usable(v))
        tail = v;
}
void MutableParagraphStyle::setLineSpacing(double v) {
    if (usableSize(v))
        spacing = v;
}
void MutableParagraphStyle::setParagraphSpacing(double v) {
    if (usableSize(v))
        spacingAfter = v;
}
void MutableParagraphStyle::setParagraphSpacingBefore(double v) {
    if (usableSize(v))
        spacingBefore = v;
}
void MutableParagraphStyle::setLineHeightMultiple(double v) {
    if (usableSize(v))
        heightMultiple = v;
}
void MutableParagraphStyle::setMinimumLineHeight(double v) {
    if (usableSize(v))
        minHeight = v;
}
void MutableParagraphStyle::setMaximumLineHeight(double v) {
    if (usableSize(v))
        maxHeight = v;
}
void MutableParagraphStyle::setDefaultTabInterval(double v) {
    if (usableSize(v))
        tabInterval = v;
}

// Replaces the whole list, the default stops included; an empty list leaves no explicit stops.
// Entries with an unusable location are dropped and the rest kept.
void MutableParagraphStyle::setTabStops(std::vector<TextTab> stops) {
    stops.erase(
        std::remove_if(stops.begin(), stops.end(), [](const TextTab& t) { return !usable(t.location()); }),
        stops.end());
    tabs = std::move(stops);
    sortTabs(tabs);
}

void MutableParagraphStyle::addTabStop(const TextTab& tab) {
    if (!usable(tab.location()))
        return;
    // Adding 40 to 28, 56 gives 28, 40, 56. A tab at an occupied location is not merged but lands
    // after those already there.
    tabs.push_back(tab);
    sortTabs(tabs);
}

void MutableParagraphStyle::removeTabStop(const TextTab& tab) {
    // Removes only the first equal tab and does nothing when there is none. Erasing keeps the
    // order, so no sorting is needed.
    auto it = std::find(tabs.begin(), tabs.end(), tab);
    if (it != tabs.end())
        tabs.erase(it);
}

} // namespace platform
