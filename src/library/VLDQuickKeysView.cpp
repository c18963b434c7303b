/*
 * Lays out the letter keys, loads them from a list of tools and records the list again when a
 * binding is edited. Loading goes from loadQuickKeys to each key's setUserTool; an edit comes back
 * from a key through postQuickKeys, which joins the keys' tools with the unshown ones. keyViews
 * stands in letter order, and both the order of boundTools and the indexing in keyForLetter rest
 * on that. The active and held marks follow the tool in use, through a notification while
 * observation is on.
 */
#include "library/VLDQuickKeysView.h"

#include "library/VLDQuickKeyController.h"
#include "library/VLDQuickKeyView.h"
#include "shapes/VLDRadiusRectangle.h"
#include "tools/VLDToolPalettes.h"
#include "tools/VLDToolPanel.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <array>
#include <string_view>

using platform::Rect;
using platform::Ref;

namespace {

// The letter rows by column, the bottom row first.
constexpr std::array<std::string_view, 3> kQuickKeyboardRows = {"zxcvbnm", "asdfghjkl", "qwertyuiop"};
constexpr char16_t kFirstKeyLetter = u'a';
constexpr char16_t kLastKeyLetter = u'z';
// Columns of neighbouring keys stand this far apart beyond a key's width.
constexpr double kKeyColumnGap = 3;
// A key is this many row gaps taller than wide.
constexpr double kKeyHeightGaps = 0.7;
// How far right of the top row the middle and bottom rows start, in keys.
constexpr double kMiddleRowShift = 0.24;
constexpr double kBottomRowShift = 0.92;
// The frame around the keys, and the margin it keeps from the bounds.
constexpr double kKeyboardBorderGrowth = 5;
constexpr double kKeyboardBorderMargin = 2;
constexpr double kKeyboardBorderRadius = 6;
constexpr double kKeyboardBorderWidth = 0.8;

// The class name of the creation tool in use; empty while an action tool is.
std::string currentQuickKeyCreationClass() {
    return VLDToolPalettes::current().toolPanel().currentGraphicClass();
}

} // namespace

std::optional<VLDQuickKeyPosition> quickKeyKeyboardPosition(char16_t letter) {
    // The cast keeps only the low byte, so a character such as U+0161 would be found as "a"
    // (0x61); the test against 0x80 rejects it. The letter "s" gives row 1, column 1.
    for (std::size_t row = 0; row < kQuickKeyboardRows.size(); ++row)
        if (const std::size_t column = kQuickKeyboardRows[row].find(static_cast<char>(letter));
            letter < 0x80 && column != std::string_view::npos)
            return VLDQuickKeyPosition{static_cast<int>(row), static_cast<int>(column)};
    return std::nullopt;
}

VLDQuickKeysView::VLDQuickKeysView() {
    for (char16_t letter = kFirstKeyLetter; letter <= kLastKeyLetter; ++letter) {
        const Ref<VLDQuickKeyView> key = platform::make<VLDQuickKeyView>(Rect{}, letter);
        addSubview(key);
        // The list holds plain pointers, and the subviews keep the keys alive, so a key must not
        // be removed from this view while it is listed.
        keyViews.push_back(key.get());
    }
    layoutQuickKeysView();
}

VLDQuickKeysView::~VLDQuickKeysView() {
    // The registered handler captures this view, so it must be gone before the view is.
    stopObservingToolChanges();
}

void VLDQuickKeysView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    // The layout reads the bounds, so it has to follow the base class's change of frame.
    layoutQuickKeysView();
}

void VLDQuickKeysView::syncPanel() {
    // The host is a plain pointer that this view does not own: it has to be reset to null before
    // the controller goes away.
    if (hostController)
        hostController->syncPanel();
}

VLDQuickKeyView* VLDQuickKeysView::keyForLetter(char16_t letter) const {
    // The range check guards the index: "a" is 0 and "z" is 25. A capital letter has no key and
    // gives null.
    if (letter < kFirstKeyLetter || letter > kLastKeyLetter)
        return nullptr;
    return keyViews[static_cast<std::size_t>(letter - kFirstKeyLetter)];
}

void VLDQuickKeysView::loadQuickKeys(const VLDQuickKeyList& list) {
    for (VLDQuickKeyView* key : keyViews) {
        // The list must hold no null tools, since each is dereferenced. Of two tools with the same
        // letter the later one goes neither to the key nor to unshownTools, so the next
        // postQuickKeys records the list without it.
        const auto first = std::find_if(list.begin(), list.end(), [key](const Ref<const VLDUserTool>& tool) {
            return tool->quickKey() == key->quickKey();
        });
        key->setUserTool(first == list.end() ? nullptr : *first);
        key->setSelectedQuickKey(false);
    }
    // Emptied first, so that bindings left from an earlier list are not recorded with this one.
    unshownTools.clear();
    for (const Ref<const VLDUserTool>& tool : list)
        if (!keyForLetter(tool->quickKey()))
            unshownTools.push_back(tool);
    // The new tools show whether they are the one in use.
    selectedToolDidChange();
    setNeedsDisplay(true);
}

