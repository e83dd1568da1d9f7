#ifndef VORLAKINE_MODEL_MODELHISTORY_H
#define VORLAKINE_MODEL_MODELHISTORY_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

#include "model/Space.h"

namespace vorlakine {

// The undo and redo steps of one model and whether it differs from what was last saved or
// opened. Each step keeps the whole model as it was on one side of a change: copies of a Space
// are cheap, and a whole copy cannot drift from the model the way a replayed edit could.
class ModelHistory {
public:
    // The bound on what the steps may hold: at most this many steps, and at most this many
    // stored points and faces over all of them; the oldest steps go first.
    static constexpr std::size_t mostSteps = 100;
    static constexpr std::size_t mostStoredElements = 1000000;

    // A change was made; before is the model as it was. Forgets every redo step.
    void record(Space before);
    bool canUndo() const { return !undoSteps.empty(); }
    bool canRedo() const { return !redoSteps.empty(); }
    // Puts the model back one step (current becomes a redo step); false when there is none.
    bool undo(Space& current);
    bool redo(Space& current);

    // The model in hand is what a file holds now (a save, or an open that replaced it).
    void markSaved() { savedState = currentState; }
    // The model in hand matches no file (a file read only in part, a new space with content).
    void markUnsaved() { savedState = noState; }
    bool changed() const { return currentState != savedState; }
    // A model that replaced the one in hand: no step leads back to the old one.
    void forget();

    std::size_t undoCount() const { return undoSteps.size(); }
    std::size_t redoCount() const { return redoSteps.size(); }

private:
    struct Step {
        Space model;
        std::uint64_t state;
    };
    static std::size_t sizeOf(const Space& model);
    // The latest step of from undone into current; current becomes the latest step of to.
    bool step(std::deque<Step>& from, std::deque<Step>& to, Space& current);
    void keepWithinBound();

    static constexpr std::uint64_t noState = ~std::uint64_t(0);
    std::deque<Step> undoSteps;
    std::deque<Step> redoSteps;
    std::uint64_t currentState = 0;
    std::uint64_t savedState = 0;
    std::uint64_t nextState = 1;
    std::size_t storedElements = 0;
};

}  // namespace vorlakine

#endif
