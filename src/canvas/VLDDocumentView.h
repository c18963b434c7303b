#pragma once

#include "model/GraphicLinks.h"
#include "platform/View.h"

#include <vector>

class VLDDocument;
class VLDDocumentController;
class VLDGraphic;

// The canvas of a document window: the view inside the window's scroll area that shows the drawing,
// holds the selection and the lists of graphics on screen, and takes the mouse and the keyboard.
// One per document window; the window controller makes it and binds it with setController.
class VLDDocumentView : public platform::View, public GraphicView {
public:
    explicit VLDDocumentView(const platform::Rect& frame);
    ~VLDDocumentView() override;

    // Construction and teardown.
    // Binds the view to its window controller and document; nothing else.
    void setController(VLDDocumentController* controller, VLDDocument* document);
    // Tears the view down; does nothing unless it is bound to a controller.
    void deactivateDocumentView();
    // The view's share of the clean-up that the window controller runs when its window goes away.
    void cleanControllerTriad();

    VLDDocumentController* graphicController() const { return controller_; }
    VLDDocument* document() const { return document_; }

    // View properties.
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    bool acceptsFirstResponder() const override { return true; }
    bool becomeFirstResponder() override { return true; }

    // Selection.
    // Deselects everything.
    void clearSelection();

    // GraphicView
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void invalidateGraphic(VLDGraphic& graphic) override;
    void queueUpdateOnScreenGraphics() override;
    bool hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const override;
    bool shouldCheckRuler() const override;
    std::vector<platform::Ref<VLDGraphic>> onScreenFlowAroundText() const override;
    bool mouseInRect(platform::Point point, const platform::Rect& rect) const override;
    GraphicDocument* graphicDocument() const override;
    platform::EventSource* eventSource() const override;
    platform::Point convertPointFromWindow(platform::Point point) const override;
    platform::Point checkEdgesAndGetPointFromEvent(const platform::Event& event) override;
    platform::Rect centerScanRect(const platform::Rect& rect) const override;
    void checkAndUpdateCursor(bool tracking, platform::Point point) override;
    void clearCursor(bool flag) override;

private:
    VLDDocumentController* controller_ = nullptr;
    VLDDocument* document_ = nullptr;
};
