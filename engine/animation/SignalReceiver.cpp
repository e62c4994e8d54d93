#include "engine/animation/SignalReceiver.h"

#include "engine/core/GameObject.h"

namespace nw {

bool SignalReceiver::Receive(std::string_view signal) {
    bool received = false;
    // A reaction may change the list (a call that edits the receiver): walk it by index.
    for (std::size_t i = 0; i < reactions.size(); ++i) {
        if (reactions[i].signal != signal) continue;
        received = true;
        for (std::size_t c = 0; c < reactions[i].calls.size(); ++c) {
            const content::OperationRef call = reactions[i].calls[c];
            call.Invoke(gameObject());
            if (i >= reactions.size()) return true;
        }
    }
    return received;
}

}  // namespace nw
