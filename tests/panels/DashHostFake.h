/*
 * Stands in for the owner of a dash pattern: it hands out the current one, takes replacements with
 * undo, and counts applies, syncs and pastes. A paste goes through applyDashPattern, so it also
 * counts as an apply.
 */
#pragma once

#include "attributes/VLDDashPattern.h"
#include "panels/VLDDashFunctions.h"

#include "platform/UndoManager.h"

#include <string>
#include <vector>

// A dash host that keeps the pattern it is given, with a panel's undo manager and lengths in points.
class FakeDashHost : public VLDDashHost {
public:
    platform::Ref<const VLDDashPattern> dashPanelTarget() const override { return target; }
    // With undo: the old pattern comes back, and its redo the same way.
    void applyDashPattern(const platform::Ref<const VLDDashPattern>& pattern) override {
        // Counted before the null check: a null pattern raises the count but leaves target and the
        // undo stack alone.
        ++applied;
        if (!pattern)
            return;
        const platform::Ref<const VLDDashPattern> old = target;
        // A first pattern has no predecessor and registers no undo. Undoing a later one calls this
        // method again, so one replacement and its undo add 2 to applied.
        if (old)
            undo->registerUndo(this, [this, old] { applyDashPattern(old); });
        target = pattern;
    }
    bool dashHostHoldsOffSync() const override { return false; }
    double dashHostPointsFromUnits(double value) const override { return value; }
    platform::UndoManager* dashHostUndoManager() const override { return undo.get(); }
    void dashHostSync() override { ++syncs; }
    void pasteDashesDict(const platform::PlistValue& list) override {
        ++pastes;
        applyDashPattern(VLDDashPattern::withImmutablePropertyList(list));
    }
    std::string dashHostLengthText(double points) const override { return std::to_string(points); }

    platform::Ref<const VLDDashPattern> target;
    platform::Ref<platform::UndoManager> undo = [] {
        platform::Ref<platform::UndoManager> made = platform::make<platform::UndoManager>();
        made->setGroupsByEvent(false);
        return made;
    }();
    int applied = 0;
    int syncs = 0;
    int pastes = 0;
};

// The flag is independent of the lengths, so a pattern can hold lengths with its dash off.
inline platform::Ref<const VLDDashPattern> dashPatternOf(std::vector<double> lengths, bool dash = true) {
    platform::Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
    pattern->setDash(dash);
    pattern->setPatternDash(std::move(lengths));
    return VLDDashPattern::withDashPattern(*pattern);
}
