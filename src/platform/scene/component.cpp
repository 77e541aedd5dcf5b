// The component base: enabling, routines, delayed calls and calling operations by name.
#include "platform/scene/component.h"

#include "platform/base/log.h"
#include "platform/scene/reflection.h"
#include "platform/scene/scene.h"

namespace platform {

// Implements what components share: the enabled flag, routines, delayed calls and operations
// called by name. Delayed calls and routines both live in routines_, and a delayed call that falls
// due goes through callOperation, which looks the operation up, converts the arguments and runs
// it.
Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

// The flag changes even on an inactive object; the object is told only while it is active in the
// hierarchy and the component is not destroyed.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->activeInHierarchy() || destroyed_) return;
    if (enabled) {
        object_->wakeAndEnable(*this);
    } else {
        object_->disableComponent(*this);
    }
}

// Returns 0 when the routine is not started.
std::uint64_t Component::startRoutine(std::string_view name, Routine routine) {
    if (!object_ || !object_->activeInHierarchy()) {
        logError("routine '" + std::string(name) + "' not started: " + (object_ ? object_->path() : std::string("?")) +
                 " is inactive");
        return 0;
    }
    // Set again at each start, because the object's path may have changed since the last one.
    routines_.setOwnerName(object_->path() + " (" + std::string(typeName()) + ")");
    return routines_.start(name, std::move(routine));
}

void Component::stopRoutine(std::string_view name) { routines_.stop(name); }
void Component::stopRoutine(std::uint64_t id) { routines_.stop(id); }
void Component::stopAllRoutines() { routines_.stopAll(); }
bool Component::isRoutineRunning(std::string_view name) const { return routines_.isRunning(name); }

// A period of 0 makes it a single call.
void Component::invoke(std::string_view operation, double delaySeconds) {
    invokeRepeating(operation, delaySeconds, 0.0);
}

void Component::invokeRepeating(std::string_view operation, double delaySeconds, double periodSeconds) {
    std::string name(operation);
    // The name is copied into the closure because the caller's view may be gone when the call
    // falls due. The operation is looked up only then, so an unknown name is logged at that time,
    // not here.
    routines_.callLater(
        name, delaySeconds, [this, name] { callOperation(name); }, periodSeconds);
}

void Component::cancelInvoke(std::string_view operation) { routines_.cancel(operation); }
void Component::cancelAllInvokes() { routines_.cancelAll(); }
bool Component::isInvoking(std::string_view operation) const { return routines_.isPending(operation); }

bool Component::hasOperation(std::string_view name) { return findOperation(*this, name) != nullptr; }

// On failure nothing is called and *result is left as it was.
bool Component::callOperation(std::string_view name, const std::vector<Value>& args, Value* result) {
    const OperationInfo* found = findOperation(*this, name);
    auto where = [&] { return std::string(typeName()) + "." + std::string(name); };
    if (!found) {
        logError("no operation " + where());
        return false;
    }
    const OperationInfo& op = *found;
    // The count must match exactly: there are no default arguments.
    if (args.size() != op.parameters.size()) {
        logError(where() + " takes " + std::to_string(op.parameters.size()) + " argument(s), got " +
                 std::to_string(args.size()));
        return false;
    }
    // All arguments are converted before the call, so a bad second one cannot leave the operation
    // half run.
    std::vector<Value> converted(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!convertValue(args[i], op.parameters[i], converted[i])) {
            // Arguments are counted from 1 in the message: index 0 is argument 1.
            logError(where() + ": argument " + std::to_string(i + 1) + " should be " +
                     std::string(valueKindName(op.parameters[i])));
            return false;
        }
    }
    Value value = callFound(*this, op, converted);
    if (result) *result = std::move(value);
    return true;
}

}  // namespace platform
