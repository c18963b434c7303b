#pragma once

#include "geometry/VLDBezSegment.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

namespace platform {
class BezierPath;
}

// The piece of a crossover's rebuilt path that stands for one gap, from the gap's start A to its end B:
// it draws the jump shape of the crossover's style, or for the overlay styles the mark on a crossing.
// Jumpers and plain segments share one list and one drawing loop. Every shape leaves the path's current
// point at B, so the next piece continues from the far side of the gap.
class VLDJumperSeg : public VLDBezSegment {
public:
    VLDJumperSeg();
    platform::Ref<VLDBezSegment> copy() const override;

    bool jumperSeg() const { return jumper; }
    void setJumperSeg(bool flag) { jumper = flag; }
    // The size of the shape: the crossover's height, its width for the marks; signed for the breaks
    // whose side it gives.
    double heightJumperSeg() const { return height; }
    void setHeightJumperSeg(double value) { height = value; }
    // Signed distance of the control points from the gap line.
    double perpendicularDistance() const { return perpendicular; }
    void setPerpendicularDistance(double value) { perpendicular = value; }

    // Adds the mark of an overlay style to marks, which the caller fills; nothing for the others.
    virtual void overlayFill(platform::BezierPath& marks) const;
    // The overlay marks ("Dot" and "Square").
    virtual bool connectorJumper() const { return false; }

protected:
    template <typename Kind> static platform::Ref<VLDBezSegment> copyOf(const Kind& source) {
        platform::Ref<Kind> made = platform::make<Kind>();
        made->loadFromSegment(source);
        made->height = source.height;
        made->jumper = source.jumper;
        made->perpendicular = source.perpendicular;
        return made;
    }
    // A move to A when the path has nothing yet.
    void moveToStartIfEmpty(platform::BezierPath& path) const;
    // θ from A to B, u along it, n to its right (y down), M the middle, L the length.
    struct Frame {
        double theta = 0;
        platform::Point u, n, mid;
        double length = 0;
    };
    Frame frame() const;

private:
    double height = 0;
    bool jumper = true;
    double perpendicular = 0;
};

// "Jumper": a cubic arc through the two control points.
class VLDJumpJumperSeg : public VLDJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    platform::Rect quickSegBounds() const override;
};

// "Bridge" and "Hop": straight sides through the control points.
class VLDHopJumperSeg : public VLDJumpJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    void appendToPath(platform::BezierPath& path) const override;
};

// "Dash": two short dashes across the gap.
class VLDDashJumperSeg : public VLDJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    void appendToPath(platform::BezierPath& path) const override;
};

// "Bar": a bar across the path at each end of the gap.
class VLDBarOpenJumperSeg : public VLDJumperSeg {
public:
    VLDBarOpenJumperSeg() { setHeightJumperSeg(12); }
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    platform::Rect quickSegBounds() const override;
    void appendToPath(platform::BezierPath& path) const override;
};

// "Break": a bracket at each end with ticks pointing away from the gap.
class VLDBreakJumperSeg : public VLDBarOpenJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    platform::Rect quickSegBounds() const override;
    void appendToPath(platform::BezierPath& path) const override;
};

// "N Break": a zigzag across the gap.
class VLDNBreakJumperSeg : public VLDBarOpenJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    platform::Rect quickSegBounds() const override;
    void appendToPath(platform::BezierPath& path) const override;
};

// "S Break": an S curve across the gap.
class VLDSBreakJumperSeg : public VLDBarOpenJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    platform::Rect quickSegBounds() const override;
    void appendToPath(platform::BezierPath& path) const override;
};

// "Z Break": legs at 60 degrees to the gap.
class VLDZBreakJumperSeg : public VLDBarOpenJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    platform::Rect quickSegBounds() const override;
    void appendToPath(platform::BezierPath& path) const override;
};

// "Dot": a filled circle on the crossing.
class VLDConnectorJumperSeg : public VLDJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    platform::Rect quickSegBounds() const override;
    void overlayFill(platform::BezierPath& marks) const override;
    bool connectorJumper() const override { return true; }
};

// "Square": a filled square, sides parallel to the page, on the crossing.
class VLDSquareJumperSeg : public VLDConnectorJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    void overlayFill(platform::BezierPath& marks) const override;
};

// "Eye": a circle in the middle of the gap, nothing else across it.
class VLDEyeJumperSeg : public VLDJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    platform::Rect quickSegBounds() const override;
    void appendToPath(platform::BezierPath& path) const override;
};

// "Block": a square in the middle of the gap, sides parallel to the page.
class VLDBlockJumperSeg : public VLDEyeJumperSeg {
public:
    platform::Ref<VLDBezSegment> copy() const override { return copyOf(*this); }
    void appendToPath(platform::BezierPath& path) const override;
};
