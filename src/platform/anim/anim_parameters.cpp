// Parameter storage and the damping spring of damped floats.
#include "platform/anim/anim_parameters.h"

#include <cmath>

#include "platform/base/log.h"

namespace platform {

namespace {

std::string_view typeName(AnimParameterType type) {
    switch (type) {
        case AnimParameterType::Float: return "float";
        case AnimParameterType::Int: return "int";
        case AnimParameterType::Bool: return "bool";
        case AnimParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// The 32-bit FNV-1a hash of the name. The cast to an unsigned byte keeps characters above 127 from
// being sign-extended, which would give other ids where char is signed. Ids may be negative: the
// empty name gives -2128831035. Two names with the same hash would share one parameter.
int AnimParameters::idOf(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    return int(h);
}

// The first setter creates the parameter and fixes its type. A later setter of another type gets
// null and must leave the value alone; this is logged once per id, since controllers tend to set
// parameters every frame. Without a name, the id's digits serve as one.
AnimParameters::Entry* AnimParameters::slot(int id, std::string_view name, AnimParameterType type) {
    auto it = values_.find(id);
    if (it == values_.end()) {
        Entry& e = values_[id];
        e.type = type;
        e.name = name.empty() ? std::to_string(id) : std::string(name);
        return &e;
    }
    if (it->second.type != type) {
        if (wrongTypeLogged_.insert(id).second)
            logError("animator " + owner_ + ": parameter '" + it->second.name + "' is a " +
                     std::string(typeName(it->second.type)) + ", not a " + std::string(typeName(type)) +
                     "; the value is ignored");
        return nullptr;
    }
    return &it->second;
}

void AnimParameters::setFloat(int id, std::string_view name, float value) {
    if (Entry* e = slot(id, name, AnimParameterType::Float)) {
        e->f = value;
        // A direct set ends any damped motion, so the next damped call starts from rest at this
        // value.
        e->velocity = 0.0f;
    }
}

void AnimParameters::setFloatDamped(int id, std::string_view name, float target, float dampTime, float dt) {
    Entry* e = slot(id, name, AnimParameterType::Float);
    if (!e) return;
    // Written as a negation so that a NaN damp time also lands here. A finite target is then taken
    // at once; an infinite or NaN one leaves the value as it was.
    if (!(dampTime > 0.0f) || !std::isfinite(target)) {
        if (std::isfinite(target)) e->f = target;
        e->velocity = 0.0f;
        return;
    }
    if (!(dt > 0.0f)) return;
    // The critically damped spring of game programming lore (Gems 4, "smooth damp").
    float omega = 2.0f / dampTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = e->f - target;
    float temp = (e->velocity + omega * change) * dt;
    e->velocity = (e->velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - e->f > 0.0f) == (next > target)) {
        // Rising, both sides of the test are true once next is above the target; falling, both are
        // false once it is at or below. Either way the value stops on the target with no speed
        // left to carry it past.
        next = target;
        e->velocity = 0.0f;
    }
    e->f = next;
}

void AnimParameters::setInt(int id, std::string_view name, int value) {
    if (Entry* e = slot(id, name, AnimParameterType::Int)) e->i = value;
}

void AnimParameters::setBool(int id, std::string_view name, bool value) {
    if (Entry* e = slot(id, name, AnimParameterType::Bool)) e->b = value;
}

// A trigger is kept in the same field as a bool and stays set until resetTrigger, so getBool and
// number see it as well.
void AnimParameters::setTrigger(int id, std::string_view name) {
    if (Entry* e = slot(id, name, AnimParameterType::Trigger)) e->b = true;
}

// Creates nothing for an unknown id and leaves a plain bool with that id untouched.
void AnimParameters::resetTrigger(int id) {
    auto it = values_.find(id);
    if (it != values_.end() && it->second.type == AnimParameterType::Trigger) it->second.b = false;
}

float AnimParameters::getFloat(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? 0.0f : it->second.f;
}

int AnimParameters::getInt(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? 0 : it->second.i;
}

bool AnimParameters::getBool(int id) const {
    auto it = values_.find(id);
    return it != values_.end() && it->second.b;
}

// Gives any parameter as a float, bools and triggers as 1 or 0. For an unknown id it returns false
// and does not touch out.
bool AnimParameters::number(int id, float& out) const {
    auto it = values_.find(id);
    if (it == values_.end()) return false;
    const Entry& e = it->second;
    switch (e.type) {
        case AnimParameterType::Float: out = e.f; break;
        case AnimParameterType::Int: out = float(e.i); break;
        default: out = e.b ? 1.0f : 0.0f; break;
    }
    return true;
}

// The static empty string gives the returned reference something to refer to when the id is
// unknown.
const std::string& AnimParameters::nameOf(int id) const {
    static const std::string none;
    auto it = values_.find(id);
    return it == values_.end() ? none : it->second.name;
}

}  // namespace platform
