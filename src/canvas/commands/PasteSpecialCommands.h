#pragma once

#include "canvas/VLDDocumentView.h"

// Paste Special of the view it acts on: the attribute value on the general pasteboard goes to the selection
// through its panel, as one step that Repeat offers. Holds nothing but the view: make one where a command
// runs.
class PasteSpecialCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit PasteSpecialCommands(VLDDocumentView& view) : view(view) {}

    // The attribute value on the general pasteboard goes to the selection through its panel, as one undo
    // step named "<Paste Special title> : <item title>" that Repeat then offers; nothing happens when the
    // pasteboard holds no readable value of the type.
    void pasteSpecialStyle();
    void pasteSpecialArrows();
    void pasteSpecialDashes();
    void pasteSpecialShade();
    void pasteSpecialPattern();
    void pasteSpecialShadow();
    void pasteSpecialHatch();
    void pasteSpecialCrossOver();
    void pasteSpecialBrush();
    void pasteSpecialAnnotation();
    void pasteSpecialDimension();
    // The transform a copied free-transform group or image left on the pasteboard goes to the selection
    // through the free transform panel, as one step "Paste Transform"; nothing without the panel or
    // without a transform of finite numbers.
    void pasteSpecialTransform();
    // The transform of a pasted dictionary; nothing when a coefficient is not a finite number.
    static std::optional<VLDAffineTrans> pastedTransform(const platform::PlistValue& dictionary);
    // Whether TransformPasteHooks is installed, so that Paste Transform can be offered.
    static bool transformPasterInstalled();
    // Repeat's validators, answering as the items of the same commands do.
    static void pasteSpecialStyleMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void pasteSpecialArrowsMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void pasteSpecialDashesMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void pasteSpecialShadeMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void pasteSpecialPatternMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void pasteSpecialShadowMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void pasteSpecialHatchMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void pasteSpecialCrossOverMenuActionEnabled(const VLDDocumentView& view,
                                                       std::vector<bool>* answers);
    static void pasteSpecialBrushMenuActionEnabled(const VLDDocumentView& view, std::vector<bool>* answers);
    static void pasteSpecialAnnotationMenuActionEnabled(const VLDDocumentView& view,
                                                        std::vector<bool>* answers);
    static void pasteSpecialDimensionMenuActionEnabled(const VLDDocumentView& view,
                                                       std::vector<bool>* answers);
    // The undo and repeat name of the paste-special item with tag.
    static std::string pasteSpecialMenuName(std::int64_t itemTag);

private:
    static void pasteSpecialEnabledForTag(const VLDDocumentView& view, std::int64_t tag,
                                          std::vector<bool>* answers);
    bool pasteSpecialValue(
        std::string_view type, std::int64_t itemTag, std::string_view action, std::string_view enableQuery,
        const std::function<void(TransferPanels&, TransferDrawing&, const platform::PlistValue&)>& apply);
    VLDDocumentView& view;
};
