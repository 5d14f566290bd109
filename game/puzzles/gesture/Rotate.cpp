#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

namespace googly {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Turns about z only, compared as unit quaternions (w, z) = (cos a/2, sin a/2):
// z = 180 and z = -180 are the same turn but opposite quaternions.
float Dot(float a, float b) {
    return std::cos(a * kDegToRad / 2) * std::cos(b * kDegToRad / 2) +
           std::sin(a * kDegToRad / 2) * std::sin(b * kDegToRad / 2);
}
bool SameRotation(float a, float b) { return Dot(a, b) > 0.999999f; }
float AngleBetween(float a, float b) { return 2.0f * std::acos(std::min(std::fabs(Dot(a, b)), 1.0f)) / kDegToRad; }

}  // namespace

// A card that turns a quarter at each press of its control. Three completed
// turns, or standing exactly upright, win. A press during a turn waits for it
// to end, so two quick taps still turn the card twice.
class Rotate : public Script {
public:
    Vec3 target;      // Euler degrees
    float speed = 0;  // degrees per second
    bool isRotate = false;
    int rotateStep = 0;

    void Start() override {
        target = {0, 0, -180};
        isRotate = true;
        gameManager = FindFirst<GameManager>();
    }
    void RotateButton() {
        if (!isRotate) {
            ++queuedTurns;
            return;
        }
        target.z += 90;
        isRotate = false;
    }
    void Update() override {
        Transform& t = object()->transform;
        float z = t.localEuler().z;
        if (!SameRotation(z, target.z)) {
            TurnTowards(z, speed * time().deltaTime);
            t.SetLocalRotationZ(z);
            if (SameRotation(z, target.z)) {
                isRotate = true;
                rotateStep += 1;
                if (queuedTurns > 0 && rotateStep != 3 && !Upright(z)) {
                    --queuedTurns;
                    RotateButton();
                }
            }
        }
        if (rotateStep == 3) {
            isRotate = false;
            Win();
        }
        if (Upright(z)) {
            isRotate = false;
            log().Debug("dadadad");
            Win();
        }
    }
    static void describe(ScriptClass<Rotate>& c) {
        c.field("speed", &Rotate::speed)
            .field("rotateStep", &Rotate::rotateStep)
            .handler("RotateButton", &Rotate::RotateButton);
    }

private:
    // At most maxDegrees along the shorter way; no angle left means the
    // target's own quaternion is taken, sign and all.
    void TurnTowards(float& z, float maxDegrees) {
        float angle = AngleBetween(z, target.z);
        if (angle == 0.0f || maxDegrees >= angle) {
            z = target.z;
            return;
        }
        float delta = std::fmod(target.z - z, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        if (delta < -180.0f) delta += 360.0f;
        z += (delta > 0 ? 1.0f : -1.0f) * maxDegrees;
    }
    static bool Upright(float z) {
        float upright = std::fmod(z, 360.0f);
        if (upright < 0) upright += 360.0f;
        return upright == 0.0f;
    }
    void Win() {
        if (gameManager) gameManager->isGameComplete = true;
    }
    GameManager* gameManager = nullptr;
    int queuedTurns = 0;  // presses made while the card was still turning
};
GOOGLY_REGISTER_SCRIPT(Rotate);

}  // namespace googly
