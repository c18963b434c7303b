#pragma once

#include "library/VLDLibPresentationView.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

class VLDLibNameGraphicView;

// The name presentation: the library's elements as rows of a table of names, below a preview pane of
// the focus element (the first selected row). The window shows the table over the library's name data
// source and tells this view the rows the user selects; the divider between pane and table keeps the
// pane at least 100 points and the table at least 60 high, and its place is saved with the library.
class VLDLibNameView : public VLDLibPresentationView {
public:
    static constexpr double kMinPreviewHeight = 100;
    static constexpr double kMinTableHeight = 60;
    // What selectedLibElement answers without a selected row; no element has this index.
    static constexpr std::size_t kNoRow = std::numeric_limits<std::size_t>::max();

    VLDLibNameView();
    ~VLDLibNameView() override;

    VLDLibNameGraphicView& nameGraphicView() const { return *preview; }
    void setHostLibPalette(VLDLibPalette* value) override;

    IndexSet selectedCollectionIndices() const override { return selection; }
    // The rows the user selected in the table: the pane shows the new focus and observers are told.
    void tableViewSelectionDidChange(IndexSet rows);
    std::size_t selectedLibElement() const { return selection.empty() ? kNoRow : *selection.begin(); }
    void selectLibElement(std::size_t index) override;
    void selectLibElementsWithName(const std::vector<std::string>& names);
    VLDLibElement* focusElement() override;
    void numberOfLibElementsChanged() override;
    void removeSeletedLibraryElements() override;
    void syncPresentationView(bool hasSelection) override;
    void refreshAfterRevert();
    // After a paste the table shows the first new row.
    void pasteGraphicsWithArrayOfPropertyLists(const platform::PlistArray& lists,
                                               const platform::PlistArray& icons, std::size_t index,
                                               VLDArchiveStore* store) override;
    // The row the table is to scroll to, once; none when it need not scroll.
    std::optional<std::size_t> takeRowToScrollTo();

    // The pane's and the table's heights in a split of splitHeight whose divider is dividerThickness.
    struct SplitHeights {
        double preview = 0;
        double table = 0;
    };
    // The first layout: the pane as high as the library keeps it (at least 100 points), the table the
    // rest. Ends the presentation's initial adjustment.
    SplitHeights initialSizePresentationLibView(double splitHeight, double dividerThickness);
    // The divider moved or the split resized to these heights (the divider left out): corrected to the least heights, and the
    // pane's height stored in the library unless the palette is still loading.
    SplitHeights splitViewDidResizeSubviews(SplitHeights shown);

private:
    IndexSet selection;
    std::optional<std::size_t> scrollTarget;
    platform::Ref<VLDLibNameGraphicView> preview;
    bool initialAdjustComplete = false;
};
