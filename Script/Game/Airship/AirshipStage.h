#pragma once
// The airship of the stage's bonus zones as the battle scene builds it: a
// sprite below the craft's landing point, an animator whose "Arrive" state
// plays when it is shown (its clip's "airship_landing" and "airship_arrive"
// events end the craft's landing), an idle state, and the "Close" trigger
// whose clip's "airship_takeoff" event ends the take-off; the clips' events
// reach the battle root through the airship's animation-event relay.

namespace eng {
class Engine;
}
class GameManager;

namespace airship {

constexpr const char* kArriveState = "Arrive";
constexpr const char* kCloseTrigger = "Close";
// Seconds into the arrival: the craft (flown there in one second) settles, then the landing ends.
constexpr float kLandingEventSeconds = 1.2f;
constexpr float kArriveEventSeconds = 1.5f;
constexpr float kTakeOffSeconds = 1.0f;

// Builds the airship, inactive, and hands it to the root's airship references.
void BuildStageAirship(eng::Engine& engine, GameManager& root);

}  // namespace airship
