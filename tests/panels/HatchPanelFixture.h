/*
 * Shows a hatched square in the hatch panel and lets tests build hatches, run undoable actions and
 * read menus. A hatch is built from the inside out: dashOf() makes a pattern, dashedFamily() puts
 * it in a family, onHatch() gathers families, and select() puts the hatch on a new square and
 * syncs the panel.
 */
#pragma once

#include "PanelFakes.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchPath.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDHatchPanel.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The hatch panel with the test's selection, in a fake document whose undo steps are one per action.
class HatchPanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        panel->restoreFactoryDefaults();
        // With grouping by event off, undo groups come from the explicit begin and end in act().
        doc.undo->setGroupsByEvent(false);
    }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    static platform::Ref<const VLDDashPattern> dashOf(std::vector<double> lengths, double phase = 0) {
        platform::Ref<VLDMutableDashPattern> pattern = platform::make<VLDMutableDashPattern>();
        // Must precede the move below, which may leave lengths empty. No lengths turn the dash
        // off; {4, 2} turns it on.
        pattern->setDash(!lengths.empty());
        pattern->setPatternDash(std::move(lengths));
        pattern->setPhaseDash(phase);
        return VLDDashPattern::withDashPattern(*pattern);
    }
    static platform::Ref<const VLDHatchPath>
    familyWith(const std::function<void(VLDMutableHatchPath&)>& change) {
        // Starts from the default family, so a callback sets just what should differ.
        platform::Ref<VLDMutableHatchPath> family =
            VLDMutableHatchPath::withHatchPath(*VLDHatchPath::sharedDefaultDefault());
        change(*family);
        return VLDHatchPath::withHatchPath(*family);
    }
    static platform::Ref<const VLDHatchPath> familyAt(double x) {
        return familyWith([x](VLDMutableHatchPath& f) { f.setSeedVectorHatchPath({x, 0}); });
    }
    static platform::Ref<const VLDHatchPath> dashedFamily(std::vector<double> lengths, double phase = 0) {
        // Capturing by reference is fine because familyWith runs the callback before it returns.
        return familyWith([&](VLDMutableHatchPath& f) { f.setDashPatternHatchPath(dashOf(lengths, phase)); });
    }
    static platform::Ref<const VLDHatch> onHatch(VLDHatch::Families families) {
        platform::Ref<VLDMutableHatch> hatch = VLDMutableHatch::withHatch(*VLDHatch::sharedDefaultDefault());
        // Set explicitly, so the result is on whatever the default hatch says, even with no
        // families.
        hatch->setOnHatch(true);
        hatch->setPathsHatch(std::move(families));
        return VLDHatch::withHatch(*hatch);
    }
    // A hatched square, selected and shown.
    platform::Ref<VLDBezier> select(const platform::Ref<const VLDHatch>& hatch) {
        platform::Ref<VLDBezier> graphic = squareIn(doc);
        graphic->setGraphicHatch(hatch);
        // Replaces the earlier selection; the hatch is already set when syncPanel runs.
        panel->selection = {graphic};
        panel->syncPanel();
        return graphic;
    }
    // One user action, one undo step.
    void act(const std::function<void()>& action) {
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
    }
    static std::vector<std::string> titles(const VLDHatchMenu& menu) {
        // A separator is listed as "-" whatever its title, so one comparison covers both order and
        // grouping.
        std::vector<std::string> listed;
        for (const VLDHatchMenuItem& item : menu.items)
            listed.push_back(item.kind == VLDHatchMenuItem::Kind::separator ? "-" : item.title);
        return listed;
    }
    // The first match wins, and null means no such title. The pointer leads into the menu's own
    // items, so the menu must outlive it and stay unchanged; don't pass a temporary.
    static const VLDHatchMenuItem* itemTitled(const VLDHatchMenu& menu, const std::string& title) {
        for (const VLDHatchMenuItem& item : menu.items)
            if (item.title == title)
                return &item;
        return nullptr;
    }
    // Separators count as positions: in item, separator, item the separator is at 1. Gives -1 if
    // the kind is absent.
    static std::int64_t indexOf(const VLDHatchMenu& menu, VLDHatchMenuItem::Kind kind) {
        for (std::size_t i = 0; i < menu.items.size(); ++i)
            if (menu.items[i].kind == kind)
                return static_cast<std::int64_t>(i);
        return -1;
    }
    const VLDHatchPanelState& shown() const { return panel->panelState(); }

    FakeDocument doc;
    platform::Ref<FakeSelectionPanel<VLDHatchPanel>> panel =
        platform::make<FakeSelectionPanel<VLDHatchPanel>>();
};
