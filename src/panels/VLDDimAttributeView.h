#pragma once

#include "panels/VLDTextAttributeView.h"

class VLDBezierAttributeView;

// The attribute bar's view for one selected dimension: the font and paragraph settings of its label and
// its arrowheads. The arrow menu is built and served by the bar's path view, which acts on the same
// focus graphic.
class VLDDimAttributeView : public VLDTextAttributeView {
public:
    explicit VLDDimAttributeView(const platform::Rect& frame = {});

    // The bar's path view, connected before the view is given its window.
    void setBezAttrView(VLDBezierAttributeView* view) { bezAttrView = view; }
    void setController(VLDDocumentWindowController* controller, VLDDocument* document,
                       VLDDocumentView* view) override;
    void setWindowIsMain(bool isMain) override;
    void cleanControllerTriad() override;
    void syncAttributesView() override;
    std::optional<std::vector<Group>> buildAttributeGroupViews() override;

    void fontAVTextAction(const std::string& family) override;
    // The graphic's arrowheads and form in the arrow pop-up.
    void loadArrowAttrBar(const VLDGraphic& graphic);
    // The standard sizes with the label's whole size among them, selected.
    void buildDimFontSizeMenuWithAttributes(const platform::TextAttributes& attributes);
    void loadDimensionTextDetails(const platform::TextAttributes& attributes);

    VLDPopupSegButton* arrowDimAVButton() const { return arrowButton.get(); }

private:
    VLDBezierAttributeView* bezAttrView = nullptr;
    platform::Ref<VLDPopupSegButton> arrowButton;
};
