#include "panels/VLDInteractionLevel.h"

#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDInteractive.h"
#include "model/VLDPivotInteractive.h"

InteractiveKind interactiveKind(const VLDGraphic* graphic) {
    if (!dynamic_cast<const VLDInteractive*>(graphic))
        return InteractiveKind::none;
    if (dynamic_cast<const VLDScaleEditInteractive*>(graphic) ||
        dynamic_cast<const VLDScaleInteractive*>(graphic))
        return InteractiveKind::scale;
    if (dynamic_cast<const VLDUniformScaleInteractive*>(graphic))
        return InteractiveKind::uniformScale;
    if (dynamic_cast<const VLDFreezeInteractive*>(graphic))
        return InteractiveKind::freeze;
    if (dynamic_cast<const VLDPivotInteractive*>(graphic))
        return InteractiveKind::pivot;
    if (dynamic_cast<const VLDFreeTransformInteractive*>(graphic))
        return InteractiveKind::freeTransform;
    return InteractiveKind::other;
}

std::optional<std::size_t> bezierSegmentForKind(InteractiveKind kind) {
    switch (kind) {
    case InteractiveKind::none:
        return 0;
    case InteractiveKind::scale:
        return 1;
    case InteractiveKind::uniformScale:
        return 2;
    case InteractiveKind::freeze:
        return 3;
    case InteractiveKind::freeTransform:
        return 4;
    case InteractiveKind::pivot:
        return 5;
    case InteractiveKind::other:
        break;
    }
    return std::nullopt;
}
