// The selected level: the only game state that crosses a scene load (not persisted).
#pragma once

class KelSessionManager {
public:
    // 0-based index of the level being played or about to be played; players see index + 1.
    static inline int _selectedLvl = 0;
};
