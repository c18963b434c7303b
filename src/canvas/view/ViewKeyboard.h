#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include <string>
#include <vector>

class VLDDocumentView;
enum class CanvasKeyTaker;
class GraphicGridPair;
class VLDGraphic;
namespace platform {
class Color;

};

// What the drawing view does with the keyboard: the keys it takes itself, in the order it offers a key
// to them, and the nudges of graphics and nodes. Owned by its view; main thread only.
class ViewKeyboard {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewKeyboard(VLDDocumentView& view) : view_(view) {}
    ViewKeyboard(const ViewKeyboard&) = delete;
    ViewKeyboard& operator=(const ViewKeyboard&) = delete;

    void keyDown(const platform::Event& event);
    void keyUp(const platform::Event& event);
    void flagsChanged(const platform::Event& event);
    // Offers the key to a taker built above the view; false when none is installed or it declined.
    bool offerKey(CanvasKeyTaker taker, const platform::Event& event);
    bool checkForEscape(const platform::Event& event);
    bool checkForArrows(const platform::Event& event);
    bool checkForZoom(const platform::Event& event);
    bool checkForTabSelect(const platform::Event& event);
    bool checkForDelete(const platform::Event& event);
    bool checkForTangentOrNormal(const platform::Event& event);
    bool checkForDumpGraphics(const platform::Event& event);
    bool checkForFunctionKeys(const platform::Event& event);
    bool selectWithKey(const std::string& characters, platform::ModifierFlags flags);
    bool zoomWithKey(const std::string& characters, platform::ModifierFlags flags);
    // The plain nudge step: half a handle in both axes.
    platform::Point nudgeVector() const;
    platform::Point nudgeWithArrowKey(char32_t key, platform::ModifierFlags flags, GraphicGridPair* gridPair,
                                      VLDGraphic* graphic) const;
    // Zooms to percent about location (window coordinates), or about the middle of what shows when
    // location lies outside it.
    void postZoom(double percent, platform::Point location);
    bool insertTextAndEnterEditingWithEvent(const platform::Event& event);
    // The colour panel's colour: while the view holds off colour syncing and no text is edited, free text
    // areas that draw neither line nor fill take it as their text colour, with undo.
    void changeColor(const platform::Ref<const platform::Color>& color);

private:
    void nudgeSelectedGraphics(char32_t key, platform::ModifierFlags flags);
    void moveSelectionByNudge(const Graphics& selection, char32_t key, platform::ModifierFlags flags);
    // The node-edit tool's nudge: every selected node moves by the arrow's step, on copies of their
    // graphics.
    void nudgeSelectedNodes(char32_t key, platform::ModifierFlags flags);

    VLDDocumentView& view_;
};
