#include "platform/Animation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace eng {

namespace {
// A step that would run more passes than this (a tiny clip and a long frame)
// drops the rest, so one frame never spins.
constexpr int kMaxPassesPerStep = 1000;

struct MethodEntry {
    std::type_index type;
    // Shared, so a send holds the invoker it runs while a receiver replaces the entry.
    std::shared_ptr<const std::function<bool(Component*, const AnimationEventInfo&)>> invoke;
};

std::unordered_map<std::string, std::vector<MethodEntry>>& MethodTable() {
    static std::unordered_map<std::string, std::vector<MethodEntry>> table;
    return table;
}
}  // namespace

// --- AnimationClip ---

AnimationClip& AnimationClip::AddEvent(AnimationEventInfo e) {
    auto at = std::upper_bound(m_events.begin(), m_events.end(), e.time,
                               [](float t, const AnimationEventInfo& x) { return t < x.time; });
    m_events.insert(at, std::move(e));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, std::string stringParameter) {
    return AddEvent(AnimationEventInfo{time, std::move(functionName), std::move(stringParameter), 0, 0});
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, float floatParameter) {
    return AddEvent(AnimationEventInfo{time, std::move(functionName), {}, floatParameter, 0});
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, int intParameter) {
    return AddEvent(AnimationEventInfo{time, std::move(functionName), {}, 0, intParameter});
}

// --- AnimationMethods ---

void AnimationMethods::AddEntry(const std::string& name, std::type_index type, Invoker invoker) {
    auto& entries = MethodTable()[name];
    auto shared = std::make_shared<const Invoker>(std::move(invoker));
    for (auto& e : entries)
        if (e.type == type) {
            e.invoke = std::move(shared);
            return;
        }
    entries.push_back({type, std::move(shared)});
}

