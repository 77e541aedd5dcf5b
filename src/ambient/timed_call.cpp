// Finding the bound operation and calling it, with one log line for a binding that cannot work.
#include "ambient/timed_call.h"

#include "platform/base/log.h"
#include "platform/scene/reflection.h"

void TimedCall::onFirstFrame() { startRoutine("callLater", callLater()); }

platform::Routine TimedCall::callLater() {
    if (delay > 0.0f) co_await platform::waitSeconds(delay);
    due_ = true;
    if (!everyPhysicsStep) call();
}

void TimedCall::onPhysicsStep() {
    if (due_ && everyPhysicsStep) call();
}

void TimedCall::call() {
    if (failed_) return;
    platform::Component* c = target ? target->getComponent(component) : nullptr;
    const platform::OperationInfo* found = c ? platform::findOperation(*c, operation) : nullptr;
    const bool bare = found && found->parameters.empty();
    const bool takesObject =
        found && found->parameters.size() == 1 && found->parameters[0] == platform::ValueKind::Object;
    if (!found || !(bare || takesObject)) {
        platform::logError("TimedCall on " + object().path() + ": no operation '" + operation +
                           "' taking nothing or an object on a " + component +
                           (target ? " on " + target->path() : std::string(" (no target)")));
        failed_ = true;
        return;
    }
    // An operation taking an object gets `argument`; one taking nothing is called bare.
    std::vector<platform::Value> args;
    if (!bare) args.emplace_back(argument.get());
    if (!c->callOperation(operation, args)) failed_ = true;
}

void TimedCall::describe(platform::Describer& d) {
    MALLDAY_FIELDS(d, target, component, operation, argument, delay, everyPhysicsStep);
}
