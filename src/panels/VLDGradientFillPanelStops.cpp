/*
 * Handles the stops as two parallel lists, colours and positions from 0 to 1, in which one index
 * names the same stop, as does the row number in the menu. Syncing fills the shown state from a
 * gradient and the stop index remembered for that gradient value. Editing actions fetch the
 * current target, build new lists and pass them to the shared change methods, which apply them to
 * a mutable gradient. The selected stop is taken through selectedStop, since the state shown may
 * no longer fit the target.
 */
#include "panels/VLDGradientFillPanel.h"

#include "attributes/VLDColorList.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGradientRamp.h"
#include "foundation/VLDColorDescriptions.h"
#include "foundation/VLDColorPlists.h"
#include "foundation/VLDDeferredPanelSync.h"
#include "foundation/VLDLocalization.h"
#include "panels/VLDGradientInspectingTransitions.h"

#include "platform/Color.h"
#include "platform/Sound.h"

#include <cstdio>

using platform::Ref;

// The intermediate colour stops of the gradient shown: the stop pop-up, the inspected stop's colour and
// position, and adding, dropping and evening up stops.

namespace {

using Colors = VLDGradientFill::Colors;

std::vector<double> evenPositions(std::size_t count) {
    std::vector<double> positions(count);
    loadEvenTransitions(count, positions);
    return positions;
}

// The key a colour list files the colour under, which the stop's item shows after its position.
std::string colorKey(const Ref<const platform::Color>& color) {
    if (!color)
        return {};
    // A throwaway list, used only to have the key made. If it yields no key, the plain colour
    // description stands in.
    VLDColorList list;
    list.addColor(color, true);
    const std::vector<std::string> keys = list.allKeys();
    return keys.empty() ? colorDescription(color.get()) : keys.front();
}

} // namespace

// The remembered index may come from a gradient with more stops: 4 with 3 stops becomes 2, and the
// corrected index is recorded. Without stops the index is returned as found, so a caller must deal
// with that case before using it.
std::size_t VLDGradientFillPanel::inspectedStopIndex(const Ref<const VLDGradientFill>& gradient) {
    std::size_t index = inspectingTransitionForGradient(gradient.get());
    const std::size_t count = gradient->intermediateColors().size();
    if (count > 0 && index >= count) {
        index = count - 1;
        recordInspectingTransition(index, gradient);
    }
    return index;
}

// The result has exactly one position per colour, which callers rely on when indexing it. Three
// colours with stored {0.1} give 0.1 and then the second and third even places; surplus stored
// positions are dropped.
std::vector<double> VLDGradientFillPanel::stopPositions(const VLDGradientFill& gradient) {
    const std::size_t count = gradient.intermediateColors().size();
    const std::vector<double>& stored = gradient.intermediateTransitions();
    // A damaged value may hold fewer positions than colours: those colours take even places, and the
    // stored data is never read past its end.
    std::vector<double> positions = evenPositions(count);
    for (std::size_t i = 0; i < count && i < stored.size(); ++i)
        positions[i] = stored[i];
    return positions;
}

// Rows follow the stops' order, so a row number is a stop index; without stops the single row is
// None. A position of 0.333 is shown as 33.3%.
std::vector<VLDGradientFillPanelState::Item>
VLDGradientFillPanel::intermediatePopupItems(const VLDGradientFill& gradient) {
    const Colors& colors = gradient.intermediateColors();
    if (colors.empty())
        return {{localizedAppString("None"), true, false, nullptr}};
    const std::vector<double> positions = stopPositions(gradient);
    std::vector<VLDGradientFillPanelState::Item> items;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, " %2.1f%c ", positions[i] * 100, '%');
        items.push_back({prefix + colorKey(colors[i]), true, false, colors[i]});
    }
    return items;
}

