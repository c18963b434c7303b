/*
 * Gives arrow-panel tests a panel on its shapes tab, a fake document and one selected line, with
 * builders for outlines, arrows and shapes. A builder fills a mutable object, then returns the
 * const one made from it. A test changes the line or uses the panel inside step(), which puts the
 * action in one undo group, and calls select() to make the panel read the line again.
 */
#pragma once

#include "NamedListFixtures.h"
#include "PanelFakes.h"
#include "attributes/VLDAlongArrowShape.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "document/GraphicClasses.h"
#include "panels/PanelGraphicFakes.h"
#include "panels/VLDArrowPanel.h"

#include "platform/BezierPath.h"
#include "platform/UndoManager.h"

#include <functional>
#include <vector>

using ArrowShapesPanel = FakeSelectionPanel<VLDArrowPanel>;

// A closed outline through the points.
inline platform::Ref<platform::BezierPath> outline(const std::vector<platform::Point>& points) {
    platform::Ref<platform::BezierPath> path = platform::BezierPath::path();
    path->appendPoints(points);
    path->closePath();
    return path;
}

// A path of a different shape for each n: a triangle whose tip moves out with n.
inline platform::Ref<platform::BezierPath> nthPath(int n) {
    // The corner at the origin stays put while the other two move left together: their x is -10
    // for n = 0 and -16 for n = 2.
    return outline({{0, 0}, {-10.0 - 3 * n, 5}, {-10.0 - 3 * n, -5}});
}

// A callback that does nothing yields a default arrow, as SetUp uses.
inline platform::Ref<const VLDArrow> makeArrow(const std::function<void(VLDMutableArrow&)>& change) {
    platform::Ref<VLDMutableArrow> arrow = platform::make<VLDMutableArrow>();
    change(*arrow);
    return VLDArrow::withArrow(*arrow);
}

inline platform::Ref<const VLDArrowShape> shapeOf(const platform::Ref<platform::BezierPath>& path, bool on,
                                                  platform::Point reference = {}) {
    platform::Ref<VLDMutableArrowShape> shape = platform::make<VLDMutableArrowShape>();
    shape->setArrowShapePath(path);
    shape->setOnArrowShape(on);
    shape->setReferenceVector(reference);
    return VLDArrowShape::withArrowShape(*shape);
}

// The arrows panel on its shapes tab, acting on one line of a fake document, with files of its own.
class ArrowShapesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerGraphicClasses();
        // Run here and again in TearDown, so panel settings changed by one test don't reach the
        // next.
        panel->restoreFactoryDefaults();
        panel->tabViewDidSelectPanelTab(VLDArrowPanel::kShapesTab);
        line->setBezPath(outline({{0, 0}, {100, 0}}));
        line->setArrow(makeArrow([](VLDMutableArrow&) {}));
        // Comes last, since syncPanel should find the line with its path and arrow already set.
        select();
    }
    void TearDown() override { panel->restoreFactoryDefaults(); }

    void select() {
        panel->selection = {line};
        panel->syncPanel();
    }
    void step(const std::function<void()>& action) {
        doc.undo->beginUndoGrouping();
        action();
        doc.undo->endUndoGrouping();
    }
    void seedFromFixture() const {
        // Without copy options an existing target makes copy_file throw, so seed a folder only
        // once.
        std::filesystem::copy_file(panelFixture("named-arrows-seed.vmdraw.gz"),
                                   folder.resources / VLDArrowPanel::kNamedArrowsSeedResource);
    }
    std::vector<std::string> historyNames() const {
        std::vector<std::string> names;
        // An unnamed entry is listed as "?", which keeps the positions of the others.
        for (const auto& entry : panel->historyCustomShapes())
            names.push_back(entry->arrowShapeName().value_or("?"));
        return names;
    }

    NamedListFolder folder;
    ModelWindows windows;
    FakeDocument doc;
    // Built from doc, so it must be declared after it; SetUp replaces the path.
    platform::Ref<VLDBezier> line = squareIn(doc);
    platform::Ref<ArrowShapesPanel> panel = platform::make<ArrowShapesPanel>();
};
