/*
 * Keeps a reorderable list of numbered items as a treap: a binary tree ordered by place, in which
 * parents have priorities at least as high as their children. An item's number is its index in
 * nodes, so items are relinked and not copied. Subtree counts turn places into items and back, and
 * split and merge carry out both remove and insert. Each change of children must be followed by
 * refresh, from the lower nodes up, or the places come out wrong.
 */
#include "foundation/IndexedSequence.h"

#include <algorithm>

namespace {

// A fixed seed: the same list always takes the same shape, so a replay never depends on the run.
constexpr std::uint64_t kPrioritySeed = 0x9E3779B97F4A7C15ull;

// A xorshift generator: the state must not start at zero, because it would then stay zero and all
// priorities would be equal.
std::uint32_t nextPriority(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state >> 32);
}

} // namespace

IndexedSequence::IndexedSequence(std::size_t count) : nodes(count) {
    // A tree over the items in order, each parent of higher priority than its children: the right spine
    // kept on a stack as the items come, each new one taking the lower part of the spine as its left.
    std::uint64_t state = kPrioritySeed;
    std::vector<std::uint32_t> spine;
    for (std::uint32_t item = 0; item < count; ++item) {
        nodes[item].priority = nextPriority(state);
        std::uint32_t last = kNone;
        // With priorities 5, 3, 8, item 1 becomes the right child of item 0; item 2 then pops both
        // and takes item 0, the last one popped, as its left child and becomes the root.
        while (!spine.empty() && nodes[spine.back()].priority < nodes[item].priority) {
            last = spine.back();
            spine.pop_back();
        }
        setLeft(item, last);
        // This replaces the popped nodes as the right child; they now hang under the new item.
        if (!spine.empty())
            setRight(spine.back(), item);
        spine.push_back(item);
    }
    root = spine.empty() ? kNone : spine.front();
    if (root != kNone)
        nodes[root].parent = kNone;
    // Counts from the leaves up: every child comes later than its parent in a walk from the root.
    std::vector<std::uint32_t> walk;
    walk.reserve(count);
    if (root != kNone)
        walk.push_back(root);
    // Goes by index because the vector grows during the loop.
    for (std::size_t i = 0; i < walk.size(); ++i)
        for (const std::uint32_t child : {nodes[walk[i]].left, nodes[walk[i]].right})
            if (child != kNone)
                walk.push_back(child);
    for (auto node = walk.rbegin(); node != walk.rend(); ++node)
        refresh(*node);
}

void IndexedSequence::refresh(std::uint32_t node) {
    nodes[node].count = 1 + countOf(nodes[node].left) + countOf(nodes[node].right);
}

void IndexedSequence::setLeft(std::uint32_t node, std::uint32_t child) {
    nodes[node].left = child;
    if (child != kNone)
        nodes[child].parent = node;
}

void IndexedSequence::setRight(std::uint32_t node, std::uint32_t child) {
    nodes[node].right = child;
    if (child != kNone)
        nodes[child].parent = node;
}

// Climbs to the root, adding a parent and its left subtree whenever the path comes up from the
// right. The item must be in the sequence: a removed one has no parent and would answer 0, like
// the first item.
std::size_t IndexedSequence::placeOf(std::size_t item) const {
    auto node = static_cast<std::uint32_t>(item);
    std::size_t place = countOf(nodes[node].left);
    for (std::uint32_t up = nodes[node].parent; up != kNone; node = up, up = nodes[up].parent)
        if (nodes[up].right == node)
            place += countOf(nodes[up].left) + 1;
    return place;
}

// The place must be lower than the number of items, as the loop ends only on a match. With 3 items
// on the left, place 5 becomes place 1 of the right subtree.
std::size_t IndexedSequence::itemAt(std::size_t place) const {
    std::uint32_t node = root;
    for (;;) {
        const std::size_t before = countOf(nodes[node].left);
        if (place == before)
            return node;
        if (place < before) {
            node = nodes[node].left;
        } else {
            place -= before + 1;
            node = nodes[node].right;
        }
    }
}

// Cuts a tree so that the first half holds the first place items and the second the rest; a place
// beyond the end puts everything in the first. Both halves come back as roots without a parent,
// which placeOf relies on to stop climbing.
IndexedSequence::Halves IndexedSequence::split(std::uint32_t tree, std::size_t place) {
    if (tree == kNone)
        return {kNone, kNone};
    const std::size_t before = countOf(nodes[tree].left);
    if (place <= before) {
        const Halves halves = split(nodes[tree].left, place);
        setLeft(tree, halves.second);
        refresh(tree);
        if (halves.first != kNone)
            nodes[halves.first].parent = kNone;
        nodes[tree].parent = kNone;
        return {halves.first, tree};
    }
    const Halves halves = split(nodes[tree].right, place - before - 1);
    setRight(tree, halves.first);
    refresh(tree);
    if (halves.second != kNone)
        nodes[halves.second].parent = kNone;
    nodes[tree].parent = kNone;
    return {tree, halves.second};
}

// Joins two trees, with all of first placed before all of second. The root of higher priority
// stays on top and the other tree is merged into its facing side, which keeps the order.
std::uint32_t IndexedSequence::merge(std::uint32_t first, std::uint32_t second) {
    if (first == kNone || second == kNone)
        return first == kNone ? second : first;
    if (nodes[first].priority > nodes[second].priority) {
        setRight(first, merge(nodes[first].right, second));
        refresh(first);
        nodes[first].parent = kNone;
        return first;
    }
    setLeft(second, merge(first, nodes[second].left));
    refresh(second);
    nodes[second].parent = kNone;
    return second;
}

// Cuts the tree before the item, cuts off that one node, and joins the remainder. The node is
// reset to a lone tree but keeps its priority, ready for insert.
void IndexedSequence::remove(std::size_t item) {
    const Halves below = split(root, placeOf(item));
    const Halves taken = split(below.second, 1);
    root = merge(below.first, taken.second);
    if (root != kNone)
        nodes[root].parent = kNone;
    const auto node = static_cast<std::uint32_t>(item);
    nodes[node].left = nodes[node].right = nodes[node].parent = kNone;
    nodes[node].count = 1;
}

// The item must be outside the tree, as remove leaves it, and the place counts without it. From 0,
// 1, 2, 3, remove(1) and insert(1, 3) give 0, 2, 3, 1. Larger places append.
void IndexedSequence::insert(std::size_t item, std::size_t place) {
    const Halves halves = split(root, std::min(place, rootCount()));
    root = merge(merge(halves.first, static_cast<std::uint32_t>(item)), halves.second);
    nodes[root].parent = kNone;
}

std::vector<std::size_t> IndexedSequence::order() const {
    std::vector<std::size_t> items;
    items.reserve(rootCount());
    std::vector<std::uint32_t> pending;
    // An in-order walk with its own stack instead of recursion; removed items do not appear.
    for (std::uint32_t node = root; node != kNone || !pending.empty();) {
        for (; node != kNone; node = nodes[node].left)
            pending.push_back(node);
        node = pending.back();
        pending.pop_back();
        items.push_back(node);
        node = nodes[node].right;
    }
    return items;
}
