#pragma once

#include "shapes/VLDPolygon.h"

#include "platform/AffineTransform.h"

#include <string>
#include <string_view>

// A rectangle at an angle: centre, angle (radians), width and height. The outline is built in a local
// frame centred on the origin and placed by the master transform (a turn by the angle about the centre);
// the path is rebuilt from the four parameters by bezCreate. A new one locks its centre, so it resizes
// about it.
class VLDRotatedRect : public VLDPolygon {
public:
    static constexpr std::string_view kClassName = "VLDRotatedRect";

    VLDRotatedRect();
    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    // The creation cursor of arcs, centred on its image, whatever the modifier keys; null while the image
    // cannot be found.
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);
    platform::Ref<VLDGraphic> copy() const override;

    // Plain accessors; bezCreate afterwards rebuilds the outline.
    platform::Point centerRotatedRect() const { return center; }
    void setCenterRotatedRect(platform::Point value) { center = value; }
    double angleRotatedRect() const { return angle; }
    void setAngleRotatedRect(double value) { angle = value; }
    double widthRotatedRect() const { return width; }
    void setWidthRotatedRect(double value) { width = value; }
    double heightRotatedRect() const { return height; }
    void setHeightRotatedRect(double value) { height = value; }

    // The outline in the local frame, centred on the origin: the rect of width by height, corner 0 at
    // (-w/2, -h/2), corners 1 and 2 on the side the angle points to.
    virtual platform::Ref<platform::BezierPath> masterRotatedRectPath() const;
    // The rect's corners in the drawing, whatever outline a subclass draws inside them.
    platform::Ref<platform::BezierPath> handlePath() const;
    const platform::AffineTransform& masterRotatedRectTransform() const { return masterTransform; }
    // Rebuilds the path: the master outline turned by the angle and moved to the centre.
    void bezCreate() override;
    // The midpoint of the path's vertices index and index + 1.
    static platform::Point midPointAfterBezier(const platform::BezierPath& path, std::int64_t index);

    void moveBy(platform::Point vector) override;
    // Reads centre, angle, width and height back from the transformed corners, then rebuilds.
    void transformGraphic(const VLDAffineTrans& transform) override;

    // Its own creation with the mouse is not built: the tool makes nothing rather than a free polygon
    // whose corners would be read as a rect.
    bool createWithEvent(const platform::Event&, GraphicView&) override { return false; }

    bool acceptsCenterLock() const override { return true; }
    bool acceptsRotationTransform() const override { return true; }

    // The path is stored; the parameters are read back from its corners.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;

protected:
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // Centre, angle and size from the first three corners of a rect outline; false (nothing changed) for
    // a path of fewer than three vertices.
    bool loadParametersFromCorners(const platform::BezierPath& corners);

private:
    // The master transform for the current centre and angle.
    void placeMasterTransform();
    platform::Point center;
    double angle = 0;
    double width = 0;
    double height = 0;
    platform::AffineTransform masterTransform;
};
