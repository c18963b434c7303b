#pragma once

#include "model/VLDTextLinkTarget.h"

class VLDGroup;

// A group's part in text links. The group allows links exactly while some text area inside it does: a
// cache lists, depth first, the members' active link targets. Link indexes run through the members'
// indexes for the text-link specification, laid end to end in member order, and a link glued to the group
// is registered with the member text its end reaches. Only the cache is kept, never saved; owned by its
// group. Main thread only.
class VLDGroupLinkTargets final : public VLDTextLinkTarget {
public:
    explicit VLDGroupLinkTargets(VLDGroup& group) : group(group) {}
    VLDGroupLinkTargets(const VLDGroupLinkTargets&) = delete;
    VLDGroupLinkTargets& operator=(const VLDGroupLinkTargets&) = delete;

    std::vector<platform::Ref<VLDGraphic>> activeTextLinkTargets() const override;
    // Marks the cache of the members' text-link targets out of date.
    void invalidateTextLinkTargets() { targetsValid = false; }
    void setAllowTextLink(bool allow) override;
    void swapWithUndoAllowTextLink(bool newValue, bool oldValue) override;
    VLDGraphic* preLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) override;
    VLDGraphic* postLinkTextWithConnectionTarget(const GraphicConnectionTarget& target) override;
    // A later member answering overrides an earlier one.
    std::int64_t inLinkConnectionIndexForPoint(platform::Point point,
                                               const VLDConnectorSpec& spec) const override;
    std::int64_t outLinkConnectionIndexForPoint(platform::Point point,
                                                const VLDConnectorSpec& spec) const override;
    // The text-link branch of the group's connectionIndexNearestPoint: members that allow links and lie
    // under point are asked, a later answer overriding an earlier one.
    std::int64_t connectionIndexNearestPoint(platform::Point point, const VLDConnectorSpec& spec,
                                             const VLDGraphic* excluding) const;
    // Frontmost member first.
    VLDGraphic* preTextLinkTargetForPoint(platform::Point point, const VLDGraphic* source) override;
    VLDGraphic* postTextLinkTargetForPoint(platform::Point point, const VLDGraphic* destination) override;
    void drawLinkTargetBoxInView(platform::GraphicsContext& context, std::int64_t index, bool draw,
                                 platform::Rect* handleRect) const override;
    double editingBoxLineWidth() const override;
    std::vector<platform::Ref<VLDGraphic>> linkedTextConnectors() const override;
    std::vector<platform::Ref<VLDGraphic>> linkedTextObjects() const override;
    // Only while a text-link path is glued to the group: member text-link paths leave (with undo), then
    // the remaining members drop theirs.
    void removeTextLinkedConnectors() override;
    // The member text area that an end of path glued to the group reaches registers (or lets go of) path.
    void reinstateTextLinksWithConnector(VLDGraphic& path);
    void cleanTextLinksWithConnector(const VLDGraphic& path);
    void reinstateTextLinks();
    // Lets every text-link path glued to the group dangle, for an ungroup; the paths, empty for none.
    std::vector<platform::Ref<VLDGraphic>> flipOnAllowToDangle();
    bool areTextLinksSingleThread() const;
    void purgeReflow() override;

private:
    void rebuildCachedActiveTextLinkTargets() const;

    VLDGroup& group;
    mutable bool targetsValid = false;
    mutable std::vector<platform::Ref<VLDGraphic>> targets;
};
