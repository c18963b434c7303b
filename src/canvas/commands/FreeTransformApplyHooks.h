#pragma once

#include "platform/Object.h"

#include <vector>

class VLDDocumentView;
class VLDGraphic;

// For each selected free-transform or pivot group applied, in the selection's order, the graphics that
// stand for it after.
using AppliedFreeTransforms = std::vector<std::vector<platform::Ref<VLDGraphic>>>;

// Applies the transforms of a view's selected free-transform groups; the free transform panel answers.
// While none is installed the groups' members are put back as shown. standing, when not null, is told
// what stands for each group.
class FreeTransformApplyHooks {
public:
    virtual ~FreeTransformApplyHooks() = default;
    virtual void applyFreeTransform(VLDDocumentView& view, AppliedFreeTransforms* standing) = 0;
};

// Main thread only; null uninstalls.
void installFreeTransformApplyHooks(FreeTransformApplyHooks* hooks);
