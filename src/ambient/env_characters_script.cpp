// Character i takes the position and rotation of marker i on the first frame.
#include "ambient/env_characters_script.h"

#include "platform/base/log.h"

void EnvCharactersScript::onFirstFrame() {
    if (_Positions.size() < _Characters.size())
        platform::logError("EnvCharactersScript on " + object().path() + ": " + std::to_string(_Characters.size()) +
                           " characters but only " + std::to_string(_Positions.size()) +
                           " positions; the extra characters stay where they are");
    for (std::size_t i = 0; i < _Characters.size() && i < _Positions.size(); ++i) {
        platform::SceneObject* character = _Characters[i].get();
        platform::SceneObject* marker = _Positions[i].get();
        if (!character || !marker) continue;
        character->transform().setPosition(marker->transform().position());
        character->transform().setRotation(marker->transform().rotation());
    }
}

void EnvCharactersScript::describe(platform::Describer& d) {
    d.field("_Characters", _Characters);
    d.field("_Positions", _Positions);
}
