/*
 * Collects the entities and GROUP objects of one export and settles which handle each record
 * carries. A graphic's handle is found by its tag string in tagHandles, which handleForGraphic and
 * giveFreshTag fill and handleTextForTag only reads. DXFEntityHandles writes a handle over the
 * graphic's tag while its records are made and puts the old tag back when the scope ends. Canvas
 * values reach DXF units through the graphic's layer, and points, angles and turning senses apply
 * the same plusDown test so that they stay in step.
 */
#include "exchange/dxf/output/DXFOutput.h"

#include "document/VLDLayer.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHandleRegistry.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDScale.h"
#include "model/VLDGraphic.h"

using platform::Point;
using platform::Ref;

DXFOutput::DXFOutput(DXFHandleRegistry& handles, const DXFLTypeTable* lineTypeTable,
                     DXFStyleTable* styleTable)
    : registry(handles), lineTypes(lineTypeTable), styles(styleTable),
      defaultLayer(platform::make<VLDLayer>()) {}

// Defined here, where the classes held by list, groupObjects and defaultLayer are complete; the
// header only declares their names.
DXFOutput::~DXFOutput() = default;

void DXFOutput::appendEntity(Ref<DXFEntity> entity) {
    if (entity)
        list.push_back(std::move(entity));
}

std::vector<Ref<DXFEntity>> DXFOutput::takeEntities() {
    std::vector<Ref<DXFEntity>> taken;
    taken.swap(list);
    return taken;
}

// Repeated calls with the same non-empty tag return the same handle. An empty tag gives no key to
// remember, so each such call takes another handle from the registry.
std::uint64_t DXFOutput::handleForGraphic(const VLDGraphic& graphic) {
    const std::string& tag = graphic.graphicTagString();
    if (!tag.empty())
        if (const auto found = tagHandles.find(tag); found != tagHandles.end())
            return found->second;
    const std::uint64_t handle = registry.allocateHandle().value_or(0);
    if (!tag.empty())
        tagHandles.emplace(tag, handle);
    return handle;
}

std::string DXFOutput::handleTextForTag(const std::string& tagString) const {
    const auto found = tagHandles.find(tagString);
    return found == tagHandles.end() ? std::string() : DXFIntegerLinePair::hexString(found->second);
}

void DXFOutput::giveFreshTag(VLDGraphic& graphic) {
    const std::uint64_t handle = registry.allocateHandle().value_or(0);
    // Unpadded handle texts never equal the eight-digit tags of the document's graphics.
    const std::string tag = DXFIntegerLinePair::hexString(handle);
    graphic.setGraphicTagString(tag);
    graphic.setGraphicTag(static_cast<std::uint32_t>(handle));
    // Recording the pair lets a later handleForGraphic find this handle under the new tag instead
    // of allocating a second one. A 0 means the registry gave none and is not recorded.
    if (handle != 0)
        tagHandles[tag] = handle;
}

// Places are indexes, so they stay valid while the vector grows: a parent takes 0, its child takes
// 1 and is filled first, and the parent still comes out ahead of it.
std::size_t DXFOutput::reserveGroupObject() {
    groupObjects.emplace_back();
    return groupObjects.size() - 1;
}

void DXFOutput::setGroupObject(std::size_t place, Ref<DXFGroupObject> object) {
    if (place < groupObjects.size())
        groupObjects[place] = std::move(object);
}

std::vector<Ref<DXFGroupObject>> DXFOutput::takeGroupObjects() {
    std::vector<Ref<DXFGroupObject>> taken;
    for (Ref<DXFGroupObject>& object : groupObjects)
        if (object)
            taken.push_back(std::move(object));
    groupObjects.clear();
    return taken;
}

const VLDLayer& DXFOutput::layerOf(const VLDGraphic& graphic) const {
    const auto* layer = dynamic_cast<const VLDLayer*>(graphic.graphicLayer());
    return layer ? *layer : *defaultLayer;
}

Point DXFOutput::dxfPoint(const VLDGraphic& graphic, Point canvas) const {
    const VLDLayer& layer = layerOf(graphic);
    const double x = layer.docLengthFromNativeLength(layer.xNativePositionFromXScreenPosition(canvas.x));
    const double y = layer.docLengthFromNativeLength(layer.yNativePositionFromYScreenPosition(canvas.y));
    // A scale whose y grows down would otherwise stand the drawing on its head in every CAD program.
    return {x, layer.vldScale()->plusDown() ? -y : y};
}

double DXFOutput::dxfLength(const VLDGraphic& graphic, double length) const {
    return layerOf(graphic).docLengthFromNativeLength(length);
}

double DXFOutput::dxfAngle(const VLDGraphic& graphic, double radians) const {
    const VLDLayer& layer = layerOf(graphic);
    const double angle = layer.docAngleFromNativeAngle(radians);
    // Mirroring y turns an angle of 30 degrees into -30, just as dxfPoint turns a y of 30 into
    // -30.
    return layer.vldScale()->plusDown() ? normalizedAngle(-angle) : angle;
}

bool DXFOutput::dxfClockwise(const VLDGraphic& graphic, bool clockwise) const {
    const VLDLayer& layer = layerOf(graphic);
    const bool turned = layer.docClockwiseFromNativeClockwise(clockwise);
    return layer.vldScale()->plusDown() ? !turned : turned;
}

DXFEntityHandles::DXFEntityHandles(VLDGraphic& source, DXFOutput& owner)
    : graphic(source), output(owner), savedTag(source.graphicTag()),
      savedTagString(source.graphicTagString()) {
    // The initializers have already saved the tag. The lookup must come before giveHandle, which
    // replaces the tag string that handleForGraphic searches by.
    giveHandle(output.handleForGraphic(graphic));
}

DXFEntityHandles::~DXFEntityHandles() {
    graphic.setGraphicTagString(savedTagString);
    graphic.setGraphicTag(savedTag);
}

void DXFEntityHandles::nextEntity() {
    giveHandle(output.handleRegistry().allocateHandle().value_or(0));
}

void DXFEntityHandles::giveHandle(std::uint64_t handle) {
    graphic.setGraphicTagString(DXFIntegerLinePair::hexString(handle));
    graphic.setGraphicTag(static_cast<std::uint32_t>(handle));
}
