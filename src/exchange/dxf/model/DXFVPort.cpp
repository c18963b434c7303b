/*
 * Reads a viewport record through a table tying each group code to its field and presence bit, so
 * a coordinate read as 0 differs from one left out.
 */
#include "exchange/dxf/model/DXFVPort.h"

#include "exchange/dxf/model/DXFGroupCodes.h"

DXFVPort::DXFVPort(const DXFLinePairList& pairs, std::size_t* mark) : DXFLinePairBase(pairs, mark) {
    const struct {
        std::int64_t code;
        double* value;
        std::uint64_t bit;
    } coordinates[] = {
        {10, &lowerLeft.x, kLowerLeftX},   {20, &lowerLeft.y, kLowerLeftY}, {11, &upperRight.x, kUpperRightX},
        {21, &upperRight.y, kUpperRightY}, {12, &center.x, kCenterX},       {22, &center.y, kCenterY},
    };
    for (const auto& coordinate : coordinates)
        if (loadValue(coordinate.value, coordinate.code, false))
            present |= coordinate.bit;
    // A record holding only 10, 20 and a name ends with present at 0x43.
    std::string name;
    if (loadString(&name, kDXFNameCode, false)) {
        vportName = std::move(name);
        present |= kName;
    }
}
