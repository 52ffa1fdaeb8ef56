#pragma once
// Animators described by data, so the units' acts and drones that wait for a
// clip's end or a named event run without art:
//
//   {"idle": "Idle",
//    "states": [{"name": "Idle", "length": 1.0, "loop": true},
//               {"name": "Attack_01", "length": 0.8,
//                "events": [{"time": 0.3, "method": "OnFireAttack", "text": ""}]},
//               {"name": "Dead", "length": 0.6, "hold": true}],
//    "triggers": {"Attack": "Attack_01", "Dead": "Dead"},
//    "ints": {"Repeat": 0}, "bools": {"Summon": false},
//    "transitions": [{"from": "Idle", "to": "Attack_01", "int": "Repeat", "is": "above", "value": 0}]}
//
// The first state is entered first. A trigger moves from any state to its
// state. A state that neither loops nor holds goes back to the idle state at
// the end of its clip; a transition on an int or bool parameter ("is": true,
// false, above, below, equal, notEqual; "atEnd" waits for the clip's end) is
// checked before that return. Each state's clip has the state's name, its length and
// its timed events (a method name with an optional text, float or int
// argument), which reach the object's components by name.
//
// Files live at "Animator/<name>" among the text assets (plain JSON). Tests
// force a clip with Animator::Play and an event with AnimationMethods::Send.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Animation.h"

namespace eng {

// The graph the description gives; null, with the reason, for one that does not hold together.
std::shared_ptr<const AnimatorGraph> ReadAnimatorGraph(const nlohmann::ordered_json& description, std::string& error);
// "Animator/" + name among the text assets, read once per engine run and shared; null, logged, when
// it is missing or does not read.
std::shared_ptr<const AnimatorGraph> LoadAnimatorGraph(const std::string& name);
// An animator on the object driven by the named description; null when there is none.
Animator* AttachAnimator(SceneObject& object, const std::string& name);

}  // namespace eng
