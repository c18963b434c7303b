#pragma once

#include "exchange/dxf/model/DXFEntities.h"
#include "exchange/dxf/model/DXFEntity.h"
#include "exchange/dxf/model/DXFHeaderSection.h"

#include "exchange/dxf/model/DXFTestPairs.h"

#include <gtest/gtest.h>

#include <string>

// A header of the given $INSUNITS over no entity bounds: points are only scaled and y mirrored.
inline platform::Ref<DXFHeaderSection> dxfHeaderInUnits(int units) {
    const DXFLinePairList pairs =
        dxfPairs("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n" + std::to_string(units) + "\n0\nENDSEC\n");
    std::size_t mark = 0;
    return platform::make<DXFHeaderSection>(pairs, &mark);
}

// The records of an ENTITIES section holding the text.
inline platform::Ref<DXFEntities> dxfEntitiesOf(const std::string& records) {
    const DXFLinePairList pairs = dxfPairs("0\nSECTION\n2\nENTITIES\n" + records + "0\nENDSEC\n");
    std::size_t mark = 0;
    return platform::make<DXFEntities>(pairs, &mark);
}

// The record of the text as its class reads it, before the entity list would leave out a record whose
// numbers no drawing can use: what the class itself makes of hostile values.
inline platform::Ref<DXFEntity> dxfRecordOf(const std::string& record) {
    const DXFLinePairList pairs = dxfPairs(record + "0\nENDSEC\n");
    std::size_t mark = 0;
    return DXFEntities::entityWithLinePairs(pairs, &mark);
}

inline void expectNearPoint(platform::Point actual, platform::Point expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