// Takes only what the keys show; postQuickKeys adds unshownTools itself.
VLDQuickKeyList VLDQuickKeysView::boundTools() const {
    VLDQuickKeyList tools;
    for (const VLDQuickKeyView* key : keyViews)
        if (key->userTool())
            tools.push_back(key->userTool());
    return tools;
}

bool VLDQuickKeysView::quickKeysMatch(const VLDQuickKeyList& list) const {
    if (list.empty())
        return false;
    VLDQuickKeyList unmatched;
    for (const VLDQuickKeyView* key : keyViews) {
        if (!key->userTool())
            continue;
        // One more bound tool than the list has entries already settles the answer, so the rest
        // need not be collected.
        if (unmatched.size() == list.size())
            return false;
        unmatched.push_back(key->userTool());
    }
    if (unmatched.size() != list.size())
        return false;
    for (const Ref<const VLDUserTool>& tool : list) {
        const auto match =
            std::find_if(unmatched.begin(), unmatched.end(), [&tool](const Ref<const VLDUserTool>& bound) {
                return tool->targetMatches(bound.get());
            });
        if (match == unmatched.end())
            return false;
        // Each bound tool may answer for one entry only. Against keys bound to A and B, the list
        // A, A fails: the first A uses up the match and the second finds only B.
        unmatched.erase(match);
    }
    return true;
}

platform::PlistArray VLDQuickKeysView::quickKeysDicts() const {
    platform::PlistArray dicts;
    for (const Ref<const VLDUserTool>& tool : boundTools())
        dicts.push_back(platform::PlistValue::dictionary(tool->propertyListRepresentation()));
    return dicts;
}

void VLDQuickKeysView::deleteSelected() {
    // A selected key without a tool stays selected. Nothing is recorded or synced here; that takes
    // a call of postQuickKeys afterwards.
    for (VLDQuickKeyView* key : keyViews)
        if (key->selectedQuickKey() && key->userTool()) {
            key->setUserTool(nullptr);
            key->setSelectedQuickKey(false);
        }
}

bool VLDQuickKeysView::anyQuickKeysPresentAndSelected() const {
    // Both conditions must hold for the same key. With an empty key selected and a tool on
    // another, this is false although anyQuickKeysSelected and anyQuickKeysPresent are both true.
    return std::any_of(keyViews.begin(), keyViews.end(),
                       [](const VLDQuickKeyView* key) { return key->selectedQuickKey() && key->userTool(); });
}

bool VLDQuickKeysView::anyQuickKeysPresent() const {
    return std::any_of(keyViews.begin(), keyViews.end(),
                       [](const VLDQuickKeyView* key) { return key->userTool() != nullptr; });
}

bool VLDQuickKeysView::anyQuickKeysSelected() const {
    return std::any_of(keyViews.begin(), keyViews.end(),
                       [](const VLDQuickKeyView* key) { return key->selectedQuickKey(); });
}

void VLDQuickKeysView::loadNewUserTool(const platform::PlistDictionary& toolData) {
    for (VLDQuickKeyView* key : keyViews)
        if (key->selectedQuickKey()) {
            // The key binds the tool and posts the change itself. It stays selected, and returning
            // here leaves any other selected key as it was.
            key->loadNewUserTool(toolData);
            return;
        }
}

void VLDQuickKeysView::postQuickKeys() {
    VLDQuickKeyList tools = boundTools();
    // Bindings the keyboard cannot show stay bound: an edit here changes only what it shows.
    tools.insert(tools.end(), unshownTools.begin(), unshownTools.end());
    // Recorded before the panel syncs, so that the sync comes when the new bindings are already in
    // place.
    recordQuickKeys(tools);
    syncPanel();
}

void VLDQuickKeysView::setHoldButtonOnUse(bool hold) {
    // The name is empty when hold is false and also while an action tool is in use; either way the
    // loop clears the mark on all bound keys. Otherwise it only sets marks, and
    // selectedToolDidChange clears them once another creation tool is chosen.
    const std::string current = hold ? currentQuickKeyCreationClass() : std::string();
    for (VLDQuickKeyView* key : keyViews) {
        const VLDUserTool* tool = key->userTool().get();
        if (!tool)
            continue;
        if (current.empty())
            key->setHoldOnUseQuickKey(false);
        else if (tool->classStringUserTool() == current)
            key->setHoldOnUseQuickKey(true);
    }
}

void VLDQuickKeysView::selectedToolDidChange() {
    const std::string current = currentQuickKeyCreationClass();
    for (VLDQuickKeyView* key : keyViews) {
        const VLDUserTool* tool = key->userTool().get();
        // Empty keys need no update, since setUserTool cleared their marks when the tool went.
        if (!tool)
            continue;
        if (current.empty()) {
            key->setActiveQuickKey(false);
            key->setHoldOnUseQuickKey(false);
        } else if (const std::optional<std::string>& name = tool->classStringUserTool()) {
            // Action tools keep their marks.
            const bool same = *name == current;
            // Keys bound to the same class all become active together. The held mark is only
            // cleared here, not set.
            key->setActiveQuickKey(same);
            if (!same)
                key->setHoldOnUseQuickKey(false);
        }
    }
}

