#pragma once
// Pictures of a template taken off screen, by the engine's renderer (a character's portrait in the
// phone's gallery):
//
//   TemplateShot shot;
//   shot.width = 256; shot.height = 320;
//   shot.eye = {0, 1.55f, 1.3f}; shot.target = {0, 1.45f, 0};
//   Image portrait = RenderTemplateToImage(engine, *figure, shot);
//
// The template is built far below the scene with a lamp and a camera of its own, drawn into a texture
// at once, read back, and taken away again before anything else of the frame sees it. Positions in
// the shot are relative to the template's origin. The null backend draws nothing: its picture is the
// shot's background colour, so headless runs still get a picture of the right size. Call it outside a
// creation batch (not from an Awake): inside one the template's renderers would wake only after it.
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace nw {

class Engine;
class ObjectTemplate;

struct TemplateShot {
    int width = 256;
    int height = 256;
    Vector3 eye{0, 1.5f, 2};
    Vector3 target{0, 1.2f, 0};
    float fieldOfView = 35;
    Color background{0.02f, 0.025f, 0.03f, 1};
    // The lamp, placed beside the eye.
    Vector3 lightOffset{0.6f, 0.5f, 0.2f};
    Color lightColor{1, 0.95f, 0.88f, 1};
    float lightIntensity = 2.5f;
    float lightRange = 8;
};

// Builds `tmpl`, renders it as `shot` says and removes it again. Sizes below 1 become 1.
Image RenderTemplateToImage(Engine& engine, const ObjectTemplate& tmpl, const TemplateShot& shot);

}  // namespace nw
