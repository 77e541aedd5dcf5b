// The cross-promotion sequence: group and enable answers, the feed, then the icons one by one.
#include "services/cross_promotion_server_controller.h"

#include "platform/base/log.h"
#include "platform/net/image_decode.h"
#include "platform/net/url_escape.h"
#include "platform/render/sprites.h"
#include "platform/system/app_config.h"
#include "platform/system/application.h"
#include "platform/ui/sprites.h"
#include "services/cross_promo_client_controller.h"

namespace {

// Starts from the default limits and replaces only the body size, so each kind of request can set
// its own cap.
platform::WebLimits limitsFor(std::size_t maxBody) {
    platform::WebLimits limits;
    limits.maxBodyBytes = maxBody;
    return limits;
}

}  // namespace

// Both addresses come from the configuration, with the header's constants as fallbacks. The list's
// store links use storeBaseURL, which stays empty until onWake copies googleStoreBaseURL into it.
CrossPromotionServerController::CrossPromotionServerController()
    : googleStoreBaseURL(platform::appConfig().get("storeAppPageWebBase", kDefaultStoreBase)),
      baseURL(platform::appConfig().get("crossPromotionBaseUrl", kDefaultBaseURL)) {}

void CrossPromotionServerController::onWake() { storeBaseURL = googleStoreBaseURL; }

void CrossPromotionServerController::onEnable() {
    // The object survives every load: one fetch per run, however often it is enabled again. A
    // copy that came with a later scene is on its way out (its presenter gave way) and fetches
    // nothing.
    if (fetched_ || object().destroyPending()) return;
    // Set before the requests go out, so a failed sequence is not retried on the next enable. The
    // flag guards only this path: GetApps called directly starts the sequence again.
    fetched_ = true;
    GetApps();
}

// Releases every sprite registered by LoadIcons; spriteIds_ is the record of what this object must
// give back.
void CrossPromotionServerController::onDestroy() {
    for (int id : spriteIds_) platform::releaseSpriteTexture(id);
    spriteIds_.clear();
}

// Each request in this file goes through here, so requested_ lists addresses in sending order,
// including those that later fail.
platform::WebRequest CrossPromotionServerController::send(const std::string& url, std::size_t maxBody) {
    requested_.push_back(url);
    return platform::web().get(url, limitsFor(maxBody));
}

void CrossPromotionServerController::GetApps() {
    try {
        startRoutine("GetGroup", GetGroup());
    } catch (const std::exception& e) {
        platform::logInfo(e.what());
    }
}

// First link of a chain in which each routine starts the next only on success: GetGroup, GetJSON,
// LoadIcons, then the presenter's cycle. The two requests run one after the other, and the enable
// request is sent even if the group request failed, since both results are examined afterwards.
platform::Routine CrossPromotionServerController::GetGroup() {
    const std::string id = platform::application().packageIdentifier();
    const std::string groupAddress = baseURL + controllerName + id;
    const std::string enableAddress = baseURL + controllerName2 + id;

    platform::WebRequest groupRequest = send(groupAddress, platform::WebLimits::kTextBody);
    co_await platform::untilDone(groupRequest);
    platform::WebRequest enableRequest = send(enableAddress, platform::WebLimits::kTextBody);
    co_await platform::untilDone(enableRequest);

    if (groupRequest->failed()) {
        platform::logInfo("cross-promotion group request failed: " + groupRequest->error);
        co_return;
    }
    group = groupRequest->body;
    // A failed enable request becomes an empty answer, which is not "1", so promotion stays off.
    IsEnabled = enableRequest->failed() ? std::string() : enableRequest->body;
    platform::logInfo(IsEnabled);
    platform::logInfo(group);
    // The whole body must equal one of the three names. The comparison is exact: "Group1" followed
    // by a line break would not match, and the sequence would end here.
    if (group != Name1 && group != Name2 && group != Name3) {
        platform::logInfo("PackageName Missmatch");
        co_return;
    }
    if (IsEnabled == "1") startRoutine("GetJSON", GetJSON());
}

