#pragma once

#include "canvas/VLDDocumentView.h"

// Whether the menu and toolbar items may be chosen now, by their tags, for the view it looks at, and the
// selection queries the menus ask. Holds nothing but the view: make one where a command runs.
class MenuValidation {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit MenuValidation(VLDDocumentView& view) : view(view) {}

    // Whether the item may be chosen now, by its tag: the class digit's rules, then the table of its menu.
    static bool validateMenuItem(const VLDDocumentView& view, const platform::MenuItem& item);
    // As validateMenuItem, after a pending recomputation of the flags has run.
    bool validateToolbarItem(const platform::MenuItem& item);
    static bool velonmarValidateMenuItem(const VLDDocumentView&, const platform::MenuItem&) { return true; }
    static bool fileValidateMenuItem(const VLDDocumentView& view, const platform::MenuItem& item);
    static bool editValidateMenuItem(const VLDDocumentView& view, const platform::MenuItem& item);
    static bool textValidateMenuItem(const VLDDocumentView& view, const platform::MenuItem& item);
    static bool formatValidateMenuItem(const VLDDocumentView& view, const platform::MenuItem& item);
    static bool toolsValidateMenuItem(const VLDDocumentView& view, const platform::MenuItem& item);
    static bool viewValidateMenuItem(const VLDDocumentView& view, const platform::MenuItem& item);
    static bool windowsValidateMenuItem(const VLDDocumentView& view, const platform::MenuItem& item);
    static bool helpValidateMenuItem(const VLDDocumentView&, const platform::MenuItem&) { return true; }
    // The view when another program may be handed the selection as sendType and give back returnType (an
    // empty type for none); null leaves the answer to the views around it.
    static const VLDDocumentView* validRequestorForSendType(const VLDDocumentView& view,
                                                            std::string_view sendType,
                                                            std::string_view returnType);
    // The toolbar's undo and redo.
    void callUndo();
    void callRedo();
    // Selection queries of the menus; each looks at no more than the first ten selected graphics unless
    // it says otherwise.
    static bool allSelectedCanConvertTo(const VLDDocumentView& view, std::string_view className);
    static bool allSelectedCanConvertToClosed(const VLDDocumentView& view);
    static bool allSelectedCanWeld(const VLDDocumentView& view);
    static bool allSelectedCanUnjoin(const VLDDocumentView& view);
    // Image graphics made from vector graphics, or that can become native graphics, and nothing else.
    static bool allSelectedCanConvertToVectorGraphic(const VLDDocumentView& view);
    static bool anyHybridBezier(const VLDDocumentView& view);
    // Over the whole selection.
    static bool anyGraphicsLocked(const VLDDocumentView& view);
    static bool allGraphicsLocked(const VLDDocumentView& view);
    static bool anyGraphicsCanExportText(const VLDDocumentView& view);
    static bool allGraphicsAcceptFlipSpec(const VLDDocumentView& view, std::int32_t flipSpec);
    static bool anySelectedContainText(const VLDDocumentView& view);
    static bool anyTextXStretched(const VLDDocumentView& view);
    static bool anyTextYStretched(const VLDDocumentView& view);

private:
    VLDDocumentView& view;
};
