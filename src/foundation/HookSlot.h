#pragma once

// The slot lives on the lowest floor so that the platform's own hooks use it too; the floors above
// include it from here as they always have.
#include "platform/HookSlot.h"
