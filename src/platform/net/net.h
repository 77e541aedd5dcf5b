// The net facility: web GETs and POSTs on libcurl, polled once a frame on the main thread; JSON
// documents read with limits; downloaded images checked and decoded into textures.
//
//   Routine fetch() {
//       WebRequest request = web().get(address);      // sent at once, never blocks the frame
//       co_await untilDone(request);                  // resumes in the frame it completed
//       if (request->failed()) logInfo(request->error);
//   }
//
// Completions arrive only from WebClient::poll(), which the net system (installNet) calls at the
// start of every frame, so every callback and routine sees them on the main thread.
#pragma once

#include "platform/net/image_decode.h"
#include "platform/net/json_document.h"
#include "platform/net/url_escape.h"
#include "platform/net/web_client.h"

namespace platform {

class EngineCore;

// Adds the system that polls web() at the start of every frame.
void installNet(EngineCore& engine);

}  // namespace platform
