/*
 * Keeps undo and redo as two stacks of whole models, each with a state number. record adds to the
 * undo stack and empties the other; undo and redo share step, which swaps the model in hand with
 * the top of a stack. storedElements follows both stacks.
 */
#include "model/ModelHistory.h"

namespace vorlakine {

std::size_t ModelHistory::sizeOf(const Space& model) {
    const GLContainer& store = model.getContainer();
    return store.pointCount() + store.faceCount();
}

void ModelHistory::record(Space before) {
    for (const Step& step : redoSteps) storedElements -= sizeOf(step.model);
    redoSteps.clear();
    storedElements += sizeOf(before);
    undoSteps.push_back({std::move(before), currentState});
    // A fresh number, so a new change is never mistaken for the saved state.
    currentState = nextState++;
    keepWithinBound();
}

void ModelHistory::keepWithinBound() {
    // The step just recorded always stays, however large: the latest change can be undone.
    while (undoSteps.size() > 1 && (undoSteps.size() > mostSteps || storedElements > mostStoredElements)) {
        storedElements -= sizeOf(undoSteps.front().model);
        undoSteps.pop_front();
    }
}

bool ModelHistory::undo(Space& current) { return step(undoSteps, redoSteps, current); }

bool ModelHistory::redo(Space& current) { return step(redoSteps, undoSteps, current); }

bool ModelHistory::step(std::deque<Step>& from, std::deque<Step>& to, Space& current) {
    if (from.empty()) return false;
    Step step = std::move(from.back());
    from.pop_back();
    // Both sizes are taken before the models are moved away.
    storedElements -= sizeOf(step.model);
    storedElements += sizeOf(current);
    to.push_back({std::move(current), currentState});
    current = std::move(step.model);
    // The number returns with its model, so undoing back to the saved state makes changed() false
    // again.
    currentState = step.state;
    return true;
}

void ModelHistory::forget() {
    undoSteps.clear();
    redoSteps.clear();
    storedElements = 0;
    currentState = nextState++;
    savedState = currentState;
}

}  // namespace vorlakine
