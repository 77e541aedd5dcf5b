// Escaping text for use inside a web address.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Form-style escaping: letters, digits and "-_.*" stay, a space becomes "+", every other byte
// becomes "%XX" (upper-case hex).
std::string escapeUrl(std::string_view text);

// One component of an address (a path segment or a query value), by RFC 3986: letters, digits and
// "-._~" stay, every other byte becomes "%XX" (a space "%20"), so nothing in it can end the
// segment, start a query or a fragment, or step up a folder.
std::string escapeUrlComponent(std::string_view text);

}  // namespace platform
