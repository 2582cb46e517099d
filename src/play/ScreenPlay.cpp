/*
 * Plays a level on the real play screen by sending it touches and stepping the director by hand.
 * start() builds and runs the scene; later calls look the screen and board up through GameLayer
 * instead of keeping pointers. Waiting is polling: waitUntilIdle() and waitFor() read a condition,
 * step one frame and read again, so nothing moves unless a caller steps. The director, level index
 * and board collections are global, so a second instance would pull the running scene from under
 * the first.
 */
#include "play/ScreenPlay.h"

#include "board/AnimationManager.h"
#include "board/BoardGlobals.h"
#include "board/GameBoard.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/UIWidgets.h"
#include "play/BoosterPanel.h"
#include "play/GameLayer.h"
#include "play/InGameBoosters.h"
#include "play/PlayState.h"
#include "rewards/BuyBooster.h"
#include "rewards/WatchAD.h"
#include "shell/PlayerState.h"

using namespace platform;

namespace {

// Gives null as soon as one link of the path is missing; tap() ignores null, so a missing button
// simply means no press.
Node* findButton(GameLayer* screen, const char* panelName, const char* buttonName) {
    Node* layout = screen->m_pDialogLayout;
    Node* panel = layout ? layout->getChildByName(panelName) : nullptr;
    Node* bg = panel ? panel->getChildByName("Image_bg") : nullptr;
    return bg ? bg->getChildByName(buttonName) : nullptr;
}

}  // namespace

ScreenPlay::ScreenPlay() {
    Director::reset();
    Director::getInstance()->setCanvas(nullptr);
}

// The director is reset while m_scene still holds its reference, so letting go there does not free
// the scene. The board collections are globals that outlive it, so they are emptied here.
ScreenPlay::~ScreenPlay() {
    Director::reset();
    m_scene = nullptr;
    if (g_pCandys) {
        g_pCandys->clear();
        g_pCovers->clear();
        g_pMasks->clear();
        g_pDeletedCandys->clear();
    }
    m_animManager = nullptr;
    GameLayer::useLevelFile("");
}

// The globals and the level file are set before GameLayer::scene() because the screen is built
// inside that call. On failure they stay set, while m_scene is left as it was.
bool ScreenPlay::start(const std::string& levelPath, int levelNumber, std::string* error) {
    g_nLevelIndex = levelNumber;
    g_GameMode = m_mode;
    FileUtils::getInstance()->addSearchPath("csb_ui_glen");
    GameLayer::useLevelFile(levelPath);
    Scene* scene = GameLayer::scene(m_mode, levelNumber);
    if (!scene) {
        if (error) *error = GameLayer::lastError();
        return false;
    }
    m_scene = scene;
    Director::getInstance()->runWithScene(scene);
    return true;
}

GameLayer* ScreenPlay::screen() const {
    return GameLayer::getInstance();
}

GameBoard* ScreenPlay::board() const {
    GameLayer* s = screen();
    return s ? s->m_pGameBoard : nullptr;
}

void ScreenPlay::stepFrame() {
    Director::getInstance()->step(kFrame);
}

// Rounds to the nearest frame: 0.4 s is 24 frames, even if the float quotient falls just under 24.
void ScreenPlay::stepSeconds(float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) stepFrame();
}

ScreenPlay::State ScreenPlay::state() const {
    return playScreenState(screen());
}

bool ScreenPlay::waitUntilIdle(float maxSeconds, State* reached) {
    // Waiting for a swap counts once it has lasted a second: the obstacles' turn and a
    // reshuffle may still stir a board that has just come to rest.
    const int quietFrames = static_cast<int>(1.f / kFrame + 0.5f);
    int quiet = 0;
    for (float t = 0; t <= maxSeconds; t += kFrame) {
        State now = state();
        if (now == State::Won || now == State::Failed) {
            if (reached) *reached = now;
            return true;
        }
        quiet = now == State::Playing ? quiet + 1 : 0;
        // quietFrames is 60, so the 61st Playing in a row succeeds, one second after the first.
        // Any other state restarts the count, so short rests do not add up.
        if (quiet > quietFrames) {
            if (reached) *reached = State::Playing;
            return true;
        }
        stepFrame();
    }
    if (reached) *reached = state();
    return false;
}

bool ScreenPlay::swap(int col, int row, int dir) {
    return swapOn(board(), col, row, dir);
}

// Begins a touch on the cell's centre and ends it 40 units away with no frame between. Directions
// 1 and 2 go up and down in y, 3 and 4 to lower and higher x; entry 0 of kSlide only fills the
// unused index.
bool ScreenPlay::swapOn(GameBoard* b, int col, int row, int dir) {
    static const Vec2 kSlide[5] = {{0, 0}, {0, 40}, {0, -40}, {-40, 0}, {40, 0}};
    if (!b || dir < 1 || dir > 4) return false;
    Vec2 start = GameBoard::cellCentre(col + row * 11);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // A turn that was already open must not be credited to this swap.
    bool wasOpen = b->turnActive > 0;
    events->dispatchTouchBegan(b->convertToWorldSpace(start));
    events->dispatchTouchEnded(b->convertToWorldSpace(start + kSlide[dir]));
    return !wasOpen && b->turnActive > 0;
}

void ScreenPlay::tap(Node* node) {
    if (!node) return;
    Size size = node->getContentSize();
    Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(centre);
    events->dispatchTouchEnded(centre);
}

// Tests once more after the last step, so a condition met by the final frame counts. It takes a
// plain function pointer: the lambdas passed in cannot capture and work through their argument.
bool ScreenPlay::waitFor(float maxSeconds, bool (*done)(const ScreenPlay&)) {
    for (float t = 0; t <= maxSeconds; t += kFrame) {
        if (done(*this)) return true;
        stepFrame();
    }
    return done(*this);
}

