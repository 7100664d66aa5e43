// Shader sources. Everything here must stay within what GLSL 3.30 and GLSL ES 3.00
// have in common: explicit attribute locations, in/out, texture(), flat varyings.
#include "platform/render/gl/GlShaders.h"

namespace Platform::GlShaders {

// Supplies the GLSL text for the mesh, sky and sprite programs, as bodies that carry no version
// line of their own. A complete source is the version line, then for the two mesh stages the
// variant line, then the body; GLSL wants `#version` ahead of all other code, so that order is
// fixed. Both prefix functions end their text with a newline, so the pieces can simply be joined.
// The outputs of each vertex body must match the inputs of its fragment body by name and type.
std::string VersionLine(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
              : "#version 330 core\n";
}

// Both stages of one mesh program need the same value, since it decides which varyings the vertex
// stage writes and the fragment stage reads. The macro is defined as 0 rather than left out
// because the bodies test it with `#if`, and GLSL ES rejects an undefined name there.
std::string MeshDefines(bool detailed) {
  return detailed ? "#define VR_DETAILED 1\n" : "#define VR_DETAILED 0\n";
}

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iBaseMap;   // offset.xy, scale.zw
layout(location = 9) in vec4 iEmission;  // rgb, unused
layout(location = 10) in vec4 iFlags;    // fill level, has base map, has fill, 0 unlit 1 lit 2 toon

uniform mat4 uViewProjection;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;  // rgb, and 1 when fog is on
uniform vec4 uFogRange;  // start, end in x and y

// Light is worked out per vertex: with one directional light the primitives' flat faces
// look the same, and the software rasterisers we also run on stay fast. Fog is not: a
// long track quad has its corners far away, so a fog factor interpolated from them would
// fog the road under the vehicle. The offset from the camera is passed on (it is affine in
// the world position, so it interpolates exactly) and fog is taken per pixel from the
// true distance. The fragment shaders read no uniforms: a software rasteriser fetches
// each uniform for every pixel, while flat inputs cost it one value per triangle. So the
// fog's colour and its visibility line, a - distance * b, come as flat inputs.
out vec3 vView;
flat out vec4 vFogColor;    // rgb, and the visibility at distance 0 (a)
flat out float vFogPerUnit;  // what each unit of distance takes off it (b)
#if VR_DETAILED
out vec2 vUv;
out vec3 vLight;
flat out vec4 vColor;
flat out vec4 vBaseMap;
flat out vec4 vEmission;
flat out vec4 vFlags;
#else
out vec4 vShaded;
#endif

void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // The inverse transpose of a rotation times a scale, without an inverse: divide by
  // the squared length of each axis before turning the normal.
  mat3 axes = mat3(model);
  vec3 scale2 = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  vec3 n = normalize(axes * (aNormal / max(scale2, vec3(1e-12))));
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 light = iFlags.w > 0.5 ? uAmbient + uLightColor * diffuse : vec3(1.0);
  if (iFlags.w > 1.5) {
    float band = diffuse > 0.55 ? 1.0 : diffuse > 0.15 ? 0.62 : 0.35;
    float rim = pow(1.0 - max(dot(n, normalize(uCameraPosition - world.xyz)), 0.0), 3.0);
    light = uAmbient + uLightColor * band + vec3(0.45 * rim);
  }
  vView = world.xyz - uCameraPosition;
  // Visible from the start of the fog, gone at its end: (end - d) / (end - start).
  float range = max(uFogRange.y - uFogRange.x, 0.001);
  bool fog = uFogColor.a > 0.5;
  vFogColor = vec4(uFogColor.rgb, fog ? uFogRange.y / range : 1.0);
  vFogPerUnit = fog ? 1.0 / range : 0.0;
#if VR_DETAILED
  vUv = aUv;
  vLight = light;
  vColor = iColor;
  vBaseMap = iBaseMap;
  vEmission = iEmission;
  vFlags = iFlags;
#else
  vShaded = vec4(iColor.rgb * light, iColor.a);
#endif
  gl_Position = uViewProjection * world;
}
)";

// With fog from 50 to 150, a pixel at distance 100 keeps (150 - 100) / 100 = half of its colour.
// The 0.001 floor avoids a division by zero when start and end coincide. Emission is added after
// the light, so the fill glows unshaded, but before the fog, which still hides it; alpha is left
// alone by both.
const char* const kMeshFragment = R"(
out vec4 outColor;

