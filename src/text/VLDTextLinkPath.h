#pragma once

#include "annotations/VLDOrthConnector.h"
#include "model/GraphicMoving.h"

#include <cstdint>
#include <string_view>

// The link between two text areas of a chain: an orthogonal connector from the out link (index 1) of the
// source at spot 0 to the in link (index 0) of the destination at spot 1. It never dangles and is never
// an obstacle for flowing text.
class VLDTextLinkPath : public VLDOrthConnector, public GraphicTextLinkEnds {
public:
    static constexpr std::string_view kClassName = "VLDTextLinkPath";
    // The connector resolution that marks a text link's specification.
    static constexpr std::int32_t kTextLinkResolution = -2;

    VLDTextLinkPath();

    std::string_view className() const override { return kClassName; }
    bool isTextLinkPath() const override { return true; }
    VLDGraphic* targetGraphicOForSpot(int spot) const override;
    platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const override;
    // Shown only on screen, while the link or one of its texts is selected.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    bool isShown() const;

    // A link from source's out link to destination's in link, glued and registered at both; null when
    // destination refuses it (itself, no links allowed, already linked in, or a cycle).
    static platform::Ref<VLDTextLinkPath> linkTextAreas(VLDGraphic& source, VLDGraphic& destination);
    // Glues both ends and lays the path from the source's out link to the destination's in link.
    void connectSource(VLDGraphic& source, VLDGraphic& destination);

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
};
