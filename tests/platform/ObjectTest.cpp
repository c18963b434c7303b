#include "platform/Object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using platform::Ref;

// Notes its own end, so that a test sees whether counting freed it.
class CountedProbe : public platform::Object {
public:
    explicit CountedProbe(std::atomic<bool>* ended) : ended(ended) {}
    ~CountedProbe() override { ended->store(true); }

private:
    std::atomic<bool>* ended;
};

class DerivedCountedProbe : public CountedProbe {
public:
    using CountedProbe::CountedProbe;
};

// Copies and drops ref on several threads at once, as graphics built side by side take a shared value.
void shareOnThreads(const Ref<CountedProbe>& ref) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&ref] {
            for (int i = 0; i < 10000; ++i) {
                Ref<CountedProbe> copy = ref;
                Ref<CountedProbe> another = copy;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
}

TEST(ObjectTest, AValueKeptForTheProgramsLifeOutlivesEveryReference) {
    std::atomic<bool> ended = false;
    {
        Ref<CountedProbe> shared = platform::make<CountedProbe>(&ended);
        // Made lasting while other threads are counting it.
        std::thread counting([&shared] { shareOnThreads(shared); });
        shared->keepForProgramLife();
        counting.join();
        shareOnThreads(shared);
    }
    EXPECT_FALSE(ended.load()) << "the last reference gone, a lasting value stays";

    // An ordinary value is still freed with its last reference, after the same sharing.
    std::atomic<bool> plainEnded = false;
    {
        Ref<CountedProbe> plain = platform::make<CountedProbe>(&plainEnded);
        shareOnThreads(plain);
        EXPECT_EQ(plain->retainCount(), 1);
    }
    EXPECT_TRUE(plainEnded.load());
}

TEST(ObjectTest, ACastOfATemporaryTakesItsReference) {
    std::atomic<bool> ended = false;
    Ref<platform::Object> general = platform::make<DerivedCountedProbe>(&ended);
    Ref<DerivedCountedProbe> cast = platform::refCast<DerivedCountedProbe>(std::move(general));
    ASSERT_TRUE(cast);
    EXPECT_FALSE(general);
    EXPECT_EQ(cast->retainCount(), 1) << "counted once, not twice and back";

    // A cast that fails answers nothing, and the temporary's value goes with it.
    std::atomic<bool> otherEnded = false;
    const Ref<DerivedCountedProbe> none = platform::refCast<DerivedCountedProbe>(
        Ref<platform::Object>(platform::make<CountedProbe>(&otherEnded)));
    EXPECT_FALSE(none);
    EXPECT_TRUE(otherEnded.load());

    // A cast of a kept reference adds one.
    const Ref<CountedProbe> again = platform::refCast<CountedProbe>(cast);
    EXPECT_EQ(cast->retainCount(), 2);
    cast.reset();
    EXPECT_FALSE(ended.load());
}

} // namespace
