// The round map in a corner of the HUD: the streets and the mall around the player, the route to the
// next target and the target itself, heading up (the way the camera looks is up, as with the
// compass). Streets and the route are widgets the map makes once under its "Pieces" child, so
// dialogs and ad cards cover it like any other widget. The player can switch it off (`kKeyHideMap`).
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/scene.h"

class MiniMap : public platform::Component {
    MALLDAY_COMPONENT(MiniMap)
public:
    // The stored key that hides the map: 1 hides it, absent or 0 shows it.
    static constexpr const char* kKeyHideMap = "kKEYHIDEMAP";

    float range = 70.0f;         // metres from the centre to the rim
    float routeWidth = 5.0f;     // canvas units
    int segmentWidgets = 80;     // the most road and wall pieces drawn at once
    int routeWidgets = 40;       // the most route pieces drawn at once

    // A line of the world in map units clipped to the map's disc of `radius`; false when none of it
    // is inside. Points are (right, up) from the centre. Pure, for tests.
    static bool clipToDisc(glm::vec2& a, glm::vec2& b, float radius);
    // A world point relative to `centre` on a map turned so `heading` (radians clockwise from north)
    // is up, in map units for `unitsPerMetre`.
    static glm::vec2 toMap(glm::vec3 world, glm::vec3 centre, float heading, float unitsPerMetre);

    // Whether the map is drawn this frame, and how many route pieces show.
    bool showing() const { return showing_; }
    int routePiecesShown() const { return routeShown_; }

    void onWake() override;
    void onAfterFrame() override;
    void describe(platform::Describer& d) override;

private:
    struct Line {
        glm::vec3 a, b;
        float width;  // metres; 0 draws a thin wall line
    };
    void collectWorld();
    // Lays widget `piece` along a..b (map units) `thickness` wide, or hides it.
    static void layPiece(platform::SceneObject* piece, glm::vec2 a, glm::vec2 b, float thickness);
    void setShown(bool shown);
    static void hideFrom(std::vector<platform::Ref<platform::SceneObject>>& pieces, std::size_t first);

    std::vector<Line> lines_;
    std::vector<platform::Ref<platform::SceneObject>> segments_, routePieces_;
    platform::Ref<platform::SceneObject> disc_, rim_, targetDot_, player_, north_;
    bool collected_ = false, showing_ = false;
    int routeShown_ = 0;
};
