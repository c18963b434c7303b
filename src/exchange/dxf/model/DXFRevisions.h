#pragma once

#include <cstdint>

// The DXF releases the program writes, as revision codes; a drawing read keeps the code of its release.
enum : std::int32_t {
    kDXFRevisionR12 = 98367,
    kDXFRevision2000 = 98368,
    kDXFRevision2004 = 98369,
    kDXFRevision2007 = 98370,
    kDXFRevision2010 = 98371,
    kDXFRevision2013 = 98372,
    kDXFRevision2018 = 98373,
    // What a drawing of an unknown release is written as.
    kDXFRevisionDefault = kDXFRevision2010,
};
