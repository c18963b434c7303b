// The system headers most of the libraries' sources include, parsed once per library instead of once per
// batch in the builds that precompile them (VELONMAR_PRECOMPILED_HEADERS). Only headers that no edit of
// ours changes belong here, so that touching a project header never rebuilds them. Every source still
// includes what it uses itself: the sanitized build, which compiles without them, checks that.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
