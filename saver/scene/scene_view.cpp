// The scene's portable arithmetic; see scene_view.h.
#include "scene_view.h"

#include "texture_names.h"

#include <cmath>

Projection ProjectionFor(int width, int height) {
    // Guards the aspect division; 800x0 gives an aspect of 800.
    if (height == 0) height = 1;
    return Projection{width, height, 45.0, static_cast<double>(width) / static_cast<double>(height),
                      0.5, 150.0};
}

float CameraDistance(int logoSize) {
    switch (logoSize) {
    case 0: return 24.0f;
    case 1: return 16.0f;
    default: return 8.0f;
    }
}

ScreenPoint CentreOf(int right, int bottom) {
    // Halved as integers before conversion: 801x601 gives (400, 300).
    return ScreenPoint{static_cast<float>(right / 2), static_cast<float>(bottom / 2)};
}

float SteerAxisRate(float offset) {
    // For example, 120 gives (120-50)/70 = 1.0, -120 gives -1.0 and 30 gives 0. The rate grows
    // from 0 at the edge of the dead zone with no jump.
    if (std::fabs(offset) < STEER_DEAD_ZONE) return 0.0f;
    const float edge = offset > 0.0f ? STEER_DEAD_ZONE : -STEER_DEAD_ZONE;
    return (offset - edge) / STEER_DIVISOR;
}

Vec3 SteerRateFor(Vec3 rate, ScreenPoint centre, int x, int y) {
    const float dx = static_cast<float>(x) - centre.x;
    const float dy = static_cast<float>(y) - centre.y;
    rate.y = SteerAxisRate(dx);
    rate.x = SteerAxisRate(dy);
    return rate;
}

float ReduceAngle(float degrees) {
    // Infinity or NaN (from runaway rates) resets to 0 rather than poisoning every later frame.
    // Otherwise -30 becomes 330 and 725 becomes 5.
    if (!std::isfinite(degrees)) return 0.0f;
    float reduced = std::fmod(degrees, 360.0f);
    if (reduced < 0.0f) reduced += 360.0f;
    // A tiny negative angle rounds up to exactly 360 when shifted.
    return reduced >= 360.0f ? 0.0f : reduced;
}

float RatePeriodsIn(double elapsedSeconds) {
    // The negated test also catches NaN. For example, 0.1 s gives 6 periods and 2 s is capped to
    // 0.25 s, which gives 15.
    if (!(elapsedSeconds > 0.0)) return 0.0f;
    const double span = elapsedSeconds < MAX_FRAME_SPAN_SECONDS ? elapsedSeconds : MAX_FRAME_SPAN_SECONDS;
    return static_cast<float>(span / RATE_PERIOD_SECONDS);
}

Vec3 AdvanceSpin(Vec3 angles, const SceneOptions& options, Vec3 steerRate, float periods) {
    // In interactive mode Z is left as it is. Otherwise speed 10 turns 0.25 degrees per period.
    if (options.interactive) {
        angles.x += steerRate.x * periods;
        angles.y += steerRate.y * periods;
    } else {
        angles.x += static_cast<float>(options.speedX) / SPIN_SPEED_DIVISOR * periods;
        angles.y += static_cast<float>(options.speedY) / SPIN_SPEED_DIVISOR * periods;
        angles.z += static_cast<float>(options.speedZ) / SPIN_SPEED_DIVISOR * periods;
    }
    angles.x = ReduceAngle(angles.x);
    angles.y = ReduceAngle(angles.y);
    angles.z = ReduceAngle(angles.z);
    return angles;
}

int ValidTextureSlot(int slot, int materialCount, int defaultSlot) {
    if (slot >= 0 && slot < materialCount) return slot;
    if (defaultSlot >= 0 && defaultSlot < materialCount) return defaultSlot;
    return 0;
}

int NextTextureSlot(int slot, int materialCount) {
    if (materialCount <= 0) return 0;
    // An out-of-range slot restarts from 0: slot 7 with 3 textures gives 1.
    return (ValidTextureSlot(slot, materialCount, 0) + 1) % materialCount;
}

int ValidTextureChoice(int slot, int materialCount, int defaultSlot, bool pictureSet) {
    if (pictureSet && slot == PICTURE_TEXTURE) return slot;
    return ValidTextureSlot(slot, materialCount, defaultSlot);
}

int NextTextureChoice(int slot, int materialCount, bool pictureSet) {
    if (!pictureSet) return NextTextureSlot(slot, materialCount);
    if (slot == PICTURE_TEXTURE) return 0;
    const int next = NextTextureSlot(slot, materialCount);
    // With 3 textures: 1 gives 2, 2 gives the picture, and the picture gives 0. Slot 9 counts as 0
    // and gives 1, not the picture.
    return next == 0 && ValidTextureSlot(slot, materialCount, 0) == materialCount - 1 ? PICTURE_TEXTURE : next;
}

int DibStride(int width, int bytesPerPixel) {
    // The product is formed in 64 bits before rounding up; width 3 at 3 bytes gives 9, padded to
    // 12.
    const long long bytes = static_cast<long long>(width) * bytesPerPixel;
    return static_cast<int>((bytes + 3) / 4 * 4);
}
