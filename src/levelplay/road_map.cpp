// Shortest ways over the roads (Dijkstra over a handful of junctions).
#include "levelplay/road_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>

namespace {

// Projects p onto the line through a and b, then clamps t to the segment: from (0,0) to (10,0),
// the point (13,4) gives t = 1.3, held at 1, so the end (10,0). A zero-length segment skips the
// division and yields a.
glm::vec2 closestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    glm::vec2 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

// The returned index is what addEdge takes; nodes are only appended, so earlier indices stay
// valid.
int RoadMap::addNode(std::string name, glm::vec2 at) {
    nodes_.push_back({std::move(name), at});
    return int(nodes_.size()) - 1;
}

void RoadMap::addEdge(int a, int b) { edges_.emplace_back(a, b); }

int RoadMap::find(const std::string& name) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].name == name) return int(i);
    return -1;
}

RoadMap::OnRoad RoadMap::nearest(glm::vec2 point) const {
    OnRoad best;
    // The default distance of 0 would beat every street, so the search starts from the largest
    // float.
    best.distance = std::numeric_limits<float>::max();
    for (std::size_t e = 0; e < edges_.size(); ++e) {
        glm::vec2 on = closestOnSegment(nodes_[edges_[e].first].at, nodes_[edges_[e].second].at, point);
        float d = glm::distance(on, point);
        if (d < best.distance) best = {int(e), on, d};
    }
    return best;
}

float RoadMap::distanceToRoad(glm::vec2 point) const {
    return edges_.empty() ? std::numeric_limits<float>::max() : nearest(point).distance;
}

// With streets (0,0)-(100,0) and (100,0)-(100,50), going from (40,3) to (104,30) starts at (40,0)
// and ends on the road at (100,30). Entering the second street by (100,0) costs 60 + 30 = 90, by
// (100,50) 110 + 20 = 130, so the route turns at (100,0).
std::vector<glm::vec2> RoadMap::route(glm::vec2 from, glm::vec2 to) const {
    if (edges_.empty()) return {to};
    OnRoad start = nearest(from), goal = nearest(to);
    std::vector<glm::vec2> out;
    auto push = [&out](glm::vec2 p) {
        // Skips a corner within half a metre of the last one kept; `to` itself is dropped when it
        // lies that close.
        if (out.empty() || glm::distance(out.back(), p) > 0.5f) out.push_back(p);
    };
    push(start.point);
    if (start.edge != goal.edge) {
        // Dijkstra from the start point's two junctions (at their distances along the street).
        const int n = int(nodes_.size());
        std::vector<float> cost(std::size_t(n), std::numeric_limits<float>::max());
        std::vector<int> previous(std::size_t(n), -1);
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        for (int end : {edges_[start.edge].first, edges_[start.edge].second}) {
            cost[end] = glm::distance(start.point, nodes_[end].at);
            open.push({cost[end], end});
        }
        while (!open.empty()) {
            auto [c, node] = open.top();
            open.pop();
            // A cheaper way pushes a second entry for the junction, so the dearer one is stale
            // when it surfaces.
            if (c > cost[node]) continue;
            for (auto [a, b] : edges_) {
                int next = a == node ? b : b == node ? a : -1;
                if (next < 0) continue;
                float through = c + glm::distance(nodes_[node].at, nodes_[next].at);
                if (through < cost[next]) {
                    cost[next] = through;
                    previous[next] = node;
                    open.push({through, next});
                }
            }
        }
        // Stays -1 when no streets link the two ends; the route then holds no junctions.
        int last = -1;
        float bestCost = std::numeric_limits<float>::max();
        for (int end : {edges_[goal.edge].first, edges_[goal.edge].second}) {
            float total = cost[end] + glm::distance(nodes_[end].at, goal.point);
            if (total < bestCost) bestCost = total, last = end;
        }
        std::vector<int> chain;
        for (int node = last; node >= 0; node = previous[node]) chain.push_back(node);
        std::reverse(chain.begin(), chain.end());
        for (int node : chain) push(nodes_[node].at);
    }
    push(goal.point);
    push(to);
    return out;
}
