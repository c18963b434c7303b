/*
 * Stands in for real connectors in tests that move connections between graphics and groups. A
 * connector keeps two end records, and gluing, attaching and regressing rewrite them while keeping
 * the graphics' registrations in step. Attaching swaps a member for its group in an end record,
 * and regressing swaps it back, both matching by tag string, so graphics need their tag strings
 * before they are glued. The property list carries just tag strings and indexes, so graphic
 * pointers must be set again after loading before connections can be established.
 */
#pragma once

#include "model/ConnectorHooks.h"
#include "model/ShapeGraphic.h"
#include "model/VLDGroup.h"

#include "attributes/VLDConnectorSpec.h"

#include "GraphicFakes.h"

#include <array>
#include <string>

// A connector's two ends as the connectors keep them, written to and read from a small property list.
class ContractConnectionTarget : public GraphicConnectionTarget {
public:
    VLDTargetInfo targetInfoForSpot(int spot) const override {
        return spot == 0 || spot == 1 ? ends[static_cast<std::size_t>(spot)] : VLDTargetInfo();
    }
    // Changes just the pointer: the end's tag string and index stay, and no graphic is told.
    // Registration is a separate step, done by establishConnections.
    void setTargetGraphicO(VLDGraphic* graphic, int spot) override {
        if (spot == 0 || spot == 1)
            ends[static_cast<std::size_t>(spot)].graphicO = graphic;
    }
    const VLDConnectorSpec& connectorSpec() const override { return *spec; }
    // Writes four items in the order tag string, index, tag string, index, which the loader
    // depends on.
    platform::PlistValue propertyListRepresentation() const override {
        platform::PlistArray list;
        for (const VLDTargetInfo& end : ends) {
            list.push_back(platform::PlistValue::string(end.graphicTagString));
            list.push_back(platform::PlistValue::integer(end.index));
        }
        return platform::PlistValue::array(std::move(list));
    }
    // The ends' tag strings and indexes; the glued graphics are found again by the reader.
    void loadPropertyListRepresentation(const platform::PlistValue& list) override {
        const platform::PlistArray* items = list.asArray();
        // A value that isn't an array of exactly four items leaves both ends as they were.
        if (!items || items->size() != 4)
            return;
        for (std::size_t spot = 0; spot < 2; ++spot) {
            // Spot 0 reads items 0 and 1, spot 1 reads items 2 and 3.
            ends[spot].graphicTagString = std::string((*items)[2 * spot].stringValue());
            ends[spot].index = (*items)[2 * spot + 1].integerValue();
            ends[spot].graphicO = nullptr;
        }
    }

    std::array<VLDTargetInfo, 2> ends;
    platform::Ref<VLDConnectorSpec> spec = VLDConnectorSpec::initDefaultDefault();
};

// A connector that follows the connectors' side of the contract: it registers with the graphics at its
// ends, lets go of an end on request, and moves its ends between a group and its members.
class ContractConnector : public ShapeGraphic {
public:
    bool isConnector() const override { return true; }
    GraphicConnectionTarget* connectionTarget() const override {
        // The const query has to hand out a pointer that callers can change the ends through. It
        // points into this connector, so it must not outlive it.
        return const_cast<ContractConnectionTarget*>(&target);
    }

    // Glues spot to graphic at index, registering with it.
    void glue(int spot, VLDGraphic& graphic, std::int64_t index) {
        // The spot must be 0 or 1; unlike targetInfoForSpot, nothing checks it here.
        VLDTargetInfo& end = target.ends[static_cast<std::size_t>(spot)];
        end = {&graphic, index, graphic.graphicTagString(), graphic.graphicTag(), false};
        graphic.registerConnectionFromGraphic(*this);
    }
    VLDTargetInfo& end(int spot) { return target.ends[static_cast<std::size_t>(spot)]; }

    void establishConnections() override {
        for (VLDTargetInfo& end : target.ends)
            if (end.graphicO)
                end.graphicO->registerConnectionFromGraphic(*this);
    }
    // The end records stay filled in, so establishConnections can register the same graphics
    // again. This does not count in detaches.
    void removeConnections() override {
        for (VLDTargetInfo& end : target.ends)
            if (end.graphicO)
                end.graphicO->unRegisterConnectionFromGraphic(*this);
    }
    void unRegisterConnectionToGraphic(VLDGraphic& graphic) override {
        for (int spot = 0; spot < 2; ++spot) {
            if (end(spot).graphicO == &graphic) {
                detach(graphic, spot);
                // One call frees one end: with both ends on the same graphic, spot 0 goes first
                // and spot 1 needs a second call.
                return;
            }
        }
    }
    void unRegisterConnectionToGraphicWithTargetIndex(VLDGraphic& graphic, std::int64_t, int spot) override {
        if ((spot == 0 || spot == 1) && end(spot).graphicO == &graphic)
            detach(graphic, spot);
    }
    void attachConnectorsWithGroup(VLDGroup& group) override {
        for (VLDTargetInfo& end : target.ends) {
            // Skips ends already on the group and ends without a connection index.
            if (end.graphicTagString == group.graphicTagString() || end.index == kNoConnectionIndex)
                continue;
            VLDGraphic* member = group.groupGraphicWithTagString(end.graphicTagString);
            if (!member)
                continue;
            // The group works out its own index from the member's tag string and old index, so
            // this must run before both are overwritten. An end on member "A" at index 3 asks with
            // "A" and 3, and then carries the group's tag string and the index returned.
            end.index = group.groupConnectionIndexForGraphicWithGraphicTag(end.graphicTagString, end.index,
                                                                           *target.spec);
            end.graphicO = &group;
            end.graphicTagString = group.graphicTagString();
            end.graphicTag = group.graphicTag();
            member->unRegisterConnectionFromGraphic(*this);
        }
    }
    void regressConnectionWithGroup(VLDGroup& group) override {
        for (VLDTargetInfo& end : target.ends) {
            if (end.graphicTagString != group.graphicTagString() || end.index == kNoConnectionIndex)
                continue;
            // The whole record is replaced by what the group answers, which may have no graphic;
            // then nothing is registered for that end.
            end = group.targetInfoWithTargetInfo(end, *target.spec);
            group.unRegisterConnectionFromGraphic(*this);
            if (end.graphicO)
                end.graphicO->registerConnectionFromGraphic(*this);
        }
    }

    ContractConnectionTarget target;
    int detaches = 0;

private:
    void detach(VLDGraphic& graphic, int spot) {
        // Emptied before the graphic is told, so a call back into this connector no longer finds
        // the end glued.
        end(spot) = VLDTargetInfo();
        graphic.unRegisterConnectionFromGraphic(*this);
        ++detaches;
    }
};

inline platform::Ref<ContractConnector> contractConnector(const std::string& tagString) {
    platform::Ref<ContractConnector> connector = platform::make<ContractConnector>();
    connector->setGraphicTagString(tagString);
    return connector;
}

inline platform::Ref<ShapeGraphic> taggedShape(const platform::Rect& shape, const std::string& tagString,
                                               std::uint32_t tag = 0) {
    platform::Ref<ShapeGraphic> graphic = shapeGraphic(shape);
    graphic->setGraphicTagString(tagString);
    graphic->setGraphicTag(tag);
    return graphic;
}
