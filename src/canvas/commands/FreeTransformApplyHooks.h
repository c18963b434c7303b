#pragma once

class VLDDocumentView;

// Applies the transforms of a view's selected free-transform groups; the free transform panel answers.
// While none is installed the groups' members are put back as shown.
class FreeTransformApplyHooks {
public:
    virtual ~FreeTransformApplyHooks() = default;
    virtual void applyFreeTransform(VLDDocumentView& view) = 0;
};

// Main thread only; null uninstalls.
void installFreeTransformApplyHooks(FreeTransformApplyHooks* hooks);