// Without stops the selection is 0, for the None row, and the size check turns that into no stop.
std::optional<std::size_t> VLDGradientFillPanel::selectedStop(const VLDGradientFill& gradient) const {
    if (state.stopSelection < 0 ||
        static_cast<std::size_t>(state.stopSelection) >= gradient.intermediateColors().size())
        return std::nullopt;
    return static_cast<std::size_t>(state.stopSelection);
}

void VLDGradientFillPanel::syncStops(const VLDGradientFill& gradient, VLDGradientFillPanelState& shown) {
    const Colors& colors = gradient.intermediateColors();
    shown.stopMenu = intermediatePopupItems(gradient);
    if (colors.empty()) {
        shown.stopSelection = 0;
        shown.stopMenuEnabled = shown.intermediateColorEnabled = shown.dropEnabled = false;
        shown.transition = {50, false, 0, 100, percentText(0.5)};
        shown.intermediateColor = gradient.defaultGradientIntermediateColor();
        return;
    }
    const std::size_t index = inspectedStopIndex(Ref<const VLDGradientFill>::retaining(&gradient));
    const std::vector<double> positions = stopPositions(gradient);
    // The neighbours limit the position, with 0 and 1 standing in at the ends. For {0.2, 0.5, 0.9}
    // with stop 1 inspected the control shows 50 in a range of 20 to 90.
    const double before = index > 0 ? positions[index - 1] : 0;
    const double after = index + 1 < positions.size() ? positions[index + 1] : 1;
    shown.stopSelection = static_cast<std::int64_t>(index);
    shown.stopMenuEnabled = colors.size() > 1;
    shown.intermediateColorEnabled = shown.dropEnabled = true;
    shown.transition = {positions[index] * 100, true, before * 100, after * 100,
                        percentText(positions[index])};
    shown.intermediateColor =
        colors[index] ? copyOfColor(colors[index].get()) : gradient.defaultGradientIntermediateColor();
}

void VLDGradientFillPanel::transitionPopupAction(std::int64_t index) {
    if (holdoffSync())
        return;
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    if (index < 0 || static_cast<std::size_t>(index) >= target->intermediateColors().size())
        return;
    // The choice is kept with the gradient value, not set in the state; the sync below reads it
    // back through inspectedStopIndex.
    recordInspectingTransition(static_cast<std::size_t>(index), target);
    // Choosing which stop to show changes nothing to undo, so no undo step is named either.
    syncPanel();
}

void VLDGradientFillPanel::intermediateGradientColorWellAction(const Ref<const platform::Color>& color) {
    if (holdoffSync())
        return;
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    if (const std::optional<std::size_t> stop = selectedStop(*target)) {
        // The target has to accept the colour first. A refused or missing one beeps and leaves the
        // gradient as it was.
        const Ref<const platform::Color> vetted = color ? target->vettedGradientColor(*color) : nullptr;
        if (!vetted) {
            platform::Sound::beep();
        } else {
            Colors colors = target->intermediateColors();
            colors[*stop] = vetted;
            changeParameter([colors](VLDMutableGradientFill& g) { g.setIntermediateColors(colors); },
                            "Change intermediate Color");
        }
    }
    postColorSpaceChange();
}

void VLDGradientFillPanel::transitionGradientAction(double percent) {
    if (holdoffSync())
        return;
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    const std::optional<std::size_t> stop = selectedStop(*target);
    // A NaN would slip past both limit tests below and be stored, so only finite input goes on.
    if (stop && std::isfinite(percent)) {
        std::vector<double> positions = stopPositions(*target);
        const double before = *stop > 0 ? positions[*stop - 1] : 0;
        const double after = *stop + 1 < positions.size() ? positions[*stop + 1] : 1;
        // Keeping a margin to both neighbours preserves the order of the stops. Between 0.2 and
        // 0.9, an input of 10 becomes 0.1 and is raised to 0.2 plus the margin.
        double v = percent / 100;
        if (v <= before + kStopNeighbourMargin)
            v = before + kStopNeighbourMargin;
        else if (v >= after - kStopNeighbourMargin)
            v = after - kStopNeighbourMargin;
        positions[*stop] = v;
        changeWhole([positions](VLDMutableGradientFill& g) { g.setIntermediateTransitions(positions); },
                    "Change Gradient Transition");
    }
    flushDeferredPanelSync();
}

