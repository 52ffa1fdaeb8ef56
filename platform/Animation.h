#pragma once
// Animation clips and their players.
//
// A clip is a length, a wrap mode and events (a time, a method name and an
// argument); nothing is drawn, so a clip carries no curves. Two players run
// clips on scaled game time in the Animation phase of the frame:
//  - Animation plays clips by name;
//  - Animator runs a small state machine (named states, each with a clip,
//    transitions on triggers, bool and int parameters or exit time).
//
// Events reach components by method name: a class registers its methods in
// AnimationMethods, and an event is sent to every component of the player's
// scene object whose class has that name. An event no component takes is
// logged and ignored. Each event fires once per pass of its clip, in the order
// the playhead reaches it. A clip that is named but missing ends at once: the
// player's clip-end listeners run with its name at the moment it is asked for.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Object.h"
#include "platform/UIEvent.h"

namespace eng {

enum class WrapMode { Once = 0, Loop = 1, PingPong = 2, Hold = 3 };

struct AnimationEventInfo {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, float length = 0, WrapMode wrapMode = WrapMode::Once)
        : m_name(std::move(name)), m_length(length), m_wrapMode(wrapMode) {}
    static std::shared_ptr<AnimationClip> Make(std::string name, float length, WrapMode wrapMode = WrapMode::Once) {
        return std::make_shared<AnimationClip>(std::move(name), length, wrapMode);
    }

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    WrapMode wrapMode() const { return m_wrapMode; }
    // In time order; events at the same time keep the order they were added in.
    const std::vector<AnimationEventInfo>& events() const { return m_events; }

    AnimationClip& AddEvent(AnimationEventInfo e);
    AnimationClip& AddEvent(float time, std::string functionName, std::string stringParameter = {});
    AnimationClip& AddEvent(float time, std::string functionName, float floatParameter);
    AnimationClip& AddEvent(float time, std::string functionName, int intParameter);

private:
    std::string m_name;
    float m_length;
    WrapMode m_wrapMode;
    std::vector<AnimationEventInfo> m_events;
};

// The per-class table of methods that animation events can call.
class AnimationMethods {
public:
    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        Add<T>(name, [method](T& t, const AnimationEventInfo&) { (t.*method)(); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(const std::string&)) {
        Add<T>(name, [method](T& t, const AnimationEventInfo& e) { (t.*method)(e.stringParameter); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(float)) {
        Add<T>(name, [method](T& t, const AnimationEventInfo& e) { (t.*method)(e.floatParameter); });
    }
    template <class T>
    static void Register(const std::string& name, void (T::*method)(int)) {
        Add<T>(name, [method](T& t, const AnimationEventInfo& e) { (t.*method)(e.intParameter); });
    }
    // Calls the named method on every component of the object whose class (or
    // a base of it) registered the name; returns how many received it.
    static int Send(SceneObject* target, const AnimationEventInfo& e);

private:
    using Invoker = std::function<bool(Component*, const AnimationEventInfo&)>;
    template <class T>
    static void Add(const std::string& name, std::function<void(T&, const AnimationEventInfo&)> call) {
        AddEntry(name, typeid(T), [call = std::move(call)](Component* c, const AnimationEventInfo& e) {
            auto* t = dynamic_cast<T*>(c);
            if (!t) return false;
            call(*t, e);
            return true;
        });
    }
    static void AddEntry(const std::string& name, std::type_index type, Invoker invoker);
};

// The playhead of one clip: where it is, which event comes next, how many
// passes are done.
class ClipCursor {
public:
    enum class Step { Running, Ended, Interrupted };
    // Fires one event; returns false when the player went away or restarted,
    // which stops the step at once.
    using Fire = std::function<bool(const AnimationEventInfo&)>;

    void Start(std::shared_ptr<const AnimationClip> clip, float normalizedTime = 0);
    void Clear();
    const AnimationClip* clip() const { return m_clip.get(); }
    bool playing() const { return m_playing; }
    float time() const { return m_time; }
    int passes() const { return m_passes; }
    // Passes done plus the part of the current one; 1 once a single pass ended.
    float normalizedTime() const;
    // Advances the playhead; Ended when a clip that stops at its end got there
    // in this step (a clamped clip reports it once and stays playing).
    Step Advance(float dt, const Fire& fire);
    // The common frame of a playing clip, moving forward short of its end and of its next
    // event, as Advance takes it; false, touching nothing, where Advance has more to do.
    bool AdvanceQuietly(float dt) {
        if (!m_playing || !m_clip || !m_forward) return false;
        const float target = m_time + std::max(dt, 0.0f);
        if (!(target < m_clip->length())) return false;
        const std::vector<AnimationEventInfo>& events = m_clip->events();
        if (m_next < static_cast<int>(events.size()) && events[static_cast<size_t>(m_next)].time <= target)
            return false;
        m_time = target;
        return true;
    }

private:
    std::shared_ptr<const AnimationClip> m_clip;
    float m_time = 0;
    bool m_forward = true;
    int m_next = 0;  // index of the next event in the direction of travel
    int m_passes = 0;
    bool m_playing = false;
    bool m_endReported = false;
};

// Base of the clip players: samples in the Animation phase while enabled.
class ClipPlayer : public Component {
public:
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    // Runs with the clip's name when a clip ends (a missing clip ends at once).
    UIEvent<const std::string&>& onClipEnd() { return m_onClipEnd; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // One frame's worth of scaled time, already multiplied by the speed.
    virtual void Sample(float dt) = 0;
    // Advances the cursor, sending its events to this object's components.
    // Interrupted when an event handler restarted or removed this player.
    ClipCursor::Step AdvanceCursor(ClipCursor& cursor, float dt);
    void NotifyEnd(const std::string& clipName) { m_onClipEnd.Invoke(clipName); }
    // Bumped by every start, so a step notices that an event restarted it.
    uint64_t m_playId = 0;

private:
    float m_speed = 1.0f;
    int m_hook = 0;
    UIEvent<const std::string&> m_onClipEnd;
};

class Animation : public ClipPlayer {
public:
    // Replaces a clip of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void RemoveClip(const std::string& name);
    const AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(m_clips.size()); }
    // The clip Play() plays; it is added to the clips as well.
    void SetDefaultClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* defaultClip() const { return m_default.get(); }
    bool autoPlay() const { return m_autoPlay; }
    void SetAutoPlay(bool v) { m_autoPlay = v; }

    // Starts the clip from its beginning. False when it is missing: it is then
    // logged and ends at once.
    bool Play();
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const { return m_cursor.playing(); }
    bool IsPlaying(const std::string& name) const;
    // The clip playing or last played; empty when none.
    const std::string& currentClipName() const { return m_current; }
    float time() const { return m_cursor.time(); }
    float normalizedTime() const { return m_cursor.normalizedTime(); }

    void OnEnable() override;

protected:
    void Sample(float dt) override;

private:
    std::shared_ptr<const AnimationClip> Find(const std::string& name) const;
    bool StartClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);

    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    std::shared_ptr<const AnimationClip> m_default;
    bool m_autoPlay = true;
    ClipCursor m_cursor;
    std::string m_current;
    std::string m_sampledName;  // see Sample
    bool m_sampling = false;
};

enum class AnimatorParameterType { Int = 0, Bool = 1, Trigger = 2 };
enum class AnimatorConditionMode { IsTrue = 0, IsFalse = 1, Above = 2, Below = 3, Equal = 4, NotEqual = 5 };

// IsTrue and IsFalse test a bool or a trigger; the others compare an int with the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    std::string parameter;
    int threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the state
};

struct AnimatorState {
    std::string name;
    std::string clipName;
    std::shared_ptr<const AnimationClip> clip;  // null when the clip is missing
    float speed = 1.0f;
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    int defaultValue = 0;  // bools as 0 and 1
};

// The states, parameters and transitions; shared by every animator using it.
class AnimatorGraph {
public:
    // The first state added is the one an animator enters first. A state whose
    // clip is missing names it and passes a null clip.
    AnimatorGraph& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    AnimatorGraph& AddState(std::string name, std::string clipName, std::shared_ptr<const AnimationClip> clip,
                            float speed = 1.0f);
    AnimatorGraph& AddParameter(std::string name, AnimatorParameterType type, int defaultValue = 0);
    AnimatorGraph& AddTransition(AnimatorTransition transition);

