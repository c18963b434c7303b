/*
 * Builds the stored-field description for a signed length: fixed precision, a symmetric range
 * repaired when exceeded, and infinity read as no number.
 */
#pragma once

#include "annotations/VLDAnnotation.h"

#include "foundation/VLDStoredFields.h"

template <typename Owner>
constexpr VLDStoredField<Owner> VLDAnnotation::storedLength(std::string_view key, double Owner::*member) {
    return VLDStoredField<Owner>::real(key, member)
        .withPrecision(kStoredPrecision)
        .inRange(-kLargestStoredLength, kLargestStoredLength, VLDOutOfRange::repaired)
        .infiniteAsNoNumber();
}
