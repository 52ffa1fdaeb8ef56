/*
 * Turns a JSON description of an animator into an AnimatorGraph and hands that graph to scene
 * objects. ReadAnimatorGraph makes the states and their clips first, since triggers and
 * transitions are checked against the set of state names, and it gives up at the first error it
 * finds with a reason in the error string. LoadAnimatorGraph keeps the result per name for one
 * engine run, failures included. AttachAnimator puts the loaded graph on an object's Animator, so
 * objects using the same name share one constant graph.
 */
#include "platform/AnimatorData.h"

#include <map>
#include <set>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TextAssets.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;

// The result is false in every case, so a bool reader can set the reason and leave in one
// statement; readers that return a pointer ignore it and return null themselves.
bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// Adds one event to the clip, or leaves the clip as it was and gives a reason. A missing time
// counts as 0, while a time of another type is an error.
bool ReadEvent(const Json& event, AnimationClip& clip, std::string& error) {
    if (!event.is_object() || !event.contains("method") || !event["method"].is_string())
        return Fail(error, "an event without a \"method\" name");
    const Json time = event.value("time", Json(0.0));
    if (!time.is_number()) return Fail(error, "an event whose \"time\" is no number");
    AnimationEventInfo info;
    info.time = time.get<float>();
    info.functionName = event["method"].get<std::string>();
    // The three arguments are optional: one of the wrong type is passed over without an error and
    // keeps its default. An "int" of 2.5, for example, leaves intParameter at 0.
    if (event.contains("text") && event["text"].is_string()) info.stringParameter = event["text"].get<std::string>();
    if (event.contains("float") && event["float"].is_number()) info.floatParameter = event["float"].get<float>();
    if (event.contains("int") && event["int"].is_number_integer()) info.intParameter = event["int"].get<int>();
    clip.AddEvent(std::move(info));
    return true;
}

// Transitions on parameter values, checked before the return to idle:
//   {"from": "Idle", "to": "Attack_Repeat", "int": "Repeat", "is": "above", "value": 0}
//   {"from": "Summon", "to": "Idle", "bool": "Summon", "is": "false"}
// "from" may be left out (from any state); "atEnd" waits for the end of the state's clip.
bool ReadTransitions(const Json& list, const std::set<std::string>& names, AnimatorGraph& graph, std::string& error) {
    // The words allowed for "is". The first two fit a bool parameter, the other four an int, and
    // the intMode test below relies on that split.
    static const std::map<std::string, AnimatorConditionMode> modes = {
        {"true", AnimatorConditionMode::IsTrue}, {"false", AnimatorConditionMode::IsFalse},
        {"above", AnimatorConditionMode::Above}, {"below", AnimatorConditionMode::Below},
        {"equal", AnimatorConditionMode::Equal}, {"notEqual", AnimatorConditionMode::NotEqual}};
    if (!list.is_array()) {
        Fail(error, "\"transitions\" is no list");
        return false;
    }
    for (const Json& t : list) {
        // value() throws on anything but an object, so the type is tested before each call and a
        // list entry of another kind reaches the error below with empty names.
        const std::string from = t.is_object() ? t.value("from", std::string()) : std::string();
        const std::string to = t.is_object() ? t.value("to", std::string()) : std::string();
        if (!t.is_object() || !names.count(to) || (!from.empty() && !names.count(from))) {
            Fail(error, "a transition names no state");
            return false;
        }
        const bool isInt = t.contains("int");
        // One branch is a temporary, so the whole expression is a copy, which the const reference
        // keeps alive to the end of the loop body. When both keys are present, "int" wins.
        const Json& parameter = isInt ? t["int"] : t.value("bool", Json());
        const auto mode = modes.find(t.value("is", std::string()));
        // The kind of test has to match the kind of parameter: "above" with "bool" and "true" with
        // "int" are both refused.
        const bool intMode = mode != modes.end() && mode->second != AnimatorConditionMode::IsTrue &&
                             mode->second != AnimatorConditionMode::IsFalse;
        if (!parameter.is_string() || mode == modes.end() || intMode != isInt) {
            Fail(error, "transition to \"" + to + "\": no parameter with a test that fits it");
            return false;
        }
        // A threshold that is missing or not a whole number becomes 0; bool tests do not use it.
        const int value = t.contains("value") && t["value"].is_number_integer() ? t["value"].get<int>() : 0;
        // The first example above becomes a single condition, Above 0 on Repeat, with no exit
        // time, so it holds from Repeat = 1 upwards. With "atEnd" the exit time of 1.0 means one
        // full pass of the clip.
        graph.AddTransition(
            {from, to, {{mode->second, parameter.get<std::string>(), value}}, t.value("atEnd", false), 1.0f});
    }
    return true;
}

}  // namespace

