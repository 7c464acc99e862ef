#include "player/playback/playlist/play_stepper.h"

namespace zt {

namespace {

// Applies the step to the index; false when nothing is to be played.
bool stepIndex(int& index, PlayStep step, int count) {
    switch (step) {
        case PlayStep::Again:
            // Play after the list ran off its end (nothing is loaded then): from the top again.
            if (index >= count) {
                index = 0;
            }
            return true;
        case PlayStep::Next:
            if (index >= count) {
                return false;  // already ran off the end
            }
            ++index;
            return true;
        case PlayStep::Previous:
            // From the first entry, none, or past the end: the last entry.
            index = (index <= 0 || index > count) ? count - 1 : index - 1;
            return true;
    }
    return false;
}

}  // namespace

PlayOutcome playRelative(PlaylistModel& model, PlayStep step, bool repeat, PlayTarget& target) {
    const int count = int(model.size());
    if (count == 0) {
        return PlayOutcome::Nothing;
    }
    int index = model.currentIndex();
    if (!stepIndex(index, step, count)) {
        return PlayOutcome::Nothing;
    }
    if (index < 0) {
        index = 0;
    }
    for (int attempt = 0; attempt < kPlayAttempts; ++attempt) {
        if (index >= count) {
            if (!repeat) {
                model.setCurrentIndex(index);
                return PlayOutcome::EndOfList;
            }
            index = 0;
        }
        model.setCurrentIndex(index);
        const std::string path = model.at(size_t(index)).path;
        if (isStreamAddress(path) || target.fileExists(path)) {
            target.open(path, index);
            return PlayOutcome::Opened;
        }
        // The report waits for the user; a list changed meanwhile (a hand-over, a drop) is the
        // newer request, and this one ends.
        const unsigned seen = model.revision();
        target.reportMissing(path);
        if (model.revision() != seen) {
            return PlayOutcome::Superseded;
        }
        ++index;
        if (index >= count) {
            model.setCurrentIndex(index);
            return PlayOutcome::EndOfList;
        }
    }
    model.setCurrentIndex(index);
    return PlayOutcome::EndOfList;
}

}  // namespace zt
