#pragma once

#include "exchange/dxf/model/DXFLinePairBase.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DXFColor;
class DXFDimensionEntity;
class DXFHandleLinePair;
class DXFHatchEntity;
class DXFHeaderSection;
class DXFInsertEntity;
class DXFLType;
class DXFLayer;
class DXFPlaneTilt;
class DXFTextEntity;
class VLDArrow;
class VLDGraphic;
class VLDGraphicStyle;
class VLDMutableArrow;
class VLDMutableGraphicStyle;
class VLDDashPattern;

// The record of one entity of the ENTITIES section or of a block. Read from the pairs after its name pair
// (position, layer, line type, colour, line weight), cross-linked to its layer and line type, it reports
// its extent in DXF units and turns into a program graphic; made from a graphic, it writes its pairs.
// A name no class reads gives a record of this class, which makes no graphic.
class DXFEntity : public DXFLinePairBase {
public:
    // Line weights of 0 or less stand for by layer, by block and the default.
    static constexpr double kPointsPerHundredthMillimetre = 0.01 * 2.8346456692913384;

    // Reads the record whose group-0 name pair is at mark and moves mark to the next group-0 pair.
    DXFEntity(const DXFLinePairList& pairs, std::size_t* mark);
    // The record an export makes for graphic at (x, y) in DXF units, its handle the graphic's tag (a new
    // one from the registry for a graphic without a tag).
    DXFEntity(VLDGraphic& graphic, double x, double y, DXFHandleRegistry& registry);
    ~DXFEntity() override;

    // Whether codes 10 and 20 are required.
    virtual bool hasPosition() const { return false; }
    // The name the record writes; nothing for a record of no written kind.
    virtual std::optional<std::string> entityType() const { return std::nullopt; }
    virtual std::string namePositionEntity() const { return "Position"; }

    // Resolves layer, colour and line type and the position in drawing points. Subclasses convert their
    // own coordinates after this step.
    virtual void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                        const DXFHeaderSection& header,
                                        const std::vector<platform::Ref<DXFLayer>>& layers);
    // The extent in DXF units; the position with no size here.
    virtual platform::Rect dxfBounds() const;
    // The graphic of the record, kept as vldGraphic; null here.
    virtual platform::Ref<VLDGraphic> vldGraphicWithZone();
    // The extent as seen from above: dxfBounds, shown as the record's tilted plane shows it.
    platform::Rect extentSeenFromAbove() const;
    // made, the record's graphic, as seen from above: for a record in a tilted plane (readPlaneTilt), made
    // inside a free transform that shows the plane's view from above, which is kept as vldGraphic.
    platform::Ref<VLDGraphic> seenFromAbove(platform::Ref<VLDGraphic> made);
    // Whether the record lies in a plane tilted away from the drawing's (readPlaneTilt).
    bool liesInTiltedPlane() const { return tilt != nullptr; }
    // Whether the record took every value its cross-link and conversion use from its pairs when it was
    // made: an open, which writes nothing back, then lets the pairs go before the graphics are made.
    virtual bool readsAllPairsWhenMade() const { return false; }
    // The record as one of the kinds the drawing's steps treat apart, when it is one: every step asks it
    // of every record, which a class test makes slow on a large file.
    virtual DXFInsertEntity* insertEntity() { return nullptr; }
    virtual DXFDimensionEntity* dimensionEntity() { return nullptr; }
    virtual DXFTextEntity* textEntity() { return nullptr; }
    virtual DXFHatchEntity* hatchEntity() { return nullptr; }

    // The style steps every conversion takes: annotation off, style, arrows off, dash pattern.
    void loadStandardStyle(VLDGraphic& graphic) const;
    void loadGraphicStyle(VLDMutableGraphicStyle& style) const;
    void loadArrow(VLDMutableArrow& arrow) const;
    platform::Ref<const VLDDashPattern> rtnDashPattern() const;

    // Appends the record's pairs for an export: subclasses add theirs after these.
    virtual void loadEntityLinePairs();
    void loadEntityPositionLinePairs();
    void computeExportContentLength(std::uint64_t* length) const;
    void exportContent(DXFBytes& buffer, std::size_t* offset) const;

    VLDGraphic* vldGraphic() const { return graphic.get(); }
    void setVLDGraphic(platform::Ref<VLDGraphic> newGraphic);
    // The number of the record's handle; nothing when it has no handle pair or its text does not parse.
    std::optional<std::uint64_t> entityHandle() const;
    // The record when its handle is handle.
    DXFEntity* entityWithHandle(std::uint32_t handle);

    double xPosition() const { return x; }
    double yPosition() const { return y; }
    double zPosition() const { return z; }
    platform::Point positionPt() const { return position; }
    const std::optional<std::string>& lineTypeStr() const { return lineTypeName; }
    const std::optional<std::string>& entityLayerName() const { return layerName; }
    bool hasLineThicknessMM() const { return hasLineThickness; }
    std::int64_t lineThicknessHundredthsOfMM() const { return lineThickness; }
    DXFLType* lineType() const { return type.get(); }
    DXFColor* dxfColor() const { return color.get(); }
    void setDXFColor(platform::Ref<DXFColor> newColor);
    // Keeps the line type and writes its name (none without one).
    void setNameAndLineType(platform::Ref<DXFLType> lineType);
    // A BYBLOCK number takes the block's.
    void setColorEntityFromBlockColor(std::int64_t blockColor);
    // Reactor handles written with the record; null is left out.
    void addReactor(platform::Ref<DXFHandleLinePair> reactor);
    const std::vector<platform::Ref<DXFHandleLinePair>>& reactorHandles() const { return reactors; }
    std::int32_t dxfExportRevision() const { return exportRevision; }
    void setDXFExportRevision(std::int32_t revision) { exportRevision = revision; }

