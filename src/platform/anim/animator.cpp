// The animator: states and transitions, clip time, cross-fades and writing poses onto the bones.
#include "platform/anim/animator.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/anim/animation_system.h"
#include "platform/base/log.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/scene_object.h"

namespace platform {

namespace {

// Runs a figure's state machine and turns the current state into bone rotations. setUpStates
// builds the state list on first use: the built-in clips, then the scene's states and rules, then
// the entry state. Each advance checks transitions, moves clip time on, samples the clip, blends
// it with the pose kept from the last state change while a fade runs, and writes the result over
// the rest pose rebindBones recorded. onEnable and onDisable join and leave the AnimationSystem
// that calls advance.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool parseNumber(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text has to be a number: "0.5s" fails although from_chars reads 0.5 from it,
    // because end stops before the "s".
    return ec == std::errc() && end == text.data() + text.size();
}

// The descendant named `name`, breadth first so the nearest one wins.
SceneObject* findDescendant(SceneObject& root, std::string_view name) {
    // The search starts from the root's children; the root's own name is not compared.
    std::vector<SceneObject*> level{&root};
    while (!level.empty()) {
        std::vector<SceneObject*> next;
        for (SceneObject* o : level)
            for (int i = 0; i < o->childCount(); ++i) {
                SceneObject* c = o->child(i);
                if (c->name() == name) return c;
                next.push_back(c);
            }
        level.swap(next);
    }
    return nullptr;
}

float smoothStep(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace

// --- states ---

void Animator::setUpStates() {
    // Runs once. The fields states, transitions and entryState are read here only, so changing
    // them afterwards has no effect on this animator.
    if (statesReady_) return;
    statesReady_ = true;
    params_.setOwner(object().path());
    // Built-in clips go in first so that a scene state of the same name replaces the built-in one
    // through addState.
    for (int k = 0; k < int(ClipKind::Count); ++k) {
        State s;
        s.name = std::string(clipName(ClipKind(k)));
        s.clip = ClipKind(k);
        if (s.clip == ClipKind::Locomotion) {
            s.parameter = parameterId("Speed");
            s.hasParameter = true;
        }
        stateList_.push_back(std::move(s));
    }
    for (const std::string& entry : states) {
        std::size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            logError("animator " + object().path() + ": state '" + entry + "' should read name=clip");
            continue;
        }
        // "Move=locomotion@Speed" splits at '=' into the name "Move" and "locomotion@Speed", which
        // splits at '@' into the clip "locomotion" and the parameter "Speed".
        std::string clip = entry.substr(eq + 1);
        std::string parameter;
        if (std::size_t at = clip.find('@'); at != std::string::npos) {
            parameter = clip.substr(at + 1);
            clip.resize(at);
        }
        addState(entry.substr(0, eq), clip, parameter);
    }
    for (const std::string& rule : transitions) addTransition(rule);
    int entry = findState(entryState);
    if (entry < 0) {
        logError("animator " + object().path() + ": no entry state '" + entryState + "'; starting in idle");
        entry = findState("idle");
    }
    // A fade of 0 makes the first pose appear at once, as there is no earlier pose to blend from.
    start(entry, 0.0f);
}

void Animator::addState(std::string_view name, std::string_view clip, std::string_view parameter) {
    auto kind = clipByName(clip);
    if (!kind) {
        logError("animator " + (object().scene() ? object().path() : std::string("?")) + ": state '" +
                 std::string(name) + "' names no clip '" + std::string(clip) + "'");
        return;
    }
    State s;
    s.name = std::string(name);
    s.clip = *kind;
    if (!parameter.empty()) {
        s.parameter = parameterId(parameter);
        s.hasParameter = true;
    } else if (*kind == ClipKind::Locomotion) {
        s.parameter = parameterId("Speed");
        s.hasParameter = true;
    }
    // A later state of the same name replaces the earlier one.
    for (State& existing : stateList_)
        if (existing.name == s.name) {
            // Assigned in place, so the indices of the states, and with them current_.state, stay
            // valid.
            existing = s;
            return;
        }
    stateList_.push_back(std::move(s));
}

int Animator::findState(std::string_view name) const {
    for (std::size_t i = 0; i < stateList_.size(); ++i)
        if (stateList_[i].name == name) return int(i);
    return -1;
}

const std::string& Animator::currentState() const {
    const_cast<Animator*>(this)->setUpStates();  // states come from fields the scene may set late
    return current_.name;
}

bool Animator::hasState(std::string_view name) const {
    const_cast<Animator*>(this)->setUpStates();
    return findState(name) >= 0;
}

void Animator::start(int state, float fade) {
    if (state < 0) return;
    // lastPose_ is the pose last written, blending included, so a change in the middle of a fade
    // carries on from what is on screen without a jump.
    fadeFrom_ = lastPose_;
    fadeLength_ = std::max(0.0f, fade);
    fadeTime_ = 0.0f;
    current_.state = state;
    // The name is copied because currentState returns a reference to it and checkTransitions
    // compares rules against it.
    current_.name = stateList_[std::size_t(state)].name;
    current_.time = 0.0f;
}

void Animator::crossFade(std::string_view name, float seconds) {
    setUpStates();
    int state = findState(name);
    if (state < 0) {
        // insert reports true only for a name not seen before, which keeps the log to one line per
        // name. checkTransitions shares this set.
        if (missingLogged_.insert(std::string(name)).second)
            logError("animator " + object().path() + ": no state '" + std::string(name) + "'; play ignored");
        return;
    }
    // Asking for the state already playing neither restarts its clip nor starts a fade.
    if (state == current_.state) return;
    start(state, seconds);
}

bool Animator::stateFinished() const {
    if (current_.state < 0) return false;
    ClipKind clip = stateList_[std::size_t(current_.state)].clip;
    // advance caps a one-shot clip's time at clipLength, so the time reaches exactly that value
    // and stays there.
    return !clipLoops(clip) && current_.time >= clipLength(clip);
}

// --- transitions ---

bool Animator::addTransition(std::string_view rule) {
    // Words are split at whitespace only, so an operator needs spaces around it: "Speed>0.5" would
    // be one word and be taken as a parameter name.
    auto w = words(rule);
    auto fail = [&](const char* why) {
        logError("animator " + object().path() + ": transition '" + std::string(rule) + "' " + why);
        return false;
    };
    if (w.size() < 3 || w[1] != "->") return fail("should read: from -> to when condition");
    Transition t;
    t.from = w[0];
    t.to = w[2];
    // Index of the next unread word. In "idle -> wave when Hello and Speed < 0.5 fade 0.2" it
    // starts at "when" (3), the conditions take it to "fade" (9), and the seconds to 11, the word
    // count.
    std::size_t i = 3;
    if (i < w.size() && w[i] == "when") {
        ++i;
        while (i < w.size() && w[i] != "fade") {
            Condition c;
            std::string name = w[i++];
            // "done" is tested before anything else, so a parameter of that name cannot be used in
            // a condition.
            if (name == "done") {
                c.op = Condition::Op::Done;
            } else if (i < w.size() && w[i] != "and" && w[i] != "fade") {
                static const std::pair<const char*, Condition::Op> ops[] = {
                    {">", Condition::Op::Greater},    {"<", Condition::Op::Less},   {">=", Condition::Op::GreaterEqual},
                    {"<=", Condition::Op::LessEqual}, {"==", Condition::Op::Equal}, {"!=", Condition::Op::NotEqual}};
                auto op = std::find_if(std::begin(ops), std::end(ops), [&](auto& o) { return w[i] == o.first; });
                if (op == std::end(ops) || i + 1 >= w.size() || !parseNumber(w[i + 1], c.value))
                    return fail("has a condition that is not 'Param op number'");
                c.op = op->second;
                c.parameter = parameterId(name);
                i += 2;
            } else if (!name.empty() && name[0] == '!') {
                c.op = Condition::Op::False;
                c.parameter = parameterId(name.substr(1));
            } else {
                c.op = Condition::Op::True;
                c.parameter = parameterId(name);
            }
            t.conditions.push_back(c);
            if (i < w.size() && w[i] == "and") ++i;
        }
        if (t.conditions.empty()) return fail("has 'when' and no condition");
    }
    if (i < w.size() && w[i] == "fade") {
        if (i + 1 >= w.size() || !parseNumber(w[i + 1], t.fade)) return fail("has 'fade' without seconds");
        i += 2;
    }
    // The rule is stored only when every word was used, so a rule that fails to parse leaves
    // transitionList_ as it was.
    if (i != w.size()) return fail("has words left over");
    transitionList_.push_back(std::move(t));
    return true;
}

bool Animator::holds(const Condition& c) const {
    if (c.op == Condition::Op::Done) return stateFinished();
    float v = 0.0f;
    // The result is not needed: an unset parameter reads as 0, so "!Param" and "Param < 0.5" both
    // hold before anything has set Param.
    params_.number(c.parameter, v);
    switch (c.op) {
        case Condition::Op::True: return v != 0.0f;
        case Condition::Op::False: return v == 0.0f;
        case Condition::Op::Greater: return v > c.value;
        case Condition::Op::Less: return v < c.value;
        case Condition::Op::GreaterEqual: return v >= c.value;
        case Condition::Op::LessEqual: return v <= c.value;
        case Condition::Op::Equal: return v == c.value;
        case Condition::Op::NotEqual: return v != c.value;
        case Condition::Op::Done: break;
    }
    return false;
}

void Animator::checkTransitions() {
    for (const Transition& t : transitionList_) {
        // A rule leading to the current state is passed over, so a "*" rule does not restart its
        // own target every frame.
        if (t.to == current_.name || (t.from != "*" && t.from != current_.name)) continue;
        // all_of is true for an empty list, so a rule without "when" fires as soon as its from
        // state is current.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const Condition& c) { return holds(c); }))
            continue;
        // Looked up before any trigger is reset: a rule with a missing target leaves its triggers
        // set for the rules after it.
        int target = findState(t.to);
        if (target < 0) {
            if (missingLogged_.insert(t.to).second)
                logError("animator " + object().path() + ": transition to missing state '" + t.to + "'");
            continue;
        }
        // A trigger is used up by the transition it fires.
        for (const Condition& c : t.conditions)
            if (c.op == Condition::Op::True) params_.resetTrigger(c.parameter);
        // A rule without "fade" keeps -1 and takes defaultFade; "fade 0" is kept as 0 and cuts at
        // once.
        start(target, t.fade < 0.0f ? defaultFade : t.fade);
        // At most one transition is taken per advance; the new state's own rules are first looked
        // at on the next one.
        return;
    }
}

// --- posing ---

Pose Animator::currentPose() const {
    if (current_.state < 0) return Pose{};
    const State& s = stateList_[std::size_t(current_.state)];
    return sampleClip(s.clip, current_.time, s.hasParameter ? params_.getFloat(s.parameter) : 0.0f);
}

void Animator::advance(float dt) {
    setUpStates();
    // Checked before time moves on, so a one-shot clip that reaches its end in this call satisfies
    // "done" on the next call, after its last pose has been written.
    checkTransitions();
    if (current_.state >= 0) {
        const State& s = stateList_[std::size_t(current_.state)];
        float blend = s.hasParameter ? params_.getFloat(s.parameter) : 0.0f;
        // Negative dt or speed counts as 0, so clips do not run backwards. The blend parameter
        // also sets the rate, through clipRate.
        current_.time += std::max(0.0f, dt) * std::max(0.0f, speed) * clipRate(s.clip, blend);
        if (!clipLoops(s.clip)) current_.time = std::min(current_.time, clipLength(s.clip));
    }
    Pose pose = currentPose();
    if (fadeLength_ > 0.0f) {
        // The fade runs on dt alone, so it still completes when speed is 0. With a length of 0.15
        // and dt of 0.05, the first frame has u = 1/3 and smoothStep gives about 0.26 of the new
        // pose.
        fadeTime_ += std::max(0.0f, dt);
        if (fadeTime_ >= fadeLength_) fadeLength_ = 0.0f;
        else pose = blendPoses(fadeFrom_, pose, smoothStep(fadeTime_ / fadeLength_));
    }
    // Stored after blending, because start uses it as the pose to fade from.
    lastPose_ = pose;
    writePose(pose);
}

void Animator::writePose(const Pose& pose) {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        SceneObject* b = bones_[std::size_t(i)].get();
        if (!b) continue;
        const std::size_t k = std::size_t(i);
        // IK and other code may turn a bone after this method ran. The rotation then differs from
        // writtenRotation_, and the clip's rotation is put back before the next IK pass, so turns
        // do not add up from frame to frame.
        Transform& t = b->transform();
        // A bone the clip holds still, and nothing else turned since, already has its rotation:
        // working it out again would give the same numbers and mark its subtree moved.
        if (pose.angles[k] != writtenAngles_[k] || t.localRotation() != writtenRotation_[k]) {
            // The built figures' bones rest unturned: their product with the rest rotation would
            // give the clip's rotation back, so it is skipped for them.
            const glm::quat turn = quatFromEulerDegrees(pose.angles[k]);
            t.setLocalRotation(restUnturned_[k] ? turn : restRotation_[k] * turn);
            writtenAngles_[k] = pose.angles[k];
            // Read back from the transform, not taken from the value passed in, so the next
            // comparison is with what the transform reports.
            writtenRotation_[k] = t.localRotation();
        }
        // The hips are the only bone that is also moved; the others keep their position and just
        // turn.
        if (HumanBone(i) == HumanBone::Hips) {
            // Clips that do not bob (idle, talking, driving) leave the hips where they were.
            const glm::vec3 hips = restPosition_[k] + pose.hipsOffset;
            if (hips != t.localPosition()) t.setLocalPosition(hips);
        }
    }
}

