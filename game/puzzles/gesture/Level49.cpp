/*
 * Turns raw touches into sideways swipes that mirror the held hand. Update keeps a start point in
 * fingerUp and the latest point in fingerDown, checkSwipe judges the distance between them, and
 * Face writes the direction into the hand's x scale, provided isButtonPressed is set at that
 * moment.
 */
#include "game/puzzles/gesture/Level49.h"

#include <cmath>

namespace googly {

void Level49::Update() {
    // Every finger feeds the one measurement: a second finger coming down starts it again.
    for (const Touch& t : input().touches()) {
        if (t.phase == TouchPhase::Began) {
            fingerUp = fingerDown = t.position;
        } else if (t.phase == TouchPhase::Moved && !detectSwipeOnlyAfterRelease) {
            fingerDown = t.position;
            checkSwipe();
        } else if (t.phase == TouchPhase::Ended) {
            fingerDown = t.position;
            checkSwipe();
        }
    }
}

void Level49::checkSwipe() {
    const float verticalMove = std::fabs(fingerDown.y - fingerUp.y);
    const float horizontalValMove = std::fabs(fingerDown.x - fingerUp.x);
    if (verticalMove > SWIPE_THRESHOLD && verticalMove > horizontalValMove) {
        // A mostly vertical move turns nothing, but it restarts the measurement so its travel
        // can't add to a later swipe.
        fingerUp = fingerDown;
    } else if (horizontalValMove > SWIPE_THRESHOLD && horizontalValMove > verticalMove) {
        // With a threshold of 20, moving from x 100 to 125 gives +25 and Face(1).
        if (fingerDown.x - fingerUp.x > 0) OnSwipeRight();
        else if (fingerDown.x - fingerUp.x < 0) OnSwipeLeft();
        fingerUp = fingerDown;
    }
}

void Level49::Face(float x) {
    if (!isButtonPressed || !Hand) return;
    // The hand is flat art: its depth scale plays no part.
    Hand->transform.SetLocalScale({x, Hand->transform.localScale().y, 0});
}

void Level49::describe(ScriptClass<Level49>& c) {
    c.field("detectSwipeOnlyAfterRelease", &Level49::detectSwipeOnlyAfterRelease)
        .field("SWIPE_THRESHOLD", &Level49::SWIPE_THRESHOLD)
        .field("Hand", &Level49::Hand);
}
GOOGLY_REGISTER_SCRIPT(Level49);

}  // namespace googly
