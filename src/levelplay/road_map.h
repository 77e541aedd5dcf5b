// The town's roads as a graph: junctions joined by streets, and the shortest way along them from
// any point to any other. The world's `RoadNetwork` holds the town's; the way finder shows it at
// the wheel and the autopilot drives it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

// Ground positions are (x, z) in metres, +z north.
class RoadMap {
public:
    struct Node {
        std::string name;
        glm::vec2 at;
    };

    int addNode(std::string name, glm::vec2 at);
    void addEdge(int a, int b);  // both ways
    // The junction called `name`, or -1.
    int find(const std::string& name) const;

    // Corners from `from` to `to` along the roads: the point of the road nearest `from`, the
    // junctions on the way, the point of the road nearest `to`, then `to` itself. Two points
    // on one street give no junction between them. Without streets, `to` alone.
    std::vector<glm::vec2> route(glm::vec2 from, glm::vec2 to) const;

    // Distance from `point` to the nearest street's centre line (very large without streets).
    float distanceToRoad(glm::vec2 point) const;

    bool empty() const { return edges_.empty(); }
    const std::vector<Node>& nodes() const { return nodes_; }

private:
    struct OnRoad {
        int edge = -1;
        glm::vec2 point{};
        float distance = 0.0f;
    };
    OnRoad nearest(glm::vec2 point) const;

    std::vector<Node> nodes_;
    std::vector<std::pair<int, int>> edges_;
};
