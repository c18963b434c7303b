#pragma once

#include "platform/AffineTransform.h"
#include "platform/Object.h"

#include <functional>
#include <string>
#include <vector>

class VLDBezier;
class VLDGraphic;

// An SVG clipPath definition: the outlines of the shapes inside it, which crop the graphics that refer to it.
class VLDSVGClipPath : public platform::Object {
public:
    enum class Units { userSpace, boundingBox };

    VLDSVGClipPath(std::string id, Units units) : clipID(std::move(id)), clipUnits(units) {}
    const std::string& clipPathID() const { return clipID; }
    Units unitsClipPath() const { return clipUnits; }
    // Keeps the path graphics among graphics (group members too) whose outline is more than a line.
    void setClipVLDGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    std::size_t clipShapeCount() const { return shapes.size(); }
    // The transform the clipPath element gives itself, as it took its shapes to the drawing. In
    // bounding-box units it acts around the box's units, in the user space of the graphic clipped.
    void setOwnTransform(const platform::AffineTransform& transform) { ownTransform = transform; }

    // The graphic clipped: itself when the clip cannot cut it (its content is no path, which is not
    // read), null when the clip hides it whole (an empty clip, or one of lines only), else a
    // crop group of the graphic and the crop path. transform takes the clip's user space to the drawing;
    // pixelScale maps bounding-box units.
    // Gives a new graphic a tag unique in the drawing being read.
    using TagMaker = std::function<void(VLDGraphic&)>;
    platform::Ref<VLDGraphic> vldCropGraphicWithGraphic(const platform::Ref<VLDGraphic>& graphic,
                                                        const platform::AffineTransform& transform,
                                                        double pixelScale, const TagMaker& tagGraphic) const;

private:
    std::string clipID;
    Units clipUnits;
    std::vector<platform::Ref<VLDBezier>> shapes;
    bool unreadContent = false;
    platform::AffineTransform ownTransform;
};
