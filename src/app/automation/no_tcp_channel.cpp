// The browser build's loopback port: none. A page cannot listen on a port; its script reaches
// the driver through the page's request entry point instead.
#include "app/automation/channel.h"
#include "platform/base/log.h"

namespace automation {

std::unique_ptr<RequestChannel> openTcpChannel(int port, const std::string&) {
    platform::logError("automation: no port " + std::to_string(port) +
                       " in a browser page; its script drives the game");
    return nullptr;
}

}  // namespace automation
