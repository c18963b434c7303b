/*
 * Keeps an edited sequence as a tree whose nodes point at ranges of vectors held elsewhere, so no
 * graphic moves while blocks go in. An insert splits the tree at an index, makes a node for the
 * block and merges the three parts back in order. Each node's count covers its subtree, which lets
 * at() and split() find a place by number. At the end replacements() walks the ranges in order and
 * turns them into edits of the original list.
 */
#include "canvas/commands/InsertionsInTurn.h"

#include "model/VLDGraphic.h"

#include <algorithm>
#include <utility>

using platform::Ref;

InsertionsInTurn::InsertionsInTurn(const Graphics& list) : list(list) {
    // The parameter and the member name the same vector, so this node's source is &list;
    // replacements() tells the list's ranges from the blocks' by that address.
    root = makeNode(list, 0, list.size());
}

std::int32_t InsertionsInTurn::makeNode(const Graphics& source, std::size_t begin, std::size_t end) {
    // xorshift: any spread of priorities keeps the tree's depth near the logarithm of its nodes.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    // The push may move every node, so callers hold indices, not references, across this call.
    nodes.push_back({&source, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end), seed});
    nodes.back().count = end - begin;
    return static_cast<std::int32_t>(nodes.size() - 1);
}

void InsertionsInTurn::recount(std::int32_t node) {
    Node& n = nodes[node];
    n.count = countOf(n.left) + countOf(n.right) + (n.end - n.begin);
}

std::size_t InsertionsInTurn::size() const {
    return countOf(root);
}

const VLDGraphic& InsertionsInTurn::at(std::size_t index) const {
    std::int32_t node = root;
    for (;;) {
        const Node& n = nodes[node];
        const std::size_t below = countOf(n.left);
        if (index < below) {
            node = n.left;
            continue;
        }
        // Past the left subtree the index counts from this node's first graphic, and below, past
        // its own range, from the right subtree's first.
        index -= below;
        if (index < n.end - n.begin)
            return *(*n.source)[n.begin + index];
        index -= n.end - n.begin;
        node = n.right;
    }
}

std::pair<std::int32_t, std::int32_t> InsertionsInTurn::split(std::int32_t node, std::size_t index) {
    if (node < 0)
        return {-1, -1};
    const std::size_t below = countOf(nodes[node].left);
    const std::size_t own = nodes[node].end - nodes[node].begin;
    if (index <= below) {
        const auto [lower, upper] = split(nodes[node].left, index);
        nodes[node].left = upper;
        recount(node);
        return {lower, node};
    }
    if (index >= below + own) {
        const auto [lower, upper] = split(nodes[node].right, index - below - own);
        nodes[node].right = lower;
        recount(node);
        return {node, upper};
    }
    // The cut falls inside this node's range: its upper part becomes a node of its own, above the rest.
    const std::size_t cut = nodes[node].begin + (index - below);
    const std::int32_t tail = makeNode(*nodes[node].source, cut, nodes[node].end);
    nodes[node].end = static_cast<std::uint32_t>(cut);
    const std::int32_t upper = nodes[node].right;
    nodes[node].right = -1;
    recount(node);
    return {node, merge(tail, upper)};
}

// Everything in lower stands before everything in upper, so only the root is chosen, by priority;
// counts are redone as the recursion returns.
std::int32_t InsertionsInTurn::merge(std::int32_t lower, std::int32_t upper) {
    if (lower < 0)
        return upper;
    if (upper < 0)
        return lower;
    if (nodes[lower].priority > nodes[upper].priority) {
        nodes[lower].right = merge(nodes[lower].right, upper);
        recount(lower);
        return lower;
    }
    nodes[upper].left = merge(lower, nodes[upper].left);
    recount(upper);
    return upper;
}

void InsertionsInTurn::insert(std::size_t index, const Graphics& block) {
    if (block.empty())
        return;
    const auto [lower, upper] = split(root, std::min(index, size()));
    const std::int32_t added = makeNode(block, 0, block.size());
    root = merge(merge(lower, added), upper);
}

void InsertionsInTurn::collect(std::int32_t node, std::vector<const Node*>& ranges) const {
    if (node < 0)
        return;
    collect(nodes[node].left, ranges);
    if (nodes[node].end > nodes[node].begin)
        ranges.push_back(&nodes[node]);
    collect(nodes[node].right, ranges);
}

std::vector<GraphicReplacement> InsertionsInTurn::replacements() const {
    std::vector<const Node*> ranges;
    collect(root, ranges);
    std::vector<GraphicReplacement> runs;
    Graphics waiting;
    for (const Node* range : ranges) {
        const auto from = range->source->begin() + range->begin;
        const auto to = range->source->begin() + range->end;
        if (range->source != &list) {
            waiting.insert(waiting.end(), from, to);
            continue;
        }
        if (waiting.empty())
            continue;
        // The graphic the waiting ones lie directly below goes out and comes back above them.
        waiting.push_back(*from);
        runs.push_back({{*from}, std::move(waiting)});
        waiting.clear();
    }
    // Blocks above the top graphic have none to lie below. With A B C, X put in at 1 and Y then at
    // 4, the runs are B to X B and C to C Y; had a block also lain directly below C, its run would
    // be extended instead.
    if (!waiting.empty() && !list.empty()) {
        const Ref<VLDGraphic>& top = list.back();
        if (runs.empty() || runs.back().out.front() != top)
            runs.push_back({{top}, {top}});
        runs.back().in.insert(runs.back().in.end(), waiting.begin(), waiting.end());
    }
    return runs;
}
