#pragma once

#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <cstdint>

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;

// The content of a drawer, placed inside the window beside the scroll view while the drawer is open.
class VLDDrawerPane : public platform::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
    bool isOpaque() const override { return true; }
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    // The backdrop; a plain grey until the drawer's background gives it the theme's.
    void setBackgroundColor(platform::Ref<const platform::Color> color);

private:
    platform::Ref<const platform::Color> background;
};

// A drawer of a drawing window, open on its left (0) or right (2) edge or closed. It takes the room the
// window controller makes for it, and tells the controller to lay the window out again when it opens or
// closes. The layers drawer and the graphic details drawer derive from it and fill its pane.
class VLDDrawer : public platform::Object {
public:
    enum class Kind { layers, details };
    static constexpr std::uint64_t kEdgeLeft = 0;
    static constexpr std::uint64_t kEdgeRight = 2;
    static constexpr std::uint64_t kStateClosed = 0;
    static constexpr std::uint64_t kStateOpen = 2;

    explicit VLDDrawer(Kind kind);
    ~VLDDrawer() override;

    Kind kind() const { return drawerKind; }
    VLDDrawerPane& vldDrawerScrollView() const { return *pane; }
    std::uint64_t vldDrawerState() const { return state; }
    std::uint64_t vldDrawerEdge() const { return edge; }
    bool isOpen() const { return state == kStateOpen; }

    // Takes the controller, and the document and drawing view from it.
    virtual void setupDrawer(VLDDocumentWindowController* controller);
    virtual void cleanControllerTriad();
    VLDDocumentWindowController* graphicController() const { return controller; }

    virtual void vldOpenDrawerOnEdge(std::uint64_t edge);
    virtual void vldCloseDrawer();
    void vldOpenDrawer() { vldOpenDrawerOnEdge(kEdgeLeft); }
    void vldToggleDrawer();
    // Fits the pane to the window's content height on its edge.
    virtual void resizeDrawer();
    // The drawer's width when open, as the page layout keeps it.
    double drawerWidth() const;

private:
    Kind drawerKind;
    VLDDocumentWindowController* controller = nullptr;
    VLDDocument* document = nullptr;
    VLDDocumentView* view = nullptr;
    std::uint64_t edge = kEdgeLeft;
    std::uint64_t state = kStateClosed;
    platform::Ref<VLDDrawerPane> pane;
};
