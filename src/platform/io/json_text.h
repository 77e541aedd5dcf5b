// Inside the io folder: reading a data file with a size limit and parsing it with a depth limit.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::io {

// Reads a whole file of at most MaxSceneFileBytes. On failure `error` says why.
bool readTextFile(const std::string& path, std::string& text, std::string& error);

// Parses JSON text, refusing texts over MaxSceneFileBytes, nesting deeper than MaxJsonDepth and
// keys given twice in one object (the first value would be lost silently). On failure `where`
// is "line L, column C" for a syntax error or a JSON pointer, and `reason` says what is wrong.
bool parseJsonText(std::string_view text, nlohmann::json& out, std::string& where, std::string& reason);

}  // namespace platform::io
