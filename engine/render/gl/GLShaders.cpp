/*
 * Holds the GLSL sources of the backend's passes, without a #version line because Program puts the
 * version and the defines in front. Shared pieces are string macros joined to the raw strings by
 * literal concatenation, so the scene and shadow passes place vertices with the same code, and the
 * two depth-of-field passes that read depth agree on the blur radius. The lit shaders draw the
 * scene and read the map made by the shadow shaders. The image effects share one full-screen
 * triangle: bloom runs prefilter then apply, depth of field runs prepare, gather, then apply.
 */
#include "engine/render/gl/GLShaders.h"

namespace nw::gl {

// The lit shader's tone curve (it writes the picture directly): filmic, with the display gamma built
// in (Hejl and Burgess-Dawson), so no pow per pixel. Backend::Tonemap is the same on the CPU.
#define NW_TONEMAP                                                       \
    "vec3 Tonemap(vec3 c) {\n"                                           \
    "    vec3 x = max(c - 0.004, vec3(0.0));\n"                          \
    "    return (x * (6.2 * x + 0.5)) / (x * (6.2 * x + 1.7) + 0.06);\n" \
    "}\n"

// What changes from draw to draw comes in as constant vertex attributes (glVertexAttrib, no
// array): software GL re-uploads a program's uniforms whenever one of them changes between draws,
// which costs many times a small draw itself. The vertex shader hands the material on flat.
#define NW_DRAW_ATTRIBUTES                                                  \
    "layout(location = 3) in vec4 aModelX;  // the model matrix's rows\n"   \
    "layout(location = 4) in vec4 aModelY;\n"                               \
    "layout(location = 5) in vec4 aModelZ;\n"                               \
    "vec3 ToWorld(vec3 p) {\n"                                              \
    "    vec4 q = vec4(p, 1.0);\n"                                          \
    "    return vec3(dot(aModelX, q), dot(aModelY, q), dot(aModelZ, q));\n" \
    "}\n"

// Places a vertex and hands the material on. Locations 0 to 2 come from the mesh's buffers, the
// rest are set per draw, so a changed location must change on the C++ side too. The defines must
// give every tested name a value, since GLSL treats an undefined name in #if as an error. The
// shadow offset grows with distance because a shadow texel does: with uShadowTexel 0.002, a
// surface 10 m from the light has texels of 0.02 m and is moved 0.03 m, one and a half texels,
// along its normal.
const char* const kLitVertex = NW_DRAW_ATTRIBUTES R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 6) in vec3 aNormalX;    // the normal matrix's rows
layout(location = 7) in vec3 aNormalY;
layout(location = 8) in vec3 aNormalZ;
layout(location = 9) in vec4 aBaseColor;  // w: the world texture size (metres a texture spans)
layout(location = 10) in vec4 aEmission;  // w: dissolve
layout(location = 11) in vec2 aSpecular;  // the highlight's power, and its scale
layout(location = 12) in vec4 aMainTexST;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec3 vLocalPos;
flat out vec4 vBaseColor;
flat out vec4 vEmission;
flat out vec2 vSpecular;
flat out vec4 vMainTexST;
#if SHADOWS && !UNLIT
uniform mat4 uShadowMatrix;  // world to the shadow map's texture coordinates and depth, bias included
uniform vec3 uShadowLightPos;
uniform float uShadowTexel;  // shadow-map texel size per metre of distance from the light
out vec4 vShadowCoord;
#endif
void main() {
    vec3 world = ToWorld(aPosition);
    vWorldPos = world;
    vNormal = vec3(dot(aNormalX, aNormal), dot(aNormalY, aNormal), dot(aNormalZ, aNormal));
    vUV = aUV;
    vLocalPos = aPosition;
    vBaseColor = aBaseColor;
    vEmission = aEmission;
    vSpecular = aSpecular;
    vMainTexST = aMainTexST;
    gl_Position = uViewProjection * vec4(world, 1.0);
#if SHADOWS && !UNLIT
    // Per vertex: the projection interpolates exactly, and the offset along the normal (which keeps
    // surfaces from shadowing themselves) only needs to be about right.
    float dist = length(uShadowLightPos - world);
    vShadowCoord = uShadowMatrix * vec4(world + normalize(vNormal) * (dist * uShadowTexel * 1.5), 1.0);
#endif
}
)";

