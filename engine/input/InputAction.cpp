/*
 * Turns control state into started, performed and canceled callbacks. AddSource builds one source
 * per binding or composite, Enable records where the controls stand, and Update then reads every
 * source, picks the most actuated and acts by action type. Buttons go on to Press and Release,
 * with UpdateTime handling durations. Those paths call handlers through Fire, and a handler may
 * enable or disable this same action. When Fire returns false, the caller must therefore stop
 * without writing any more state.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionData.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputService.h"

namespace nw {

using detail::Actuation;
using detail::ControlKind;
using detail::Interaction;
using detail::ResolvedPath;

namespace {

// A pressed control counts as released below three quarters of its press point, so an analog
// trigger resting near the point does not chatter.
constexpr float kReleaseFraction = 0.75f;
// Durations are written as floats (0.4 reads as 0.4000000059604645): allow a microsecond.
constexpr double kTimeEpsilon = 1e-6;

const detail::InputState& EmptyState() {
    // Built once and shared by actions enabled while their asset has no service, so it has to stay
    // const.
    static const detail::InputState state = [] {
        detail::InputState s;
        s.present.fill(false);
        return s;
    }();
    return state;
}

const std::string& EmptyPath() {
    static const std::string empty;
    return empty;
}

// Only an invalid path throws. Any other status that is not Resolved comes back to the caller,
// which keeps the binding but marks it unresolved, so it never becomes active.
ResolvedPath Resolve(const InputBinding& binding) {
    ResolvedPath r = detail::ResolveControlPath(binding.path);
    if (r.status == ResolvedPath::Status::Invalid)
        throw std::invalid_argument("\"" + binding.path + "\": " + r.error);
    return r;
}

}  // namespace

InputAction::InputAction(InputActionMap& map, const InputActionData& data)
    : map_(&map),
      name_(data.name),
      type_(data.actionType),
      expectedControlType_(data.expectedControlType),
      initialStateCheck_(data.initialStateCheck),
      defaultInteraction_(detail::ParseInteraction(data.interactions)),
      processors_(detail::ParseProcessors(data.processors)) {}

InputAction::~InputAction() = default;

// For a composite, also takes the run of parts directly after it. A composite at 3 with parts at 4
// to 7 adds one source but five entries in bindingIndexes_.
void InputAction::AddSource(int index, const std::vector<InputBinding>& bindings) {
    const InputBinding& b = bindings[static_cast<std::size_t>(index)];
    Source s;
    s.binding = index;
    s.processors = detail::ParseProcessors(b.processors);
    // A binding's own interaction replaces the action's default, whereas processors of both are
    // applied in ReadSource.
    s.interaction = b.interactions.empty() ? defaultInteraction_ : detail::ParseInteraction(b.interactions);
    bindingIndexes_.push_back(index);
    if (b.isComposite) {
        s.composite = true;
        s.compositeKind = detail::ParseComposite(b.path);
        for (std::size_t p = static_cast<std::size_t>(index) + 1;
             p < bindings.size() && bindings[p].isPartOfComposite; ++p) {
            Source::Part part;
            part.binding = static_cast<int>(p);
            part.slot = detail::CompositePartIndex(bindings[p].name);
            if (part.slot < 0)
                throw std::invalid_argument("part \"" + bindings[p].name +
                                            "\" of a 2D vector is up, down, left or right");
            const ResolvedPath r = Resolve(bindings[p]);
            part.resolved = r.status == ResolvedPath::Status::Resolved;
            part.control = r.control;
            part.effective = bindings[p];
            if (part.effective.groups.empty()) part.effective.groups = b.groups;
            s.parts.push_back(part);
            bindingIndexes_.push_back(part.binding);
        }
    } else {
        const ResolvedPath r = Resolve(b);
        s.resolved = r.status == ResolvedPath::Status::Resolved;
        s.control = r.control;
    }
    sources_.push_back(std::move(s));
}

std::vector<InputBinding> InputAction::bindings() const {
    std::vector<InputBinding> out;
    for (int i : bindingIndexes_) out.push_back(map_->bindings()[static_cast<std::size_t>(i)]);
    return out;
}

InputService* InputAction::service() const { return map_->asset().service(); }

// Gives 0 both without a service and outside dispatching.
std::uint64_t InputAction::CurrentDispatch() const {
    const InputService* s = service();
    return s && s->dispatching() ? static_cast<std::uint64_t>(s->frame()) : 0;
}

// Comparing stored frame numbers lets the answer lapse by itself once the service's frame moves
// on, so no flag needs clearing. The two queries below work the same way.
bool InputAction::WasPressedThisFrame() const {
    const InputService* s = service();
    return s && pressFrame_ == s->frame();
}

bool InputAction::WasReleasedThisFrame() const {
    const InputService* s = service();
    return s && releaseFrame_ == s->frame();
}

bool InputAction::WasPerformedThisFrame() const {
    const InputService* s = service();
    return s && performedFrame_ == s->frame();
}

bool InputAction::OnDevice(InputDevice device) const {
    const auto& devices = map_->asset().devices();
    // No device list accepts every device, while an empty list accepts none.
    return !devices || std::find(devices->begin(), devices->end(), device) != devices->end();
}

bool InputAction::PartActive(const Source::Part& part) const {
    const auto& mask = map_->asset().bindingMask();
    return part.resolved && (!mask || mask->Matches(part.effective)) && OnDevice(part.control.device);
}

// A composite is active as soon as one part is. The mask is tested against its parts, not against
// the composite's own binding.
bool InputAction::SourceActive(const Source& source) const {
    if (source.composite)
        return std::any_of(source.parts.begin(), source.parts.end(),
                           [&](const auto& p) { return PartActive(p); });
    const auto& mask = map_->asset().bindingMask();
    return source.resolved &&
           (!mask || mask->Matches(map_->bindings()[static_cast<std::size_t>(source.binding)])) &&
           OnDevice(source.control.device);
}

Vector2 InputAction::ReadSource(Source& source, const detail::InputState& state) const {
    Vector2 value(0);
    if (!SourceActive(source)) return value;
    if (source.composite) {
        float part[4] = {0, 0, 0, 0};
        // Parts that share a slot contribute their strongest value rather than a sum, so two keys
        // for one direction do not double it.
        for (const Source::Part& p : source.parts)
            if (PartActive(p))
                part[p.slot] = std::max(part[p.slot], Actuation(state.Read(p.control), p.control.kind));
        // Opposite slots cancel out. Slots 0 and 3 fully actuated give (1, 1), which normalizing
        // turns into about (0.707, 0.707), so diagonals are no longer than straight directions.
        value = Vector2(part[3] - part[2], part[0] - part[1]);
        const float length = glm::length(value);
        if (source.compositeKind.normalize && length > 1e-6f) value /= length;
    } else {
        value = state.Read(source.control);
    }
    // The binding's processors run before the action's, and each one receives the previous result,
    // so the order affects the value.
    for (const auto& p : source.processors) value = p.Apply(value);
    for (const auto& p : processors_) value = p.Apply(value);
    return value;
}

// Sets the baseline that the next Update compares with. With the initial state check the baseline
// is zero, so a control already held counts as a change. Without it, a source at or past its press
// point is suppressed until it drops.
void InputAction::Snapshot(const detail::InputState& state) {
    for (Source& s : sources_) {
        const Vector2 v = ReadSource(s, state);
        const ControlKind kind = s.composite ? ControlKind::Vector2 : s.control.kind;
        s.suppressed = !initialStateCheck_ && Actuation(v, kind) >= s.interaction.pressPoint;
        s.lastValue = initialStateCheck_ ? Vector2(0) : v;
        s.current = Vector2(0);
        s.actuation = 0;
    }
}

void InputAction::Enable() {
    InputActionAsset& asset = map_->asset();
    if (enabled_ || asset.disposed()) return;
    asset.Attach();
    enabled_ = true;
    // Tells a Fire still running further up the stack that its action has been restarted.
    ++epoch_;
    phase_ = InputActionPhase::Waiting;
    pressed_ = false;
    tapExpired_ = false;
    activeSource_ = -1;
    value_ = Vector2(0);
    // Comes after Attach, so the service is looked up once the asset has been attached.
    Snapshot(service() ? service()->state() : EmptyState());
}

// All state is settled before the handlers run, so they see a disabled action and may enable it
// again. The old phase is saved first, because only an action in progress is canceled.
// activeSource_ is kept so that the callback can still name the control.
void InputAction::Disable(bool notify) {
    if (!enabled_) return;
    const InputActionPhase was = phase_;
    enabled_ = false;
    ++epoch_;
    phase_ = InputActionPhase::Disabled;
    pressed_ = false;
    value_ = Vector2(0);
    if (notify && (was == InputActionPhase::Started || was == InputActionPhase::Performed)) {
        const InputService* s = service();
        const double now = s ? s->now_ : 0;
        // The asset may be going away: then nobody is told.
        if (auto keep = map_->asset().weak_from_this().lock()) {
            // keep holds the asset alive until the handlers return, even if one of them drops the
            // last other reference.
            InputCallbackContext context(*this, InputActionPhase::Canceled, Vector2(0), now, pressTime_,
                                         ControlPath(), ActiveInteraction().name);
            canceled.Invoke(context);
        }
    }
}

// Empty until a source has driven the action since it was enabled. For a composite this is the
// composite's own path, not that of the part in use.
const std::string& InputAction::ControlPath() const {
    if (activeSource_ < 0 || activeSource_ >= static_cast<int>(sources_.size())) return EmptyPath();
    return map_
        ->bindings()[static_cast<std::size_t>(sources_[static_cast<std::size_t>(activeSource_)].binding)]
        .path;
}

const Interaction& InputAction::ActiveInteraction() const {
    if (activeSource_ < 0 || activeSource_ >= static_cast<int>(sources_.size())) return defaultInteraction_;
    return sources_[static_cast<std::size_t>(activeSource_)].interaction;
}

// Comparing epochs catches what enabled_ alone would miss. If a handler disables and re-enables
// the action, epoch 5 becomes 7; enabled_ is true again, but the state has been reset, so the
// result is false.
bool InputAction::Fire(InputCallbackList& list, InputActionPhase phase, double now) {
    const std::uint64_t epoch = epoch_;
    phase_ = phase;
    if (phase == InputActionPhase::Performed) {
        const InputService* s = service();
        // Stamped before the handlers run, so WasPerformedThisFrame is already true inside them.
        performedFrame_ = s ? s->frame() : -1;
    }
    if (auto keep = map_->asset().weak_from_this().lock()) {
        InputCallbackContext context(*this, phase, value_, now, pressTime_, ControlPath(),
                                     ActiveInteraction().name);
        list.Invoke(context);
    }
    return enabled_ && epoch == epoch_;
}

// Works in two passes: every source is read first, then the action type decides what to fire. No
// handler runs during the first pass, so the sources are compared on the same state.
void InputAction::Update(const detail::InputState& state, double now, std::int64_t frame) {
    if (!enabled_) return;
    int best = -1;
    float bestActuation = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        Source& s = sources_[i];
        Vector2 v = ReadSource(s, state);
        const ControlKind kind = s.composite ? ControlKind::Vector2 : s.control.kind;
        float a = Actuation(v, kind);
        if (s.suppressed) {
            // The source still reads as zero in the Update that lifts the suppression, and takes
            // part from the next one.
            if (a < s.interaction.pressPoint * kReleaseFraction) s.suppressed = false;
            v = Vector2(0);
            a = 0;
        }
        s.current = v;
        s.actuation = a;
        // The strict comparison gives ties to the earlier binding and leaves best at -1 when
        // everything is at rest.
        if (a > bestActuation) {
            bestActuation = a;
            best = static_cast<int>(i);
        }
    }

    // Pressed state, for every type: the strongest control past its press point.
    const float pressPoint = best >= 0 ? sources_[static_cast<std::size_t>(best)].interaction.pressPoint
                                       : detail::kDefaultPressPoint;
    // With a press point of 0.5, a control presses at 0.5, stays pressed at 0.4 and releases below
    // 0.375.
    const bool nowPressed =
        pressed_ ? bestActuation >= pressPoint * kReleaseFraction : bestActuation >= pressPoint;

    switch (type_) {
        case InputActionType::PassThrough:
            pressed_ = nowPressed;
            for (std::size_t i = 0; i < sources_.size(); ++i) {
                Source& s = sources_[i];
                if (s.current == s.lastValue) continue;
                // Stored before Fire, so the same change is not reported twice. Two controls
                // changing in one Update give two callbacks, in binding order.
                s.lastValue = s.current;
                value_ = s.current;
                activeSource_ = static_cast<int>(i);
                // After a false result the remaining sources have been reset or belong to a
                // disabled action, so the loop must not go on.
                if (!Fire(performed, InputActionPhase::Performed, now)) return;
            }
            return;
        case InputActionType::Value: {
            pressed_ = nowPressed;
            const Vector2 v = best >= 0 ? sources_[static_cast<std::size_t>(best)].current : Vector2(0);
            if (bestActuation > 0) {
                // Another binding can take over in mid-action without a cancel; handlers see only
                // a performed with the new value, if it differs.
                activeSource_ = best;
                if (phase_ == InputActionPhase::Waiting) {
                    value_ = v;
                    pressTime_ = now;
                    // Started and performed come from the same Update, unless a started handler
                    // disables or restarts the action.
                    if (!Fire(started, InputActionPhase::Started, now)) return;
                    Fire(performed, InputActionPhase::Performed, now);
                } else if (v != value_) {
                    value_ = v;
                    Fire(performed, InputActionPhase::Performed, now);
                }
            } else if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
                value_ = Vector2(0);
                if (!Fire(canceled, InputActionPhase::Canceled, now)) return;
                // Makes the next actuation begin with started again. It is skipped when Fire
                // returns false, as it would overwrite the phase the handler's change has set.
                phase_ = InputActionPhase::Waiting;
            }
            return;
        }
        case InputActionType::Button:
            if (!pressed_ && nowPressed) {
                activeSource_ = best;
                value_ = sources_[static_cast<std::size_t>(best)].current;
                // The pressed state, frame and time are written before Press fires anything, so
                // handlers that poll the action see the new press.
                pressed_ = true;
                pressFrame_ = frame;
                pressTime_ = now;
                Press(now, frame);
            } else if (pressed_ && !nowPressed) {
                pressed_ = false;
                releaseFrame_ = frame;
                // Cleared before Release, so a canceled or performed callback on release carries
                // zero.
                value_ = Vector2(0);
                Release(now, frame);
            } else if (pressed_ && best >= 0) {
                // The value follows the strongest source without a callback, while activeSource_
                // stays with the one that pressed. That source's interaction therefore also
                // governs the release.
                value_ = sources_[static_cast<std::size_t>(best)].current;
            }
            return;
    }
}

// Fires started for every interaction and performs at once only where the interaction allows it.
// Otherwise the outcome is left to UpdateTime or Release.
void InputAction::Press(double now, std::int64_t frame) {
    const Interaction& interaction = ActiveInteraction();
    tapExpired_ = false;
    if (!Fire(started, InputActionPhase::Started, now)) return;
    switch (interaction.kind) {
        case Interaction::Kind::Default:
            Fire(performed, InputActionPhase::Performed, now);
            return;
        case Interaction::Kind::Press:
            // Behavior 1 waits for the release, so a press gives only started.
            if (interaction.behavior != 1) Fire(performed, InputActionPhase::Performed, now);
            return;
        case Interaction::Kind::Hold:
            // Relies on the Started phase that Fire has just set; UpdateTime ignores any other.
            UpdateTime(now, frame);  // a zero duration performs at once
            return;
        case Interaction::Kind::Tap:
            return;
    }
}

void InputAction::Release(double now, std::int64_t /*frame*/) {
    const Interaction& interaction = ActiveInteraction();
    // False for a tap that has already timed out, since UpdateTime put its phase back to Waiting.
    const bool active = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    switch (interaction.kind) {
        case Interaction::Kind::Default:
        case Interaction::Kind::Hold:
            // Cancels a hold whether it was let go early or had already performed.
            if (active && !Fire(canceled, InputActionPhase::Canceled, now)) return;
            break;
        case Interaction::Kind::Press:
            if (interaction.behavior == 0) {
                if (active && !Fire(canceled, InputActionPhase::Canceled, now)) return;
            } else if (active && !Fire(performed, InputActionPhase::Performed, now)) {
                return;
            }
            break;
        case Interaction::Kind::Tap:
            // A tap released in time ends with performed alone; one that ran out of time was
            // canceled earlier and fires nothing here.
            if (active && !tapExpired_ && !Fire(performed, InputActionPhase::Performed, now)) return;
            break;
    }
    // Not reached after a Fire that returned false, because the phase then comes from the
    // handler's own enable or disable.
    phase_ = InputActionPhase::Waiting;
}

void InputAction::UpdateTime(double now, std::int64_t /*frame*/) {
    // Requiring Started makes a hold perform once: firing moves the phase to Performed, and later
    // calls stop here.
    if (!enabled_ || type_ != InputActionType::Button || !pressed_ || phase_ != InputActionPhase::Started)
        return;
    const Interaction& interaction = ActiveInteraction();
    const double held = now - pressTime_;
    // The tolerance favors the player on both sides. A hold of exactly 0.4 s meets a duration read
    // as 0.4000000059604645, and a tap of exactly 0.2 s has not yet expired at a duration of 0.2.
    if (interaction.kind == Interaction::Kind::Hold && held + kTimeEpsilon >= interaction.duration) {
        Fire(performed, InputActionPhase::Performed, now);
    } else if (interaction.kind == Interaction::Kind::Tap && held > interaction.duration + kTimeEpsilon) {
        tapExpired_ = true;
        // pressed_ stays true after the timeout, so the control must be released before a new tap
        // can start.
        if (Fire(canceled, InputActionPhase::Canceled, now)) phase_ = InputActionPhase::Waiting;
    }
}

}  // namespace nw
