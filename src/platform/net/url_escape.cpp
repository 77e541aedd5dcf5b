// Escaping address parts: form-style, and as single components.
#include "platform/net/url_escape.h"

namespace platform {

namespace {

// Builds escaped text byte by byte: each input byte is either copied or written as a percent code
// by percent(). The two public functions differ in which punctuation they copy and in how they
// write a space.
constexpr char kHex[] = "0123456789ABCDEF";

void percent(std::string& out, unsigned char c) {
    out += '%';
    // High half first: "/" is 0x2F, so 2 and 15 give "%2F".
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

bool letterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string escapeUrlComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so a byte from 0x80 up gives table indexes of 0 to 15.
        auto c = static_cast<unsigned char>(ch);
        if (letterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') out += ch;
        else percent(out, c);
    }
    return out;
}

std::string escapeUrl(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        bool plain = letterOrDigit(c) || c == '-' || c == '_' || c == '.' || c == '*';
        if (plain) out += ch;
        else if (c == ' ') out += '+';
        else percent(out, c);
    }
    return out;
}

}  // namespace platform
