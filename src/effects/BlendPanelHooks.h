#pragma once

class VLDBlend;
class VLDBlendSpecRec;

// What a blend asks of the blend panel above it: whether its window shows (the current member's vertices
// are drawn then), and a refresh of the panel's step fields after an automatic count was generated for
// one of the blend's intervals. The panels install it; without it a blend draws no vertices and asks
// nothing.
class BlendPanelHooks {
public:
    virtual ~BlendPanelHooks() = default;
    virtual bool blendPanelVisible() const = 0;
    virtual void syncIfNecessaryFromBlend(const VLDBlend& blend, const VLDBlendSpecRec& rec) = 0;
};

// Main thread only; null uninstalls.
void installBlendPanelHooks(BlendPanelHooks* hooks);
BlendPanelHooks* installedBlendPanelHooks();
