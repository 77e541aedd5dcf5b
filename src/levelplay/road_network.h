// The town's streets as the world lays them out: its junctions and the streets joining them.
// The way finder shows the way along them at the wheel and the autopilot drives them, both from
// this one graph.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "levelplay/road_map.h"
#include "platform/scene/scene.h"

class RoadNetwork : public platform::Component {
    MALLDAY_COMPONENT(RoadNetwork)
public:
    static inline platform::Ref<RoadNetwork> instance;  // the world's roads; empty without a world

    std::vector<std::string> junctionNames;  // one per junction, as the streets name them
    std::vector<glm::vec3> junctions;        // where each junction's middle lies (y is ignored)
    std::vector<std::string> streets;        // "A-B": a street between junctions A and B, both ways

    // The graph as of the last wake; a street naming an unknown junction is left out with a log line.
    const RoadMap& map() const { return map_; }
    // The world's roads, or an empty graph when there are none.
    static const RoadMap& current();

    // Builds the graph from the fields above.
    void rebuild();

    void onWake() override {
        rebuild();
        instance = this;
    }
    void describe(platform::Describer& d) override { MALLDAY_FIELDS(d, junctionNames, junctions, streets); }

private:
    RoadMap map_;
};
