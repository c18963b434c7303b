// The system headers most test programs include, parsed once per test program instead of once per batch
// in the builds that precompile them (VELONMAR_PRECOMPILED_HEADERS). Only headers that no edit of
// ours changes belong here, so that touching a project header never rebuilds them. Every test still
// includes what it uses itself: the builds without them check that.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
