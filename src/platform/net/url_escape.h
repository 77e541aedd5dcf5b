// Escaping text for use inside a web address.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Form-style escaping: letters, digits and "-_.*" stay, a space becomes "+", every other byte
// becomes "%XX" (upper-case hex).
std::string escapeUrl(std::string_view text);

}  // namespace platform
