/*
 * Keeps one plain pointer to the attached screen, without owning it, and answers with a shared
 * default object when there is none.
 */
#include "board/BoardScreen.h"

namespace {

BoardScreen s_noScreen;  // answers as a board with no screen
BoardScreen* s_attached = nullptr;

}  // namespace

BoardScreen& BoardScreen::attached() {
    return s_attached ? *s_attached : s_noScreen;
}

bool BoardScreen::isAttached() {
    return s_attached != nullptr;
}

void BoardScreen::attach(BoardScreen* screen) {
    s_attached = screen;
}

const std::string& BoardScreen::tutorialCells() const {
    static const std::string none;
    return none;
}
