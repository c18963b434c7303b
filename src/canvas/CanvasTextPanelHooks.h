#pragma once

#include "platform/Object.h"

class VLDDocument;
class VLDParagraph;
class VLDTabs;

// What the drawing view's paste of tab sets and paragraph forms asks of the shared tab and paragraph
// panels, which apply them to the selected texts with undo. The panels install it at start-up; until
// then those pastes do nothing. Main thread only.
class CanvasTextPanelHooks {
public:
    virtual ~CanvasTextPanelHooks() = default;
    // The tab panel inspects document from now on and puts tabs into its selected texts (its default
    // with nothing selected).
    virtual void applyTab(VLDDocument& document, const platform::Ref<const VLDTabs>& tabs) = 0;
    // The paragraph panel inspects document while it puts paragraph into the selected texts (its default
    // with nothing selected), then inspects what it inspected before.
    virtual void applyParagraph(VLDDocument& document,
                                const platform::Ref<const VLDParagraph>& paragraph) = 0;
};

// Null uninstalls.
void installCanvasTextPanelHooks(CanvasTextPanelHooks* hooks);
// Null while none is installed.
CanvasTextPanelHooks* canvasTextPanelHooks();