void Animator::rebindBones() {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        SceneObject* b = findDescendant(object(), boneName(HumanBone(i)));
        bones_[std::size_t(i)] = b;
        if (b) {
            // Poses are written on top of these values, so calling this while a clip pose is on
            // the bones makes that pose the new rest.
            restPosition_[std::size_t(i)] = b->transform().localPosition();
            restRotation_[std::size_t(i)] = b->transform().localRotation();
            restUnturned_[std::size_t(i)] = restRotation_[std::size_t(i)] == glm::quat(1, 0, 0, 0);
            writtenRotation_[std::size_t(i)] = glm::quat(0, 0, 0, 0);  // not written yet: no unit rotation matches
        }
    }
}

// --- lifecycle ---

void Animator::describe(Describer& d) {
    MALLDAY_FIELDS(d, entryState, speed, ikPass, defaultFade, states, transitions);
    d.operation("Play", this, &Animator::play);
    d.operation("CrossFade", [this](std::string state, float seconds) { crossFade(state, seconds); });
    // setFloat, setBool and setInteger also have overloads taking an id; the lambdas select the
    // ones taking a name.
    d.operation("SetTrigger", [this](std::string name) { setTrigger(name); });
    d.operation("SetBool", [this](std::string name, bool value) { setBool(name, value); });
    d.operation("SetFloat", [this](std::string name, float value) { setFloat(name, value); });
    d.operation("SetInteger", [this](std::string name, int value) { setInteger(name, value); });
    MALLDAY_OPERATIONS(d, currentState);
}

void Animator::onWake() { rebindBones(); }

void Animator::onEnable() {
    EngineCore* engine = EngineCore::current();
    AnimationSystem* system = engine ? engine->system<AnimationSystem>() : nullptr;
    if (!system) {
        // Without a system nothing calls advance, so the bones stay as they are, though parameters
        // and states can still be set and read.
        logError("Animator on " + object().path() + ": no animation system is installed");
        return;
    }
    system->add(this);
}

void Animator::onDisable() {
    // The system keeps a plain pointer to this animator, so it has to be taken out here. During a
    // step, remove also makes the walk skip it.
    if (EngineCore* engine = EngineCore::current())
        if (auto* system = engine->system<AnimationSystem>()) system->remove(this);
}

}  // namespace platform