// The new stop goes after the selected one, or after the last when none is selected, and becomes
// the inspected stop. The first stop a gradient gets sits at 0.5.
void VLDGradientFillPanel::addColorGradientAction() {
    if (holdoffSync())
        return;
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    const Ref<const platform::Color> added = target->defaultGradientIntermediateColor();
    Colors colors = target->intermediateColors();
    const std::vector<double> old = stopPositions(*target);
    const std::size_t count = colors.size();
    std::vector<double> positions;
    std::size_t inspected = 0;
    if (count == 0) {
        colors = {added};
        positions = {0.5};
    } else {
        const std::size_t k = selectedStop(*target).value_or(count - 1);
        inspected = k + 1;
        colors.insert(colors.begin() + static_cast<std::ptrdiff_t>(std::min(inspected, count)), added);
        // An even spread is spaced out again for the extra stop. Otherwise {0.2, 0.6} with stop 1
        // selected becomes {0.2, 0.4, 0.6}: the old stop 1 moves to 0.4 and the new colour takes
        // 0.6.
        if (transitionsAreEven(count, old)) {
            positions = evenPositions(count + 1);
        } else {
            // The new colour takes the selected stop's place; the selected stop moves halfway back
            // towards its predecessor.
            positions.assign(old.begin(), old.begin() + static_cast<std::ptrdiff_t>(k));
            positions.push_back(((k > 0 ? old[k - 1] : 0) + old[k]) / 2);
            positions.insert(positions.end(), old.begin() + static_cast<std::ptrdiff_t>(k), old.end());
        }
    }
    changeParameter(
        [colors, positions](VLDMutableGradientFill& g) {
            g.setIntermediateColorsAndTransitions({colors, positions});
        },
        "Add intermediate Color");
    // The target is fetched again because the index must be recorded for the gradient as it is
    // after the change, and before the sync that looks it up.
    recordInspectingTransition(inspected, gradientPanelTarget());
    syncPanel();
    postColorSpaceChange();
}

void VLDGradientFillPanel::dropColorGradientAction() {
    if (holdoffSync())
        return;
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    const std::optional<std::size_t> stop = selectedStop(*target);
    if (stop) {
        Colors colors = target->intermediateColors();
        std::vector<double> positions = stopPositions(*target);
        // Tested before the erase, because an even list with one stop taken out may no longer look
        // even. Uneven stops keep their places: {0.2, 0.3, 0.9} without stop 1 becomes {0.2, 0.9}.
        const bool even = transitionsAreEven(colors.size(), positions);
        colors.erase(colors.begin() + static_cast<std::ptrdiff_t>(*stop));
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(*stop));
        if (even)
            positions = evenPositions(colors.size());
        changeParameter(
            [colors, positions](VLDMutableGradientFill& g) {
                if (colors.empty())
                    g.clearIntermediateColorsAndTransitions();
                else
                    g.setIntermediateColorsAndTransitions({colors, positions});
            },
            "Drop Gradient Color");
    }
    postColorSpaceChange();
}

void VLDGradientFillPanel::evenTransitionsAction() {
    const Ref<const VLDGradientFill> target = gradientPanelTarget();
    const std::size_t count = target->intermediateColors().size();
    // stopPositions fills gaps with even places, so a short stored list can look even. The size
    // test lets such a gradient through: with 3 colours and no stored positions, the full list is
    // still written.
    if (transitionsAreEven(count, stopPositions(*target)) &&
        target->intermediateTransitions().size() >= count)
        return;
    const std::vector<double> positions = evenPositions(count);
    changeWhole([positions](VLDMutableGradientFill& g) { g.setIntermediateTransitions(positions); },
                "Even up gradient transitions");
}
