#include "exchange/svg/VLDSVGKeywordStrings.h"

#include <atomic>

namespace {

// Never freed: readers on other threads may still compare against the words while the program ends.
std::atomic<const VLDSVGKeywordStrings*> sharedKeywords{nullptr};

} // namespace

void setUpSVGKeywordStrings() {
    if (sharedKeywords.load(std::memory_order_acquire))
        return;
    platform::Ref<VLDSVGKeywordStrings> made = platform::make<VLDSVGKeywordStrings>();
    const VLDSVGKeywordStrings* expected = nullptr;
    // Two first uses at once: one set wins, the other is released unused.
    if (sharedKeywords.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        made.leak();
}

const VLDSVGKeywordStrings& svgKeywordStrings() {
    setUpSVGKeywordStrings();
    return *sharedKeywords.load(std::memory_order_acquire);
}
