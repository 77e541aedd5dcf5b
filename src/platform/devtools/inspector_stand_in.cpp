// Builds without Dear ImGui have no developer inspector: the browser page (F1's panels are a
// desktop tool) and the fuzz targets compile this file instead of devtools.cpp.
#include "platform/devtools/devtools.h"

namespace platform {

Inspector* installInspector(EngineCore&) { return nullptr; }

}  // namespace platform
