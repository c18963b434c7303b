/*
 * Runs the free-transform panel over a drawing window, with the panel's own window replaced by a
 * stub that holds a frame. The builders put a rectangle or a free-transform group into the
 * document; select() then shows a graphic in the panel with an empty undo stack, and edit() wraps
 * a change in one undo group. TearDown detaches the panel from the document before the drawing
 * window is torn down.
 */
#pragma once

#include "PaletteWindowFake.h"
#include "canvas/VLDDocumentView.h"
#include "document/GraphicClasses.h"
#include "document/VLDDocument.h"
#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDFineScale.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDPivotInteractive.h"
#include "panels/VLDFreeTransformPanel.h"
#include "shapes/VLDRectangle.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"
#include "window/WindowFixture.h"

#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Reports itself visible and never key, whatever is asked of it. A new frame is stored at once and
// the second argument of setFrame is ignored, so a test can read the result straight back from
// rect.
class FreeTransformTestWindow : public VLDPaletteWindow {
public:
    platform::Rect frame() const override { return rect; }
    void setFrame(const platform::Rect& frame, bool) override { rect = frame; }
    bool isVisible() const override { return true; }
    bool isKeyWindow() const override { return false; }
    void orderFront() override {}
    platform::Rect rect = platform::makeRect(100, 300, 240, 300);
};

// A panel of its own, its window showing, over a drawing with a window and its view.
class FreeTransformPanelTest : public WindowFixture {
protected:
    void SetUp() override {
        registerGraphicClasses();
        WindowFixture::SetUp();
        controller->windowDidLoad(platform::makeRect(100, 100, 900, 600));
        // Set before loadWindow, so that a window asked for there is the stub.
        PaletteWindowFake::on(palettes).maker = [](VLDWindowController&) {
            return std::make_unique<FreeTransformTestWindow>();
        };
        ASSERT_TRUE(panel->loadWindow());
        // Reached only if the window loaded, because a failed ASSERT_TRUE returns from SetUp.
        panel->setInspectingDocument(document.get());
    }
    void TearDown() override {
        panel->setInspectingDocument(nullptr);
        WindowFixture::TearDown();
    }

    VLDDocumentView& view() const { return *controller->documentView(); }
    platform::UndoManager& undo() const { return *document->undoManager(); }
    platform::Ref<VLDRectangle> rectangle(const platform::Rect& box = platform::makeRect(100, 100, 80, 40)) {
        const platform::Ref<VLDRectangle> made = platform::make<VLDRectangle>();
        made->bezCreateWithRect(box);
        document->addGraphic(made);
        return made;
    }
    // A free-transform group of a rectangle under the transform, selected and shown.
    platform::Ref<VLDFreeTransformInteractive> group(const platform::AffineTransformStruct& m,
                                                     bool pivot = false) {
        // The rectangle enters the document first, is taken into the group and then removed from
        // the document, so it is held as a member and not also as a graphic of its own.
        const platform::Ref<VLDRectangle> member = rectangle();
        // Both kinds are held by the base type, so the steps below serve them alike.
        const platform::Ref<VLDFreeTransformInteractive> made =
            pivot ? platform::Ref<VLDFreeTransformInteractive>(platform::make<VLDPivotInteractive>())
                  : platform::make<VLDFreeTransformInteractive>();
        // groupAddGraphic needs somewhere to report to; the list isn't read here.
        std::vector<platform::Ref<VLDGraphic>> added;
        made->groupAddGraphic(member, &added);
        document->removeGraphic(member);
        document->addGraphic(made);
        made->setGraphicDocument(document.get());
        VLDAffineTrans transform;
        transform.setTransformStruct(m);
        made->setGraphicTransform(transform);
        // Comes after the transform is set, so bounds worked out earlier aren't kept.
        made->invalidateBounds();
        select(made);
        return made;
    }
    // A free-transform group of two small rectangles side by side under the scaling, unselected.
    platform::Ref<VLDFreeTransformInteractive> pairGroup(double sx, double sy) {
        // The boxes cover x from 0 to 10 and from 30 to 40, with a gap of 20. Together they
        // measure 40 by 10, which a scaling of sx = 2 and sy = 1 makes 80 by 10.
        const platform::Ref<VLDRectangle> a = rectangle(platform::makeRect(0, 0, 10, 10));
        const platform::Ref<VLDRectangle> b = rectangle(platform::makeRect(30, 0, 10, 10));
        const platform::Ref<VLDFreeTransformInteractive> pair = platform::make<VLDFreeTransformInteractive>();
        std::vector<platform::Ref<VLDGraphic>> added;
        pair->groupAddGraphic(a, &added);
        pair->groupAddGraphic(b, &added);
        document->removeGraphic(a);
        document->removeGraphic(b);
        document->addGraphic(pair);
        pair->setGraphicDocument(document.get());
        VLDAffineTrans scaling;
        // Assigns through the reference that affineTransform() returns, which changes scaling in
        // place.
        scaling.affineTransform() = platform::AffineTransform::scaling(sx, sy);
        pair->setGraphicTransform(scaling);
        pair->invalidateBounds();
        return pair;
    }
    void select(const platform::Ref<VLDGraphic>& graphic) {
        view().clearSelection();
        view().selectGraphic(graphic);
        // Drops what building and selecting the graphic recorded, so a later undo reaches just the
        // test's own edits.
        undo().removeAllActions();
        panel->syncPanel();
    }
    platform::AffineTransformStruct transformOf(const VLDGraphic& graphic) const {
        // A graphic without a transform reads as a default VLDAffineTrans, so callers needn't
        // handle the empty case.
        return graphic.graphicTransform().value_or(VLDAffineTrans()).transformStruct();
    }
    double scaled(double degrees) const {
        // Converts with the panel's own angle format, so expected values follow the unit the panel
        // is using.
        return panel->fineScale()->angleFormat()->scaledAngleWithDegrees(degrees);
    }
    // Runs an edit as the event loop would: one undo group.
    template <typename Edit> void edit(Edit&& action) {
        undo().beginUndoGrouping();
        action();
        undo().endUndoGrouping();
    }

    VLDToolPalettes palettes;
    platform::Ref<VLDFreeTransformPanel> panel = platform::make<VLDFreeTransformPanel>();
};
