#pragma once

class VLDTextArea;

// The stretch a text area's text is drawn with, read from its stretch transform: m11 across and m22 down,
// 1 without a transform, and whether either differs from 1 by more than the text's stretch tolerance.
// Made for one call; holds nothing of its own. Main thread only.
class VLDTextAreaStretch {
public:
    explicit VLDTextAreaStretch(const VLDTextArea& area) : area(area) {}

    bool textXStretched() const;
    bool textYStretched() const;
    double xStretch() const;
    double yStretch() const;

private:
    const VLDTextArea& area;
};
