#pragma once

#include "platform/Object.h"

// The graphic base as the sources that only hold, pass and compare graphics see it: a platform::Ref of a
// graphic counts it through these out-of-line functions (found by argument-dependent lookup), so such a
// source needs no more than this header, and an edit of model/VLDGraphic.h does not recompile it. A
// reference to a subclass counts inline as any other Ref.
class VLDGraphic;

void refRetain(const VLDGraphic* graphic);
void refRelease(const VLDGraphic* graphic);
