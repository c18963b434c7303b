#include "shapes/StellateHooks.h"

#include <atomic>

namespace {

std::atomic<StellatePaletteSides>& installedSource() {
    static std::atomic<StellatePaletteSides> source{nullptr};
    return source;
}

} // namespace

void installStellatePaletteSides(StellatePaletteSides source) {
    installedSource().store(source);
}

std::int64_t stellatePaletteSides() {
    const StellatePaletteSides source = installedSource().load();
    return source ? source() : 0;
}
