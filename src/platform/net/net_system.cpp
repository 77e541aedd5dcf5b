// The engine's part in web requests: the client is polled first thing every frame.
#include "platform/net/net.h"
#include "platform/scene/engine_core.h"

namespace platform {

namespace {
class NetSystem final : public EngineSystem {
public:
    void beginFrame() override { web().poll(); }
};
}  // namespace

void installNet(EngineCore& engine) {
    if (!engine.system<NetSystem>()) engine.addSystem(std::make_unique<NetSystem>());
}

}  // namespace platform
