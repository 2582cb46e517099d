// The pictures and actions a hint shows with: the outline markers around the hinted line, each
// with its pulse, and the lean of the hinted pair towards each other. They are made with the
// board and used again by every hint, so a board at rest makes no allocation when its hint
// comes up; a hint that needs more markers than are kept makes (and keeps) the rest.
#pragma once

#include <string>
#include <vector>

#include "platform/Action.h"
#include "platform/Sprite.h"

class HintActions {
public:
    HintActions();

    // Makes the markers' pictures ready at the size the board draws them (turned, as most are),
    // so the first hint draws no new picture; false when nothing draws (no canvas).
    bool preparePictures(const platform::Node* board);

    size_t keptMarkers() const { return m_markers.size(); }
    // A marker showing `frame` that is not on the board, its pulse not running.
    platform::Sprite* marker(const char* frame);
    // The fade in and out a marker runs while its hint shows.
    platform::Action* pulse(platform::Sprite* marker);

    // The lean of one of the hinted pair (0 the hinted piece, 1 its partner) towards the other,
    // `sign` (1 or -1) along x when side by side, else along y, squashed to sx by sy at the
    // lean. A lean still running on a piece that left the board is left to it: a new one is
    // made then.
    platform::Action* lean(int which, bool sideBySide, float sign, float sx, float sy);

private:
    struct Marker {
        std::string frame;
        platform::RefPtr<platform::Sprite> sprite;
        platform::RefPtr<platform::Action> pulse;
    };
    struct Lean {
        platform::RefPtr<platform::RepeatForever> action;
        platform::MoveBy* out = nullptr;  // the lean and its little bounce, and the way back
        platform::MoveBy* back = nullptr;
        platform::MoveBy* forth = nullptr;
        platform::MoveBy* home = nullptr;
        platform::ScaleTo* squash = nullptr;
    };
    Marker& keep(const char* frame);
    static Lean makeLean();

    std::vector<Marker> m_markers;
    Lean m_leans[2];
};
