// Placing and hiding the cross-promotion icon.
#include "services/cross_promo_client_controller.h"

#include "platform/scene/surviving_instance.h"

CrossPromoClientController& CrossPromoClientController::Instance() {
    static CrossPromoClientController placeholder;
    return instance_ ? *instance_ : placeholder;
}

bool CrossPromoClientController::isPlaceholder() const { return !instance_ || instance_.get() != this; }

void CrossPromoClientController::onWake() { platform::claimSurvivingInstance(instance_, *this); }

void CrossPromoClientController::ShowIcons(ScreeName screen) {
    if (isPlaceholder()) return;
    iconsShown_ = true;
    placedFor_ = int(screen);
}

void CrossPromoClientController::HideIcons() {
    if (isPlaceholder()) return;
    iconsShown_ = false;
}

void CrossPromoClientController::describe(platform::Describer& d) {
    d.field("iconsShown", iconsShown_);
    d.field("placedFor", placedFor_);
    d.operation("ShowIcons", [this](int screen) { ShowIcons(ScreeName(screen)); });
    d.operation("HideIcons", [this] { HideIcons(); });
}
