// The cross-promotion feed client: once a run it asks the maker's server for this game's group,
// whether promotion is on, the feed of games, and one icon per game, then starts the presenter.
#pragma once

#include <string>
#include <vector>

#include "platform/net/json_document.h"
#include "platform/net/web_client.h"
#include "platform/render/image.h"
#include "platform/scene/scene.h"
#include "services/app_details.h"

class CrossPromotionServerController : public platform::Component {
    MALLDAY_COMPONENT(CrossPromotionServerController)
public:
    // The reference server's address (tools/promo-server) and the store's web app page; both
    // are settings ("crossPromotionBaseUrl", "storeAppPageWebBase") that a build's config sets.
    static constexpr const char* kDefaultBaseURL = "http://127.0.0.1:8765/CrossPromotion/";
    static constexpr const char* kDefaultStoreBase = "https://play.google.com/store/apps/details?id=";
    // A feed may list at most this many games: each costs a request and a texture, and a feed of
    // a hundred thousand empty names fits in the size limit.
    static constexpr int kMaxPromotedGames = 100;

    CrossPromotionServerController();

    std::vector<AppDetails> CrossPromotionApps;
    std::string googleStoreBaseURL;
    std::string storeBaseURL;
    std::string baseURL;
    platform::TextureRef texture;
    std::string packagesURL = "MoreApps.json";
    std::string controllerName = "GroupsController.php?unique_identifier=";
    std::string controllerName2 = "EnableController.php?unique_identifier=";
    std::string iconsExtention = ".png";
    std::string iconsURL = "Icons/";
    int totalApps = 0;
    std::string Name1 = "Group1", Name2 = "Group2", Name3 = "Group3";
    std::string group;
    std::string IsEnabled;
    std::string DummyCheck;

    void GetApps();
    platform::Routine GetGroup();
    platform::Routine GetJSON();
    platform::Routine LoadIcons(platform::JsonNode jsonNode, std::string Group);

    // Every address requested, in order, and whether the presenter was started (tests, driver).
    const std::vector<std::string>& requested() const { return requested_; }
    bool presenterStarted() const { return presenterStarted_; }

    void onWake() override;
    void onEnable() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    platform::WebRequest send(const std::string& url, std::size_t maxBody);
    std::vector<std::string> requested_;
    std::vector<int> spriteIds_;
    bool fetched_ = false;
    bool presenterStarted_ = false;
};
