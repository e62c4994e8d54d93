/*
 * Describes the render components and their records to the content system, and builds the asset
 * kind for pictures. RegisterRenderTypes binds a content name to a member, or to a getter and
 * setter pair, for each value it exposes. Records are registered ahead of the components or
 * records whose fields hold them, and Renderer ahead of the MeshRenderer that names it as its
 * base; keep that order when adding types. ImageAssetKind stands apart from this and pairs each
 * file extension with a check of the file's first bytes.
 */
#include "engine/render/RegisterRenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LightFlicker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderEnvironment.h"

namespace nw {

namespace {

// A head shorter than eight bytes yields a shorter substr, which compares unequal, so a truncated
// file is refused without a length check.
bool IsPng(std::string_view head) { return head.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8); }
// Only the first three bytes are compared, because the byte after them differs between kinds of
// JPEG.
bool IsJpeg(std::string_view head) { return head.substr(0, 3) == "\xff\xd8\xff"; }

}  // namespace

content::AssetKind ImageAssetKind() {
    // Both JPEG extensions share one check, and the check goes by content: a PNG renamed to .jpg
    // fails IsJpeg.
    return content::AssetKind::Files("image", {{".png", IsPng}, {".jpg", IsJpeg}, {".jpeg", IsJpeg}})
        .MayBeMissing();
}

void RegisterRenderTypes(content::TypeRegistry& types) {
    // Camera's rect field holds one of these. The values are shares of the target from 0 to 1,
    // which the render service turns into pixels.
    types.Record<ViewportRect>("ViewportRect")
        .Field("x", &ViewportRect::x)
        .Field("y", &ViewportRect::y)
        .Field("width", &ViewportRect::width)
        .Field("height", &ViewportRect::height);
    // Field binds a data member directly, while Property goes through a getter and a setter. The
    // target texture is exposed by its size alone, through SetTargetTextureSize.
    types.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("renderPostProcessing", &Camera::renderPostProcessing)
        .Field("rect", &Camera::rect)
        .Property("targetTextureSize", &Camera::targetTextureSize, &Camera::SetTargetTextureSize);

    types.Component<Renderer>("Renderer").Field("castShadows", &Renderer::castShadows);
    // Apart from what Renderer supplies, everything here is a Property, so a new value passes
    // through the component's setter. The name "mesh" is bound to the primitive, not to a mesh
    // object.
    types.Component<MeshRenderer>("MeshRenderer")
        .Base<Renderer>()
        .Property("mesh", &MeshRenderer::primitive, &MeshRenderer::SetPrimitive)
        .Property("color", &MeshRenderer::color, &MeshRenderer::SetColor)
        .Property("texture", &MeshRenderer::texture, &MeshRenderer::SetTexture)
        .Property("textureScale", &MeshRenderer::textureScale, &MeshRenderer::SetTextureScale)
        .Property("worldTextureSize", &MeshRenderer::worldTextureSize, &MeshRenderer::SetWorldTextureSize)
        .Property("glossiness", &MeshRenderer::glossiness, &MeshRenderer::SetGlossiness)
        .Property("emissionColor", &MeshRenderer::emissionColor, &MeshRenderer::SetEmissionColor)
        .Property("emissionIntensity", &MeshRenderer::emissionIntensity, &MeshRenderer::SetEmissionIntensity)
        .Property("shader", &MeshRenderer::shader, &MeshRenderer::SetShader)
        .Property("dissolve", &MeshRenderer::dissolve, &MeshRenderer::SetDissolve)
        .Property("edgeColor", &MeshRenderer::edgeColor, &MeshRenderer::SetEdgeColor);

    // Both spot angles are full cone angles in degrees. No range is given here; the render service
    // clamps them when it builds a view.
    types.Component<Light>("Light")
        .Field("lightType", &Light::type)  // "type" names the component in content files
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("innerSpotAngle", &Light::innerSpotAngle)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowBias", &Light::shadowBias);
    types.Component<LightFlicker>("LightFlicker")
        .Field("minimumFactor", &LightFlicker::minimumFactor)
        .Field("speed", &LightFlicker::speed)
        .Field("dropoutChance", &LightFlicker::dropoutChance)
        .Field("bulb", &LightFlicker::bulb)
        .Field("bulbEmission", &LightFlicker::bulbEmission)
        .Field("bulbIntensity", &LightFlicker::bulbIntensity);

    // Each of the four effect records has an active flag, and an effect whose flag is off is
    // passed over when post-processing is resolved.
    types.Record<Vignette>("Vignette")
        .Field("active", &Vignette::active)
        .Field("intensity", &Vignette::intensity)
        .Field("smoothness", &Vignette::smoothness)
        .Field("color", &Vignette::color)
        .Field("rounded", &Vignette::rounded)
        .Field("center", &Vignette::center);
    types.Record<DepthOfField>("DepthOfField")
        .Field("active", &DepthOfField::active)
        .Field("focusDistance", &DepthOfField::focusDistance)
        .Field("focalLength", &DepthOfField::focalLength)
        .Field("aperture", &DepthOfField::aperture);
    types.Record<Bloom>("Bloom")
        .Field("active", &Bloom::active)
        .Field("intensity", &Bloom::intensity)
        .Field("threshold", &Bloom::threshold)
        .Field("scatter", &Bloom::scatter)
        .Field("tint", &Bloom::tint);
    types.Record<FilmGrain>("FilmGrain")
        .Field("active", &FilmGrain::active)
        .Field("intensity", &FilmGrain::intensity);
    // Nests the four effect records registered above.
    types.Record<VolumeProfile>("VolumeProfile")
        .Field("vignette", &VolumeProfile::vignette)
        .Field("depthOfField", &VolumeProfile::depthOfField)
        .Field("bloom", &VolumeProfile::bloom)
        .Field("filmGrain", &VolumeProfile::filmGrain);
    // Among volumes that contain the camera, the highest priority wins for each effect. A weight
    // of 0 or less disables the volume, and one above 1 counts as 1.
    types.Component<PostProcessVolume>("PostProcessVolume")
        .Field("isGlobal", &PostProcessVolume::isGlobal)
        .Field("priority", &PostProcessVolume::priority)
        .Field("weight", &PostProcessVolume::weight)
        .Field("profile", &PostProcessVolume::profile);

    // The same four values as EnvironmentSettings. A fogDensity of 0 turns fog off even when fog
    // is true.
    types.Component<RenderEnvironment>("RenderEnvironment")
        .Field("ambientColor", &RenderEnvironment::ambientColor)
        .Field("fog", &RenderEnvironment::fog)
        .Field("fogColor", &RenderEnvironment::fogColor)
        .Field("fogDensity", &RenderEnvironment::fogDensity);
}

}  // namespace nw