bool ScreenPlay::answerFailure(Answer answer, float maxSeconds) {
    GameLayer* s = screen();
    if (!s || s->openFailureKind() < 0 || s->isLoseDialogOpen()) return false;
    // The dialog's opening animation runs first; a button under it is pressed once it stands.
    stepSeconds(1.f);
    auto dialogGone = [](const ScreenPlay& p) { return p.screen() && p.screen()->openFailureKind() < 0; };
    // A video panel covers the dialog: a player answering with coins or declining closes it first.
    if (answer != Answer::Video) {
        if (WatchAD* offer = s->videoOffer(); offer && offer->isVisible()) {
            // The offer is looked up again each frame because it can go away meanwhile; one that
            // is gone counts as still.
            auto panelStill = [](const ScreenPlay& p) {
                WatchAD* o = p.screen() ? p.screen()->videoOffer() : nullptr;
                return !o || o->background()->getNumberOfRunningActions() == 0;
            };
            waitFor(1.f, panelStill);
            if (Node* close =
                    s->videoOffer() ? s->videoOffer()->background()->getChildByName("Button_close") : nullptr)
                tap(close);
            stepSeconds(0.4f);  // the panel slides out in 0.3 s and removes itself
        }
    }
    switch (answer) {
        case Answer::Coins:
            tap(findButton(s, "Panel_faild", "Button_contine"));
            // Read straight after the press, with no frame stepped: the press itself must have
            // ended the failure.
            return s->openFailureKind() < 0;
        case Answer::Decline:
            tap(findButton(s, "Panel_faild", "Button_faild"));
            return false;
        case Answer::Video: {
            auto offerShown = [](const ScreenPlay& p) {
                WatchAD* offer = p.screen() ? p.screen()->videoOffer() : nullptr;
                Node* bg = offer ? offer->background() : nullptr;
                return offer && offer->isVisible() && bg && bg->getNumberOfRunningActions() == 0 &&
                       offer->adButton();
            };
            // The offer slides in 0.6 s after the host says a video is ready.
            if (!waitFor(maxSeconds, offerShown)) return false;
            stepSeconds(0.7f);
            tap(s->videoOffer()->adButton());
            return waitFor(maxSeconds, dialogGone);
        }
    }
    return false;
}

bool ScreenPlay::swapByHint() {
    GameBoard* b = board();
    int cell = -1, dir = 0;
    if (!b || b->findBestTip(&cell, &dir) != 1) return false;
    // Cells are numbered along rows of 11, so cell 25 is column 3, row 2.
    return swap(cell % 11, cell / 11, dir);
}

ScreenPlay::State ScreenPlay::playByHint(float maxSecondsPerTurn) {
    State reached = State::Busy;
    while (waitUntilIdle(maxSecondsPerTurn, &reached) && reached == State::Playing) {
        // A refused hint would repeat for ever on an unchanged board.
        if (!swapByHint()) return State::Busy;
    }
    // Won or Failed after a normal end; after a time-out, the state waitUntilIdle() read last.
    return reached;
}

// [SECTION] Boosters

namespace {

Vec2 cellOnScreen(GameBoard* board, int col, int row) {
    return board->convertToWorldSpace(GameBoard::cellCentre(col + row * GameBoard::kCols));
}

}  // namespace

// Leaves the touch open, so releaseBooster() has to follow. The moves land on quarters of the way:
// from x 100 to x 300 they are 150, 200, 250 and 300.
void ScreenPlay::dragBoosterTo(int i, int col, int row) {
    GameLayer* s = screen();
    if (!s || !s->boosterPanel() || !board()) return;
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    Vec2 from = s->boosterPanel()->pictureCentre(i);
    Vec2 to = cellOnScreen(board(), col, row);
    events->dispatchTouchBegan(from);
    // The finger passes over the board on its way, as a hand would.
    for (int k = 1; k <= 4; ++k) events->dispatchTouchMoved(from + (to - from) * (k / 4.f));
}

void ScreenPlay::releaseBooster(int col, int row) {
    if (!board()) return;
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(cellOnScreen(board(), col, row));
}

bool ScreenPlay::pressBooster(int i, int col, int row) {
    GameLayer* s = screen();
    if (i == 0) {
        tap(s->boosterPanel()->picture(0));
    } else {
        dragBoosterTo(i, col, row);
        releaseBooster(col, row);
    }
    return !s->boosterShop();
}

bool ScreenPlay::useBooster(int i, int col, int row) {
    GameLayer* s = screen();
    if (!s || !s->boosterPanel() || i < 0 || i >= kInGameBoosterCount) return false;
    // Success is judged by this count, since a press that opens no shop may still have used
    // nothing.
    int before = s->boostersUsed();
    if (!pressBooster(i, col, row)) {
        // The booster shop opened: its opening animation runs, then one is bought when the
        // coins allow (never the coin shop) or the shop is closed; it slides away.
        auto* shop = dynamic_cast<BuyBooster*>(s->boosterShop());
        stepSeconds(0.5f);
        // Compared with the price of one, the quantity the shop opens with, because onGetBooster()
        // would open the coin shop on a shortfall.
        bool bought = shop && g_nCoin >= nPriceBooster[i];
        if (bought) {
            shop->onGetBooster(nullptr);
        } else if (shop) {
            shop->onClose(nullptr);
        }
        waitFor(1.f, [](const ScreenPlay& p) { return !p.screen() || !p.screen()->boosterShop(); });
        if (!bought) return false;
        pressBooster(i, col, row);
    }
    return s->boostersUsed() > before;
}
