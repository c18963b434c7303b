#pragma once

#include "canvas/VLDDocumentView.h"

// Sending the selected graphics to the front, to the back, forward, backward or relative to the selection,
// and reversing their order, of the view it acts on. Holds nothing but the view: make one where a command
// runs.
class StackingCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit StackingCommands(VLDDocumentView& view) : view(view) {}

    // ---- Stacking order (VLDDocumentViewStacking.cpp)

    // Each reorders the selected graphics within their own layers, as one undo step named after the
    // command (Reverse Order names none), recomputes the stacking flags and registers Repeat. The
    // selection-relative ones need two selected graphics and beep otherwise.
    void sendToFront();
    void sendToBack();
    void sendForward();
    void sendBackward();
    void sendSelectionFront();
    void sendSelectionBack();
    void sendSelectionForward();
    void sendSelectionBackward();
    void sendReverseOrder();
    // Repeat's validators, from the cached flags.
    static void sendFrontMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void sendBackMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void sendForwardMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void sendBackwardMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void sendSelectionFrontMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void sendSelectionBackMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void sendSelectionForwardMenuActionEnabled(const VLDDocumentView& view,
                                                      std::vector<bool>* answers);
    static void sendSelectionBackwardMenuActionEnabled(const VLDDocumentView& view,
                                                       std::vector<bool>* answers);
    static void reverseOrderMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);

    static bool canSendSelectionRelative(const VLDDocumentView& view);

private:
    void finishStacking(std::string_view name, std::string_view action, std::string_view enableQuery,
                        bool named);
    VLDDocumentView& view;
};
