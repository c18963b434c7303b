#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class DXFEntity;
class DXFGroupObject;
class DXFHandleRegistry;
class DXFLTypeTable;
class DXFStyleTable;
class VLDGraphic;
class VLDLayer;

// What every graphic's DXF output shares during one export: the handle registry, the tables filled
// before any graphic is asked, the entity list in file order and the handle each graphic's first entity
// took. Positions go through the graphic's layer into the scale's units; DXF's y grows upward, so a
// scale whose y grows down is mirrored here, angles and turning senses with it.
class DXFOutput {
public:
    DXFOutput(DXFHandleRegistry& registry, const DXFLTypeTable* lineTypes, DXFStyleTable* styles);
    ~DXFOutput();
    DXFOutput(const DXFOutput&) = delete;
    DXFOutput& operator=(const DXFOutput&) = delete;

    DXFHandleRegistry& handleRegistry() const { return registry; }
    const DXFLTypeTable* lineTypeTable() const { return lineTypes; }
    // Text output adds the styles of its fonts.
    DXFStyleTable* styleTable() const { return styles; }
    // R12 knows no LWPOLYLINE, ELLIPSE, SPLINE or HATCH: curves are then written as polylines of their
    // flattened path, and fills not at all.
    bool oldEntitiesOnly() const { return oldOnly; }
    void setOldEntitiesOnly(bool flag) { oldOnly = flag; }

    // Appends an entity; null is skipped, so a refused record leaves the rest of the output going.
    void appendEntity(platform::Ref<DXFEntity> entity);
    const std::vector<platform::Ref<DXFEntity>>& entities() const { return list; }
    // Hands the entities over, leaving the list empty.
    std::vector<platform::Ref<DXFEntity>> takeEntities();

    // The handle of the graphic's first entity: taken from the registry the first time it is asked, so
    // a tag that a template record also uses can never give two records one handle.
    std::uint64_t handleForGraphic(const VLDGraphic& graphic);
    // The handle text a graphic's tag was given; empty for a graphic not written.
    std::string handleTextForTag(const std::string& tagString) const;
    // Gives a graphic made only to be written (a converted or transformed copy) a tag no other graphic
    // of the export has, so that its entities cannot take another graphic's handle.
    void giveFreshTag(VLDGraphic& graphic);

    // The GROUP objects of the groups written, parents before children: a group takes its place when
    // its output starts and fills it when it ends, once its entities are known.
    std::size_t reserveGroupObject();
    void setGroupObject(std::size_t place, platform::Ref<DXFGroupObject> object);
    // Hands the objects over, leaving out the places never filled.
    std::vector<platform::Ref<DXFGroupObject>> takeGroupObjects();

    // Conversions of canvas values through the graphic's layer (a default layer for a graphic outside
    // any layer).
    const VLDLayer& layerOf(const VLDGraphic& graphic) const;
    platform::Point dxfPoint(const VLDGraphic& graphic, platform::Point canvas) const;
    double dxfLength(const VLDGraphic& graphic, double length) const;
    double dxfAngle(const VLDGraphic& graphic, double radians) const;
    bool dxfClockwise(const VLDGraphic& graphic, bool clockwise) const;

private:
    DXFHandleRegistry& registry;
    const DXFLTypeTable* lineTypes;
    DXFStyleTable* styles;
    std::vector<platform::Ref<DXFEntity>> list;
    std::unordered_map<std::string, std::uint64_t> tagHandles;
    std::vector<platform::Ref<DXFGroupObject>> groupObjects;
    platform::Ref<VLDLayer> defaultLayer;
    bool oldOnly = false;
};

// Gives a graphic the handle of each entity it makes while they are made: the entity records take their
// handle from the graphic's tag. The first entity takes the graphic's own handle, each next one a fresh
// handle; the graphic's tag and tag string come back when the scope ends.
class DXFEntityHandles {
public:
    DXFEntityHandles(VLDGraphic& graphic, DXFOutput& output);
    ~DXFEntityHandles();
    DXFEntityHandles(const DXFEntityHandles&) = delete;
    DXFEntityHandles& operator=(const DXFEntityHandles&) = delete;

    // Call before making each entity but the first.
    void nextEntity();

private:
    void giveHandle(std::uint64_t handle);

    VLDGraphic& graphic;
    DXFOutput& output;
    std::uint32_t savedTag;
    std::string savedTagString;
};
