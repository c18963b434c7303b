#pragma once

#include "exchange/dxf/model/DXFLinePairBase.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class VLDLayer;

// One record of the LAYER table: a layer's name, its on, frozen and locked states, its colour number
// (negative while the layer is off) and its line type.
class DXFLayer : public DXFLinePairBase {
public:
    // What a record without group 6 draws with.
    static constexpr const char* kContinuous = "CONTINUOUS";

    // The stand-in for a layer that entities name but the table lacks: "Paper", colour number 0,
    // "CONTINUOUS", neither off, frozen nor locked.
    explicit DXFLayer(DXFHandleRegistry& registry);
    // Reads the record at mark and moves mark past it.
    DXFLayer(const DXFLinePairList& pairs, std::size_t* mark);
    // The record an export writes for a program layer, its handle a new one of the registry.
    DXFLayer(VLDLayer& layer, DXFHandleRegistry& registry);
    // A program layer's name as DXF allows it: each of the characters DXF reserves in names becomes "_".
    static std::optional<std::string> exportName(const std::optional<std::string>& name);

    const std::optional<std::string>& nameDXFLayer() const { return layerName; }
    void setNameDXFLayer(std::string name) { layerName = std::move(name); }
    const std::string& lineTypeNameDXFLayer() const { return lineTypeName; }
    std::int64_t colorNumberDXFLayer() const { return colorNumber; }
    // The colour number its entities drawn BYLAYER take: an off layer keeps its colour negated.
    std::uint64_t entityColorNumber() const;
    bool offDXFLayer() const { return off; }
    bool frozenDXFLayer() const { return frozen; }
    bool lockedDXFLayer() const { return locked; }
    bool activeDXFLayer() const { return active; }

    // Appends the record's pairs: its opening, handle, subclass markers, name, flags (1 frozen, 4
    // locked) and colour number (negated while off), then every pair of master but those of codes 0,
    // 2, 5, 62, 70 and 100.
    void loadLayerLinePairs(DXFLinePairList& pairs, const DXFLayer* master) const;

private:
    std::optional<std::string> layerName;
    bool frozen = false;
    bool locked = false;
    std::string lineTypeName = kContinuous;
    bool off = false;
    std::int64_t colorNumber = 0;
    bool active = false;
};
