// Character i takes the position and rotation of marker i on the first frame.
#include "ambient/env_characters_script.h"

#include "platform/base/log.h"

void EnvCharactersScript::onFirstFrame() {
    if (_positions.size() < _characters.size())
        platform::logError("EnvCharactersScript on " + object().path() + ": " + std::to_string(_characters.size()) +
                           " characters but only " + std::to_string(_positions.size()) +
                           " positions; the extra characters stay where they are");
    for (std::size_t i = 0; i < _characters.size() && i < _positions.size(); ++i) {
        platform::SceneObject* character = _characters[i].get();
        platform::SceneObject* marker = _positions[i].get();
        if (!character || !marker) continue;
        character->transform().setPosition(marker->transform().position());
        character->transform().setRotation(marker->transform().rotation());
    }
}

void EnvCharactersScript::describe(platform::Describer& d) {
    // keys capitalised after the underscore, the members not
    d.field("_Characters", _characters);
    d.field("_Positions", _positions);
}
