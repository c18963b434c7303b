#include "panels/VLDGradientInspectingTransitions.h"

#include "attributes/VLDGradientFill.h"

#include <deque>
#include <utility>

namespace {

struct InspectingList {
    // The values are kept so that a freed value's address cannot be mistaken for a new one.
    std::deque<std::pair<platform::Ref<const VLDGradientFill>, std::size_t>> pairs;
    std::size_t lastAnswer = 0;
};

InspectingList& inspectingList() {
    static InspectingList list;
    return list;
}

} // namespace

std::size_t inspectingTransitionForGradient(const VLDGradientFill* gradient) {
    InspectingList& list = inspectingList();
    for (const auto& [value, index] : list.pairs) {
        if (value.get() == gradient) {
            list.lastAnswer = index;
            break;
        }
    }
    return list.lastAnswer;
}

void recordInspectingTransition(std::size_t index, const platform::Ref<const VLDGradientFill>& gradient) {
    InspectingList& list = inspectingList();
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
