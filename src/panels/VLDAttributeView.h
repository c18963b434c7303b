#pragma once

#include "foundation/VLDDeferredPanelSync.h"

#include "platform/View.h"

#include <optional>
#include <string_view>
#include <vector>

class VLDAttributedSegControl;
class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDPopupSegButton;

// The request that has an attribute view re-read the selection.
inline constexpr std::string_view kSyncAttributesView = "syncAttributesView";

// One view of the attribute bar: a strip across the top of a drawing window that shows the controls
// fitting what is selected. The base draws the strip and, when the window narrows, hides whole groups of
// controls from the right; a view with controls lists them by group and reads the model into them.
class VLDAttributeView : public platform::View, public VLDDeferredSyncTarget {
public:
    using Group = std::vector<platform::View*>;

    explicit VLDAttributeView(const platform::Rect& frame = {});
    ~VLDAttributeView() override;

    bool isFlipped() const override { return true; }

    // One-time set-up before the view knows its window; a subclass calls the base first.
    virtual void initAttributeView() {}
    virtual void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                               VLDDocumentView* view);
    virtual void cleanControllerTriad();
    virtual void setWindowIsMain(bool isMain);
    bool windowIsMain() const { return isMain; }

    // Reads the model into the controls; a subclass ends by calling the base, which redraws.
    virtual void syncAttributesView();
    // The groups of controls that come and go together, left to right; none for a view without controls.
    virtual std::optional<std::vector<Group>> buildAttributeGroupViews() { return std::nullopt; }
    const std::optional<std::vector<Group>>& attributeGroupViews() const { return groups; }
    // Hides each group whose last control comes within five points of the right edge, and brings back
    // each one that fits again.
    void adjustContentClip();

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void performDeferredSync(std::string_view selector) override;

    VLDDocumentView* graphicView() const { return view; }
    VLDDocument* graphicDocument() const { return document; }
    VLDDocumentWindowController* graphicController() const { return controller; }

protected:
    // The band the controls take inside the bar: 3 points below its top, 20 points high.
    static constexpr double kControlTop = 3;
    static constexpr double kControlHeight = 20;
    // Lays a control at x across that band and adds it; answers where the next one goes after gap.
    double placeControl(platform::View& control, double x, double width, double gap);
    // What every view with controls does to them once it leaves its window and when the window's main
    // state changes.
    static void deactivateControls(const std::vector<VLDAttributedSegControl*>& segments,
                                   const std::vector<VLDPopupSegButton*>& popups);
    static void setControlsWindowIsMain(bool main, const std::vector<VLDAttributedSegControl*>& segments,
                                        const std::vector<VLDPopupSegButton*>& popups);

private:
    VLDDocumentWindowController* controller = nullptr;
    VLDDocument* document = nullptr;
    VLDDocumentView* view = nullptr;
    bool isMain = false;
    std::optional<std::vector<Group>> groups;
};
