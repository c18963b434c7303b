#pragma once

// A list of the numbers 0..n-1, in any order, that finds an item's place, the item at a place, and takes an
// item out or puts it in at a place, each in logarithmic time (a tree of items kept balanced by random
// priorities, each node counting the items under it). For replaying many moves within one long list, where
// each move on a plain array would shift the whole list.

#include <cstddef>
#include <cstdint>
#include <vector>

class IndexedSequence {
public:
    // The items 0..count-1 in that order.
    explicit IndexedSequence(std::size_t count);

    std::size_t size() const { return rootCount(); }
    // Where item stands; the item must be in the list.
    std::size_t placeOf(std::size_t item) const;
    // The item at place, which must be below size().
    std::size_t itemAt(std::size_t place) const;
    // Takes item out; the places above it move down by one.
    void remove(std::size_t item);
    // Puts an item not in the list in at place (at the end past it).
    void insert(std::size_t item, std::size_t place);
    // The items in their order.
    std::vector<std::size_t> order() const;

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Node {
        std::uint32_t left = kNone;
        std::uint32_t right = kNone;
        std::uint32_t parent = kNone;
        std::uint32_t count = 1;
        std::uint32_t priority = 0;
    };
    struct Halves {
        std::uint32_t first;
        std::uint32_t second;
    };

    std::uint32_t countOf(std::uint32_t node) const { return node == kNone ? 0 : nodes[node].count; }
    std::size_t rootCount() const { return countOf(root); }
    void refresh(std::uint32_t node);
    void setLeft(std::uint32_t node, std::uint32_t child);
    void setRight(std::uint32_t node, std::uint32_t child);
    // The first `place` items of tree and the rest, as two trees.
    Halves split(std::uint32_t tree, std::size_t place);
    std::uint32_t merge(std::uint32_t first, std::uint32_t second);

    std::vector<Node> nodes;
    std::uint32_t root = kNone;
};
