// The cross-promotion icon presenter: one of the maker's other games at a time, cycling every
// five seconds, placed per screen, opening the game's store page when tapped.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/scene.h"
#include "platform/ui/ui.h"
#include "services/app_details.h"

class CrossPromoClientController : public platform::Component {
    MALLDAY_COMPONENT(CrossPromoClientController)
public:
    enum class ScreeName : int { MainMenu = 0, Loading = 1, GamePlay = 2, ItemSelection = 3 };
    enum class StatusOfCrossButtonShow : int { NO = 0, YES = 1 };

    // One placement, as the scene lists it (parallel lists "_crossPromoModel.<field>").
    struct CrossPromoModel {
        ScreeName _screenName = ScreeName::MainMenu;
        StatusOfCrossButtonShow hideButtonShowstatus = StatusOfCrossButtonShow::NO;
        glm::vec3 iconPosition{0.0f};
        glm::vec2 iconSize{150.0f, 150.0f};
    };

    static constexpr double kCycleSeconds = 5.0;
    static constexpr double kHiddenSeconds = 8.0;

    // The surviving presenter, or a placeholder (no scene object) whose calls do nothing.
    static CrossPromoClientController& Instance();
    bool isPlaceholder() const;

    int currentIndex = 0;
    platform::Ref<platform::UiButton> _crossPromoBtn;
    platform::Ref<platform::UiImage> _bagde;
    std::string currentURL;
    platform::Ref<platform::SceneObject> _crossPromoPannel;
    platform::Ref<platform::SceneObject> _hideButton;
    bool HideFlag = false;

    int modelCount() const { return int(modelHideButton_.size()); }
    CrossPromoModel model(int index) const;

    void ShowIcons(ScreeName _screenName);
    void HideIcons();
    platform::Routine poulateButtonData(std::vector<AppDetails> appData, int totalApps, std::string storeBaseURL);
    void OnClick();
    void HideBtnClick();
    void ShowIconsAfterHiddenInterval();

    // Whether the panel is placed (scale 1) and for which screen; and whether a player sees it.
    bool iconsShown() const { return iconsShown_; }
    int placedFor() const { return placedFor_; }
    bool iconVisible() const;

    void onWake() override;
    void onFirstFrame() override;
    void describe(platform::Describer& d) override;

private:
    void setPanelScale(float scale);
    // One placement per screen until the scene says otherwise: top left, hide button on.
    std::vector<int> modelScreen_{0, 1, 2, 3}, modelHideButton_{1, 1, 1, 1};
    std::vector<glm::vec3> modelPosition_ = std::vector<glm::vec3>(4, glm::vec3(40.0f, -40.0f, 0.0f));
    std::vector<glm::vec3> modelSize_ =
        std::vector<glm::vec3>(4, glm::vec3(150.0f, 150.0f, 0.0f));  // sizes use x and y
    bool iconsShown_ = false;
    int placedFor_ = -1;
    static inline platform::Ref<CrossPromoClientController> instance_;
};
