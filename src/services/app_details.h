// One promoted game of the maker's: its store page and its icon.
#pragma once

#include <string>

struct AppDetails {
    std::string url;   // the store base followed by the game's package identifier
    std::string icon;  // the sprite made from the downloaded image ("texture:<id>")

    AppDetails(std::string url, std::string icon) : url(std::move(url)), icon(std::move(icon)) {}
};