void VLDQuickKeysView::startObservingToolChanges() {
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    // Removing any earlier registration first keeps a repeated call from running the handler twice
    // for one change.
    center.removeObserver(this, kSelectedToolDidChangeNotification, nullptr);
    center.addObserver(this, kSelectedToolDidChangeNotification, nullptr,
                       [this](const platform::Notification&) { selectedToolDidChange(); });
}

void VLDQuickKeysView::stopObservingToolChanges() {
    platform::NotificationCenter::defaultCenter().removeObserver(this, kSelectedToolDidChangeNotification,
                                                                 nullptr);
}

void VLDQuickKeysView::layoutQuickKeysView() {
    const Rect area = bounds();
    const double x = area.origin.x, y = area.origin.y, w = area.size.width, h = area.size.height;
    // The width is shared among 11 columns though the longest row has 10 keys, which leaves room
    // at the sides. A width of 440 gives keys 37 wide, with a row gap of 6.66.
    double k = w / 11 - kKeyColumnGap;
    double g = kRowGapFraction * k;
    // When three rows with their gaps are too tall, the height decides instead, and a key and its
    // gap together take exactly a third of it. A height of 120 gives a gap of 7.2 and a key of
    // 32.8.
    if (3 * k + 3 * g > h) {
        const double wide = h / 3;
        g = kRowGapFraction * wide;
        k = wide - g;
    }
    // A view narrower than 33 would give a negative key size, since the column gap is subtracted.
    k = std::max(k, 0.0);
    g = std::max(g, 0.0);
    // Centres the ten keys and nine gaps of the top row: for a width of 440 they take 397 and
    // start at 21.5. The other rows are placed relative to this start.
    const double topStart = x + w / 2 - (10 * k + 9 * kKeyColumnGap) / 2;
    const std::array<double, 3> rowStarts = {topStart + kBottomRowShift * k, topStart + kMiddleRowShift * k,
                                             topStart};
    const double bottom = y + h / 2 - (3 * k + 3 * g) / 2;
    std::optional<Rect> keysArea;
    for (VLDQuickKeyView* key : keyViews) {
        const std::optional<VLDQuickKeyPosition> at = quickKeyKeyboardPosition(key->quickKey());
        if (!at)
            continue;
        // Rows are k + g apart but a key is k + 0.7 g high, so 0.3 g stays free between them:
        // about 2 for a gap of 6.66.
        const Rect frame = platform::makeRect(rowStarts[static_cast<std::size_t>(at->row)] +
                                                  at->column * (k + kKeyColumnGap),
                                              bottom + at->row * (k + g), k, k + kKeyHeightGaps * g);
        key->setFrame(frame);
        key->setBounds(Rect{{0, 0}, frame.size});
        key->layoutQuickKeyWithFont();
        // The union starts from the first placed key; starting from an empty rectangle could draw
        // the origin into the frame.
        keysArea = keysArea ? platform::unionRect(*keysArea, frame) : frame;
    }
    Rect border =
        platform::insetRect(keysArea.value_or(Rect{}), -kKeyboardBorderGrowth, -kKeyboardBorderGrowth);
    // The right and top limits are taken before the origin moves, because both are computed from
    // the origin and the size. Moving it first would shift them too.
    const double right = std::min(platform::maxX(border), platform::maxX(area) - kKeyboardBorderMargin);
    const double top = std::min(platform::maxY(border), platform::maxY(area) - kKeyboardBorderMargin);
    border.origin.x = std::max(border.origin.x, kKeyboardBorderMargin);
    border.origin.y = std::max(border.origin.y, kKeyboardBorderMargin);
    // In a very small view the limits can fall below the origin; the size then becomes 0 and not
    // negative.
    border.size.width = std::max(0.0, right - border.origin.x);
    border.size.height = std::max(0.0, top - border.origin.y);
    borderRect = border;
    setNeedsDisplay(true);
}

void VLDQuickKeysView::drawRect(platform::GraphicsContext& context, const Rect&) {
    static const Ref<const platform::Color> fill =
        platform::Color::calibratedRGB(230 / 255.0, 230 / 255.0, 230 / 255.0);
    static const Ref<const platform::Color> stroke =
        platform::Color::calibratedRGB(20 / 255.0, 20 / 255.0, 20 / 255.0);
    const Ref<platform::BezierPath> path = platform::make<platform::BezierPath>();
    // Draws just the frame, using the rectangle from the last layout; the keys are subviews and
    // draw themselves.
    loadRoundedRectPath(*path, borderRect, kKeyboardBorderRadius, kKeyboardBorderRadius,
                        kKeyboardBorderRadius, kKeyboardBorderRadius);
    path->setLineWidth(kKeyboardBorderWidth);
    context.fillPath(*path, *fill);
    context.strokePath(*path, *stroke);
}