int AnimationMethods::Send(SceneObject* target, const AnimationEventInfo& e) {
    if (!target) return 0;
    auto it = MethodTable().find(e.functionName);
    if (it == MethodTable().end()) return 0;
    // The name's entries stay where they are when a receiver registers more (a
    // map's elements do not move); they are read by index for the same reason.
    const std::vector<MethodEntry>& entries = it->second;
    // A receiver may add or remove components; walk what was there. An object
    // has a handful of components: they are kept in place, so a send (every
    // clip event of every unit) allocates nothing; more take a list.
    constexpr size_t kInPlace = 16;
    std::array<Ref<Component>, kInPlace> inPlace;
    std::vector<Ref<Component>> more;
    size_t receivers = 0;
    for (auto& c : target->components()) {
        if (c->IsDestroyPending()) continue;
        if (receivers < kInPlace)
            inPlace[receivers] = Ref<Component>(c.get());
        else
            more.emplace_back(c.get());
        ++receivers;
    }
    int count = 0;
    for (size_t i = 0; i < receivers; ++i) {
        Component* c = (i < kInPlace ? inPlace[i] : more[i - kInPlace]).Get();
        if (!c) continue;
        for (size_t k = 0; k < entries.size(); ++k) {
            const std::shared_ptr<const Invoker> invoke = entries[k].invoke;
            if ((*invoke)(c, e)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// --- ClipCursor ---

void ClipCursor::Start(std::shared_ptr<const AnimationClip> clip, float normalizedTime) {
    m_clip = std::move(clip);
    m_forward = true;
    m_passes = 0;
    m_endReported = false;
    m_playing = static_cast<bool>(m_clip);
    float length = m_clip ? m_clip->length() : 0;
    m_time = length > 0 ? mathf::Clamp(normalizedTime, 0.0f, 1.0f) * length : 0;
    m_next = 0;
    if (m_clip)
        while (m_next < static_cast<int>(m_clip->events().size()) && m_clip->events()[m_next].time < m_time) ++m_next;
}

void ClipCursor::Clear() {
    m_clip.reset();
    m_playing = false;
    m_time = 0;
    m_passes = 0;
}

float ClipCursor::normalizedTime() const {
    if (!m_clip || m_clip->length() <= 0) return m_playing ? 0.0f : 1.0f;
    float part = m_time / m_clip->length();
    if (!m_forward) part = 1.0f - part;
    return static_cast<float>(m_passes) + part;
}

ClipCursor::Step ClipCursor::Advance(float dt, const Fire& fire) {
    if (!m_playing || !m_clip) return Step::Running;
    // An event handler may start another clip on this cursor; keep this one alive meanwhile.
    const std::shared_ptr<const AnimationClip> clip = m_clip;
    const auto& events = clip->events();
    const int count = static_cast<int>(events.size());
    const float length = clip->length();
    const WrapMode wrap = length > 0 ? clip->wrapMode() : WrapMode::Once;
    float remaining = std::max(dt, 0.0f);
    for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
        if (m_forward) {
            float target = m_time + remaining;
            float limit = std::min(target, std::max(length, 0.0f));
            while (m_next < count && events[m_next].time <= limit) {
                if (!fire(events[m_next++])) return Step::Interrupted;
            }
            if (target < length) {
                m_time = target;
                return Step::Running;
            }
            remaining = target - std::max(length, 0.0f);
            m_time = std::max(length, 0.0f);
            switch (wrap) {
                case WrapMode::Loop:
                    ++m_passes;
                    m_time = 0;
                    m_next = 0;
                    break;
                case WrapMode::PingPong:
                    ++m_passes;
                    m_forward = false;
                    m_next = count - 1;
                    while (m_next >= 0 && events[m_next].time > length) --m_next;
                    break;
                case WrapMode::Hold:
                    if (m_endReported) return Step::Running;
                    m_endReported = true;
                    return Step::Ended;
                case WrapMode::Once:
                default: m_playing = false; return Step::Ended;
            }
        } else {
            float target = m_time - remaining;
            float limit = std::max(target, 0.0f);
            while (m_next >= 0 && events[m_next].time >= limit) {
                if (!fire(events[m_next--])) return Step::Interrupted;
            }
            if (target > 0) {
                m_time = target;
                return Step::Running;
            }
            remaining = -target;
            ++m_passes;
            m_time = 0;
            m_forward = true;
            m_next = 0;
        }
    }
    return Step::Running;
}

// --- ClipPlayer ---

void ClipPlayer::OnEnable() {
    // The hook goes in OnDisable, which every destroy runs before the player is
    // freed, so it may hold the player itself (and its engine, so that a frame
    // does not read it through the scene object): two pointers fit the function
    // object's own storage, and pooled widgets shown and hidden every few
    // frames allocate nothing here.
    m_hook = engine().AddFrameHook(FramePhase::Animation, [p = this, e = &engine()] {
        if (p->isActiveAndEnabled()) p->Sample(e->time().deltaTime * p->m_speed);
    });
}

void ClipPlayer::OnDisable() {
    if (m_hook) engine().RemoveFrameHook(m_hook);
    m_hook = 0;
}

ClipCursor::Step ClipPlayer::AdvanceCursor(ClipCursor& cursor, float dt) {
    // The event callback captures one pointer, so it fits the function
    // object's own storage: sampling a clip allocates nothing per frame.
    struct Context {
        ClipPlayer* player;
        Ref<ClipPlayer> self;
        uint64_t id;
        // The cursor keeps its clip alive through the step, also when an event starts another clip.
        const AnimationClip* clip;
    };
    const Context context{this, Ref<ClipPlayer>(this), m_playId, cursor.clip()};
    return cursor.Advance(dt, [c = &context](const AnimationEventInfo& e) {
        if (AnimationMethods::Send(c->player->sceneObject(), e) == 0)
            Log::Warning("Animation event '" + e.functionName + "' of clip '" +
                         (c->clip ? c->clip->name() : std::string()) + "' reached no component on '" +
                         c->player->name() + "'");
        // Only read this player once the handle says it still exists.
        return c->self && c->player->m_playId == c->id && c->player->m_hook != 0;
    });
}

// --- Animation ---

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    RemoveClip(clip->name());
    // The current and the sampled name have room for every clip the component
    // holds, so playing one copies its name without allocating.
    m_current.reserve(clip->name().size());
    m_sampledName.reserve(clip->name().size());
    m_clips.push_back(std::move(clip));
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(m_clips, [&](const auto& c) { return c->name() == name; });
}

std::shared_ptr<const AnimationClip> Animation::Find(const std::string& name) const {
    for (auto& c : m_clips)
        if (c->name() == name) return c;
    return nullptr;
}

const AnimationClip* Animation::GetClip(const std::string& name) const { return Find(name).get(); }

void Animation::SetDefaultClip(std::shared_ptr<const AnimationClip> clip) {
    m_default = clip;
    AddClip(std::move(clip));
}

bool Animation::IsPlaying(const std::string& name) const { return m_cursor.playing() && m_current == name; }

bool Animation::StartClip(std::shared_ptr<const AnimationClip> clip, const std::string& clipName) {
    ++m_playId;
    m_current = clipName;
    if (!clip) {
        m_cursor.Clear();
        Log::Warning("Animation clip '" + clipName + "' is missing on '" + name() + "'; it ends at once");
        NotifyEnd(clipName);
        return false;
    }
    m_cursor.Start(std::move(clip));
    return true;
}

bool Animation::Play() {
    if (!m_default) {
        Log::Warning("Animation on '" + name() + "' has no default clip to play");
        return false;
    }
    return StartClip(m_default, m_default->name());
}

bool Animation::Play(const std::string& clipName) { return StartClip(Find(clipName), clipName); }

void Animation::Stop() {
    ++m_playId;
    m_cursor.Clear();
}

void Animation::OnEnable() {
    ClipPlayer::OnEnable();
    if (m_autoPlay && m_default) Play();
}

void Animation::Sample(float dt) {
    if (!m_cursor.playing() || m_cursor.AdvanceQuietly(dt)) return;
    Ref<Animation> self(this);
    // The end notice names the clip sampled, though an event may start another
    // one meanwhile. Its name is kept in a member, so a step allocates nothing
    // once that has held the longest name; a step inside a step keeps its own.
    if (m_sampling) {
        const std::string clipName = m_current;
        if (AdvanceCursor(m_cursor, dt) == ClipCursor::Step::Ended && self) NotifyEnd(clipName);
        return;
    }
    m_sampling = true;
    m_sampledName.assign(m_current);
    const bool ended = AdvanceCursor(m_cursor, dt) == ClipCursor::Step::Ended;
    if (!self) return;
    m_sampling = false;
    if (!ended) return;
    std::string clipName = std::move(m_sampledName);
    NotifyEnd(clipName);
    if (self) m_sampledName = std::move(clipName);
}

// --- AnimatorGraph ---

AnimatorGraph& AnimatorGraph::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    std::string clipName = clip ? clip->name() : std::string();
    return AddState(std::move(name), std::move(clipName), std::move(clip), speed);
}

AnimatorGraph& AnimatorGraph::AddState(std::string name, std::string clipName,
                                       std::shared_ptr<const AnimationClip> clip, float speed) {
    ++m_changes;
    m_states.push_back({std::move(name), std::move(clipName), std::move(clip), speed});
    std::vector<uint32_t>& from = m_transitionsFrom.emplace_back();
    uint8_t& timed = m_timedFrom.emplace_back(0);
    for (size_t t = 0; t < m_transitions.size(); ++t)
        if (m_transitions[t].from.empty() || m_transitions[t].from == m_states.back().name) {
            from.push_back(static_cast<uint32_t>(t));
            if (m_transitions[t].hasExitTime) timed = 1;
        }
    return *this;
}

AnimatorGraph& AnimatorGraph::AddParameter(std::string name, AnimatorParameterType type, int defaultValue) {
    ++m_changes;
    m_parameters.push_back({std::move(name), type, defaultValue});
    const int index = static_cast<int>(m_parameters.size() - 1);
    for (size_t t = 0; t < m_transitions.size(); ++t)
        for (size_t c = 0; c < m_transitions[t].conditions.size(); ++c)
            if (m_transitions[t].conditions[c].parameter == m_parameters.back().name)
                m_conditionParameters[t][c] = index;
    return *this;
}

AnimatorGraph& AnimatorGraph::AddTransition(AnimatorTransition transition) {
    ++m_changes;
    m_transitions.push_back(std::move(transition));
    const AnimatorTransition& added = m_transitions.back();
    const auto index = static_cast<uint32_t>(m_transitions.size() - 1);
    for (size_t s = 0; s < m_states.size(); ++s)
        if (added.from.empty() || added.from == m_states[s].name) {
            m_transitionsFrom[s].push_back(index);
            if (added.hasExitTime) m_timedFrom[s] = 1;
        }
    std::vector<int>& parameters = m_conditionParameters.emplace_back();
    for (const AnimatorCondition& c : added.conditions) {
        int last = -1;
        for (size_t p = 0; p < m_parameters.size(); ++p)
            if (m_parameters[p].name == c.parameter) last = static_cast<int>(p);
        parameters.push_back(last);
    }
    return *this;
}

const AnimatorState* AnimatorGraph::FindState(const std::string& name) const {
    for (auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

// --- Animator ---

const AnimatorState* Animator::State() const {
    if (!m_controller || m_state < 0 || m_state >= static_cast<int>(m_controller->states().size())) return nullptr;
    return &m_controller->states()[static_cast<size_t>(m_state)];
}

void Animator::SetController(std::shared_ptr<const AnimatorGraph> controller) {
    m_controller = std::move(controller);
    m_values.clear();
    m_state = -1;
    m_cursor.Clear();
    ++m_playId;
    ++m_valueStamp;
    if (!m_controller) return;
    for (auto& p : m_controller->parameters())
        m_values.push_back({p.name, {p.type, p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue}});
    if (!m_controller->states().empty()) Enter(m_controller->states().front(), 0);
}

Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType type, const char* what) {
    return const_cast<Value*>(std::as_const(*this).Param(name, type, what));
}

const Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType type, const char* what) const {
    if (!m_controller) return nullptr;
    for (auto& [n, v] : m_values)
        if (n == name && v.type == type) return &v;
    Log::Warning("Animator on '" + this->name() + "' has no " + what + " parameter '" + name + "'");
    return nullptr;
}

void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger, "trigger")) {
        v->value = 1;
        ++m_valueStamp;
    }
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger, "trigger")) {
        v->value = 0;
        ++m_valueStamp;
    }
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Param(name, AnimatorParameterType::Bool, "bool")) {
        v->value = value ? 1 : 0;
        ++m_valueStamp;
    }
}
bool Animator::GetBool(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Bool, "bool");
    return v && v->value != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Param(name, AnimatorParameterType::Int, "int")) {
        v->value = value;
        ++m_valueStamp;
    }
}
int Animator::GetInteger(const std::string& name) const {
    const Value* v = Param(name, AnimatorParameterType::Int, "int");
    return v ? v->value : 0;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    const AnimatorState* s = State();
    return s ? s->name : kNone;
}

