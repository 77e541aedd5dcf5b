// The engine's part in ads and analytics: one tick a frame, after the frame's input.
#include "platform/ads/ads.h"
#include "platform/scene/engine_core.h"

namespace platform {

namespace {
class AdsSystem final : public EngineSystem {
public:
    explicit AdsSystem(EngineCore& engine) : engine_(engine) {}
    void beginFrame() override {
        testAds().update(engine_.clock().unscaledDeltaTime());
        analyticsService().poll();
    }

private:
    EngineCore& engine_;
};
}  // namespace

void installAds(EngineCore& engine) {
    if (!engine.system<AdsSystem>()) engine.addSystem(std::make_unique<AdsSystem>(engine));
}

}  // namespace platform
