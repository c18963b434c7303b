#pragma once

#include "foundation/VLDStoredFields.h"

#include "platform/PlistValue.h"

#include <string_view>

// The reader of a stored parameter of a grid or tick line: a value that is no number or is infinite keeps
// the one the graphic has (the repair counted), so no file can ask for endless or non-finite lines.
template <typename Owner, double Owner::*Member> struct ChartStoredFiniteReal {
    static void read(Owner& owner, const platform::PlistValue& list, std::string_view key) {
        vld_stored::readRepairedFiniteReal(list, key, -vld_stored::kMaxStoredCoordinate,
                                           vld_stored::kMaxStoredCoordinate, owner.*Member, &(owner.*Member));
    }
};
