/*
 * Maps points between world, viewport and screen pixels for an orthographic camera, and answers
 * which layers it draws and which cameras are active. Each mapping call on a camera takes a fresh
 * snapshot of its transform, size and aspect and lets the snapshot do the arithmetic, so both
 * routes give the same numbers. Screen points are viewport points scaled by the display's size in
 * pixels.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <cstdint>

#include "platform/CameraView.h"
#include "platform/Engine.h"

namespace eng {

bool Camera::Culls(int layer) const {
    // Shifting a 32-bit mask by a negative count or by 32 and more is undefined, so such layers
    // count as not drawn.
    if (layer < 0 || layer >= 32) return false;
    return (m_cullingMask >> layer) & 1u;
}

int Camera::pixelWidth() const { return engine().display().screenWidth; }
int Camera::pixelHeight() const { return engine().display().screenHeight; }

float Camera::aspect() const {
    int h = pixelHeight();
    // A screen without height gives a square aspect instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

CameraView CameraView::Of(const Camera& camera) {
    const Transform* t = camera.transform();
    const Quaternion rotation = t->rotation();
    return {t->position(), rotation, rotation.conjugate(), camera.orthographicSize(), camera.aspect()};
}

Vector3 CameraView::WorldToViewportPoint(const Vector3& world) const {
    // The conjugate undoes the camera's rotation, which leaves the offset along the camera's own
    // axes.
    Vector3 local = inverse * (world - position);
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * aspect;
    if (halfHeight == 0 || halfWidth == 0) return {0.5f, 0.5f, local.z};
    // With size 5 and aspect 2 the half width is 10, so a point 5 to the right of the centre gives
    // 5 / 10 * 0.5 + 0.5 = 0.75.
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, local.z};
}

Vector3 CameraView::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector3 local{(viewport.x - 0.5f) * 2.0f * orthographicSize * aspect, (viewport.y - 0.5f) * 2.0f * orthographicSize,
                  viewport.z};
    return position + rotation * local;
}

bool CameraView::SameAs(const CameraView& other) const {
    // The conjugate is left out because it follows from the rotation.
    return SameBits(position, other.position) && SameBits(rotation, other.rotation) &&
           SameBits(orthographicSize, other.orthographicSize) && SameBits(aspect, other.aspect);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return CameraView::Of(*this).WorldToViewportPoint(world);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return CameraView::Of(*this).ViewportToWorldPoint(viewport);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    return ViewportToWorldPoint({w > 0 ? screen.x / w : 0.5f, h > 0 ? screen.y / h : 0.5f, screen.z});
}

std::vector<Camera*> Camera::AllCameras() {
    Engine* e = Engine::Current();
    if (!e) return {};
    std::vector<Camera*> cameras;
    for (Camera* c : e->FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // The sort has to be stable, or cameras of equal depth could swap places in the drawing order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

}  // namespace eng