protected:
    // Reads the common codes, 10 and 20 required when withPosition.
    DXFEntity(const DXFLinePairList& pairs, std::size_t* mark, bool withPosition);
    // Whether the record's plane is the drawing's seen from below: its extrusion (210, 220, 230) points
    // straight down, as a CAD program's mirror leaves circles, arcs and polylines. Their coordinates then
    // run the other way in x (the plane's own axes), while the record takes the drawing's as read.
    bool facesDown();
    // Takes the position into the drawing's axes for a record whose plane faces down: x the other way.
    void mirrorPositionAcrossYAxis() { x = -x; }
    // Notes the plane of a record whose coordinates are its plane's own when the extrusion tilts it away
    // from the drawing's (DXFPlaneTilt); elevation is how far along the normal the plane lies.
    void readPlaneTilt(double elevation);
    // The extrusion (210, 220, 230) when the record gives its z; nothing for the common record, which has
    // none and lies face up.
    std::optional<std::array<double, 3>> readExtrusion();
    // Notes a tilted plane worked out by the record itself.
    void notePlaneTilt(const DXFPlaneTilt& plane);
    // For a record in a plane standing upright (readPlaneTilt) that stands face up where it shows seen
    // from above, as a text: the plane, let go of by the record, which takes its point's view as its
    // position. Nothing for a record in any other plane.
    std::optional<DXFPlaneTilt> standFaceUpOutOfUprightPlane();
    // For a record in a tilted plane that makes itself as it shows seen from above (a circle as the ellipse
    // it shows as): the plane's view in drawing points once cross-linked, after which seenFromAbove leaves
    // its graphic as made. Nothing for a record in no tilted plane or in one standing upright.
    std::optional<platform::AffineTransform> showTiltedPlaneItself();
    // The z of the position, the elevation of records placed by it.
    double positionZ() const { return z; }
    // Angles of the file in degrees, mirrored into the program's downward y and radians.
    static double reflectedRadians(double degrees);
    // A parameter in radians mirrored the same way.
    static double reflectedAngle(double radians);
    // Appends a pair of a text that every record of a kind shares.
    void appendPair(platform::Ref<DXFLinePair> pair);

private:
    void readCommonCodes(bool withPosition);
    // The style and arrow the standard steps make of the graphic's own, shared with the graphics made
    // alike just before.
    platform::Ref<const VLDGraphicStyle>
    sharedStandardStyle(const platform::Ref<const VLDGraphicStyle>& current) const;
    platform::Ref<const VLDArrow> sharedArrowOff(const platform::Ref<const VLDArrow>& current) const;

    double x = 0;
    double y = 0;
    double z = 0;
    std::optional<std::string> lineTypeName = std::string("BYLAYER");
    std::optional<std::string> layerName;
    std::int64_t lineThickness = 0;
    bool hasLineThickness = false;
    // The entity's own line type scale (code 48) and that times the drawing's, set by the cross-link.
    double lineTypeScale = 1;
    double dashScale = 1;
    platform::Ref<DXFLType> type;
    platform::Point position;
    platform::Ref<DXFColor> color;
    platform::Ref<VLDGraphic> graphic;
    platform::Ref<DXFLinePair> layerPair;
    std::vector<platform::Ref<DXFHandleLinePair>> reactors;
    // The tilted plane and its map in drawing points once cross-linked; null for the drawing's plane.
    struct Tilt;
    std::unique_ptr<Tilt> tilt;
    std::int32_t exportRevision;
    std::optional<std::uint32_t> quickHandle;
};
