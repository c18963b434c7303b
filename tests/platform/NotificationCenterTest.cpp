/*
 * Checks which observers a posted notification reaches, in what order, and how registrations end.
 * Each registration ties an owner's address, a name and an object filter to a function; posting
 * calls the matching functions before it returns. Observers may change the registrations or post
 * again while a delivery is running, and the delivery under way takes account of removals but not
 * of additions.
 */
#include "platform/NotificationCenter.h"
#include "platform/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct Sender : Object {};

} // namespace

TEST(NotificationCenter, DeliversByNameAndObjectInOrderOfRegistration) {
    NotificationCenter center;
    auto a = make<Sender>();
    auto b = make<Sender>();
    std::vector<std::string> heard;
    // Owners are told apart by address alone, so plain integers serve and their values do not
    // matter.
    int ownerA = 0, ownerB = 0;
    center.addObserver(&ownerA, "GraphicDidChange", nullptr, [&](const Notification& n) {
        heard.push_back("any:" + n.name + (n.object == a.get() ? ":a" : ":b"));
    });
    center.addObserver(&ownerB, "GraphicDidChange", a.get(),
                       [&](const Notification&) { heard.push_back("a only"); });
    center.addObserver(&ownerB, "", nullptr,
                       [&](const Notification& n) { heard.push_back("all:" + n.name); });

    Notification withInfo{"GraphicDidChange", a.get(), {{"key", std::any(42)}}};
    // Registered after ownerB's observers, so its place at the end of each delivery shows that
    // order follows registration and is not grouped by owner.
    center.addObserver(&ownerA, "GraphicDidChange", nullptr, [&](const Notification& n) {
        auto it = n.userInfo.find("key");
        // The cast must name the stored type exactly; std::any_cast throws if the value is not an
        // int.
        heard.push_back(it == n.userInfo.end() ? "no info" : std::to_string(std::any_cast<int>(it->second)));
    });
    center.postNotification(withInfo);
    center.postNotificationName("GraphicDidChange", b.get());
    center.postNotificationName("GridDidChange", nullptr);

    // The first post reaches four observers, the second three because b fails the filter on a, and
    // the third just the one that hears both names.
    const std::vector<std::string> expected = {
        "any:GraphicDidChange:a", "a only",  "all:GraphicDidChange", "42", "any:GraphicDidChange:b",
        "all:GraphicDidChange",   "no info", "all:GridDidChange",
    };
    EXPECT_EQ(heard, expected);

    // Many observers of one name hear it all the same, in order.
    NotificationCenter many;
    std::vector<int> order;
    for (int i = 0; i < 7; ++i)
        many.addObserver(&ownerA, "Tick", nullptr, [&order, i](const Notification&) { order.push_back(i); });
    many.postNotificationName("Tick", nullptr);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(NotificationCenter, RemovalByOwnerNameAndObject) {
    NotificationCenter center;
    auto a = make<Sender>();
    int owner = 0, other = 0;
    int count = 0, otherCount = 0;
    center.addObserver(&owner, "One", nullptr, [&](const Notification&) { ++count; });
    center.addObserver(&owner, "Two", a.get(), [&](const Notification&) { ++count; });
    const auto id = center.addObserver(&other, "One", nullptr, [&](const Notification&) { ++otherCount; });

    // Name and object narrow the removal to one registration; the same owner still hears "One"
    // below, which brings count to 1.
    center.removeObserver(&owner, "Two", a.get());
    center.postNotificationName("Two", a.get());
    EXPECT_EQ(count, 0);
    center.postNotificationName("One", nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(otherCount, 1);

    center.removeObserver(&owner);
    // Takes away the single registration that addObserver returned this id for, without naming its
    // owner.
    center.removeObserver(id);
    EXPECT_FALSE(center.hasObserver(&owner));
    EXPECT_FALSE(center.hasObserver(&other));
    center.postNotificationName("One", nullptr);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(otherCount, 1);
}

TEST(NotificationCenter, ObserversMayRemoveOwnersAddObserversAndPostDuringDelivery) {
    NotificationCenter center;
    int first = 0, second = 0, third = 0;
    std::vector<std::string> heard;
    // The first observer tears down a later one's owner (a view closing its window, say) and adds another.
    center.addObserver(&first, "Close", nullptr, [&](const Notification&) {
        heard.push_back("first");
        // Takes out both of second's registrations, so neither the rest of this delivery nor the
        // nested post below calls them.
        center.removeObserver(&second);
        // Added during the delivery, so it is first called by the next post of "Close".
        center.addObserver(&third, "Close", nullptr, [&](const Notification&) { heard.push_back("third"); });
        center.postNotificationName("Nested", nullptr);
    });
    center.addObserver(&second, "Close", nullptr, [&](const Notification&) { heard.push_back("second"); });
    center.addObserver(&second, "Nested", nullptr, [&](const Notification&) { heard.push_back("nested"); });
    // An observer that removes itself while being called.
    center.addObserver(&first, "Close", nullptr, [&](const Notification&) {
        heard.push_back("self");
        // Ends both registrations of first, this one included, while its function is still
        // running.
        center.removeObserver(&first);
    });

    center.postNotificationName("Close", nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "self"}));

    heard.clear();
    center.postNotificationName("Close", nullptr);
    // The first observer ran once and so added one third, which is now the sole registration left.
    EXPECT_EQ(heard, (std::vector<std::string>{"third"}));
}
