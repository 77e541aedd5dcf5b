// The browser page the game may run in: whether it does, and the entry point its script calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// True in the browser build. A page shows a picture only once the script call that drew it has
// returned, so of the frames one call runs, only the last is ever seen.
bool runsInBrowserPage();

// The page's script sends the game request lines (the exported mallday_request, which the page
// offers as Module.mallday.request(line)); each goes to the handler, whose return is the reply
// line. Registering replaces the previous handler; an empty one takes none.
using PageRequestHandler = std::function<std::string(std::string_view line)>;
void setPageRequestHandler(PageRequestHandler handler);
// What the entry point answers a line: the handler's reply, or an error line when none is set.
std::string answerPageRequest(std::string_view line);

// Tells the page's script something it shows the player (its Module.malldayPageEvent(event,
// detail)): "ended" when the game's session is over (the page shows its closing screen) and
// "cannot-draw" with the reason when no WebGL 2 context could be made (its failure screen).
// Nothing happens outside a page, or when the page has no such function.
void tellPage(std::string_view event, std::string_view detail = {});

}  // namespace platform
