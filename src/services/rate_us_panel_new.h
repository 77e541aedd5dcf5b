// The five-star rating panel: low ratings get a thank-you message, high ones the store page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

class RateUsPanelNew : public platform::Component {
    MALLDAY_COMPONENT(RateUsPanelNew)
public:
    static constexpr const char* kHasRatedKey = "HasRated";
    // The button click. The game's sound manager, which stands above the services, puts its click
    // here as it wakes; nothing plays without one.
    static inline std::function<void()> playClick;

    std::string email;
    std::string subject;
    std::string body;
    std::vector<platform::Ref<platform::SceneObject>> hollowStars;
    std::vector<platform::Ref<platform::SceneObject>> fillStars;
    platform::Ref<platform::SceneObject> yesBTN;
    platform::Ref<platform::SceneObject> noBTN;
    platform::Ref<platform::SceneObject> ThankYouMessage;
    int totalStars = 0;

    void Check_Star_Count(int num);
    void Enable_Star_Fill_Image(int num);
    void Disble_FillStars();
    void SendEmail_Or_Open_PlayStore();
    void SendEmail();
    static std::string MyEscapeURL(const std::string& url);

    void onWake() override;
    void describe(platform::Describer& d) override;
};

// Shows its object for OffTime seconds of game time, then hides it and stops the game's clock.
class ThankYouScript : public platform::Component {
    MALLDAY_COMPONENT(ThankYouScript)
public:
    float OffTime = 2.0f;
    float currentTime = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;
    void describe(platform::Describer& d) override;
};
