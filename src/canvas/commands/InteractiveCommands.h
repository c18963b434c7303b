#pragma once

#include "canvas/VLDDocumentView.h"
#include "canvas/commands/FreeTransformApplyHooks.h"

#include "platform/AddressMap.h"

#include <optional>
#include <string_view>

// Wrapping the selected graphics of the view it acts on in interactive scale, freeze, free-transform and
// pivot groups, and taking them out again. Holds nothing but the view: make one where a command runs.
class InteractiveCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit InteractiveCommands(VLDDocumentView& view) : view(view) {}

    // Each looks at the first selected graphic: when it is already of the command's kind the selection
    // is ungrouped ("Remove ..."), otherwise each selected graphic is wrapped in its own interactive group
    // of that kind at its place. An empty selection changes nothing.
    void interactiveScaleGraphicAction();
    void interactiveScaleAndEditGraphicAction();
    void interactiveUniformScaleGraphicAction();
    void interactiveFreezeGraphicAction();
    void interactiveFreeTransformAction();
    // Only dissolves an interactive group; beeps for anything else.
    void interactiveEditGraphicAction();
    // Off keeps each group's transform on its first member; On wraps again and gives it back.
    void interactiveFreeTransformOnOffAction();
    void interactivePivotction();
    // The selected free-transform and pivot groups are replaced by their members as shown.
    void applyFreeTransformAction();
    // Wraps each qualifying selected graphic in a new group of the interactive class className.
    void buildInteractiveGraphicWithInteractive(std::string_view className);
    static bool graphicCanGoInteractive(const VLDDocumentView& view, const VLDGraphic& graphic);
    static bool graphicCanGoInteractiveFreeTransform(const VLDDocumentView& view, const VLDGraphic& graphic);
    static bool graphicCanGoInteractivePivot(const VLDDocumentView& view, const VLDGraphic& graphic);
    // Menu enabling of the interactive items by tag (515001 to 515008, and the free transform's on/off
    // item 618007); false for other tags.
    static bool canEnableInteractiveItem(const VLDDocumentView& view, std::int64_t tag);
    // Applies the transforms of the selected free-transform groups through FreeTransformApplyHooks; while
    // none is installed the groups' members are put back as shown. standing, when not null, is told what
    // stands for each group.
    void applyFreeTransformWithGraphicView(AppliedFreeTransforms* standing = nullptr);

private:
    // list with its shown turns (and, for className a pivot, free transforms) applied, all at once, each
    // in its place replaced by the first graphic standing for it, or left out when none does; applied
    // tells which those are. None when list holds nothing to apply.
    std::optional<VLDDocumentView::Graphics>
    applyBeforeWrapping(const VLDDocumentView::Graphics& list, std::string_view className,
                        platform::AddressMap<VLDGraphic, char>& applied);
    // Free transform or pivot off (the first selected graphic is exactly className) or on.
    void switchInteractiveOnOff(std::string_view className, std::string_view offName,
                                std::string_view onName);
    // An interactive command: dissolve ungroups the selection, otherwise it is wrapped in className;
    // the step is named accordingly and the deferred syncs flushed.
    void finishInteractiveCommand(bool dissolve, std::string_view className, std::string_view removeName,
                                  std::string_view wrapName);
    VLDDocumentView& view;
};
