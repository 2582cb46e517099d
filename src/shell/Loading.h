// Loading: the short overlay shown when the player comes back to the map (and when a level
// starts) once past level 1: one of three pictures for 2 s, music and effects paused under
// it, then it removes itself. Its panel takes the touches meanwhile.
#pragma once

#include "rewards/DialogFrame.h"

class Loading : public DialogFrame {
public:
    static Loading* create();
    bool init() override;
    void close();

private:
    bool m_bClosed = false;
};
