// Finding the bound operation and calling it, with one log line for a binding that cannot work.
#include "ambient/timed_call.h"

#include "platform/base/log.h"

namespace {
// Reads the parameter list of one operation from a component's describe().
class ParameterReader final : public platform::Describer {
public:
    explicit ParameterReader(std::string_view name) : name_(name) {}
    void visitField(std::string_view, platform::FieldRef) override {}
    void visitOperation(std::string_view name, const platform::Operation& operation) override {
        if (name != name_ || found) return;
        found = true;
        parameters = operation.parameters;
    }
    bool found = false;
    std::vector<platform::ValueKind> parameters;

private:
    std::string_view name_;
};
}  // namespace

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
    ParameterReader reader(operation);
    if (c) c->describe(reader);
    const bool bare = reader.parameters.empty();
    const bool takesObject = reader.parameters.size() == 1 && reader.parameters[0] == platform::ValueKind::Object;
    if (!reader.found || !(bare || takesObject)) {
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
    d.field("target", target);
    d.field("component", component);
    d.field("operation", operation);
    d.field("argument", argument);
    d.field("delay", delay);
    d.field("everyPhysicsStep", everyPhysicsStep);
}
