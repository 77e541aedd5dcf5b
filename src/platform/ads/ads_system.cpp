// The engine's part in ads and analytics: one tick a frame, after the frame's input.
#include "platform/ads/ads.h"
#include "platform/app/engine.h"

namespace platform {

namespace {
class AdsSystem final : public EngineSystem {
public:
    explicit AdsSystem(Engine& engine) : engine_(engine) {}
    void beginFrame() override {
        testAds().update(engine_.clock().unscaledDeltaTime());
        analyticsService().poll();
    }

private:
    Engine& engine_;
};
}  // namespace

void installAds(Engine& engine) {
    if (!engine.system<AdsSystem>()) engine.addSystem(std::make_unique<AdsSystem>(engine));
}

}  // namespace platform
