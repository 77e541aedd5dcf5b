// The navigation facility: walkable geometry, the mesh built from it, path queries and crowd agents.
//
//   installNavigation(engine, dataFolder);                 // once, with the other systems
//   floor->addComponent<NavMeshSource>()->shape = NavMeshSource::Shape::Plane;
//   auto* agent = walker->addComponent<NavAgent>();
//   agent->setDestination(target->transform().position());
//
// The mesh is built when a scene loads (and again the frame after a source is enabled or
// disabled), read from the cache folder when a valid file for the same geometry and settings is
// there. Agents move in the crowd update at the start of each frame (see NavigationSystem).
#pragma once

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/navigation_system.h"

namespace platform {

class ComponentTypes;

// Registers NavMeshSource and NavAgent so scene files can name them.
void registerNavComponents(ComponentTypes& types);

}  // namespace platform
