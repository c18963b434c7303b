#pragma once

#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VLDGraphic;

// What a knife tool found on a path: a vertex to drop, or a point on a segment to cut at.
struct PathKnifeCut {
    bool haveCutVertex = false;
    // The element whose vertex is dropped.
    std::int64_t cutVertex = 0;
    // Segment k runs from the vertex of element k to element k + 1.
    std::int64_t cutSegment = 0;
    platform::Point cutPoint;
    // The segment parameter of cutPoint, in (0, 1).
    double uCut = 0;
};

// Where the vertex-insert tool inserts a vertex: a point on segment insertSegment at parameter uCut.
struct PathInsertion {
    std::int64_t insertSegment = 0;
    platform::Point insertPoint;
    double uCut = 0;
};

// What graphics ask of the knife tools (the knife, the multi-knife that keeps a mark at every crossing,
// and the vertex-insert picker, a multi-knife) when they cut themselves or insert a vertex; the tools
// implement it. Main thread only.
class GraphicKnife {
public:
    virtual ~GraphicKnife() = default;

    // The graphics the knife tests.
    virtual const std::vector<platform::Ref<VLDGraphic>>& graphicsForKnife() const = 0;
    virtual void setGraphicsForKnife(std::vector<platform::Ref<VLDGraphic>> graphics) = 0;
    // Stores the flags and searches the tested graphics.
    virtual void runIntersectCheckWithFlags(platform::ModifierFlags modifierFlags) = 0;
    virtual bool haveCutPoint() const = 0;
    virtual VLDGraphic* graphicToCut() const = 0;
    virtual platform::Point cutPoint() const = 0;
    // The cut and the insertion as a path graphic reads them.
    virtual PathKnifeCut knifeCut() const = 0;
    virtual PathInsertion insertion() const { return {knifeCut().cutSegment, cutPoint(), knifeCut().uCut}; }

    // Multi-knives: their marks, loading a mark into the knife's own cut, and a copy to cut with.
    virtual bool isMultiKnife() const { return false; }
    virtual bool isInsertPicker() const { return false; }
    virtual std::size_t cutMarkCount() const { return 0; }
    virtual VLDGraphic* cutMarkGraphicToCut(std::size_t) const { return nullptr; }
    virtual platform::Point cutMarkCutPoint(std::size_t) const { return {}; }
    // An index past the marks clears the focus.
    virtual void prepForCutMark(std::size_t) {}
    // A copy of the knife with its line, marks and cut; its list of graphics is its own.
    struct Copy {
        // Keeps the copy alive; knife points into it.
        platform::Ref<platform::Object> owner;
        GraphicKnife* knife = nullptr;
    };
    virtual Copy copyKnife() const { return {}; }
};
