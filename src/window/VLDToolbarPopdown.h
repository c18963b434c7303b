#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Event;
class GraphicsContext;
class EventSource;
class Image;
class Menu;
class MenuItem;
} // namespace platform
class VLDDocumentWindowController;
class VLDPickMenuView;
class VLDToolbarItem;
class VLDToolbarMenuItem;

// The 44 × 44 button of a pop-down toolbar item. Its menu holds at index 0 the display entry, whose image
// is the face and whose action a click on the face sends; the family's entries follow from index 1.
// A quick click sends the face's action, a hold or a drag opens the menu. Main thread only.
class VLDToolbarPopdown : public platform::Object {
public:
    // A press released sooner than this is a click on the face.
    static constexpr double kHoldDelay = 0.3;
    static constexpr double kButtonSide = 44;

    VLDToolbarPopdown(platform::Rect frame, VLDToolbarMenuItem* master,
                      VLDDocumentWindowController* controller);
    ~VLDToolbarPopdown() override;

    platform::Menu& menu() const { return *popupMenu; }
    platform::Rect frame() const { return buttonFrame; }
    VLDToolbarMenuItem* masterToolbarMenuItem() const { return master; }
    void clearBackReferences();
    // The entry whose image is on the face: the menu's first item.
    platform::MenuItem* displayItem() const;

    // The selection identifier of an entry: its tag in decimal.
    static std::string identifierForMenuItem(const platform::MenuItem& item);
    // The scale an entry image of height h is drawn at on the face: about 21 points high for images of
    // 10 to 50 points.
    static double faceScaleForImageHeight(double height);
    // The face: the entry image scaled, with the chevron under it.
    virtual platform::Ref<platform::Image> buttonImageWithImage(const platform::Image* image) const;
    // The chevron near the face's bottom edge, in a flipped context of the face's height.
    static void drawPopDownArrow(platform::GraphicsContext& context, double faceHeight);

    // The display entry takes the face made from the item's image, and its action and tag.
    virtual void setActionItem(const VLDToolbarItem& item);
    virtual void setActionItem(const platform::MenuItem& item);
    // The same, then the choice is recorded with the window controller.
    virtual void loadDisplayImageAndActionWithMenuItem(const platform::MenuItem& item);
    // An entry of the menu was chosen and has sent its action.
    void menuSentAction(const platform::MenuItem& item);

    bool mainButtonDoubleClicked() const { return doubleClicked; }
    // Click or hold: waits up to kHoldDelay for the release or a drag. A release in time sends the face's
    // action and answers false; otherwise answers true, and the caller opens the menu.
    bool mouseDown(platform::EventSource& events, const platform::Event& down);

    // Called whenever the face changes; the window layer redraws.
    void setChangedHandler(std::function<void()> handler) { changed = std::move(handler); }

    void notifyFaceChanged() const;

    // Picker buttons wait their own time before a hold opens their panel.
    virtual double holdDelay() const { return kHoldDelay; }
    // A picker's panel, opened in place of the menu: its content placed with the visible panel's top-left
    // corner at anchor (unflipped window coordinates) inside the window's content frame. Null for menus.
    virtual platform::Ref<VLDPickMenuView>
    pickViewAtAnchor(platform::Point anchor, const std::optional<platform::Rect>& contentFrame);
    // The panel's loop ended: the button takes what was chosen.
    virtual void pickViewClosed(VLDPickMenuView& view);
    // Brings the face up to date with what it shows, which may change outside the button.
    virtual void validateFace() {}

protected:
    VLDDocumentWindowController* controller() const { return windowController; }

private:
    platform::Rect buttonFrame;
    platform::Ref<platform::Menu> popupMenu;
    VLDToolbarMenuItem* master;
    VLDDocumentWindowController* windowController;
    bool doubleClicked = false;
    std::function<void()> changed;
};

// The zoom item's button: the face also shows the drawing's zoom factor.
class VLDZoomToolbarPopdown : public VLDToolbarPopdown {
public:
    using VLDToolbarPopdown::VLDToolbarPopdown;
    ~VLDZoomToolbarPopdown() override;

    // The zoom of the controller's drawing as a percentage ("150%"); empty without a drawing.
    std::string zoomButtonString() const;
    void updateZoomButtonImage();
    platform::Ref<platform::Image> buttonImageWithImage(const platform::Image* image) const override;
    void setActionItem(const VLDToolbarItem& item) override;
    void setActionItem(const platform::MenuItem& item) override;
    void loadDisplayImageAndActionWithMenuItem(const platform::MenuItem& item) override;
    const platform::Ref<platform::Image>& lastHitImage() const { return lastHit; }

private:
    // The image of the entry on the face, composed again when the zoom changes.
    platform::Ref<platform::Image> lastHit;
};
