// Drawing: the face of the render facility.
//
// - Window (window.h): SDL2 with an OpenGL 3.3 core context, on screen or off screen (SDL's
//   offscreen driver on Mesa's llvmpipe, no display needed), event pumping, presenting.
// - Renderer (renderer.h): the GL back-end or the null one for headless runs; forward-lit meshes
//   with materials in one sun, ambient light and fog; a 2D pass for the widget UI (rounded
//   rectangles with borders, images with fills, lines, text); overlay passes (the inspector's
//   ImGui); PNG screenshots.
// - Meshes (mesh.h) made from shapes or a MeshBuilder, kept on the CPU for colliders too;
//   materials and light (material.h); camera maths as pure functions (camera_math.h); fonts
//   (font.h) and built-in sprites (sprites.h); images and textures (image.h).
// - Scene side: Camera, MeshRenderer and SceneLighting components and the RenderSystem that
//   draws every enabled mesh renderer with every enabled camera, in depth order, each frame, then
//   paints the widget UI (RendererUiPainter) and takes screenshots, even headless.
//
// A game frame with the render system:
//   auto render = RenderSystem::create(RenderSystem::Mode::Window);   // or Offscreen, Headless
//   engine.addSystem(std::move(render));
//   engine.frame(dt);   // pumps events, draws cameras, 2D layers, onGui, overlays; presents
#pragma once

#include "platform/render/camera.h"
#include "platform/render/camera_math.h"
#include "platform/render/draw2d.h"
#include "platform/render/font.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/sprites.h"
#include "platform/render/ui_painter.h"
#include "platform/render/window.h"

namespace platform {

class ComponentTypes;

// Registers Camera, MeshRenderer and SceneLighting so scene files can name them.
void registerRenderComponents(ComponentTypes& types);

}  // namespace platform