const char* const kLitFragment = NW_TONEMAP R"(
// Variants (0 or 1): UNLIT, TEXTURE, WORLD_UV, DISSOLVE, FOG, HAZE, SHADOWS, SOFT_SHADOWS, VIGNETTE,
// GRAIN; LIGHT_COUNT, the number of lights of the draw, SHINING_LIGHTS, how many of them are spots
// or directional lights, and SPECULAR_LIGHTS, how many of those give highlights. The colour is
// tone-mapped here and written to an 8-bit picture: software rasterisers cannot afford a
// floating-point image and a pass over it.
// Software rasterisers run both sides of a branch, so every optional step is a variant instead.
#define MAX_DRAW_LIGHTS 8
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec3 vLocalPos;
flat in vec4 vBaseColor;
flat in vec4 vEmission;
flat in vec2 vSpecular;   // the highlight's power, and its scale
flat in vec4 vMainTexST;
layout(location = 0) out vec4 fragColor;

uniform vec3 uCameraPos;
#if TEXTURE
uniform sampler2D uMainTex;
#endif
#if DISSOLVE
uniform vec3 uEdgeColor;
#endif
#if !UNLIT
uniform vec3 uAmbient;
// Four vec4 a light: position (w 1) or the way the light travels, negated (w 0); colour * intensity
// (w 1 / range^2, 0 for no range); spot direction (w cos of the outer half angle, -2 for none);
// x 1 / (cos inner - cos outer), y 1 when the shadow map applies.
uniform vec4 uLights[MAX_DRAW_LIGHTS * 4];
#endif
#if FOG
uniform vec3 uFogColor;
uniform float uFogDensity;
#endif
#if VIGNETTE
uniform vec4 uVignette;  // centre xy in pixels, scale from pixels to the fall-off's units (x, y)
uniform float uVignetteSmoothness;
uniform vec3 uVignetteColor;
#endif
#if GRAIN
uniform float uGrain;
uniform float uTime;
#endif
#if HAZE
uniform vec3 uHazeColor;     // the spot's colour * intensity * scattering
uniform vec4 uHazeSpot;      // direction, cos outer
uniform float uHazeInvCone;
#endif

#if SHADOWS && !UNLIT
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowMapTexel;
in vec4 vShadowCoord;

float ShadowFactor() {
    vec4 sc = vShadowCoord;
#if SOFT_SHADOWS
    vec2 o = vec2(uShadowMapTexel * 0.9) * sc.w;
    float s = textureProj(uShadowMap, sc + vec4(-o.x, -o.y, 0.0, 0.0)) + textureProj(uShadowMap, sc + vec4(o.x, -o.y, 0.0, 0.0)) +
              textureProj(uShadowMap, sc + vec4(-o.x, o.y, 0.0, 0.0)) + textureProj(uShadowMap, sc + vec4(o.x, o.y, 0.0, 0.0));
    s *= 0.25;
#else
    // One bilinear compare: the sampler blends the four nearest depth tests.
    float s = textureProj(uShadowMap, sc);
#endif
    // Outside the light's view nothing is shadowed.
    float inside = step(0.0, sc.w) * step(sc.z, sc.w);
    return mix(1.0, s, uShadowStrength * inside);
}
#endif

