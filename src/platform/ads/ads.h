// The ads facility: the two ad-service interfaces and the analytics service, with the local
// implementations this machine runs: test ads drawn by the game (test_ads.h), the JSON-lines sink
// (jsonl_sink.h) and the OpenTelemetry uploader with its backlog (otlp_uploader.h).
//
//   installAds(engine);                       // test ads move on and analytics send, every frame
//   adMediation().showInterstitial(3);        // a card labelled "TEST AD" until closed
//   analyticsService().customEvent("level-1-play");
#pragma once

#include "platform/ads/ad_services.h"
#include "platform/ads/analytics_service.h"
#include "platform/ads/interstitial_pacing.h"
#include "platform/ads/jsonl_sink.h"
#include "platform/ads/otlp_uploader.h"
#include "platform/ads/test_ads.h"

namespace platform {

class EngineCore;

// Adds the system that moves the test ads on and lets the analytics sinks send, once a frame.
void installAds(EngineCore& engine);

}  // namespace platform
