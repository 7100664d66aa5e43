// Camera: the point of view the renderer draws from, with the matrices it needs.
#pragma once

#include "platform/app/MathTypes.h"
#include "platform/assets/Visitor.h"
#include "platform/engine/Component.h"

namespace Platform {

class Camera : public Component {
  PLATFORM_TYPE_NAME(Camera)

 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int depth = 0;  // cameras draw in increasing depth
  // The width-to-height ratio the view was framed for (0: none). On a screen narrower
  // than that the view keeps the width it has there and grows in height, so a taller
  // phone shows more sky and track instead of cutting off the track's sides; a wider
  // screen keeps the vertical view and sees more to the sides.
  float referenceAspect = 0;

  void Reflect(Visitor& v) override;

  // World to camera space: engine axes kept (left-handed, +z is the view direction).
  Matrix4x4 worldToCameraMatrix() const;
  // Camera space to OpenGL clip space (x right, y up, depth -1 near to +1 far). Because
  // the engine frame and OpenGL's clip space are both left-handed, triangles keep their
  // clockwise front faces on screen (glFrontFace(GL_CW)).
  Matrix4x4 ProjectionMatrix(float aspect) const;
  // The vertical field of view (degrees) and the orthographic half height used on a
  // screen of this aspect, after `referenceAspect` has had its say.
  float VerticalFieldOfView(float aspect) const;
  float OrthographicHalfHeight(float aspect) const;

  // Where a world point shows on a screen of `width` × `height` pixels (origin bottom-left;
  // z is the distance in front of the camera, negative behind it).
  Vector3 WorldToScreenPoint(const Vector3& world, float width, float height) const;

  // The camera tagged "MainCamera", else the first live camera; null when none.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Platform
