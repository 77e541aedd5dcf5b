// Every component type the scene files may name.
#include "app/game_setup.h"

#include "ambient/env_characters_script.h"
#include "ambient/environment_characters_behaviour_script.h"
#include "ambient/footsteps_agent.h"
#include "ambient/fps3.h"
#include "ambient/frame_rate_toggle.h"
#include "ambient/random_walk.h"
#include "ambient/show_fps1.h"
#include "ambient/sound/ambience_sound.h"
#include "ambient/sound/footstep_sounds.h"
#include "ambient/sound/vehicle_sounds.h"
#include "ambient/timed_call.h"
#include "ambient/traverse_all.h"
#include "ambient/update_saving.h"
#include "ambient/walk_to_a_point.h"
#include "ambient/walking_around.h"
#include "ambient/mark_colour.h"
#include "ambient/mark_pulse.h"
#include "ambient/way_beacon.h"
#include "ambient/world/world.h"
#include "levelplay/accident_script.h"
#include "levelplay/cut_scene_enemy_trigger_handler.h"
#include "levelplay/eye_sight.h"
#include "levelplay/kel_game_play_manager.h"
#include "levelplay/level_way_finder.h"
#include "levelplay/road_network.h"
#include "levelplay/parking_bay_outline.h"
#include "levelplay/player_sight.h"
#include "levelplay/rov_car_trigger_handler.h"
#include "levelplay/rov_level_parameters.h"
#include "levelplay/rov_player_trigger_handler.h"
#include "levelplay/switch_state.h"
#include "levelplay/world_rescue.h"
#include "platform/anim/anim.h"
#include "platform/audio/audio_source.h"
#include "platform/cameras/cameras.h"
#include "platform/io/io.h"
#include "platform/nav/nav.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "player/aim_behaviour_basic_mobile.h"
#include "player/basic_behaviour_mobile.h"
#include "player/camera_script.h"
#include "player/character_controller.h"
#include "player/fly_behaviour_mobile.h"
#include "player/generic_iks.h"
#include "player/joystick_controller.h"
#include "player/keyboard_boarding.h"
#include "player/move_behaviour_mobile.h"
#include "player/rig_root_motion.h"
#include "player/smooth_follow_position.h"
#include "player/vehicle_camera.h"
#include "player/vehicle_wheels_rotation.h"
#include "player/virtual_analog.h"
#include "player/virtual_button.h"
#include "player/virtual_input.h"
#include "player/wall_detc_z.h"
#include "screens/hit_feedback.h"
#include "screens/kel_level_complete.h"
#include "screens/kel_level_fail.h"
#include "screens/kel_pause.h"
#include "screens/kel_rate_us.h"
#include "screens/kel_game_play_ui_manager.h"
#include "screens/kel_level_selection.h"
#include "screens/loading_progress.h"
#include "screens/kel_menus_manager.h"
#include "screens/kel_more_games.h"
#include "screens/kel_objective_control.h"
#include "screens/kel_settings.h"
#include "screens/kel_sound_manager.h"
#include "screens/kel_splash.h"
#include "screens/controls_switch.h"
#include "screens/hold_button.h"
#include "screens/walk_stick.h"
#include "screens/kel_map_switch.h"
#include "screens/mini_map.h"
#include "screens/way_compass.h"
#include "screens/way_mark_pointer.h"
#include "screens/play_keys_screen.h"
#include "screens/player_options_panel.h"
#include "services/cross_promo_client_controller.h"
#include "services/cross_promotion_server_controller.h"
#include "services/new_games_icon_script.h"
#include "services/pex_ads_manager.h"
#include "services/pex_all_plugins_demo.h"
#include "services/pex_analytics_manager.h"
#include "services/pex_native_alert.h"
#include "services/rate_us_panel_new.h"

