/*
 * Remembers the inspected stop for recent gradient values in one list shared by all threads, and
 * offers the lookup to gradients through a hook object.
 */
#include "panels/VLDGradientInspectingTransitions.h"

#include "attributes/InspectingTransitionHooks.h"
#include "attributes/VLDGradientFill.h"
#include "panels/VLDRecentValueIndexes.h"

#include <mutex>

namespace {

struct InspectingList {
    std::mutex lock;
    VLDRecentValueIndexes<VLDGradientFill, std::size_t> pairs{kInspectingTransitionListLimit};
};

InspectingList& inspectingList() {
    // Built once on first use, even if several threads arrive together.
    static InspectingList list;
    return list;
}

thread_local std::size_t lastAnswer = 0;

} // namespace

std::size_t inspectingTransitionForGradient(const VLDGradientFill* gradient) {
    InspectingList& list = inspectingList();
    std::lock_guard guard(list.lock);
    // A miss leaves lastAnswer alone, so a changed gradient not yet recorded keeps the index of
    // the lookup before it; a thread's first miss gives 0.
    if (const std::optional<std::size_t> index = list.pairs.find(gradient))
        lastAnswer = *index;
    return lastAnswer;
}

void recordInspectingTransition(std::size_t index, const platform::Ref<const VLDGradientFill>& gradient) {
    InspectingList& list = inspectingList();
    std::lock_guard guard(list.lock);
    list.pairs.record(index, gradient);
}

void installInspectingTransitions() {
    struct PanelInspectingTransitions : InspectingTransitionHooks {
        std::size_t inspectingTransitionIndex(const VLDGradientFill& gradient) const override {
            return inspectingTransitionForGradient(&gradient);
        }
    };
    // Static, so the pointer handed over stays valid after the function returns.
    static PanelInspectingTransitions transitions;
    installInspectingTransitionHooks(&transitions);
}
