/*
 * Keeps a snapshot of the window numbers front to back and sorts, stacks and cycles windows by it.
 * The collecting methods go through visibleWindows, which refreshes the snapshot first, so their
 * sorting uses the current order. While the application is inactive the refresh does nothing and
 * the snapshot stays frozen; applicationDidBecomeActive relies on that to restore the earlier
 * stacking.
 */
#include "app/VLDPaletteOrder.h"

#include <algorithm>

namespace {

constexpr std::int64_t kEndOfList = -1;

using WindowKind = VLDOrderedWindow::Kind;

bool isPalette(const VLDOrderedWindow& window) {
    const WindowKind kind = window.kind();
    return kind == WindowKind::palette || kind == WindowKind::colorPanel || kind == WindowKind::fontPanel;
}

} // namespace

void VLDPaletteOrder::updateWindowList() {
    if (inactive)
        return;
    const std::vector<std::int64_t> current = server.windowNumbersFrontToBack();
    // Room for the numbers and the end marker; the buffer grows in large steps and never shrinks.
    if (current.size() >= capacity) {
        // Three windows on an empty buffer give a capacity of 6 and room for 7 entries; the next
        // growth comes when the count reaches 6. The extra entry is for the end marker.
        capacity = 2 * current.size();
        numbers.reserve(capacity + 1);
    }
    numbers.assign(current.begin(), current.end());
    numbers.push_back(kEndOfList);
}

std::int64_t VLDPaletteOrder::windowOrder(const VLDOrderedWindow& window) const {
    const std::int64_t number = window.windowNumber();
    // A linear search that stops at the end marker, so the marker itself can never match a window.
    for (std::size_t i = 0; i < numbers.size() && numbers[i] != kEndOfList; ++i)
        if (numbers[i] == number)
            return static_cast<std::int64_t>(i);
    return -1;
}

VLDPaletteOrder::Windows
VLDPaletteOrder::visibleWindows(const std::function<bool(const VLDOrderedWindow&)>& keep) {
    updateWindowList();
    Windows kept;
    for (VLDOrderedWindow* window : server.applicationWindows())
        if (window && window->isVisible() && keep(*window))
            kept.push_back(window);
    return kept;
}

void VLDPaletteOrder::sortByWindowOrder(Windows& windows) const {
    // A window missing from the snapshot has order -1 and sorts ahead of the recorded ones; the
    // stable sort keeps several such windows in window-list order.
    std::stable_sort(windows.begin(), windows.end(), [this](VLDOrderedWindow* a, VLDOrderedWindow* b) {
        return windowOrder(*a) < windowOrder(*b);
    });
}

VLDPaletteOrder::Windows VLDPaletteOrder::paletteArray() {
    return visibleWindows(isPalette);
}

VLDPaletteOrder::Windows VLDPaletteOrder::drawingsOrderArray() {
    Windows drawings = visibleWindows([](const VLDOrderedWindow& w) { return w.kind() == WindowKind::drawing; });
    sortByWindowOrder(drawings);
    return drawings;
}

VLDPaletteOrder::Windows VLDPaletteOrder::libraryOrderArray() {
    Windows libraries = visibleWindows([](const VLDOrderedWindow& w) { return w.kind() == WindowKind::library; });
    sortByWindowOrder(libraries);
    return libraries;
}

VLDPaletteOrder::Windows VLDPaletteOrder::panelOrderArray() {
    Windows panels =
        visibleWindows([](const VLDOrderedWindow& w) { return isPalette(w) || w.kind() == WindowKind::library; });
    sortByWindowOrder(panels);
    return panels;
}

VLDPaletteOrder::Windows VLDPaletteOrder::overlappingOrderedPaletteArray() {
    const Windows palettes = paletteArray();
    Windows overlapping;
    if (palettes.size() < 2)
        return overlapping;
    // A palette may overlap several others, so each is added only once.
    const auto add = [&overlapping](VLDOrderedWindow* window) {
        if (std::find(overlapping.begin(), overlapping.end(), window) == overlapping.end())
            overlapping.push_back(window);
    };
    // Each pair is compared once. Palettes enter two at a time, so the result is either empty or
    // has at least two entries, which the cycling actions count on after their empty check.
    for (std::size_t i = 0; i < palettes.size(); ++i)
        for (std::size_t j = i + 1; j < palettes.size(); ++j)
            if (platform::intersectsRect(palettes[i]->frame(), palettes[j]->frame())) {
                add(palettes[i]);
                add(palettes[j]);
            }
    if (overlapping.size() > 1)
        sortByWindowOrder(overlapping);
    return overlapping;
}

// For A, B, C this brings A to the front, then puts B behind A and C behind B. Fewer than two
// windows have no mutual order, so a single window is not brought forward either.
void VLDPaletteOrder::orderPanelsWithWindowArray(const Windows& windows) {
    if (windows.size() < 2)
        return;
    server.orderFront(*windows.front());
    server.updateWindows();
    for (std::size_t i = 1; i < windows.size(); ++i) {
        server.orderBelow(*windows[i], *windows[i - 1]);
        server.updateWindows();
    }
}

void VLDPaletteOrder::applicationDidBecomeActive() {
    // After a resignation the inactive flag is still set, so neither this call nor the one inside
    // panelOrderArray replaces the snapshot. The flag must be cleared last; cleared earlier, the
    // panels would be stacked in whatever order the system has now.
    updateWindowList();
    orderPanelsWithWindowArray(panelOrderArray());
    inactive = false;
}

void VLDPaletteOrder::cyclePalettesAction() {
    Windows palettes = overlappingOrderedPaletteArray();
    if (palettes.empty()) {
        server.beep();
        return;
    }
    // A, B, C becomes B, C, A: the front palette goes to the back.
    std::rotate(palettes.begin(), palettes.begin() + 1, palettes.end());
    orderPanelsWithWindowArray(palettes);
}

void VLDPaletteOrder::reverseCyclePalettesAction() {
    Windows palettes = overlappingOrderedPaletteArray();
    if (palettes.empty()) {
        server.beep();
        return;
    }
    // Rotating through reverse iterators turns A, B, C into C, A, B, so the back palette comes to
    // the front.
    std::rotate(palettes.rbegin(), palettes.rbegin() + 1, palettes.rend());
    orderPanelsWithWindowArray(palettes);
}
