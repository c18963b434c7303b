#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A fuzz target feeds one input to a reader of outside data and checks what must hold for every input:
// no crash, no undefined behaviour, no blow-up, and, where a reader has a writer, that what was read
// writes and reads back the same. Every target is linked into one program: the libFuzzer build's fuzzes
// the target that the environment variable VELONMAR_FUZZ_TARGET names, and a replay program, built where
// there is no clang, feeds the target named on its command line saved inputs.
namespace fuzz {

using Target = void (*)(std::span<const std::uint8_t> data);

// Called once per target at start-up by VELONMAR_FUZZ_TARGET.
bool registerTarget(std::string_view name, Target target);
// Null when no target has the name.
Target targetNamed(std::string_view name);
// The names of every target, in order.
std::vector<std::string> targetNames();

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
