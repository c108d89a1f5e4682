/*
 * Measures and reduces the spread of node numbers within elements held as plain lists of node
 * numbers. profileNumbering builds node adjacency from the lists and finds, for each connected
 * part, a start far from the rest with two breadth-first sweeps of lastLevel. It numbers the part
 * breadth-first with neighbours in rising degree, then reverses the order, which lowers the spread
 * that largestSpread reports.
 */
#include "exchange/profile.h"

#include <algorithm>
#include <queue>

namespace strakel::exchange {

// Element {3, 9, 5} has a spread of 6; empty elements are skipped, and an empty list gives 0.
int largestSpread(const std::vector<std::vector<int>>& elements) {
    int largest = 0;
    for (const auto& nodes : elements)
        if (!nodes.empty()) {
            const auto [lo, hi] = std::minmax_element(nodes.begin(), nodes.end());
            largest = std::max(largest, *hi - *lo);
        }
    return largest;
}

namespace {

using Graph = std::vector<std::vector<int>>;

// Breadth-first levels from START over the unvisited part; returns the last level's nodes.
std::vector<int> lastLevel(const Graph& g, int start, std::vector<int>& depth) {
    // DEPTH is shared between calls and reset here, so the search reaches every node joined to
    // START; it needs an entry for every node index.
    std::fill(depth.begin(), depth.end(), -1);
    std::queue<int> q;
    q.push(start);
    depth[static_cast<std::size_t>(start)] = 0;
    int deepest = 0;
    std::vector<int> order;
    while (!q.empty()) {
        const int n = q.front();
        q.pop();
        order.push_back(n);
        deepest = std::max(deepest, depth[static_cast<std::size_t>(n)]);
        for (int m : g[static_cast<std::size_t>(n)])
            if (depth[static_cast<std::size_t>(m)] < 0) {
                depth[static_cast<std::size_t>(m)] = depth[static_cast<std::size_t>(n)] + 1;
                q.push(m);
            }
    }
    // The deepest nodes come back in the order the search reached them.
    std::vector<int> last;
    for (int n : order)
        if (depth[static_cast<std::size_t>(n)] == deepest) last.push_back(n);
    return last;
}

} // namespace

std::vector<int> profileNumbering(const std::vector<std::vector<int>>& elements, int nodes) {
    // Index 0 is unused so that nodes are indexed by their own number; node numbers outside
    // 1..NODES are ignored.
    const auto size = static_cast<std::size_t>(nodes) + 1;
    Graph g(size);
    for (const auto& e : elements)
        for (int a : e)
            for (int b : e)
                if (a != b && a >= 1 && a <= nodes && b >= 1 && b <= nodes)
                    g[static_cast<std::size_t>(a)].push_back(b);
    auto degree = [&](int n) { return g[static_cast<std::size_t>(n)].size(); };
    for (auto& list : g) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    // Degrees are read only after repeats are removed. Neighbours then go in rising degree, ties
    // broken by number, which sets the order in which nodes join the queue.
    for (auto& list : g)
        std::sort(list.begin(), list.end(), [&](int a, int b) {
            return degree(a) != degree(b) ? degree(a) < degree(b) : a < b;
        });

    std::vector<int> order;
    std::vector<char> placed(size, 0);
    std::vector<int> depth(size, -1);
    // Every unplaced node seeds a part, so a node in no element is numbered alone and ORDER ends
    // with NODES entries.
    for (int seed = 1; seed <= nodes; ++seed) {
        if (placed[static_cast<std::size_t>(seed)]) continue;
        // A start far from the rest of its part: twice to the least-degree node of the deepest
        // level.
        int start = seed;
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<int> last = lastLevel(g, start, depth);
            // LAST is never empty, since START sits at depth 0; min_element keeps the earliest of
            // equal degrees.
            start = *std::min_element(last.begin(), last.end(),
                                      [&](int a, int b) { return degree(a) < degree(b); });
        }
        std::queue<int> q;
        q.push(start);
        placed[static_cast<std::size_t>(start)] = 1;
        while (!q.empty()) {
            const int n = q.front();
            q.pop();
            order.push_back(n);
            for (int m : g[static_cast<std::size_t>(n)])
                if (!placed[static_cast<std::size_t>(m)]) {
                    placed[static_cast<std::size_t>(m)] = 1;
                    q.push(m);
                }
        }
    }
    std::vector<int> result(size, 0);
    const int count = static_cast<int>(order.size());
    // The first node placed gets COUNT and the last gets 1: order 4, 2, 1, 3 gives result[4] = 4,
    // result[2] = 3, result[1] = 2 and result[3] = 1.
    for (int k = 0; k < count; ++k)
        result[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = count - k;
    return result;
}

} // namespace strakel::exchange
