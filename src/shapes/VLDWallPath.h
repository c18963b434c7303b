#pragma once

// The root of the wall graphics: a path graphic whose own path is the wall's centre line, drawn as a band
// half a wall thickness to either side, finished at its four corners and mated with touching walls. For
// now it holds what path conversions and the walls panel ask of a wall; the wall kinds derive from it.

#include "shapes/VLDPath.h"

#include "attributes/VLDWallSpec.h"

class VLDWallPath : public VLDPath {
public:
    VLDWallPath();

    // The wall's own spec, never null; a new wall starts from a copy of the default for new walls.
    const platform::Ref<VLDWallSpec>& wallSpec() const { return spec; }
    void setWallSpec(platform::Ref<VLDWallSpec> wallSpec);
    bool acceptsWallSpec() const override { return true; }
    // Whether the spec's end join styles, and its join style of the inner nodes, shape this wall; a
    // plain wall takes neither, the wall kinds say which they take.
    virtual bool acceptsEndsWallJoinStyle() const { return false; }
    virtual bool acceptsNodesWallJoinStyle() const { return false; }
    // Installs wallSpec (null is ignored). When the start, or else the end, is mated and the new spec
    // joins it otherwise, the mated ends are checked again from that end's point, so the corner the two
    // walls share takes the new join.
    void setAndCheckEndsWithWallSpec(platform::Ref<VLDWallSpec> wallSpec);
    // Joins the mated ends again with the walls they meet, starting at the end at keyPoint.
    virtual void checkMateWallEndsWithKeyPoint(platform::Point keyPoint) = 0;

    // The point that gives the wall's direction at its start and at its end.
    virtual platform::Point startWallAngleReferencePoint() const = 0;
    virtual platform::Point endWallAngleReferencePoint() const = 0;
    // The closed outline of the wall band, both sides and the end corners.
    virtual platform::Ref<platform::BezierPath> wallFillPath() const = 0;
    // Joins this wall's start with other's end when both mate automatically, the corner built from the two
    // thicknesses, both specs changed with undo; other may be this wall (its two ends then form one
    // corner). The four points give the two walls' directions at the corner. Answers whether it mated.
    virtual bool freeMateStartToEnd(VLDWallPath& other, platform::Point ourStart, platform::Point ourEnd,
                                    platform::Point otherStart, platform::Point otherEnd,
                                    bool selfMaster) = 0;

private:
    platform::Ref<VLDWallSpec> spec;
};
