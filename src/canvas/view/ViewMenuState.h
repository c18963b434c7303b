#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
namespace platform {
class Timer;
} // namespace platform

// What the drawing view's menus ask about its selection, and the check marks, titles and submenus of the
// main menu that follow the drawing. Owned by its view; main thread only.
class ViewMenuState {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewMenuState(VLDDocumentView& view);
    ~ViewMenuState();
    ViewMenuState(const ViewMenuState&) = delete;
    ViewMenuState& operator=(const ViewMenuState&) = delete;

    // What the menus ask about the selection, recomputed when it settles, when a menu opens or when a
    // command asks: the attributes the selection takes, where it can be sent in the painting order, what
    // its images allow and its text.
    struct MenuFlags {
        bool acceptsLineWidth = false, acceptsArrows = false, acceptsDashes = false, acceptsFill = false,
             acceptsStroke = false, acceptsGradient = false, acceptsPattern = false;
        bool canSendFront = false, canSendBack = false, canSendForward = false, canSendBackward = false;
        bool canSendSelectionFront = false, canSendSelectionBack = false, canSendSelectionForward = false,
             canSendSelectionBackward = false;
        bool canCrop = false, canFrame = false, canClearColor = false, isCrop = false, isFrame = false,
             hasClearedColor = false;
    };
    struct TextFlags {
        bool anyTextSelected = false, editingText = false, anyTextTargets = false,
             anyTextTargetsOrNothingSelected = false, anyTextInDocument = false, anyTabs = false;
        bool acceptsBold = false, acceptsItalic = false, isBold = false, isItalic = false, isOblique = false,
             acceptsUnderline = false, isOverline = false, acceptsOverline = false, anyHighlights = false;
        std::int32_t underlineBits = 0;
        std::int32_t strikeBits = 0;
    };
    const MenuFlags& menuFlags() const { return flags_; }
    const TextFlags& textFlags() const { return textFlags_; }
    // The selection changed: the flags are recomputed once it has settled for a moment; a change meanwhile
    // restarts the wait.
    void selectionChanged();
    // Starts the wait unless one is running.
    void callMenuPrepare();
    bool menuPreparationPending() const;
    void delayedSelectionChanged();
    // Recomputes the attribute, stacking and image flags now.
    void prepareMenus();
    void prepareBezierCheck();
    void prepareImagesMenu();
    void prepareValidateText();
    // The stacking flags as last computed.
    bool canSendToFront() const { return flags_.canSendFront; }
    bool canSendToBack() const { return flags_.canSendBack; }
    bool canSendForward() const { return flags_.canSendForward; }
    bool canSendBackward() const { return flags_.canSendBackward; }
    // Computed on the spot for graphics of the active layer; front and forward answer alike, as do back and
    // backward.
    bool canSendToFrontWithGraphics(const Graphics& graphics) const;
    bool canSendForwardWithGraphics(const Graphics& graphics) const {
        return canSendToFrontWithGraphics(graphics);
    }
    bool canSendToBackWithGraphics(const Graphics& graphics) const;
    bool canSendBackwardWithGraphics(const Graphics& graphics) const {
        return canSendToBackWithGraphics(graphics);
    }
    // The first graphic carrying text, the first text target's alignment (kNoParagraphAlignment without
    // one), and whether a text area is selected.
    VLDGraphic* firstSelectedHavingText(const Graphics& graphics) const;
    std::int32_t focusParagraphTextAlignment() const;
    bool anyTextSelected() const { return firstTextArea != nullptr; }
    // Check marks, titles and submenus of the main menu that follow the drawing; each finds its items by
    // tag and does nothing where the menu has none.
    void prepareGridCheckMarks();
    void prepareLockCheckMarks();
    void prepareGroupEditCheckmarks();
    void prepareInteractiveCheckMarks();
    void prepareCloakCheckmarks();
    void prepareOutlineLayersSubmenu();
    void prepareCloakLayerVerticesSubmenu();
    void prepareCloakLayerGuidelinesSubmenu();
    void prepareParagraphAlignCheckMarks();
    void prepareBoldAndItalicCheckMarks();
    void prepareFreeTransformOnOffMenu();

    // The selected graphics with text the menus last looked at.
    const Graphics& textTargetsForMenuValidation() const { return textTargetsForMenuValidate; }
    const Graphics& textAreasForMenuValidation() const { return textAreasForMenuValidate; }
    // The first selected text area the menus last looked at; null without one.
    VLDGraphic* firstSelectedTextArea() const { return firstTextArea; }
    // Stops a wait for the selection to settle.
    void cancelPreparation();

private:
    void prepareCloakLayerSubmenu(std::int64_t tag, bool vertices);
    void prepareTextTraits();
    void prepareTextInDocument();

    VLDDocumentView& view_;
    MenuFlags flags_;
    TextFlags textFlags_;
    Graphics textAreasForMenuValidate;
    Graphics textTargetsForMenuValidate;
    VLDGraphic* firstTextArea = nullptr;
    VLDGraphic* firstTextTarget = nullptr;
    VLDGraphic* firstTextLinkTarget = nullptr;
    std::size_t lastFirstTextFoundIndex = platform::kNotFound;
    platform::Ref<platform::Timer> menusReadyTimer;
};
