#include "panels/VLDGradientInspectingTransitions.h"

#include "attributes/VLDGradientFill.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {

struct InspectingList {
    std::mutex lock;
    // The values are kept so that a freed value's address cannot be mistaken for a new one.
    std::deque<std::pair<platform::Ref<const VLDGradientFill>, std::size_t>> pairs;
};

InspectingList& inspectingList() {
    static InspectingList list;
    return list;
}

thread_local std::size_t lastAnswer = 0;

} // namespace

std::size_t inspectingTransitionForGradient(const VLDGradientFill* gradient) {
    InspectingList& list = inspectingList();
    std::lock_guard guard(list.lock);
    for (const auto& [value, index] : list.pairs) {
        if (value.get() == gradient) {
            lastAnswer = index;
            break;
        }
    }
    return lastAnswer;
}

void recordInspectingTransition(std::size_t index, const platform::Ref<const VLDGradientFill>& gradient) {
    InspectingList& list = inspectingList();
    std::lock_guard guard(list.lock);
    for (auto& pair : list.pairs) {
        if (pair.first.get() == gradient.get()) {
            pair.second = index;
            return;
        }
    }
    list.pairs.emplace_front(gradient, index);
    if (list.pairs.size() > kInspectingTransitionListLimit)
        list.pairs.pop_back();
}

void installInspectingTransitions() {
    VLDGradientFill::setInspectingTransitionSource(
        [](const VLDGradientFill& gradient) { return inspectingTransitionForGradient(&gradient); });
}
