// The town's roads as the autopilot sees them: junctions joined by streets, and the shortest
// way along them from any point to any other.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace autopilot {

// Ground positions are (x, z) in metres, +z north.
class RoadMap {
public:
    struct Node {
        std::string name;
        glm::vec2 at;
    };

    // The streets of the shipped town, on their centre lines.
    static const RoadMap& town();

    int addNode(std::string name, glm::vec2 at);
    void addEdge(int a, int b);  // both ways

    // Corners from `from` to `to` along the roads: the point of the road nearest `from`, the
    // junctions on the way, the point of the road nearest `to`, then `to` itself. Two points
    // on one street give no junction between them.
    std::vector<glm::vec2> route(glm::vec2 from, glm::vec2 to) const;

    // Distance from `point` to the nearest street.
    float distanceToRoad(glm::vec2 point) const;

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

// Moves the inner corners of a route `offset` metres to the right of the way it runs, so a
// vehicle following it keeps to its lane. The first and the last points stay where they are.
std::vector<glm::vec2> keepRight(const std::vector<glm::vec2>& route, float offset);

}  // namespace autopilot
