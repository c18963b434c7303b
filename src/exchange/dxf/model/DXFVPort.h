#pragma once

#include "exchange/dxf/model/DXFLinePairBase.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

// One record of the VPORT table: its corners (10/20, 11/21), centre (12/22) and name (2), with a bit
// for each of the seven values the record holds. Held as read; nothing else uses it.
class DXFVPort : public DXFLinePairBase {
public:
    enum : std::uint64_t {
        kLowerLeftX = 0x1,
        kLowerLeftY = 0x2,
        kUpperRightX = 0x4,
        kUpperRightY = 0x8,
        kCenterX = 0x10,
        kCenterY = 0x20,
        kName = 0x40,
    };

    DXFVPort(const DXFLinePairList& pairs, std::size_t* mark);

    platform::Point lowerLeftVPort() const { return lowerLeft; }
    platform::Point upperRightVPort() const { return upperRight; }
    platform::Point centerVPort() const { return center; }
    std::uint64_t presentVPort() const { return present; }
    const std::optional<std::string>& nameVPort() const { return vportName; }

private:
    platform::Point lowerLeft;
    platform::Point upperRight;
    platform::Point center;
    std::uint64_t present = 0;
    std::optional<std::string> vportName;
};
