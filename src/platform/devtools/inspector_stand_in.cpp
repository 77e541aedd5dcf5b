// In the browser the game has no developer inspector: F1's panels are a desktop tool, and Dear
// ImGui is not built for the browser. The browser build compiles this file instead of devtools.cpp.
#include "platform/devtools/devtools.h"

namespace platform {

Inspector* installInspector(EngineCore&) { return nullptr; }

}  // namespace platform
