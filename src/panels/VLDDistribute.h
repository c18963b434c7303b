#pragma once

#include "canvas/CanvasDistributeHooks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDDocumentView;

// The edge-spacing sheet of a drawing window, without its controls: it orders the selection by an edge,
// a centre, painting order or selection order and has the view place each graphic a gap after the one
// before it, across, down or both. Its flags, gaps and key last as long as the window and are not saved.
// The screen layer shows state() and sends the actions. Main thread only.
class VLDDistribute : public CanvasDistributeHooks {
public:
    enum : std::int32_t {
        kKeyLeftEdges = 91126,
        kKeyRightEdges = 91127,
        kKeyCentersAcross = 91128,
        kKeyCentersDown = 91129,
        kKeyTops = 91130,
        kKeyBottoms = 91131,
        kKeyPaintingOrder = 91132,
        kKeySelectionOrder = 91133,
    };

    struct SheetState {
        bool rightToLeft = true;
        bool bottomToTop = false;
        std::string spaceRightToLeft, spaceBottomToTop;
        std::vector<std::string> keyNames;
        std::string selectedKeyName;
    };

    // show puts the synchronised sheet on screen; without one the sheet runs unseen (tests).
    VLDDistribute(VLDDocument& document, VLDDocumentView& view,
                  std::function<void(VLDDistribute&)> show = {});

    // The eight localised names in key order.
    static const std::vector<std::string>& namesKeyDistribute();
    // Nothing for a key that is not one of the eight.
    static std::optional<std::string> nameFromKeyDistribute(std::int32_t key, bool localize);
    // Left Edges for a name that matches none.
    static std::int32_t keyDistributeFromName(std::string_view name, bool localize);

    // Space Edges…: the sheet over the drawing.
    void spaceEdgesDistribute() override;
    void syncDistributeSheet();
    const SheetState& state() const { return sheet; }
    VLDDocument& drawing() const { return document; }
    double spaceRightToLeft() const { return across; }
    double spaceBottomToTop() const { return down; }
    std::int32_t keyDistribute() const { return key; }

    void spaceRightToLeftTextAction(std::string_view entry);
    void spaceBottomToTopTextAction(std::string_view entry);
    void rightToLeftCheckboxAction();
    void bottomToTopCheckboxAction();
    void keyDistributePopupAction(std::string_view title);
    // The fields as they stand are read again, then the selection is spaced as one undo step.
    void distributeDistributeAction(std::string_view acrossEntry, std::string_view downEntry,
                                    std::string_view keyTitle);

private:
    std::optional<double> typedGap(std::string_view entry) const;

    VLDDocument& document;
    VLDDocumentView& view;
    std::function<void(VLDDistribute&)> show;
    double across = 0;
    bool acrossOn = true;
    double down = 0;
    bool downOn = false;
    std::int32_t key = kKeyLeftEdges;
    SheetState sheet;
};
