#pragma once
// Turns signal names from animation events and timelines into calls set up in the scene:
//
//   {"type": "SignalReceiver", "reactions": [
//       {"signal": "Creak", "calls": ["Door.CreakAnimatorCallback"]},
//       {"signal": "Lights", "calls": [{"target": "Hall/Lamp", "call": "Lamp.Flicker"}]}]}
//
// A clip or timeline can so stay free of the scene it plays in: it names what happens, the receiver
// on the object decides who does it. A call without a target goes to the receiver's object, then its
// parents, then any active object with that component.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/OperationRef.h"
#include "engine/core/Component.h"

namespace nw {

struct SignalReaction {
    std::string signal;
    std::vector<content::OperationRef> calls;
};

class SignalReceiver : public Component {
public:
    std::vector<SignalReaction> reactions;

    // Runs every reaction to `signal`; false when there is none.
    bool Receive(std::string_view signal);
};

}  // namespace nw