#if DISSOLVE
float Hash3(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise3(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash3(i), Hash3(i + vec3(1, 0, 0)), f.x),
                   mix(Hash3(i + vec3(0, 1, 0)), Hash3(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash3(i + vec3(0, 0, 1)), Hash3(i + vec3(1, 0, 1)), f.x),
                   mix(Hash3(i + vec3(0, 1, 1)), Hash3(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
#endif

void main() {
    vec3 emission = vEmission.rgb;
#if DISSOLVE
    float n = 0.5 * Noise3(vLocalPos * 3.0) + 0.3 * Noise3(vLocalPos * 7.0) + 0.2 * Noise3(vLocalPos * 15.0);
    n = clamp((n - 0.2) / 0.6, 0.0, 0.999);
    float dissolve = vEmission.w;
    if (n < dissolve) discard;
    emission += uEdgeColor * ((1.0 - smoothstep(dissolve, dissolve + 0.07, n)) * 4.0);
#endif
    vec3 N = normalize(vNormal);
    vec3 albedo = vBaseColor.rgb;
#if TEXTURE
#if WORLD_UV
    // World coordinates projected on the plane the surface faces most.
    vec3 a = abs(N);
    vec2 p = (a.x > a.y && a.x > a.z) ? vWorldPos.zy : (a.y > a.z ? vWorldPos.xz : vWorldPos.xy);
    vec2 uv = p / vBaseColor.w * vMainTexST.xy + vMainTexST.zw;
#else
    vec2 uv = vUV * vMainTexST.xy + vMainTexST.zw;
#endif
    vec3 texel = texture(uMainTex, uv).rgb;
    albedo *= texel * texel;  // stored as square roots
#endif
#if UNLIT
    vec3 color = albedo + emission;
#else
    vec3 V = normalize(uCameraPos - vWorldPos);
    float specPower = vSpecular.x;
#if SHADOWS
    float shadow = ShadowFactor();
#endif
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    // Constant counts let the compiler unroll the loops and read the lights directly. The first
    // SHINING_LIGHTS lights are spots and directional lights, of which the first SPECULAR_LIGHTS
    // also give highlights; the rest are lamps: points, never shadowed, without a cone.
    for (int k = 0; k < LIGHT_COUNT; ++k) {
        vec4 lp = uLights[k * 4];
        vec4 lc = uLights[k * 4 + 1];
        if (k < SHINING_LIGHTS) {
            vec4 ls = uLights[k * 4 + 2];
            vec4 le = uLights[k * 4 + 3];
            vec3 d = lp.xyz - vWorldPos * lp.w;
            float d2 = max(dot(d, d), 1e-4);
            vec3 L = d * inversesqrt(d2);
            float f = d2 * lc.w;
            float win = clamp(1.0 - f * f, 0.0, 1.0);
            float cone = clamp((dot(-L, ls.xyz) - ls.w) * le.x, 0.0, 1.0);
            float atten = win * win * cone * cone / max(mix(1.0, d2, lp.w), 0.04);
#if SHADOWS
            atten *= mix(1.0, shadow, le.y);
#endif
            vec3 radiance = lc.rgb * (atten * max(dot(N, L), 0.0));
            diffuse += radiance;
            if (k < SPECULAR_LIGHTS) {
                vec3 H = L + V;
                float NdotH = max(dot(N, H), 0.0) * inversesqrt(max(dot(H, H), 1e-6));
                // Schlick's stand-in for pow(NdotH, specPower): one division instead of a log and an exp.
                specular += radiance * (NdotH / (specPower - specPower * NdotH + NdotH));
            }
        } else {
            vec3 d = lp.xyz - vWorldPos;
            float d2 = max(dot(d, d), 1e-4);
            float f = d2 * lc.w;
            float win = clamp(1.0 - f * f, 0.0, 1.0);
            diffuse += lc.rgb * (win * win / max(d2, 0.04) * max(dot(N, d), 0.0) * inversesqrt(d2));
        }
    }
    vec3 color = albedo * diffuse + specular * vSpecular.y + emission;
#endif
#if FOG
    vec3 toFrag = vWorldPos - uCameraPos;
    float t = uFogDensity * uFogDensity * dot(toFrag, toFrag);
    // exp(-t) as a rational function: near enough for fog, and no exponential per pixel.
    color = mix(uFogColor, color, 1.0 / (1.0 + t * (1.0 + t * (0.5 + t * 0.1666667))));
#if HAZE
    // Light scattered by the air between the eye and the surface, from the spot at the eye.
    float invDist = inversesqrt(max(dot(toFrag, toFrag), 1e-8));
    float hc = clamp((dot(toFrag * invDist, uHazeSpot.xyz) - uHazeSpot.w) * uHazeInvCone, 0.0, 1.0);
    color += uHazeColor * (hc * hc * (1.0 - min(invDist, 1.0)));
#endif
#endif
    color = Tonemap(color);
#if VIGNETTE
    vec2 vd = (gl_FragCoord.xy - uVignette.xy) * uVignette.zw;
    float vf = clamp(1.0 - dot(vd, vd), 0.0, 1.0);
    vf = vf / (uVignetteSmoothness - uVignetteSmoothness * vf + vf);  // Schlick's pow(vf, smoothness)
    color *= mix(uVignetteColor, vec3(1.0), vf);
#endif
    // Grain, and a dither that keeps dark gradients from banding in eight bits.
    vec3 p3 = fract(vec3(gl_FragCoord.xyx) * 0.1031);
#if GRAIN
    p3 += fract(uTime * 7.13) * 0.37;
#endif
    p3 += dot(p3, p3.yzx + 33.33);
    float noise = fract((p3.x + p3.y) * p3.z) - 0.5;
#if GRAIN
    color += noise * (uGrain * 0.12 * (1.0 - color * 0.6) + 1.0 / 255.0);
#else
    color += noise * (1.0 / 255.0);
#endif
    fragColor = vec4(color, 1.0);
}
)";

// Draws the scene as the light sees it, with uViewProjection holding the light's matrix. It reads
// the model matrix from the same attribute locations and the same ToWorld as the lit shader, so a
// caster lands where the lit pass draws it; if the two differed, shadows would come away from
// their objects. Normals and material are not needed for depth.
const char* const kShadowVertex = NW_DRAW_ATTRIBUTES R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * vec4(ToWorld(aPosition), 1.0); }
)";

// Empty because the rasteriser writes the depth by itself, and the shadow framebuffer has no
// colour attachment to receive an output. Having no discard, it lets dissolved pixels of a surface
// still cast their shadow.
const char* const kShadowFragment = R"(
void main() {}
)";

