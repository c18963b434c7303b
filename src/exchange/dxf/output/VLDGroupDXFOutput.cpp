#include "exchange/dxf/output/VLDGroupDXFOutput.h"

#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFGroupCodes.h"
#include "exchange/dxf/model/DXFGroupObject.h"
#include "exchange/dxf/model/DXFHandleLinePair.h"
#include "exchange/dxf/model/DXFIntegerLinePair.h"
#include "exchange/dxf/output/DXFOutput.h"
#include "exchange/dxf/output/VLDGraphicDXF.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDFreeTransformInteractive.h"
#include "model/VLDGroup.h"
#include "model/VLDPivotInteractive.h"
#include "text/VLDTextArea.h"

#include "platform/BezierPath.h"

#include <string>
#include <vector>

using platform::Ref;

namespace {

// One group whose members are being written: the next member, the first entity they wrote, the
// group's place among the GROUP objects and the reactor its entities get.
struct DXFGroupFrame {
    VLDGroup* group;
    std::size_t nextMember;
    std::size_t firstEntity;
    std::size_t place;
    std::string handle;
    Ref<DXFHandleLinePair> reactor;
};

DXFGroupFrame openDXFGroupFrame(VLDGroup& group, DXFOutput& output) {
    std::string handle = DXFIntegerLinePair::hexString(output.handleForGraphic(group));
    Ref<DXFHandleLinePair> reactor = platform::make<DXFHandleLinePair>(kDXFHandleCode, handle, nullptr);
    return {&group,
            0,
            output.entities().size(),
            output.reserveGroupObject(),
            std::move(handle),
            std::move(reactor)};
}

// Every entity the group's members wrote gets its reactor; an inner group closes before its parent,
// so the innermost reactor comes first.
void closeDXFGroupFrame(const DXFGroupFrame& frame, DXFOutput& output) {
    std::vector<std::string> members;
    const std::vector<Ref<DXFEntity>>& entities = output.entities();
    for (std::size_t i = frame.firstEntity; i < entities.size(); ++i) {
        entities[i]->addReactor(frame.reactor);
        if (const std::optional<std::uint64_t> handle = entities[i]->entityHandle())
            members.push_back(DXFIntegerLinePair::hexString(*handle));
    }
    // A group whose members wrote nothing leaves nothing to group in the file.
    if (!members.empty())
        output.setGroupObject(frame.place,
                              platform::make<DXFGroupObject>(*frame.group, frame.handle, std::move(members)));
}

// Groups written by the member rule; the transform groups write a copy of their member instead.
VLDGroup* memberRuleGroup(VLDGraphic& graphic) {
    auto* group = dynamic_cast<VLDGroup*>(&graphic);
    return group && !dynamic_cast<VLDFreeTransformInteractive*>(group) ? group : nullptr;
}

// Temporary graphics take tags of their own, members of converted groups too, so that none of their
// entities can take the handle of a graphic of the drawing.
void giveDXFFreshTags(VLDGraphic& top, DXFOutput& output) {
    std::vector<VLDGraphic*> pending{&top};
    while (!pending.empty()) {
        VLDGraphic* graphic = pending.back();
        pending.pop_back();
        output.giveFreshTag(*graphic);
        if (auto* group = dynamic_cast<VLDGroup*>(graphic))
            for (const Ref<VLDGraphic>& member : group->groupArray())
                pending.push_back(member.get());
    }
}

// What a transform group writes in place of its member's copy: the graphics the copy converts into
// when it cannot take the transform itself, else the copy.
std::vector<Ref<VLDGraphic>> dxfTransformedGraphics(const Ref<VLDGraphic>& copy, bool pivot,
                                                    DXFOutput& output) {
    std::vector<Ref<VLDGraphic>> converted;
    if (pivot) {
        if (!copy->conversionClassForRotation().empty())
            converted = copy->convertForRotation();
    } else if ((!copy->conversionClassForFreeTransform().empty() && !copy->acceptsFreeTransform()) ||
               dynamic_cast<VLDTextArea*>(copy.get())) {
        converted = copy->convertForFreeTransform();
    }
    // A graphic that converts into nothing is still written, transformed as well as it can be.
    if (converted.empty())
        return {copy};
    for (const Ref<VLDGraphic>& graphic : converted)
        giveDXFFreshTags(*graphic, output);
    return converted;
}

} // namespace

void dxfGroupEntities(VLDGroup& group, DXFOutput& output) {
    if (auto* transformGroup = dynamic_cast<VLDFreeTransformInteractive*>(&group)) {
        dxfTransformGroupEntities(*transformGroup, output);
        return;
    }
    std::vector<DXFGroupFrame> open{openDXFGroupFrame(group, output)};
    while (!open.empty()) {
        DXFGroupFrame& frame = open.back();
        const std::vector<Ref<VLDGraphic>>& members = frame.group->groupArray();
        if (frame.nextMember >= members.size()) {
            closeDXFGroupFrame(frame, output);
            open.pop_back();
            continue;
        }
        const Ref<VLDGraphic> member = members[frame.nextMember++];
        if (VLDGroup* nested = memberRuleGroup(*member)) {
            open.push_back(openDXFGroupFrame(*nested, output));
            continue;
        }
        dxfEntitiesWithGraphic(*member, output);
    }
}

void dxfTransformGroupEntities(VLDFreeTransformInteractive& group, DXFOutput& output) {
    platform::AffineTransform shown;
    // The transform the group shows its member under: its own about its centre (about the pivot for a
    // pivot group), then what reached it from outside. A singular one shows nothing.
    if (group.groupArray().size() != 1 || !group.shownMemberTransform(&shown))
        return;
    const Ref<VLDGraphic> copy = group.groupArray().front()->copy();
    if (!copy)
        return;
    copy->setGraphicDocument(group.graphicDocument());
    copy->setGraphicLayer(group.graphicLayer());
    const bool pivot = dynamic_cast<VLDPivotInteractive*>(&group) != nullptr;
    const VLDAffineTrans transform(shown);
    for (const Ref<VLDGraphic>& graphic : dxfTransformedGraphics(copy, pivot, output)) {
        graphic->setGraphicDocument(group.graphicDocument());
        graphic->setGraphicLayer(group.graphicLayer());
        graphic->transformGraphicAndGradientFill(transform);
        dxfEntitiesWithGraphic(*graphic, output);
    }
}
