#pragma once

#include "exchange/dxf/model/DXFLinePairBase.h"

#include "platform/Geometry.h"

#include <vector>

class DXFHeaderSection;
class DXFLType;
class DXFLayer;
class VLDGraphic;

// One boundary path of a HATCH: read from the pairs after its type pair (92), converted to drawing
// coordinates by the cross-link, it becomes one graphic; built around an entity it writes its pairs.
class DXFBoundaryPath : public DXFLinePairBase {
public:
    // Bits of the boundary path type (92). A text box path frames text the hatch leaves out; an
    // outermost path is an island of the external one.
    enum : std::uint64_t {
        kExternalPath = 1,
        kPolylinePath = 2,
        kDerivedPath = 4,
        kTextBoxPath = 8,
        kOutermostPath = 16
    };

    ~DXFBoundaryPath() override;

    virtual void loadBoundaryLinePairs(DXFLinePairList& pairs) const;
    // Null here and for paths that make no shape.
    virtual platform::Ref<VLDGraphic> vldGraphicWithZone();
    virtual void crosslinkWithLineTypes(const std::vector<platform::Ref<DXFLType>>& lineTypes,
                                        const DXFHeaderSection& header,
                                        const std::vector<platform::Ref<DXFLayer>>& layers);
    // In DXF units; the zero rectangle here.
    virtual platform::Rect dxfBounds() const;
    // Takes the path, read in a plane seen from below, into the drawing's axes: x the other way, every
    // turn reversed. Nothing to take here.
    virtual void mirrorAcrossYAxis() {}

    // Whether a solid fill whose last boundary is this path writes the pixel size (47).
    bool shouldDo47() const { return do47; }
    void setShouldDo47(bool flag) { do47 = flag; }
    // The type (92) the path was read with; the hatch style picks the paths it fills by it.
    std::uint64_t boundaryPathTypeRead() const { return typeRead; }
    void setBoundaryPathTypeRead(std::uint64_t type) { typeRead = type; }

protected:
    DXFBoundaryPath() = default;

    // Codes that no boundary path holds: the next path's type and the hatch's fields after its paths.
    // Scans for a path's pairs stop there, so a path never takes what belongs to the hatch.
    static bool endsBoundaryPaths(std::int64_t code);

private:
    bool do47 = false;
    std::uint64_t typeRead = 0;
};
