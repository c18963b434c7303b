// The window tests' precompiled headers: the test programs' own and the Qt layer's.
#pragma once

#include "PrecompiledTestHeaders.h"

#include "platform/qt/PrecompiledQtHeaders.h"