    const std::vector<AnimatorState>& states() const { return m_states; }
    const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorTransition>& transitions() const { return m_transitions; }
    const AnimatorState* FindState(const std::string& name) const;
    // The indices of the transitions that may leave the state of that index (those from any
    // state and those naming it), in transition order: what an animator tests each frame.
    const std::vector<uint32_t>& TransitionsFrom(size_t state) const { return m_transitionsFrom[state]; }
    // Per condition of the transition, the index of the last parameter of its name, or -1.
    const std::vector<int>& ConditionParameters(size_t transition) const { return m_conditionParameters[transition]; }
    // Whether a transition that may leave the state waits on its exit time: only such a one can
    // start holding while the parameters and the state stay as they are.
    bool HasTimedTransitions(size_t state) const { return m_timedFrom[state] != 0; }
    // Bumped by every Add: an animator whose tests stood still sees the graph grew.
    uint64_t changes() const { return m_changes; }

private:
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorTransition> m_transitions;
    // Kept beside the lists above by every Add, so an animator's frame compares no names.
    std::vector<std::vector<uint32_t>> m_transitionsFrom;
    std::vector<std::vector<int>> m_conditionParameters;
    std::vector<uint8_t> m_timedFrom;  // per state, see HasTimedTransitions
    uint64_t m_changes = 0;
};

class Animator : public ClipPlayer {
public:
    // Resets the parameters to their defaults and enters the first state.
    void SetController(std::shared_ptr<const AnimatorGraph> controller);
    const AnimatorGraph* controller() const { return m_controller.get(); }

    // Unknown parameters are logged and ignored.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Enters a state at once (an unknown one is logged and ignored).
    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& currentStateName() const;
    // The name of the current state's clip, empty when the state has none.
    const std::string& currentClipName() const;
    bool IsInState(const std::string& name) const { return currentStateName() == name; }
    float normalizedTime() const;
    // Runs with the state's name each time a state is entered.
    UIEvent<const std::string&>& onStateEnter() { return m_onStateEnter; }

protected:
    void Sample(float dt) override;

private:
    struct Value {
        AnimatorParameterType type;
        int value;
    };
    Value* Param(const std::string& name, AnimatorParameterType type, const char* what);
    const Value* Param(const std::string& name, AnimatorParameterType type, const char* what) const;
    void Enter(const AnimatorState& state, float normalizedTime);
    bool Holds(size_t transition) const;

    std::shared_ptr<const AnimatorGraph> m_controller;
    std::vector<std::pair<std::string, Value>> m_values;
    const AnimatorState* State() const;

    int m_state = -1;  // index into the controller's states
    // Bumped by every write of a parameter and every state entered: while it stands where the last
    // frame's transition tests left it, those without exit time give the same answers.
    uint64_t m_valueStamp = 0;
    uint64_t m_testedStamp = UINT64_MAX;
    uint64_t m_testedGraph = 0;  // the controller's changes() at those tests
    ClipCursor m_cursor;
    UIEvent<const std::string&> m_onStateEnter;
};

}  // namespace eng
