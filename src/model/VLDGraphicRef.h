#pragma once

#include "platform/Object.h"

#include <new>

// The graphic base as the sources that only hold, pass and compare graphics see it: a platform::Ref of a
// graphic counts it through these functions (found by argument-dependent lookup), so such a source needs
// no more than this header, and an edit of model/VLDGraphic.h does not recompile it. The count stays
// inline, as hot loops copy and drop many such references: the counted base is the graphic's first base
// and sits at the graphic's own address (the model tests check it), so it is reached without the class.
class VLDGraphic;

inline const platform::Object* countedObjectOfGraphic(const VLDGraphic* graphic) {
    return std::launder(reinterpret_cast<const platform::Object*>(graphic));
}

inline void refRetain(const VLDGraphic* graphic) {
    countedObjectOfGraphic(graphic)->retain();
}

inline void refRelease(const VLDGraphic* graphic) {
    countedObjectOfGraphic(graphic)->release();
}
