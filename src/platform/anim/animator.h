// The animation controller: parameters, states playing procedural clips on a figure's bones,
// transitions between states, and IK goals set during the IK pass.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/anim_parameters.h"
#include "platform/anim/figure.h"
#include "platform/anim/procedural_clips.h"
#include "platform/scene/component.h"

namespace platform {

enum class IkGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// Sits on a figure's root object; its bones are the descendants named after HumanBone. An
// animator without bones still keeps its parameters and states (a walker drawn without a figure).
//
// Every frame, in the animation phase: transitions are checked, the current state's clip is
// sampled (cross-fading from the previous pose after a change) and written over the bones' rest
// pose; then, on animators with ikPass set, IK goals are cleared, components get onIkPass(0) and
// set new goals, and each limb with a goal weight above 0 is solved. A limb whose weights stay 0
// keeps its animated pose.
class Animator final : public Component {
    MALLDAY_COMPONENT(Animator)
public:
    // --- Scene fields ---
    std::string entryState = "idle";  // the state played when the animator wakes
    float speed = 1.0f;               // playback rate of every state; 0 holds the pose
    bool ikPass = true;               // this animator asks for the IK pass
    float defaultFade = 0.15f;        // seconds of cross-fade for transitions without their own
    // Extra states, "name=clip" or "name=clip@Parameter" (the parameter drives the clip's blend,
    // e.g. "Move=locomotion@Speed"). Every built-in clip is also a state of its own name;
    // "locomotion" follows the float "Speed".
    std::vector<std::string> states;
    // Rules "from -> to when Cond [and Cond...] [fade seconds]", from "*" meaning any state.
    // Cond: "Param" (bool or trigger set), "!Param", "Param > 0.5", "<", ">=", "<=", "==", "!=",
    // or "done" (a one-shot clip has finished). The first rule that holds is taken.
    std::vector<std::string> transitions;

    // --- Parameters (by name, or by the id from parameterId) ---
    static int parameterId(std::string_view name) { return AnimParameters::idOf(name); }
    void setFloat(std::string_view name, float value) { params_.setFloat(parameterId(name), name, value); }
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        params_.setFloatDamped(parameterId(name), name, value, dampTime, deltaTime);
    }
    void setFloat(int id, float value) { params_.setFloat(id, {}, value); }
    void setFloat(int id, float value, float dampTime, float deltaTime) {
        params_.setFloatDamped(id, {}, value, dampTime, deltaTime);
    }
    float getFloat(std::string_view name) const { return params_.getFloat(parameterId(name)); }
    float getFloat(int id) const { return params_.getFloat(id); }
    void setBool(std::string_view name, bool value) { params_.setBool(parameterId(name), name, value); }
    void setBool(int id, bool value) { params_.setBool(id, {}, value); }
    bool getBool(std::string_view name) const { return params_.getBool(parameterId(name)); }
    bool getBool(int id) const { return params_.getBool(id); }
    void setInteger(std::string_view name, int value) { params_.setInt(parameterId(name), name, value); }
    void setInteger(int id, int value) { params_.setInt(id, {}, value); }
    int getInteger(std::string_view name) const { return params_.getInt(parameterId(name)); }
    int getInteger(int id) const { return params_.getInt(id); }
    void setTrigger(std::string_view name) { params_.setTrigger(parameterId(name), name); }
    void resetTrigger(std::string_view name) { params_.resetTrigger(parameterId(name)); }
    bool hasParameter(std::string_view name) const { return params_.has(parameterId(name)); }

    // --- States ---
    // Plays the state from its start at once (the current state goes on undisturbed). A name the
    // animator lacks does nothing, with one log line per name.
    void play(std::string_view state) { crossFade(state, 0.0f); }
    void crossFade(std::string_view state, float seconds);
    const std::string& currentState() const;
    bool hasState(std::string_view name) const;
    float stateTime() const { return current_.time; }  // seconds of clip time in the current state
    bool stateFinished() const;                        // a one-shot clip has run to its end
    void addState(std::string_view name, std::string_view clip, std::string_view parameter = {});
    bool addTransition(std::string_view rule);  // false (logged) when the rule does not parse

    // --- IK, during onIkPass ---
    void setIkPosition(IkGoal goal, glm::vec3 position) { goals_[index(goal)].position = position; }
    void setIkPositionWeight(IkGoal goal, float weight) { goals_[index(goal)].positionWeight = weight; }
    void setIkRotation(IkGoal goal, glm::quat rotation) { goals_[index(goal)].rotation = rotation; }
    void setIkRotationWeight(IkGoal goal, float weight) { goals_[index(goal)].rotationWeight = weight; }
    void setLookAtPosition(glm::vec3 position) { lookAt_ = position; }
    void setLookAtWeight(float weight) { lookAtWeight_ = weight; }
    glm::vec3 ikPosition(IkGoal goal) const { return goals_[index(goal)].position; }
    float ikPositionWeight(IkGoal goal) const { return goals_[index(goal)].positionWeight; }
    float lookAtWeight() const { return lookAtWeight_; }

    // --- Bones ---
    SceneObject* bone(HumanBone b) const { return bones_[std::size_t(b)].get(); }
    // Finds the bones again and takes their current local poses as the rest pose.
    void rebindBones();

    // --- Called by the animation system ---
    void advance(float deltaTime);  // transitions, clip time, pose the bones
    void clearIkGoals();
    void solveIk();

    void describe(Describer& d) override;
    void onWake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct State {
        std::string name;
        ClipKind clip = ClipKind::Idle;
        int parameter = 0;  // id of the blend parameter; 0 for none
        bool hasParameter = false;
    };
    struct Condition {
        enum class Op { True, False, Greater, Less, GreaterEqual, LessEqual, Equal, NotEqual, Done } op = Op::True;
        int parameter = 0;
        float value = 0.0f;
    };
    struct Transition {
        std::string from, to;  // from "*" = any
        std::vector<Condition> conditions;
        float fade = -1.0f;  // < 0: defaultFade
    };
    struct Playing {
        std::string name;
        int state = -1;  // index in stateList_
        float time = 0.0f;
    };
    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    static std::size_t index(IkGoal g) { return std::size_t(g); }

    void setUpStates();
    int findState(std::string_view name) const;
    void start(int state, float fade);
    bool holds(const Condition& c) const;
    void checkTransitions();
    Pose currentPose() const;
    void writePose(const Pose& pose);
    void solveLimb(IkGoal goal, HumanBone upper, HumanBone lower, HumanBone end, glm::vec3 bendHint);

    AnimParameters params_;
    std::vector<State> stateList_;
    std::vector<Transition> transitionList_;
    bool statesReady_ = false;
    Playing current_;
    Pose fadeFrom_, lastPose_;
    float fadeTime_ = 0.0f, fadeLength_ = 0.0f;
    std::set<std::string, std::less<>> missingLogged_;

    std::array<Ref<SceneObject>, kHumanBoneCount> bones_;
    std::array<glm::vec3, kHumanBoneCount> restPosition_{};
    std::array<glm::quat, kHumanBoneCount> restRotation_{};
    std::array<bool, kHumanBoneCount> restUnturned_{};  // the rest rotation is the identity
    // What writePose last gave each bone, and from which angles.
    std::array<glm::vec3, kHumanBoneCount> writtenAngles_{};
    std::array<glm::quat, kHumanBoneCount> writtenRotation_{};
    std::array<Goal, 4> goals_{};
    glm::vec3 lookAt_{0.0f};
    float lookAtWeight_ = 0.0f;
};

}  // namespace platform
