// Reading the world's street list into a graph.
#include "levelplay/road_network.h"

#include "platform/base/log.h"

// Turns the world's junction and street lists into a RoadMap and hands it out, or a shared empty
// map while no network is set. Junctions go in before streets, because each street finds its ends
// by name. Rebuilding starts from an empty map, so nothing is added twice.
const RoadMap& RoadNetwork::current() {
    static const RoadMap none;
    return instance ? instance->map() : none;
}

void RoadNetwork::rebuild() {
    map_ = RoadMap();
    if (junctionNames.size() != junctions.size())
        platform::logError("road network: " + std::to_string(junctionNames.size()) + " junction names for " +
                           std::to_string(junctions.size()) + " junctions");
    for (std::size_t i = 0; i < junctions.size() && i < junctionNames.size(); ++i)
        map_.addNode(junctionNames[i], {junctions[i].x, junctions[i].z});
    for (const std::string& street : streets) {
        // Only the first dash splits, so a junction name containing one cannot be matched as the
        // first end.
        const std::size_t dash = street.find('-');
        const int a = dash == std::string::npos ? -1 : map_.find(street.substr(0, dash));
        const int b = dash == std::string::npos ? -1 : map_.find(street.substr(dash + 1));
        if (a < 0 || b < 0 || a == b) {
            platform::logError("road network: street \"" + street + "\" does not join two known junctions");
            continue;
        }
        map_.addEdge(a, b);
    }
}