in vec3 vView;
flat in vec4 vFogColor;
flat in float vFogPerUnit;

// How much of the surface shows through the fog: 1 up to the start, 0 from the end on.
float Visibility() { return clamp(vFogColor.a - length(vView) * vFogPerUnit, 0.0, 1.0); }

#if VR_DETAILED
uniform sampler2D uStripes;

in vec2 vUv;
in vec3 vLight;
flat in vec4 vColor;
flat in vec4 vBaseMap;
flat in vec4 vEmission;
flat in vec4 vFlags;

void main() {
  vec4 base = vColor;
  if (vFlags.y > 0.5) base.rgb *= texture(uStripes, vUv * vBaseMap.zw + vBaseMap.xy).rgb;
  vec3 color = base.rgb * vLight;
  if (vFlags.z > 0.5 && vUv.y <= vFlags.x) color += vEmission.rgb;
  outColor = vec4(mix(vFogColor.rgb, color, Visibility()), base.a);
}
#else
in vec4 vShaded;

void main() { outColor = vec4(mix(vFogColor.rgb, vShaded.rgb, Visibility()), vShaded.a); }
#endif
)";

// The sky: one triangle over the whole screen at the far plane, drawn after the opaque
// meshes so that the depth test skips every pixel they cover. Each pixel's world direction
// is the ray from the near to the far plane through it; for a perspective (or orthographic)
// camera that ray is an affine function of the screen point, so it is worked out at the
// three corners and interpolated exactly, leaving a normalise and a square root per pixel.
// The horizon stays level and in place whatever the camera's tilt; below it the sky keeps
// the horizon colour, which is also the fog's.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;

out vec3 vRay;
flat out vec3 vHorizon;  // the colours as flat inputs: see the mesh shaders' note on fog
flat out vec3 vZenith;

void main() {
  vHorizon = uHorizon;
  vZenith = uZenith;
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
flat in vec3 vHorizon;
flat in vec3 vZenith;
out vec4 outColor;

void main() {
  // A square root keeps a band of pale sky near the horizon and reaches the zenith colour
  // well before straight up.
  float t = sqrt(clamp(normalize(vRay).y, 0.0, 1.0));
  outColor = vec4(mix(vHorizon, vZenith, t), 1.0);
}
)";

// Position, uv and colour follow the field order of SpriteVertex. The matrix alone decides which
// space the positions are in.
const char* const kSpriteVertex = R"(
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

// The atlas is read as coverage from its red channel and scales only alpha: 0.5 under a vertex
// alpha of 0.8 gives 0.4. A solid shape therefore needs uvs on a texel whose red is 1.
const char* const kSpriteFragment = R"(
uniform sampler2D uAtlas;

in vec2 vUv;
in vec4 vColor;

out vec4 outColor;

void main() {
  outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

// A world label's outline in one quad per glyph: the glyph laid down eight times around a
// ring in the outline colour, blended over one another as eight shifted copies would be
// (what shows through all of them is the product of what each lets through). A tap that
// leaves the glyph's own rectangle in the atlas reads nothing, so neighbours never bleed in.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aGlyphRect;
layout(location = 4) in vec2 aRing;

uniform mat4 uMatrix;

out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vGlyphRect;
flat out vec2 vRing;

void main() {
  vUv = aUv;
  vColor = aColor;
  vGlyphRect = aGlyphRect;
  vRing = aRing;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

const char* const kOutlineFragment = R"(
uniform sampler2D uAtlas;

in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vGlyphRect;
flat in vec2 vRing;

out vec4 outColor;

float Through(vec2 direction) {
  vec2 t = vUv - direction * vRing;
  vec2 inside = step(vGlyphRect.xy, t) * step(t, vGlyphRect.zw);
  return 1.0 - vColor.a * inside.x * inside.y * texture(uAtlas, t).r;
}

void main() {
  float through = Through(vec2(1.0, 0.0)) * Through(vec2(-1.0, 0.0)) *
                  Through(vec2(0.0, 1.0)) * Through(vec2(0.0, -1.0)) *
                  Through(vec2(0.7, 0.7)) * Through(vec2(-0.7, 0.7)) *
                  Through(vec2(0.7, -0.7)) * Through(vec2(-0.7, -0.7));
  outColor = vec4(vColor.rgb, 1.0 - through);
}
)";

}  // namespace Platform::GlShaders