namespace {

// Fills the engine's table of component types, one helper for each area of the game, so that scene
// files can refer to these components. The helpers are private to this source file, and
// registerGameComponents at the end runs them all on the same shared table. Types are added either
// singly with registerType or through a subsystem's own function that takes the table. A component
// that a scene names has to be entered before that scene is loaded. This first helper covers the
// engine layer: the audio source is entered directly, while cameras, UI, navigation, animation,
// rendering and physics each enter their own set.
void registerPlatformComponents(platform::ComponentTypes& types) {
    types.registerType<platform::AudioSource>();
    platform::registerCameraComponents(types);
    platform::registerUiComponents(types);
    platform::registerNavComponents(types);
    platform::registerAnimComponents(types);
    platform::registerRenderComponents(types);
    platform::registerPhysicsComponents(types);
}

// Enters the components from the levelplay headers: the level's manager and parameters, the
// trigger handlers, sight, way finding, roads and the rest. To add one, include its header above
// and give it a line here; the include alone registers nothing.
void registerLevelPlay(platform::ComponentTypes& types) {
    types.registerType<KelGamePlayManager>();
    types.registerType<RovLevelParameters>();
    types.registerType<RovPlayerTriggerHandler>();
    types.registerType<RovCarTriggerHandler>();
    types.registerType<ParkingBayOutline>();
    types.registerType<SwitchState>();
    types.registerType<WorldRescue>();
    types.registerType<AccidentScript>();
    types.registerType<CutSceneEnemyTriggerHandler>();
    types.registerType<EyeSight>();
    types.registerType<LevelWayFinder>();
    types.registerType<RoadNetwork>();
    types.registerType<PlayerSight>();
}

// Enters the components from the screens headers, which cover the in-game HUD and its dialogs as
// well as the menus, the map and the on-screen controls. PlayStarter reaches the objective dialog
// through one of them, KelGamePlayUIManager, and its static instance, so a HUD placed by a scene
// depends on its entry here.
void registerScreens(platform::ComponentTypes& types) {
    types.registerType<WayMarkPointer>();
    types.registerType<WayCompass>();
    types.registerType<MiniMap>();
    types.registerType<KelMapSwitch>();
    types.registerType<KelGamePlayUIManager>();
    types.registerType<KelSoundManager>();
    types.registerType<KelObjectiveControl>();
    types.registerType<HitFeedback>();
    types.registerType<KelSettings>();
    types.registerType<PlayerOptionsPanel>();
    types.registerType<PlayKeysScreen>();
    types.registerType<KelSplash>();
    types.registerType<KelPause>();
    types.registerType<KelLevelComplete>();
    types.registerType<KelLevelFail>();
    types.registerType<KelRateUS>();
    types.registerType<KelMenusManager>();
    types.registerType<KelMoreGames>();
    types.registerType<KelLevelSelection>();
    types.registerType<LoadingProgress>();
    types.registerType<WalkStick>();
    types.registerType<HoldButton>();
    types.registerType<ControlsSwitch>();
}

// Enters the player, camera and input components, and also connects the engine's orbit camera to
// the game's input. That last step is more than registration: it installs a static callback which
// looks an axis up by name in VirtualInput each time it is called. The callback captures nothing,
// so it depends on no object's lifetime, and the camera code needs no knowledge of the player
// code. VirtualInput itself is called through its class and gets no entry in the table. Some class
// names here begin in lower case or contain an underscore; they are the real C++ names, so a
// search should use them exactly.
void registerPlayer(platform::ComponentTypes& types) {
    types.registerType<smoothFollowPosition>();
    types.registerType<CameraCloseUpArea>();
    types.registerType<VehicleCamera>();
    types.registerType<VehicleCameraExcludePR>();
    types.registerType<wallDetcZ>();
    types.registerType<CameraScript>();
    types.registerType<KeyboardBoarding>();
    types.registerType<Character_Controller>();
    types.registerType<joystickController>();
    types.registerType<GenericIks>();
    types.registerType<VehicleWheelsRotation>();
    types.registerType<VirtualAnalog>();
    types.registerType<VirtualButton>();
    types.registerType<BasicBehaviourMobile>();
    types.registerType<MoveBehaviourMobile>();
    types.registerType<FlyBehaviourMobile>();
    types.registerType<AimBehaviourBasicMobile>();
    types.registerType<RigRootMotion>();
    // The orbit camera turns with the on-screen look stick.
    platform::ThirdPersonOrbitCamera::setLookAxisSource(
        [](std::string_view axis) { return VirtualInput::GetAxis(axis); });
}

// Enters the ambient components: background characters, sounds, frame-rate displays, and the marks
// and beacons. The types of the world namespace are not listed one by one; the call at the end
// passes the table on, and their list is kept with that code. A new world component therefore
// belongs there, and the others belong here.
void registerAmbient(platform::ComponentTypes& types) {
    types.registerType<EnvironmentCharactersBehaviourScript>();
    types.registerType<EnvCharactersScript>();
    types.registerType<RandomWalk>();
    types.registerType<WalkingAround>();
    types.registerType<WalkToAPoint>();
    types.registerType<TimedCall>();
    types.registerType<footsteps_agent>();
    types.registerType<traverseALL>();
    types.registerType<updateSaving>();
    types.registerType<fps3>();
    types.registerType<showFPS1>();
    types.registerType<FrameRateToggle>();
    types.registerType<WayBeacon>();
    types.registerType<MarkPulse>();
    types.registerType<MarkColour>();
    types.registerType<VehicleSounds>();
    types.registerType<FootstepSounds>();
    types.registerType<AmbienceSound>();
    types.registerType<WayArrow>();
    // Takes the same table as the lines above, so the world's types end up beside the rest and not
    // in a separate registry.
    world::registerWorldComponents(types);
}

// Enters the components for advertising, analytics, cross-promotion and rating prompts. Several of
// them, such as ThankYouScript, IconAdSlot and NativeAdSlot, have no include named after them,
// because a header may declare more than one component. Removing an include because its own name
// seems unused can therefore break a different line here.
void registerServices(platform::ComponentTypes& types) {
    types.registerType<PexAdsManager>();
    types.registerType<PexAnalyticsManager>();
    types.registerType<CrossPromoClientController>();
    types.registerType<CrossPromotionServerController>();
    types.registerType<NewGamesIconScript>();
    types.registerType<PexNativePopup_Example>();
    types.registerType<RateUsPanelNew>();
    types.registerType<ThankYouScript>();
    types.registerType<PexAllPluginsDemo>();
    types.registerType<PexAllPluginsDonotDestroy>();
    types.registerType<IconAdSlot>();
    types.registerType<NativeAdSlot>();
}

}  // namespace

// The one function here that other source files can call. A new helper has no effect until it is
// called from this list.
void registerGameComponents() {
    // Held by reference because the entries must land in the shared table; a copy would be filled
    // and then dropped on return.
    platform::ComponentTypes& types = platform::componentTypes();
    registerPlatformComponents(types);
    registerLevelPlay(types);
    registerScreens(types);
    registerPlayer(types);
    registerAmbient(types);
    registerServices(types);
}
