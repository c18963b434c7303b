#include "platform/Stretches.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <system_error>
#include <thread>

namespace platform {

namespace {

constexpr std::size_t kMaxStretches = 8;

} // namespace

std::size_t stretchesForThisMachine() {
    // Asked once: the answer is read from the system's files each time.
    static const std::size_t stretches =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxStretches);
    return stretches;
}

void runOnThreads(std::size_t count, const std::function<void(std::size_t)>& task) {
    // What a task throws (running out of memory) would end the program on a thread of its own: it is
    // kept, and the first in order is thrown here once every thread is done.
    std::vector<std::exception_ptr> thrown(count);
    const auto run = [&](std::size_t k) {
        try {
            task(k);
        } catch (...) {
            thrown[k] = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < count; ++k) {
        try {
            helpers.emplace_back(run, k);
        } catch (const std::system_error&) {
            helpers.emplace_back();
        }
    }
    if (count > 0)
        run(0);
    for (std::size_t k = 1; k < count; ++k) {
        if (helpers[k - 1].joinable())
            helpers[k - 1].join();
        else
            run(k);
    }
    for (const std::exception_ptr& exception : thrown)
        if (exception)
            std::rethrow_exception(exception);
}

void runOnStretchesOfItems(
    std::size_t items, std::size_t stretches,
    const std::function<void(std::size_t k, std::size_t first, std::size_t last)>& work) {
    const auto first = [&](std::size_t k) { return items * k / stretches; };
    runOnThreads(stretches, [&](std::size_t k) { work(k, first(k), first(k + 1)); });
}

bool readItemsInStretches(
    const std::vector<std::size_t>& starts,
    const std::function<bool(std::size_t first, std::size_t last, PlistArray* items)>& readStretch,
    PlistArray* items) {
    const std::size_t stretchCount = stretchesForThisMachine();
    if (starts.size() < kStretchedRunItems + 1 || starts.back() - starts.front() < kStretchedRunBytes ||
        stretchCount < 2)
        return false;
    const std::size_t count = starts.size() - 1;
    // The first item of each stretch, then the end.
    std::vector<std::size_t> firsts{0};
    const std::size_t perStretch = (starts.back() - starts.front()) / stretchCount;
    for (std::size_t i = 1; i < count && firsts.size() < stretchCount; ++i)
        if (starts[i] - starts[firsts.back()] >= perStretch)
            firsts.push_back(i);
    firsts.push_back(count);
    std::vector<PlistArray> stretches(firsts.size() - 1);
    std::vector<char> read(stretches.size(), false);
    runOnThreads(stretches.size(),
                 [&](std::size_t k) { read[k] = readStretch(firsts[k], firsts[k + 1], &stretches[k]); });
    if (std::find(read.begin(), read.end(), false) != read.end())
        return false;
    items->reserve(items->size() + count);
    for (PlistArray& stretch : stretches)
        std::move(stretch.begin(), stretch.end(), std::back_inserter(*items));
    return true;
}

} // namespace platform
