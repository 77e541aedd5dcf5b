// The browser build's developer inspector: none (the inspector is a desktop tool, and its Dear
// ImGui is not built for the browser). Compiled in place of devtools.cpp and its panels.
#include "platform/devtools/devtools.h"

namespace platform {

Inspector* installInspector(EngineCore&) { return nullptr; }

}  // namespace platform
