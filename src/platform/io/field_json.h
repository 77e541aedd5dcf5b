// Inside the io folder: field values to and from JSON, with the place of a fault below the value.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/io/io.h"

namespace platform::io {

using json = nlohmann::json;

// What was wrong with a value: `where` is a JSON pointer below the value ("" or "/2/1").
struct FieldProblem {
    std::string where;
    std::string reason;
};

// "a number", "a string", "null"... for "expected X, got Y".
std::string jsonTypeName(const json& value);
// RFC 6901 escaping of one pointer step ("Panel/Title" → "Panel~1Title").
std::string pointerStep(std::string_view key);

bool isReferenceField(const FieldRef& field);
// A reference value's shape (string or null; for a list, an array of those), not its target.
bool checkReferenceShape(const FieldRef& field, const json& value, FieldProblem& problem);
// Checks `value` against the field and writes it; on failure the field is left as it was.
bool readField(const FieldRef& field, const json& value, const ObjectResolver& resolve, FieldProblem& problem);

// Runs describe() and hands the field called `name` to `use`. Returns false when there is none.
bool withField(Component& component, std::string_view name, const std::function<void(const FieldRef&)>& use);

}  // namespace platform::io
