// Converting operation arguments between value kinds.
#include "platform/scene/describe.h"

#include <cmath>

namespace platform {

// Fits a loosely typed argument to the kind an operation's parameter wants. Apart from None, which
// accepts anything, each case tries the exact alternative first and then the one conversion it
// allows, if any; a refusal returns false and leaves `out` as it was. Arguments need this step
// before a call, because valueAs reads them with std::get, which throws on a different
// alternative.
bool convertValue(const Value& value, ValueKind kind, Value& out) {
    switch (kind) {
        case ValueKind::None: out = std::monostate{}; return true;
        case ValueKind::Bool:
            if (auto b = std::get_if<bool>(&value)) {
                out = *b;
                return true;
            }
            if (auto i = std::get_if<int>(&value)) {
                // Only zero is false: -3 gives true. Floats have no branch here, so 1.0 is
                // refused.
                out = *i != 0;
                return true;
            }
            return false;
        case ValueKind::Int:
            if (auto i = std::get_if<int>(&value)) {
                out = *i;
                return true;
            }
            if (auto f = std::get_if<float>(&value)) {
                // 2.0 becomes 2, but 2.5 is refused rather than cut. NaN is refused too, as it
                // never equals itself.
                if (std::floor(*f) != *f) return false;
                out = int(*f);
                return true;
            }
            return false;
        case ValueKind::Float:
            if (auto f = std::get_if<float>(&value)) {
                out = *f;
                return true;
            }
            if (auto i = std::get_if<int>(&value)) {
                out = float(*i);
                return true;
            }
            return false;
        case ValueKind::String:
            if (auto s = std::get_if<std::string>(&value)) {
                out = *s;
                return true;
            }
            return false;
        case ValueKind::Object:
            if (auto o = std::get_if<SceneObject*>(&value)) {
                out = *o;
                return true;
            }
            // An empty argument becomes a null object pointer, so valueAs still finds the
            // SceneObject* alternative.
            if (std::holds_alternative<std::monostate>(value)) {
                out = static_cast<SceneObject*>(nullptr);
                return true;
            }
            return false;
    }
    return false;
}

std::string_view valueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None: return "nothing";
        case ValueKind::Bool: return "bool";
        case ValueKind::Int: return "integer";
        case ValueKind::Float: return "number";
        case ValueKind::String: return "string";
        case ValueKind::Object: return "object";
    }
    return "?";
}

}  // namespace platform
