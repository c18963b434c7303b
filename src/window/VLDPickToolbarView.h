#pragma once

#include "window/VLDToolbarPopdown.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class GraphicsContext;
class Image;
} // namespace platform
class VLDPickMenuView;

// The button of a toolbar picker: it holds the choice as a specifier (an array of strings: a colour key,
// or a gradient, pattern or texture specifier), shows it on its face, applies it on a click, opens the
// picker's panel on a hold and takes the panel's choice. A choice is applied to the drawing's selection,
// recorded with the window and undone in one step together with what it applied. Main thread only.
class VLDPickToolbarView : public VLDToolbarPopdown {
public:
    using Specifier = std::vector<std::string>;
    static constexpr double kFaceSide = 32;

    ~VLDPickToolbarView() override;

    const Specifier& selectedSpecifier() const { return selected; }
    // A choice from the panel, the menu form or the caller: the face shows it, the drawing's selection
    // receives its value, the window records it, and one undo step named by the button takes back both.
    // Nothing happens for a choice the button cannot apply.
    void replaceSelectedSpecifier(const Specifier& old, const Specifier& now);
    // A click: the value shown is applied again; nothing is recorded or registered by the button.
    void applySelectedSpecifier();

    platform::Ref<VLDPickMenuView>
    pickViewAtAnchor(platform::Point anchor, const std::optional<platform::Rect>& contentFrame) override;
    void pickViewClosed(VLDPickMenuView& view) override;

    // The face drawn again from the choice.
    void refreshFace();
    // A face of kFaceSide points: the image under it (upright, over the whole face) when given, then draw
    // with an unflipped context (y upward).
    template <typename Draw>
    static platform::Ref<platform::Image> drawnFace(const platform::Image* under, const Draw& draw) {
        return drawnFaceWith(under, std::function<void(platform::GraphicsContext&)>(draw));
    }
    // Where gradient and pattern faces show their value, and its frame: black, then blue inside it.
    static constexpr platform::Rect faceValueRect() { return {{0.5, 7.5}, {31, 22}}; }
    static void drawFaceValueFrame(platform::GraphicsContext& context, double innerWidth);
    // The no-value slash across a face.
    static void drawNothingIndicator(platform::GraphicsContext& context);
    // The pop-down chevron through the three points of the face.
    static void drawPickerArrow(platform::GraphicsContext& context, platform::Point right,
                                platform::Point tip, platform::Point left);

protected:
    VLDPickToolbarView(VLDToolbarMenuItem* master, VLDDocumentWindowController* controller);
    // For the subclass's constructor, before the first face.
    void setInitialSpecifier(Specifier specifier) { selected = std::move(specifier); }

    virtual platform::Ref<platform::Image> faceImage() const = 0;
    // Whether the button can apply the specifier (a colour key the list lacks cannot be).
    virtual bool canApply(const Specifier& specifier) const = 0;
    // Sends the item's action with the specifier's value.
    virtual void applySpecifier(const Specifier& specifier) = 0;
    virtual platform::Ref<VLDPickMenuView>
    makePickView(platform::Point anchor, const std::optional<platform::Rect>& contentFrame) = 0;
    // What the panel chose; none when nothing is to be applied.
    virtual std::optional<Specifier> chosenSpecifier(VLDPickMenuView& view) const = 0;
    virtual std::string undoActionName() const = 0;
    // The choice changed: the menu form follows.
    virtual void selectionDidChange() {}

private:
    static platform::Ref<platform::Image>
    drawnFaceWith(const platform::Image* under, const std::function<void(platform::GraphicsContext&)>& draw);
    void changeSpecifier(const Specifier& old, const Specifier& now, bool apply);

    Specifier selected;
};