// The graph is built up locally and returned only once everything has been read, so a caller never
// gets a half-filled one.
std::shared_ptr<const AnimatorGraph> ReadAnimatorGraph(const Json& d, std::string& error) {
    if (!d.is_object() || !d.contains("states") || !d["states"].is_array() || d["states"].empty()) {
        Fail(error, "expects an object with a non-empty \"states\" list");
        return nullptr;
    }
    auto graph = std::make_shared<AnimatorGraph>();
    std::set<std::string> names;
    std::vector<std::string> returning;
    for (const Json& state : d["states"]) {
        if (!state.is_object() || !state.contains("name") || !state["name"].is_string()) {
            Fail(error, "a state without a \"name\"");
            return nullptr;
        }
        const std::string name = state["name"].get<std::string>();
        // Without a "length" the clip lasts 0 seconds; a negative one is refused.
        const Json length = state.value("length", Json(0.0));
        if (!length.is_number() || length.get<float>() < 0) {
            Fail(error, "state \"" + name + "\": \"length\" is no number of seconds");
            return nullptr;
        }
        // Transitions and triggers refer to states by name, so each name may stand for one state
        // only.
        if (!names.insert(name).second) {
            Fail(error, "state \"" + name + "\" is given twice");
            return nullptr;
        }
        const bool loop = state.value("loop", false);
        const bool hold = state.value("hold", false);
        // "loop" wins when "hold" is set as well.
        auto clip = AnimationClip::Make(name, length.get<float>(),
                                        loop ? WrapMode::Loop : (hold ? WrapMode::Hold : WrapMode::Once));
        if (state.contains("events")) {
            if (!state["events"].is_array()) {
                Fail(error, "state \"" + name + "\": \"events\" is no list");
                return nullptr;
            }
            for (const Json& event : state["events"])
                if (!ReadEvent(event, *clip, error)) {
                    // Puts the state in front of the reason from ReadEvent, as in: state
                    // "Attack_01": an event without a "method" name.
                    error = "state \"" + name + "\": " + error;
                    return nullptr;
                }
        }
        graph->AddState(name, clip, state.value("speed", 1.0f));
        // Only clips that play once need a way back to idle. Those transitions are added at the
        // very end, so they come after the described ones in the graph's order.
        if (!loop && !hold) returning.push_back(name);
    }
    const std::string idle = d.value("idle", std::string("Idle"));
    // All three sections are checked before any is read, because the loops below take their
    // entries as keys and values.
    for (const char* key : {"triggers", "ints", "bools"})
        if (d.contains(key) && !d[key].is_object()) {
            Fail(error, std::string("\"") + key + "\" is no object");
            return nullptr;
        }
    if (d.contains("triggers")) {
        // The ordered JSON type keeps the keys as written, so the trigger transitions enter the
        // graph in the order of the description, ahead of those from "transitions".
        for (const auto& [trigger, target] : d["triggers"].items()) {
            if (!target.is_string() || !names.count(target.get<std::string>())) {
                Fail(error, "trigger \"" + trigger + "\" names no state");
                return nullptr;
            }
            graph->AddParameter(trigger, AnimatorParameterType::Trigger);
            graph->AddTransition(
                {"", target.get<std::string>(), {{AnimatorConditionMode::IsTrue, trigger, 0}}, false, 1});
        }
    }
    if (d.contains("ints"))
        for (const auto& [name, value] : d["ints"].items())
            graph->AddParameter(name, AnimatorParameterType::Int, value.is_number_integer() ? value.get<int>() : 0);
    if (d.contains("bools"))
        for (const auto& [name, value] : d["bools"].items())
            graph->AddParameter(name, AnimatorParameterType::Bool, value.is_boolean() && value.get<bool>() ? 1 : 0);
    if (d.contains("transitions") && !ReadTransitions(d["transitions"], names, *graph, error)) return nullptr;
    // Without a state of the idle name no returns are added. In the header's example Idle loops
    // and Dead holds, so Attack_01 alone gets one: no conditions, just the exit time of 1.0.
    if (names.count(idle))
        for (const std::string& name : returning)
            if (name != idle) graph->AddTransition({name, idle, {}, true, 1.0f});
    return graph;
}

std::shared_ptr<const AnimatorGraph> LoadAnimatorGraph(const std::string& name) {
    // One cache per engine run: a new engine reads its own content folder again.
    static std::map<std::string, std::shared_ptr<const AnimatorGraph>> cache;
    static uint64_t cachedRun = 0;
    if (cachedRun != Engine::RunId()) {
        cache.clear();
        cachedRun = Engine::RunId();
    }
    // The entry found may be null: a description that failed is neither read nor logged again in
    // the same run.
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    std::shared_ptr<const AnimatorGraph> graph;
    if (auto bytes = LoadTextAsset("Animator/" + name)) {
        // With exceptions off, bad text gives a discarded value. ReadAnimatorGraph refuses it as
        // no object, and the log line then says "not JSON" in place of that reason.
        Json description = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
        std::string error;
        graph = ReadAnimatorGraph(description, error);
        if (!graph)
            Log::Error("[Animator] Animator/" + name + ": " + (description.is_discarded() ? "not JSON" : error));
    } else {
        Log::Warning("[Animator] no animator description Animator/" + name);
    }
    cache[name] = graph;
    return graph;
}

// The graph is loaded first, so an object is left untouched when there is none. An Animator
// already present is reused, and SetController starts it over from the first state with default
// parameters.
Animator* AttachAnimator(SceneObject& object, const std::string& name) {
    std::shared_ptr<const AnimatorGraph> graph = LoadAnimatorGraph(name);
    if (!graph) return nullptr;
    auto* animator = object.GetComponent<Animator>();
    if (!animator) animator = object.AddComponent<Animator>();
    animator->SetController(graph);
    return animator;
}

}  // namespace eng
