#pragma once

#include "model/VLDTextLinkTarget.h"

#include <atomic>
#include <memory>

class VLDTextArea;
namespace platform {
class LayoutManager;
}

// A text area's part in a chain of linked text areas: the links glued to it, the areas before and after
// it, refusing a link that would close a circle, and the flow of the chain's text through one layout
// with a container per area. The chain relations are derived from the glued link paths each time; only
// the chain's layout and the mark that a reflow is due are kept, and neither is saved. Owned by its text
// area. Main thread only.
class VLDTextAreaChain final : public VLDTextLinkTarget {
public:
    explicit VLDTextAreaChain(VLDTextArea& area);
    ~VLDTextAreaChain() override;
    VLDTextAreaChain(const VLDTextAreaChain&) = delete;
    VLDTextAreaChain& operator=(const VLDTextAreaChain&) = delete;

    void setAllowTextLink(bool allow) override;
    void swapWithUndoAllowTextLink(bool newValue, bool oldValue) override;
    void removeTextLinkedConnectors() override;
    VLDGraphic* preTextLinkTargetForPoint(platform::Point point, const VLDGraphic* source) override;
    VLDGraphic* postTextLinkTargetForPoint(platform::Point point, const VLDGraphic* destination) override;
    std::vector<platform::Ref<VLDGraphic>> linkedTextConnectors() const override;
    std::vector<platform::Ref<VLDGraphic>> linkedTextObjects() const override;
    std::int64_t inLinkConnectionIndexForPoint(platform::Point point,
                                               const VLDConnectorSpec& spec) const override;
    std::int64_t outLinkConnectionIndexForPoint(platform::Point point,
                                                const VLDConnectorSpec& spec) const override;
    void drawLinkTargetBoxInView(platform::GraphicsContext& context, std::int64_t index, bool draw,
                                 platform::Rect* handleRect) const override;
    double editingBoxLineWidth() const override;
    VLDGraphic* preLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) override;
    VLDGraphic* postLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) override;
    std::vector<platform::Ref<VLDGraphic>> activeTextLinkTargets() const override;
    void purgeReflow() override;

    // The text that flows into this area and the one it flows on to; null when none.
    VLDGraphic* preLinkTextO() const;
    VLDGraphic* postLinkTextO() const;
    // Marks this text and the texts after it in its chain while reflow applies to them.
    void setNeedsReflow(bool value);
    bool needsReflow() const { return reflowPending; }
    // The area allows links and passes its text on to a next one.
    bool reflowApplies() const;
    // The chain's layout from this area on, one container per area, each set afresh for its area's box
    // and the graphics it flows around; callReflowText lays the areas' contents out through them.
    platform::LayoutManager& linkedTextStorage();
    // Hands every area of the chain from this one on the part of the text that its container shows;
    // what fits nowhere stays with the last area that shows text.
    void callReflowText();
    // Reflows the chain from its first area.
    void fullReflowText();
    // Reflows when this area is marked for it.
    void reflowText();
    // Lets go of the flow layouts of this area and of the areas before it, which hold this one.
    void cleanFlowTextStorage();
    platform::LayoutManager* flowLayoutManager() const { return flowLayout.get(); }
    // How many text containers are bound to this area. A container counts itself while bound, through
    // its own share of the count, so one let go after the area itself still counts down safely.
    const std::shared_ptr<std::atomic<int>>& boundContainerCount() const { return boundContainers; }

private:
    // Lets go of this area's own flow layout and its containers.
    void dropFlowLayout();

    VLDTextArea& area;
    platform::Ref<platform::LayoutManager> flowLayout;
    bool reflowPending = false;
    std::shared_ptr<std::atomic<int>> boundContainers = std::make_shared<std::atomic<int>>(0);
};
