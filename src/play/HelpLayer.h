// HelpLayer (stand-in): the tutorial overlay, as far as the board talks to it. The real
// overlay (steps from the help list, the hand, the cell masks) comes later; the play screen
// that would own one does not exist yet, so the board never finds one.
#pragma once

#include <string>

#include "platform/Scene.h"

class HelpLayer : public platform::Layer {
public:
    void showNext(int levelNumber);  // advance to the next step
    // The current step's demonstrated cells as "|col,row|" pairs.
    const std::string& getStrItemsWithHand() const { return m_handItems; }
    bool isHandVisible() const { return m_handVisible; }

    bool m_bWaiting = false;  // a step waits for the demonstrated move

private:
    std::string m_handItems;
    bool m_handVisible = false;
};
