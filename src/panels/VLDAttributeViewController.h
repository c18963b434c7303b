#pragma once

#include "window/WindowAttributeBar.h"

#include <cstddef>

class VLDAlignAttributeView;
class VLDAttributeView;
class VLDBezierAttributeView;
class VLDDimAttributeView;
class VLDDrawingAttributeView;
class VLDImageAttributeView;
class VLDTextAttributeView;
class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDGraphic;

// The attribute bar of one drawing window: it makes the bar's views once, shows the one that fits the
// selection in a strip above the drawing, keeps it in step with the model and shows or hides the bar.
class VLDAttributeViewController : public WindowAttributeBar {
public:
    static constexpr double kHeightAttributesBar = 26;

    VLDAttributeViewController(VLDDocumentWindowController* controller, VLDDocument* document,
                               VLDDocumentView* view);
    ~VLDAttributeViewController() override;

    double heightAttributesBar() const override { return kHeightAttributesBar; }
    bool attributesBarVisible() const override { return visible; }
    void setAttributesBarVisible(bool visible) override;
    void resizeAttributeView() override;
    void syncAttributesBar() override;
    void setWindowIsMain(bool isMain) override;

    // The view shown now, or last shown; null while none fits.
    VLDAttributeView* attributeView() const { return current; }
    std::size_t returnNumberSelectedGraphics() const;
    // The view that fits the selection; null when none does.
    VLDAttributeView* attributeViewForSelection() const;
    void invalidateAttributeView();
    void cleanControllerTriad();

    VLDTextAttributeView& textAttributeView() const { return *text; }
    VLDBezierAttributeView& bezierAttributeView() const { return *bezier; }
    VLDBezierAttributeView& lineAttributeView() const { return *line; }
    VLDBezierAttributeView& rectShapeAttributeView() const { return *rectShape; }
    VLDBezierAttributeView& rectAttributeView() const { return *rect; }
    VLDAlignAttributeView& alignAttributeView() const { return *align; }
    VLDDrawingAttributeView& drawingAttributeView() const { return *drawing; }
    VLDImageAttributeView& imageAttributeView() const { return *image; }
    VLDDimAttributeView& dimensionAttributeView() const { return *dimension; }

private:
    // The nine views, in the order the window's state reaches them.
    std::vector<VLDAttributeView*> allViews() const;
    platform::View* barContainer() const;

    VLDDocumentWindowController* windowController;
    VLDDocument* graphicDocument;
    VLDDocumentView* graphicView;
    platform::Ref<VLDTextAttributeView> text;
    platform::Ref<VLDBezierAttributeView> bezier;
    platform::Ref<VLDBezierAttributeView> line;
    platform::Ref<VLDBezierAttributeView> rectShape;
    platform::Ref<VLDBezierAttributeView> rect;
    platform::Ref<VLDAlignAttributeView> align;
    platform::Ref<VLDDrawingAttributeView> drawing;
    platform::Ref<VLDImageAttributeView> image;
    platform::Ref<VLDDimAttributeView> dimension;
    VLDAttributeView* current = nullptr;
    bool visible = false;
};

// Gives every drawing window made from now on an attribute bar; false takes the maker away.
void installAttributeBar(bool install = true);
