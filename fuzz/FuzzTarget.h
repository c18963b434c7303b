#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// A fuzz target feeds one input to a reader of outside data and checks what must hold for every input:
// no crash, no undefined behaviour, no blow-up, and, where a reader has a writer, that what was read
// writes and reads back the same. The libFuzzer build makes one program per target; the replay build
// links every target into one program that feeds it saved inputs, so the tests need no clang.
namespace fuzz {

using Target = void (*)(std::span<const std::uint8_t> data);

// Called once per target at start-up by VELONMAR_FUZZ_TARGET.
bool registerTarget(std::string_view name, Target target);
// Null when no target has the name.
Target targetNamed(std::string_view name);
// The one target of a libFuzzer program; null when there is not exactly one.
Target onlyTarget();

// Limits under which every input must run; beyond them a run counts as a fault. A bitmap may take
// 512 MB, so one allocation may be a little more; the whole process gets room for a decoder's working
// memory beside it.
inline constexpr int kRssLimitMb = 2048;
inline constexpr int kMallocLimitMb = 768;
// Seconds one input may take.
inline constexpr int kTimeoutSeconds = 30;

// A failed check: reports it with the target's words and aborts, so the fuzzer keeps the input.
[[noreturn]] void fail(const char* what);
inline void check(bool condition, const char* what) {
    if (!condition)
        fail(what);
}

} // namespace fuzz

#define VELONMAR_FUZZ_TARGET(name)                                                                           \
    static void fuzzTarget_##name(std::span<const std::uint8_t> data);                                       \
    [[maybe_unused]] static const bool fuzzTargetRegistered_##name =                                         \
        ::fuzz::registerTarget(#name, fuzzTarget_##name);                                                    \
    static void fuzzTarget_##name(std::span<const std::uint8_t> data)
