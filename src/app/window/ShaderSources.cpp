/*
 * Holds the GLSL text for three vertex and fragment pairs: meshes, particles and UI quads. Within
 * a pair, the vertex stage's outputs must match the fragment stage's inputs by name and type, and
 * the attribute locations must match the vertex layouts set up by the drawing code. Meshes and
 * particles blend towards the fog colour by distance from the eye; the UI has neither light nor
 * fog.
 */
#include "app/window/ShaderSources.h"

namespace engine::frontend {

// The model matrix arrives as four column vectors, one attribute each. Normals go through the
// inverse transpose so they stay perpendicular to surfaces under uneven scaling; their length is
// restored in the fragment stage. vLocalY is taken before the model transform, so the cutoff
// follows the mesh however it is placed.
const char* const ShaderSources::kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;

uniform mat4 uViewProjection;
uniform vec4 uTexST;  // scale in xy, offset in zw

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out float vLocalY;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vLocalY = aPosition.y;
    gl_Position = uViewProjection * world;
}
)";

// Diffuse light is 1 facing the light, 0.25 side-on and 0 from a cosine of -1/3 down;
// uLightDirection must have unit length for this to hold. Back faces flip their normal so both
// sides are lit. Linear fog from 10 to 50 leaves half the colour at distance 30, and a span of
// zero or less becomes a hard step at the end distance. Unlit meshes are still fogged.
const char* const ShaderSources::kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in float vLocalY;

uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uCutoffHeight;
uniform vec3 uEye;
uniform int uFogMode;       // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;    // start, end, density

out vec4 fragColor;

float FogVisibility(float distance) {
    if (uFogMode == 1) {
        float span = uFogParams.y - uFogParams.x;
        return span > 0.0 ? clamp((uFogParams.y - distance) / span, 0.0, 1.0) : (distance < uFogParams.y ? 1.0 : 0.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFogParams.z * distance), 0.0, 1.0);
    if (uFogMode == 3) {
        float d = uFogParams.z * distance;
        return clamp(exp(-d * d), 0.0, 1.0);
    }
    return 1.0;
}

void main() {
#ifdef CUTOFF
    if (vLocalY > uCutoffHeight) discard;
#endif
    vec4 base = texture(uMainTex, vUv) * uColor;
    vec3 color = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        // Half-wrapped diffuse keeps the shaded sides of toy-like shapes readable.
        float diffuse = max(dot(n, -uLightDirection) * 0.75 + 0.25, 0.0);
        color = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    color = mix(uFogColor, color, FogVisibility(length(vWorld - uEye)));
    fragColor = vec4(color, base.a);
}
)";

// Spreads each corner along the camera's right and up vectors, which need unit length for the size
// to be in world units: corner (0.5, 0.5) at size 2 lies one unit right and one up, with uv (1,
// 1).
const char* const ShaderSources::kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;        // -0.5..0.5
layout(location = 1) in vec4 aCenterSize;    // world position, size
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;

void main() {
    vec3 world = aCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * aCenterSize.w;
    vUv = aCorner + 0.5;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Linear fog keeps its span at 0.0001 or more to avoid dividing by zero. Fog changes only the
// colour; alpha is kept, so transparent edges stay transparent.
const char* const ShaderSources::kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;

uniform sampler2D uMainTex;
uniform vec3 uEye;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;

out vec4 fragColor;

void main() {
    vec4 c = texture(uMainTex, vUv) * vColor;
    float distance = length(vWorld - uEye);
    float f = 1.0;
    if (uFogMode == 1) f = clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    if (uFogMode == 2) f = exp(-uFogParams.z * distance);
    if (uFogMode == 3) f = exp(-(uFogParams.z * distance) * (uFogParams.z * distance));
    fragColor = vec4(mix(uFogColor, c.rgb, f), c.a);
}
)";

const char* const ShaderSources::kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uMatrix;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Texture times vertex colour, so a plain white texture gives a solid rectangle in the vertex
// colour.
const char* const ShaderSources::kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uMainTex;

out vec4 fragColor;

void main() {
    fragColor = texture(uMainTex, vUv) * vColor;
}
)";

}  // namespace engine::frontend
