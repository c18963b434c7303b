#pragma once

#include "document/GraphicReplacement.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VLDGraphic;

// Where blocks of graphics put into a layer's list one after another, each at its own index of the list as
// the blocks before it left it, end up, worked out without moving the list for each: the list and the
// blocks are held as ranges in a tree ordered by place, so that a block costs the logarithm of the number
// of blocks rather than the length of the list.
class InsertionsInTurn {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    // list: the layer's list as it stands, unchanged while this lasts; it must not be empty.
    explicit InsertionsInTurn(const Graphics& list);
    InsertionsInTurn(const InsertionsInTurn&) = delete;
    InsertionsInTurn& operator=(const InsertionsInTurn&) = delete;

    // The length of the list with the blocks in.
    std::size_t size() const;
    // The graphic at index of the list with the blocks in; index is below size().
    const VLDGraphic& at(std::size_t index) const;
    // Puts block in at index, clamped to size(); the block is read, not copied, and must outlive this.
    void insert(std::size_t index, const Graphics& block);
    // The replacements that turn the list into the list with the blocks in: the graphics put in directly
    // below one of the list's go in with it in its place, those above the top one with the top one.
    std::vector<GraphicReplacement> replacements() const;

private:
    // A range of the list's or of a block's graphics, a node of a tree ordered by place and balanced by
    // random priorities.
    struct Node {
        const Graphics* source;
        std::uint32_t begin;
        std::uint32_t end;
        std::uint32_t priority;
        std::int32_t left = -1;
        std::int32_t right = -1;
        std::size_t count = 0; // graphics in the node's subtree
    };

    const Graphics& list;
    std::vector<Node> nodes;
    std::int32_t root = -1;
    std::uint32_t seed = 0x9e3779b9u;

    std::int32_t makeNode(const Graphics& source, std::size_t begin, std::size_t end);
    std::size_t countOf(std::int32_t node) const { return node < 0 ? 0 : nodes[node].count; }
    void recount(std::int32_t node);
    // The tree's first index graphics and the rest, a range cut in two where index falls inside it.
    std::pair<std::int32_t, std::int32_t> split(std::int32_t node, std::size_t index);
    std::int32_t merge(std::int32_t lower, std::int32_t upper);
    // The nodes' ranges in the order of the list.
    void collect(std::int32_t node, std::vector<const Node*>& ranges) const;
};