// One triangle larger than the screen, made from the vertex number alone: vertices 0, 1 and 2 get
// p = (0, 0), (2, 0) and (0, 2), so corners at (-1, -1), (3, -1) and (-1, 3). Clipping leaves
// exactly the viewport, over which vUV runs from 0 to 1, without the diagonal seam of two
// triangles. It reads no attributes, but the core profile still needs a vertex array bound for the
// draw.
const char* const kFullscreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Extracts and spreads the highlights in one pass. Stretching turns a picture value of 0.5 into
// about 0.91 and 1.0 into 10. The knee eases the threshold in: with threshold 1 and knee 0.5,
// brightness 0.5 gives nothing, 1.0 gives 0.125 and 1.5 gives 0.5, where the curve meets the plain
// difference. The 1e-5 terms keep a zero knee or a black pixel from dividing by zero. Weights on
// each axis add up to total, hence its square below. Whoever applies the glow has to multiply by
// four again.
const char* const kBloomPrefilterFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
uniform float uThreshold;
uniform float uKnee;
uniform float uScatter;  // how much of the glow reaches the outer pixels
// The part of a colour above the threshold, with a soft knee.
vec3 Bright(vec3 c) {
    // The picture is tone-mapped: stretch its highlights back out so the threshold means what it
    // would on the scene's own light levels.
    float m = max(c.r, max(c.g, c.b));
    c *= 1.0 / max(1.0 - 0.9 * m, 0.08);
    float brightness = max(c.r, max(c.g, c.b));
    float soft = clamp(brightness - uThreshold + uKnee, 0.0, 2.0 * uKnee);
    soft = soft * soft / (4.0 * uKnee + 1e-5);
    return c * (max(soft, brightness - uThreshold) / max(brightness, 1e-5));
}
void main() {
    // Sixteen bilinear taps, each the average of two by two source pixels, over the 8 x 8 pixels
    // around this quarter-size one, the outer ones weighted by the scatter: the glow at a quarter
    // of the size and already spread, in one pass (software GL pays for each pass that reads the
    // one before).
    const float o[4] = float[4](-3.0, -1.0, 1.0, 3.0);
    float w[4] = float[4](uScatter, 1.0, 1.0, uScatter);
    vec3 c = vec3(0.0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            c += Bright(texture(uSource, vUV + uTexel * vec2(o[x], o[y])).rgb) * (w[x] * w[y]);
    float total = 2.0 + 2.0 * uScatter;
    // The chain is eight-bit: a quarter of the glow is stored, so highlights up to four survive.
    fragColor = vec4(c * (0.25 / (total * total)), 1.0);
}
)";

