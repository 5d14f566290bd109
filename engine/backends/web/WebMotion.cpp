#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/backends/web/WebServices.h"

// clang-format off
EM_JS(int, googly_screen_angle, (), {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
});
// clang-format on

namespace googly {

namespace {
constexpr double kStandardGravity = 9.80665;
}

Vec3 MotionToGravity(double x, double y, double z, int angleDeg) {
    // The browser reports the push that holds the phone up; the game wants the pull of gravity.
    const double gx = -x / kStandardGravity, gy = -y / kStandardGravity, gz = -z / kStandardGravity;
    // A screen turned by the angle (counter-clockwise) turns the device's axes with it.
    const double a = ((angleDeg % 360) + 360) % 360 * 3.14159265358979323846 / 180.0;
    const double c = std::round(std::cos(a)), s = std::round(std::sin(a));
    return {static_cast<float>(gx * c - gy * s), static_cast<float>(gx * s + gy * c), static_cast<float>(gz)};
}

struct MotionListener {
    static EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void* user) {
        auto* self = static_cast<DeviceMotion*>(user);
        const double x = e->accelerationIncludingGravityX, y = e->accelerationIncludingGravityY,
                     z = e->accelerationIncludingGravityZ;
        // All zero: a browser with no sensor (Chromium sends one such event at start).
        if (x == 0 && y == 0 && z == 0) return EM_FALSE;
        if (std::isnan(x) || std::isnan(y) || std::isnan(z)) return EM_FALSE;
        self->latest_ = MotionToGravity(x, y, z, googly_screen_angle());
        self->fresh_ = true;
        return EM_FALSE;
    }
};

bool DeviceMotion::Start() {
    return emscripten_set_devicemotion_callback(this, EM_TRUE, &MotionListener::OnMotion) == EMSCRIPTEN_RESULT_SUCCESS;
}

bool DeviceMotion::Take(Vec3& g) {
    if (!fresh_) return false;
    fresh_ = false;
    g = latest_;
    return true;
}

}  // namespace googly
