#pragma once

#include "platform/PlistValue.h"

#include <cstdint>
#include <string>

class VLDConnectorSpec;
class VLDGraphic;

// What the model asks of a connector's two ends; the connectors implement it. Spot 0 is the start, spot 1
// the end.
inline constexpr std::int64_t kNoConnectionIndex = -1;

// One end of a connector: the glued graphic (not owned), its connection index (kNoConnectionIndex when
// free), the graphic's tag string and tag, and whether the end moves with the graphic.
struct VLDTargetInfo {
    VLDGraphic* graphicO = nullptr;
    std::int64_t index = kNoConnectionIndex;
    std::string graphicTagString;
    std::uint32_t graphicTag = 0;
    bool moveConnectionLock = false;
};

class GraphicConnectionTarget {
public:
    virtual ~GraphicConnectionTarget() = default;
    // An end's record; spots other than 0 and 1 give a free record.
    virtual VLDTargetInfo targetInfoForSpot(int spot) const = 0;
    virtual void setTargetGraphicO(VLDGraphic* graphic, int spot) = 0;
    virtual const VLDConnectorSpec& connectorSpec() const = 0;
    virtual platform::PlistValue propertyListRepresentation() const = 0;
    virtual void loadPropertyListRepresentation(const platform::PlistValue& list) = 0;
};

// What the drawing view keeps to restore registrations when an ungroup is undone or redone: a connector,
// the graphic it is registered with, and the connector's ends as a property list.
struct VLDConnectedMark {
    std::string connectorTagString;
    std::string graphicTagString;
    platform::PlistValue connectionTarget;
};
