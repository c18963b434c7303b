#pragma once

#include "platform/Operation.h"

class VLDBrushTrail;

// Fits a brush trail on the document's operation queue. It touches nothing but its trail; the main thread
// reads the trail again only once isFinished answers true.
class VLDBrushTrailFitOperation : public platform::Operation {
public:
    explicit VLDBrushTrailFitOperation(platform::Ref<VLDBrushTrail> brushTrail);
    ~VLDBrushTrailFitOperation() override;

    VLDBrushTrail* brushTrail() const { return trail.get(); }

protected:
    void main() override;

private:
    platform::Ref<VLDBrushTrail> trail;
};
