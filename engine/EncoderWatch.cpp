/*
 * Moves one way through three states: running, then end asked (by a stall or a stop), then killed.
 * Once killed, it returns None for good.
 */
#include "engine/EncoderWatch.h"

EncoderWatch::Action EncoderWatch::Check(TimePoint now, bool stopped) {
    if (killed_) {
        return Action::None;
    }
    if (endAsked_) {
        if (now - *endAsked_ < limits_.exitGrace) {
            return Action::None;
        }
        killed_ = true;
        return Action::Kill;
    }
    // A stop only starts the grace timer, because the stop has already asked the encoder to end.
    if (stopped) {
        endAsked_ = now;
        return Action::None;
    }
    if (now - lastMove_ < limits_.stall) {
        return Action::None;
    }
    stalled_ = true;
    endAsked_ = now;
    return Action::Terminate;
}
