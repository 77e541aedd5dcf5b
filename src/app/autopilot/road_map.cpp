// Shortest ways over the roads (Dijkstra over a handful of junctions).
#include "app/autopilot/road_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>

namespace autopilot {
namespace {

// Projects `p` onto the line through `a` and `b`, and clamps the fraction to 0..1 so a point
// beyond an end gives that end. With `a` and `b` equal the division would be by zero, so the
// fraction is 0 and the answer is `a`. From (0, -80) to (0, -20) with `p` at (5, -50), it is 1800
// / 3600 = 0.5, giving (0, -50).
glm::vec2 closestOnSegment(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    glm::vec2 ab = b - a;
    float lengthSquared = glm::dot(ab, ab);
    float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

const RoadMap& RoadMap::town() {
    // Main Street runs south to north through the town to the mall; the cross streets meet it at
    // the junctions; Mall Road passes the plaza and turns into the parking area.
    static const RoadMap map = [] {
        RoadMap m;
        int s = m.addNode("S", {0, -140}), h = m.addNode("H", {0, -130});
        int j1 = m.addNode("J1", {0, -80}), j2 = m.addNode("J2", {0, -20}), j3 = m.addNode("J3", {0, 50});
        int ow = m.addNode("OW", {-70, -80}), oe = m.addNode("OE", {70, -80});
        int ew = m.addNode("EW", {-70, -20}), ee = m.addNode("EE", {70, -20});
        int mw = m.addNode("MW", {-70, 50}), me = m.addNode("ME", {70, 50});
        int pt = m.addNode("PT", {50, 50}), pe = m.addNode("PE", {50, 63});
        int pa = m.addNode("PA", {50, 74}), pn = m.addNode("PN", {50, 84}), pz = m.addNode("PZ", {0, 58});
        // Streets join only where they share a node, so the street from J3 to ME is entered as two
        // edges meeting at PT, where the way to PE branches off.
        for (auto [a, b] : {std::pair{s, h},
                            {h, j1},
                            {j1, j2},
                            {j2, j3},
                            {ow, j1},
                            {j1, oe},
                            {ew, j2},
                            {j2, ee},
                            {mw, j3},
                            {j3, pt},
                            {pt, me},
                            {pt, pe},
                            {pe, pa},
                            {pa, pn},
                            {j3, pz}})
            m.addEdge(a, b);
        return m;
    }();
    return map;
}

// The returned index is how edges and routes refer to the node, so nodes must keep their order
// once added.
int RoadMap::addNode(std::string name, glm::vec2 at) {
    nodes_.push_back({std::move(name), at});
    return int(nodes_.size()) - 1;
}

void RoadMap::addEdge(int a, int b) { edges_.emplace_back(a, b); }

// Tries each street in turn. The strict comparison keeps the earlier one on a tie, as at a
// junction. Without edges the result's `edge` stays -1, which is why both callers check for an
// empty map first.
RoadMap::OnRoad RoadMap::nearest(glm::vec2 point) const {
    OnRoad best;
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

std::vector<glm::vec2> RoadMap::route(glm::vec2 from, glm::vec2 to) const {
    if (edges_.empty()) return {to};
    OnRoad start = nearest(from), goal = nearest(to);
    std::vector<glm::vec2> out;
    // Drops a point within half a metre of the last one kept, so a start on a junction, or a `to`
    // already on the road, adds no tiny leg.
    auto push = [&out](glm::vec2 p) {
        if (out.empty() || glm::distance(out.back(), p) > 0.5f) out.push_back(p);
    };
    push(start.point);
    // On one shared street the straight line along it is the way, so the search is skipped.
    if (start.edge != goal.edge) {
        // Dijkstra from the start point's two junctions (at their distances along the street).
        const int n = int(nodes_.size());
        std::vector<float> cost(std::size_t(n), std::numeric_limits<float>::max());
        std::vector<int> previous(std::size_t(n), -1);
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        // The start lies partway along a street, so both its ends go in with their own distance
        // from it. Neither has a previous node, which is where the walk back stops.
        for (int end : {edges_[start.edge].first, edges_[start.edge].second}) {
            cost[end] = glm::distance(start.point, nodes_[end].at);
            open.push({cost[end], end});
        }
        while (!open.empty()) {
            auto [c, node] = open.top();
            open.pop();
            // The queue can't lower an entry's cost, so a node found again more cheaply is pushed
            // twice; this skips the outdated entry.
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
        int last = -1;
        float bestCost = std::numeric_limits<float>::max();
        // The goal can be entered from either end of its street. An end never reached still costs
        // the largest float, which a few metres more don't change, so it fails the strict test;
        // with both unreached, `last` stays -1 and no junctions are added.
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

std::vector<glm::vec2> keepRight(const std::vector<glm::vec2>& route, float offset) {
    std::vector<glm::vec2> out = route;
    // Turns the direction a quarter clockwise: north (0, 1) gives (1, 0). Coincident points have
    // no direction and give zero.
    auto right = [](glm::vec2 a, glm::vec2 b) {
        glm::vec2 d = b - a;
        float length = glm::length(d);
        return length > 1e-4f ? glm::vec2(d.y, -d.x) / length : glm::vec2(0.0f);
    };
    for (std::size_t i = 1; i + 1 < route.size(); ++i) {
        glm::vec2 side = right(route[i - 1], route[i]) + right(route[i], route[i + 1]);
        float length = glm::length(side);
        if (length < 1e-4f) continue;  // a U-turn: stay on the centre line
        // At a right-angle corner the two lanes meet offset·√2 out along the bisector.
        float cosHalf = length / 2.0f;
        // `cosHalf` is the cosine of half the turn. North then east with an offset of 2 sums to
        // (1, -1), length 1.41, so the corner moves by (2, -2). The floor of 0.5 keeps a sharp
        // turn from throwing the corner further than twice the offset.
        out[i] = route[i] + side / length * (offset / std::max(cosHalf, 0.5f));
    }
    return out;
}

}  // namespace autopilot