// Shared by the depth-of-field passes: the signed circle of confusion, in pixels of the full image.
#define NW_COC                                                                                \
    "uniform sampler2D uDepth;\n"                                                             \
    "uniform vec2 uClip;      // near, far\n"                                                 \
    "uniform int uOrtho;\n"                                                                   \
    "uniform vec3 uLens;      // A*F/(sensor*(P-F)) * height, focus distance P, max radius\n" \
    "float LinearDepth(float d) {\n"                                                          \
    "    if (uOrtho != 0) return mix(uClip.x, uClip.y, d);\n"                                 \
    "    float z = d * 2.0 - 1.0;\n"                                                          \
    "    return 2.0 * uClip.x * uClip.y / (uClip.y + uClip.x - z * (uClip.y - uClip.x));\n"   \
    "}\n"                                                                                     \
    "float CircleOfConfusion(vec2 uv) {\n"                                                    \
    "    float z = max(LinearDepth(texture(uDepth, uv).r), 1e-3);\n"                          \
    "    return clamp(uLens.x * (z - uLens.y) / z, -uLens.z, uLens.z);\n"                     \
    "}\n"

// Shrinks the picture to a quarter and stores the signed blur radius in alpha, negative in front
// of the focus distance and positive behind it. With uLens.x 10 and focus at 5 m, a surface at 10
// m gets 10 * 5 / 10 = 5 pixels, stored as 1.25, and one at 2.5 m gets -10, stored as -2.5, unless
// the maximum radius clamps them. The colour is averaged but the radius comes from a single depth
// at the centre, since averaging depths across an edge would invent a distance.
const char* const kDofPrepareFragment = NW_COC R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
void main() {
    // Four bilinear taps average the 4 x 4 source pixels under this one.
    vec3 c = texture(uSource, vUV + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUV + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uSource, vUV + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUV + uTexel * vec2(1.0, 1.0)).rgb;
    fragColor = vec4(c * 0.25, CircleOfConfusion(vUV) * 0.25);  // radius in quarter-size pixels
}
)";

// Blurs each pixel over a disc of its own radius. The angle step is 45 degrees, and the outer ring
// is turned by half a step so its taps fall between the inner ones. A sample counts only as far as
// its own radius reaches: at an offset of 3, one with radius 3 weighs 1, with 2.5 weighs 0.5 and a
// sharp one 0. The centre always weighs 1, so the division is never by zero, and at radius 0 every
// tap lands on the centre and the colour comes out unchanged.
const char* const kDofGatherFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uSource;  // quarter size, alpha = signed radius in its pixels
uniform vec2 uTexel;
void main() {
    vec4 centre = texture(uSource, vUV);
    float radius = abs(centre.a);
    vec3 sum = centre.rgb;
    float weight = 1.0;
    // Two rings of eight taps, at half the radius and at the full radius (the outer one turned).
    for (int i = 0; i < 16; ++i) {
        float ring = i < 8 ? 0.5 : 1.0;
        float angle = (float(i) + (i < 8 ? 0.0 : 0.5)) * 0.7853982;
        vec2 offset = vec2(cos(angle), sin(angle)) * (ring * radius);
        vec4 s = texture(uSource, vUV + offset * uTexel);
        // A sharp sample does not spread into its neighbours.
        float w = clamp(abs(s.a) - length(offset) + 1.0, 0.0, 1.0);
        sum += s.rgb * w;
        weight += w;
    }
    fragColor = vec4(sum / weight, centre.a);
}
)";

// The glow added over the picture (blended, one to one) at the render scale: the copy to the window
// stays a plain scaled copy, which software GL does on a fast path.
const char* const kBloomApplyFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uBloom;
uniform vec3 uBloomColor;  // includes undoing the chain's storage scale
void main() { fragColor = vec4(texture(uBloom, vUV).rgb * uBloomColor, 0.0); }
)";

// Takes colour from the small blurred image but works the radius out again from the full-size
// depth, so the edge between sharp and blurred follows the scene and not the quarter-size pixels.
// Alpha is 0 up to a radius of 0.75 pixels, 0.5 at 1.625 and 1 from 2.5 on. uRect maps the
// triangle to the camera's part of the picture: for the right half, offset (0.5, 0) and scale
// (0.5, 1) take vUV.x 0.5 to 0.75. It samples the depth texture, so it has to draw into a
// framebuffer without that texture attached.
const char* const kDofApplyFragment = NW_COC R"(
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D uDof;
uniform vec4 uRect;  // offset xy, scale zw into the picture
void main() {
    vec2 uv = uRect.xy + vUV * uRect.zw;
    // Blended over the sharp picture by how far out of focus each pixel is.
    fragColor = vec4(texture(uDof, uv).rgb, smoothstep(0.75, 2.5, abs(CircleOfConfusion(uv))));
}
)";

}  // namespace nw::gl
