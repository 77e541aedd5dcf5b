// Waking a behaviour: its manager, the "Speed" id and its class's code.
#include "player/generic_behaviour.h"

#include <map>
#include <string>

#include "platform/anim/animator.h"
#include "player/basic_behaviour_mobile.h"

int GenericBehaviour::codeOf(std::string_view typeName) {
    static std::map<std::string, int, std::less<>> codes;
    auto it = codes.find(typeName);
    if (it != codes.end()) return it->second;
    // Codes start at 1 because the manager reads 0 as no lock. They follow the order of first use,
    // so they can differ between runs and must not be saved.
    int code = int(codes.size()) + 1;
    codes.emplace(std::string(typeName), code);
    return code;
}

void GenericBehaviour::onWake() {
    behaviourManager = object().getComponent<BasicBehaviourMobile>();
    speedFloat = platform::Animator::parameterId("Speed");
    canSprint = true;
    // typeName() gives the concrete class, so instances of one class get the same code.
    behaviourCode = codeOf(typeName());
}

void GenericBehaviour::describe(platform::Describer& d) { MALLDAY_FIELDS(d, behaviourCode, canSprint); }