// Fetches the feed once, parses it as a job that the routine waits for, and passes on only the
// member named after this game's group.
platform::Routine CrossPromotionServerController::GetJSON() {
    platform::WebRequest feed = send(baseURL + packagesURL, platform::WebLimits::kTextBody);
    co_await platform::untilDone(feed);
    if (feed->failed()) {
        platform::logInfo("cross-promotion feed request failed: " + feed->error);
        co_return;
    }
    std::shared_ptr<platform::JsonParseJob> parse = platform::JsonParseJob::start(feed->body);
    co_await platform::untilParsed(parse);
    if (!parse->document().ok()) {
        // A feed we cannot read ends the sequence like a failed request: no icons this run.
        platform::logError("cross-promotion feed is not usable JSON: " + parse->error());
        co_return;
    }
    startRoutine("LoadIcons", LoadIcons(parse->document().root().member(group), group));
}

// Loads icons strictly one at a time: each pass waits for its request before the next begins, and
// the presenter starts after the last one.
platform::Routine CrossPromotionServerController::LoadIcons(platform::JsonNode jsonNode, std::string Group) {
    const std::string id = platform::application().packageIdentifier();
    totalApps = jsonNode.size();
    // Caps the loop and the count given to the presenter together. A feed of 250 names leads to
    // 100 icon requests and 100 textures.
    if (totalApps > kMaxPromotedGames) {
        platform::logError("cross-promotion feed lists " + std::to_string(totalApps) + " games; the first " +
                           std::to_string(kMaxPromotedGames) + " are used");
        totalApps = kMaxPromotedGames;
    }
    for (int i = 0; i < totalApps; ++i) {
        DummyCheck = jsonNode.at(i).asString();
        // A package name from the feed is one component of each address: escaped, a '/', '?' or
        // '#' in it cannot reach another path on the server or another store page.
        const std::string escapedName = platform::escapeUrlComponent(DummyCheck);
        platform::WebRequest icon =
            send(baseURL + iconsURL + escapedName + iconsExtention, platform::WebLimits::kImageBody);
        co_await platform::untilDone(icon);

        // A 100 by 100 stand-by image, replaced only when the download and the decoding both
        // succeed. A game whose icon fails still gets a list entry, so one bad image costs neither
        // its store link nor the rest of the list.
        platform::ImageData pixels(100, 100);
        platform::DecodedImage decoded;
        std::string error;
        if (icon->failed()) platform::logInfo("cross-promotion icon " + DummyCheck + " not fetched: " + icon->error);
        else if (!platform::decodeDownloadedImage(icon->body, decoded, error))
            platform::logError("cross-promotion icon " + DummyCheck + " refused: " + error);
        else pixels = platform::imageFromRgba(decoded.width, decoded.height, decoded.rgba.data(), decoded.rgba.size());
        // The member holds only the latest texture, being overwritten on each pass; the sprite
        // registered next is what the list entry refers to by name.
        texture = platform::makeTexture(std::move(pixels));
        int spriteId = platform::registerSpriteTexture(texture);
        // Must be recorded here, because onDestroy releases only the ids found in this list.
        spriteIds_.push_back(spriteId);
        // The link is the store base plus the escaped name, the same form the presenter builds for
        // the running game. Changing one without the other would break its comparison and let the
        // game advertise itself.
        CrossPromotionApps.emplace_back(storeBaseURL + escapedName, platform::textureSpriteName(spriteId));
    }
    if (DummyCheck != id) {
        // The presenter is looked up on this same scene object. Without one, the loaded list stays
        // unused and presenterStarted_ stays false.
        auto* presenter = object().getComponent<CrossPromoClientController>();
        if (presenter) {
            presenterStarted_ = true;
            startRoutine("poulateButtonData",
                         presenter->poulateButtonData(CrossPromotionApps, totalApps, storeBaseURL));
        }
    }
}

void CrossPromotionServerController::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, googleStoreBaseURL, storeBaseURL, baseURL, packagesURL, controllerName, controllerName2,
                   iconsExtention, iconsURL, totalApps, Name1, Name2, Name3, group, IsEnabled, DummyCheck);
    d.operation("GetApps", [this] { GetApps(); });
    d.operation("appCount", [this] { return int(CrossPromotionApps.size()); });
    d.operation("presenterStarted", [this] { return presenterStarted_; });
    // A complete run with 3 games counts 6 requests: group, enable, feed and three icons. A run
    // that stops at the group or enable answer counts 2.
    d.operation("requestCount", [this] { return int(requested_.size()); });
}