const std::string& Animator::currentClipName() const {
    static const std::string kNone;
    const AnimatorState* s = State();
    return s ? s->clipName : kNone;
}

float Animator::normalizedTime() const {
    const AnimatorState* s = State();
    if (!s) return 0;
    return s->clip ? m_cursor.normalizedTime() : 1.0f;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = m_controller ? m_controller->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("Animator on '" + name() + "' has no state '" + state + "'");
        return;
    }
    Enter(*s, normalizedTime);
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    const uint64_t id = ++m_playId;
    ++m_valueStamp;
    m_state = static_cast<int>(&state - m_controller->states().data());
    if (state.clip)
        m_cursor.Start(state.clip, normalizedTime);
    else
        m_cursor.Clear();
    Ref<Animator> self(this);
    m_onStateEnter.Invoke(state.name);
    if (!self || m_playId != id || state.clip || state.clipName.empty()) return;
    Log::Warning("Animation clip '" + state.clipName + "' of state '" + state.name + "' is missing on '" + name() +
                 "'; it ends at once");
    NotifyEnd(state.clipName);
}

bool Animator::Holds(size_t transition) const {
    const AnimatorTransition& t = m_controller->transitions()[transition];
    if (!t.hasExitTime && t.conditions.empty()) return false;
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    const std::vector<int>& parameters = m_controller->ConditionParameters(transition);
    for (size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& c = t.conditions[k];
        // The values are the controller's parameters, in its order, as they stood when it was
        // set (a graph only ever appends them): the graph's index of the last one of the name is
        // theirs while they reach that far; past it, the values are searched by name.
        const int p = parameters[k];
        if (p < 0) return false;
        const Value* v = nullptr;
        if (static_cast<size_t>(p) < m_values.size())
            v = &m_values[static_cast<size_t>(p)].second;
        else
            for (auto& [n, value] : m_values)
                if (n == c.parameter) v = &value;
        if (!v) return false;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::IsTrue: ok = v->value != 0; break;
            case AnimatorConditionMode::IsFalse: ok = v->value == 0; break;
            case AnimatorConditionMode::Above: ok = v->value > c.threshold; break;
            case AnimatorConditionMode::Below: ok = v->value < c.threshold; break;
            case AnimatorConditionMode::Equal: ok = v->value == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = v->value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Sample(float dt) {
    const AnimatorState* state = State();
    if (!state) return;
    const auto stateIndex = static_cast<size_t>(m_state);
    if (m_cursor.playing() && !m_cursor.AdvanceQuietly(dt * state->speed)) {
        Ref<Animator> self(this);
        const uint64_t id = m_playId;
        ClipCursor::Step step = AdvanceCursor(m_cursor, dt * state->speed);
        if (step == ClipCursor::Step::Interrupted) return;
        if (step == ClipCursor::Step::Ended) {
            // No event restarted the player (that interrupts the step), so the state and its
            // controller are the ones sampled; the name is copied as a listener may replace them.
            const std::string clipName = state->clipName;
            NotifyEnd(clipName);
            if (!self || m_playId != id) return;
        }
    }
    // Nothing written since the last tests: the transitions without exit time answer as they did.
    if (m_testedStamp == m_valueStamp && m_testedGraph == m_controller->changes() &&
        !m_controller->HasTimedTransitions(stateIndex))
        return;
    bool quiet = true;
    for (const uint32_t index : m_controller->TransitionsFrom(stateIndex)) {
        const AnimatorTransition& t = m_controller->transitions()[index];
        if (!Holds(index)) continue;
        const AnimatorState* target = m_controller->FindState(t.to);
        if (!target) {
            Log::Warning("Animator on '" + name() + "' has no state '" + t.to + "'");
            quiet = false;
            continue;
        }
        for (auto& c : t.conditions)
            for (auto& [n, v] : m_values)
                if (n == c.parameter && v.type == AnimatorParameterType::Trigger) v.value = 0;
        Enter(*target, 0);
        return;
    }
    // A missing target is named again every frame its transition holds.
    if (quiet) {
        m_testedStamp = m_valueStamp;
        m_testedGraph = m_controller->changes();
    }
}

}  // namespace eng
