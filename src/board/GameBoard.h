// GameBoard: the board of the level being played. It lays out a level file, takes the
// player's swaps through its own touch listener and runs, once per frame, the board cycle:
// refill empty cells, resolve every line of equal pieces, and when the board has come to
// rest end the turn (praise, the obstacles' turn, the win and failure checks, the no-move
// check and the hint timer). Every rule that damages or removes an element goes through one
// hit operation, `deleteCandy`.
//
// There is one live board at a time, `GameBoard::g_this`. The board's elements live in the
// global lists of BoardGlobals.h; the board keeps per-layer cell indexes beside them so a
// lookup by cell costs one array read, and flat cell facts (CellFacts.h: colour key, kind,
// special type, overlay, a byte each) that the line scan, the swap trials of the no-move
// check and the hint search read instead of the elements. Code that moves an element, changes
// its id, special type or overlay value by any other way than CandyBlock::setPos,
// initWithIndex, setSpecial or the element lists calls cellChanged(pos) for each cell.
//
// Index of sections (search for "[SECTION]"):
//   Construction and life      create, set-up, pause/resume, delay
//   Grid and elements          lookups by cell, element creation, neighbours
//   Level layout               loadLevel and its steps
//   Board cycle                onTick, praise, end of turn
//   Match resolution           line tests, deleteEquals, special creation
//   Hit pipeline               deleteCandy
//   Swap input                 touch handlers, the swap rule
//   Gravity and refill         fillBoard, routes, portals, weighted draws, starting fill
//   Effects                    the board-local shatter call
//   Special pieces and combinations   (GameBoardFiring.cpp, GameBoardColourWipe.cpp, GameBoardCombos.cpp)
//   Hints and no-move check           (GameBoardHints*.cpp)
//   Obstacles and belts        turn-end hooks of obstacles, cakes, baskets and belts
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/Belts.h"
#include "board/BoardGlobals.h"
#include "board/CandyBlock.h"
#include "board/CellFacts.h"
#include "board/FallDownDetectStep.h"
#include "board/HintActions.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Vector.h"

namespace platform {
class TMXTiledMap;
class ClippingNode;
class Sprite;
}  // namespace platform

class GameBoard : public platform::Layer {
    friend class BoardSnapshot;  // takes the fields aside and puts them back

public:
    static constexpr int kCols = 11;
    static constexpr int kRows = 11;
    static constexpr int kCells = 121;             // cell indices 0 to 120
    static constexpr float kCellSize = 87.f;       // one cell in board units
    static constexpr float kHintAfter = 5.f;       // seconds without a change before a hint
    static constexpr float kStillEndsTurn = 0.2f;  // seconds of stillness that end a turn

    static GameBoard* g_this;  // the live board, set at set-up

    // [SECTION] Construction and life
    static GameBoard* create();
    bool init() override;
    void onEnter() override;  // readies the pictures its hint draws later
    GameBoard();
    ~GameBoard() override;

    void onPause();       // holds the cycle and the touches (sets busy)
    void onResume();      // clears busy, resumes timers, ticks every frame
    void delay(float t);  // sets busy; t seconds later onIdle clears it
    void onIdle();

    // [SECTION] Grid and elements
    CandyBlock* getCandy(int pos) const;           // piece layer at a cell (or above the board), or none
    CandyBlock* getCandy(int col, int row) const;  // none outside columns and rows 0 to 10
    CandyBlock* getCover(int pos) const;
    CandyBlock* getCover(int col, int row) const;
    CandyBlock* getMask(int pos) const;
    CandyBlock* getMask(int col, int row) const;
    CandyBlock* createCandy(int id, int pos);    // piece layer (monsters: top layer), appended to g_pCandys
    CandyBlock* createCover(int id, int pos);    // id 27 or 28, piece layer depth 0
    CandyBlock* createMask(int value, int pos);  // level mask value 1..5 -> overlay element
    void addCandy(CandyBlock* c);                // back onto g_pCandys unless already there
    // Neighbour by direction 1..4 (up, down, left, right); -1 off the board; 0 other dir. Here
    // so the swap searches inline it.
    static int getPos(int pos, int dir) {
        switch (dir) {
            case 1:
                return pos + kCols >= kCells ? -1 : pos + kCols;
            case 2:
                return pos - kCols < 0 ? -1 : pos - kCols;
            case 3:
                return pos % kCols == 0 ? -1 : pos - 1;
            case 4:
                return pos % kCols == kCols - 1 ? -1 : pos + 1;
            default:
                return 0;
        }
    }
    void setCenterPos(platform::Vec2 p);  // centre of the scaled map lands on p
    bool isHole(int pos) const { return pos < 0 || pos >= kCells || cells[pos] != 0; }
    static platform::Vec2 cellCentre(int pos);  // (col * 87 + 43, row * 87 + 43)

    // [SECTION] Level layout
    // Lays out level n from "Sugary_glen/levels/n.tmx"; m_GameData must hold the record of the
    // same file. Returns false (with a message) when the file cannot be read.
    bool loadLevel(int n, std::string* error = nullptr);
    // The same from any level file (tools and tests).
    bool loadLevelFile(int n, const std::string& path, std::string* error = nullptr);

    // true: the refill seeds the generator from the clock, as the live board does. A move only
    // tried sets it false and seeds the generator itself: what falls in a try is then its own
    // draw, not the pieces that will really fall.
    bool seedsFromClock = true;
    bool tickActed = false;            // the last tick of the cycle did more than count time
    unsigned long tickVersion = ~0ul;  // the board version the last tick ended on

    // [SECTION] Board cycle
    void onTick(float dt);  // the per-frame cycle
    // How many of the next ticks (frames of dt, at most `most`) would only count time, as the
    // board stands after the last tick and while nothing else changes it: no refill, no line,
    // no end of turn, no hint. 0: the next tick may act. (A board clock steps such ticks at
    // once: passQuietTicks.)
    int quietTicksAhead(float dt, int most) const;
    // `ticks` ticks that only count time: the idle and still time they add, summed as they do.
    void passQuietTicks(int ticks, float dt);
    void detect_Msg();             // praise (or tutorial step) at the end of a turn
    void setSpecialCandyAction();  // starts the obstacles' turn
    void endObstacleTurn();        // its last step: the board may be judged for swaps again
    // Nothing moves, no timed sequence runs and no turn is open: a new swap may come.
    bool isSettled() const;
    bool canTakeTouch() const;  // the touch-began gate, without selecting

    // [SECTION] Match resolution
    bool canBeBroken(CandyBlock* a, CandyBlock* b) const;
    // Lines through c; h in the low 16 bits, v in the high 16 bits; fills g_pDeletedCandys.
    int getCanBeBrokenCandys(CandyBlock* c);
    bool isBreakable(CandyBlock* nb, CandyBlock* d) const;
    bool deleteEquals();
    // Finds the pivot of the best line on the board; none when no line stands.
    CandyBlock* findBestLine(int* packedCounts);
    // The line counts getCanBeBrokenCandys would give for the element at pos, read from the
    // colour keys of the cell facts (or a trial copy of them); fills no list.
    int lineCountsAt(const std::array<uint8_t, kCells>& keys, int pos) const;
    static int specialIdFor(int colour, int specialType);  // 48 + 3 (c - 1) + s; 68 -> 67

    // [SECTION] Hit pipeline
    void deleteCandy(CandyBlock* c, float delay = 0);

    // [SECTION] Swap input
    bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    void onTouchMoved(platform::Touch* touch, platform::Event* event);
    void onTouchEnded(platform::Touch* touch, platform::Event* event);
    // A slide of 40 units from the centre of (col, row) in direction dir, taken by the board's
    // own touch handlers as its listener takes a touch (a bot's try, where nothing else of
    // the screen may see it). True when it opened a turn.
    bool slideFrom(int col, int row, int dir);
    // Direction of a slide (board units) or 0 when it is no swap.
    static int slideDirection(platform::Vec2 delta);
    // The swap rule: -1 not allowed, 0 allowed without a line, 1 moved element lines up,
    // 2 only the other one does, 3 two specials. countMode > 0 returns packed counts for 1/2.
    int canSwapCandy(int pos, int dir, int countMode);
    // The same answer worked out on the cell facts alone, touching no element and no list, for
    // the searches that try every swap. keys: a copy of facts.key, put back as it was found.
    int trySwapOnFacts(const CellFacts& facts, std::array<uint8_t, kCells>& keys, int pos, int dir,
                       int countMode) const;
    void countMove();  // a swap used one move and opened a turn

    // [SECTION] Gravity and refill
    int fillBoard(bool initial);
    // The route into the empty cell pos, in `route` (emptied first; empty when there is none).
    void fallDownRouteDetect(int pos, std::vector<FallDownDetectStep>& route);
    int getNearTID(int pos, int dir);
    int initPassDateNew(int col, int row);
    bool isCanFallForCol(int col, int row);
    bool isNotCanMoveCandy(CandyBlock* c) const;  // a block, or under an overlay
    CandyBlock* createTopCandy(int pos);
    int getCandyIndex();
    int getCakeIndex();
    int getCounterIndex();
    int getBasketIndex();
    int getMonsterIndex();
    bool isInitCanDeleteCandy();
    bool isPlacedPlainPiece(const CandyBlock* c) const;  // a plain piece the level file put there
    int entryRowOfColumn(int col) const;                 // -1 when the column has no entry point
    // Whether c went through the portal whose entrance is the given cell since the last end
    // of turn; a piece goes through each portal once in that time.
    bool hasPassedPortal(const CandyBlock* c, int entrance) const;
    void forgetPortalPasses();  // a turn has ended (or a level starts)

    // [SECTION] Effects
    // Only id 14 does anything: the shatter of the element's picture at pos.
    void playArmatureWithName(int id, platform::Vec2 pos, int elementId);
    static constexpr int kShatterDepth = 5;  // in the piece layer, above the pieces (depth 1)

    // [SECTION] Special pieces and combinations
    // Fires a special element that was just hit (deleteCandy, no overlay, type 2 to 5).
    void fireSpecial(CandyBlock* c);
    void fireColumnBlaster(CandyBlock* c);
    void fireRowBlaster(CandyBlock* c);
    void fireBomb(CandyBlock* c);
    void fireColourWipe(CandyBlock* c);
    // A blinking bomb has finished its blink: clear the blink and hit it again.
    void bomb(platform::Node* blinkCopy);
    void processFiveCandyAction(CandyBlock* wipe, CandyBlock* piece);
    void processFiveCandyRemove(platform::Ref* sender, platform::Vector<CandyBlock> list);
    void processSpecialJewel(CandyBlock* a, CandyBlock* b);
    void processDoubleFiveCandy(platform::Ref* a, platform::Ref* b);
    void BothBuffCombineMove(platform::Ref* special, CandyBlock* wipe);
    void ChangeCandyBuffPaticle(platform::Ref* bullet, CandyBlock* piece, int type);
    void playColAndRowWithAni5(int type);
    void DeleteColAndRowLoopWithAni5(float dt);
    void delayToBoom(CandyBlock* bombPiece);
    void delayToRowAndCol(int effectId, platform::Vec2 pos);
    void setDeleyTodeleteCandy(CandyBlock* c, float delay);
    static float watchAngle(platform::Vec2 from, platform::Vec2 to);
    // Whether a blast skips t (protected elements, tagged pieces, the firing element...).
    bool isSkippedByBlaster(CandyBlock* t, CandyBlock* firing) const;
    bool isSkippedByBomb(CandyBlock* t, CandyBlock* firing) const;
    static constexpr int kWipeComboTag = 555;      // turned special by a wipe combination
    static constexpr int kBoosterSpecialTag = 55;  // turned special by a booster
    // Cakes, the chocolate machine and vine seeds: no special ever hits them.
    static bool isProtectedFromSpecials(const CandyBlock* t);
    // Blaster and bomb swapped: the three rows and three columns around the bomb's cell.
    void blastRowsAndColumnsAround(int bombCell);
    void hitNowOrLater(CandyBlock* e, float seconds);          // 0: at once
    void playEffectAt(int effectId, platform::Vec2 pos);       // board units; none without a player
    void runAfter(float seconds, std::function<void()> step);  // a timed step on the board
    // A spinning star over an element a wipe takes (grows, holds, fades, goes).
    platform::Sprite* addWipeStar(const char* frame, platform::Vec2 pos, float fromScale, float toScale,
                                  float hold);

    // [SECTION] Hints and no-move check
    bool isNoMatch();
    void addTips();
    void setRemoveTips();
    static int index_cnt;  // outline markers shown (board children tagged 101...)
    // Hint search: 1 found (cell and direction of the best swap), 0 none, -1 something moves.
    int findBestTip(int* cell, int* dir);
    // The hint search's swaps, best first (equal scores in board order, so the first is
    // findBestTip's), each pair of cells once, at most `max`; none while something moves.
    struct RankedSwap {
        int cell, dir, score;
    };
    std::vector<RankedSwap> rankedTips(int max);
    void showTipOutline();  // markers around the cells in g_pDeletedCandys
    void nudgeTipPieces();  // the hinted pair leans towards each other
    // An idle board asks the same questions every frame; the answers only change with the
    // board, so they are kept with the board version they were worked out on.
    unsigned long noMatchVersion = ~0ul;  // version of noMatchAnswer (~0: none)
    bool noMatchAnswer = false;
    unsigned long noTipVersion = ~0ul;  // version on which the hint search found nothing
    // For the match resolution, asked of its owner: the version on which deleteEquals last
    // found no line. An unchanged board has none either, so an idle frame may skip the whole
    // scan (measured: the idle frame drops from about 12 us to 1 us). Unused until then.
    unsigned long noLineVersion = ~0ul;

    // [SECTION] Obstacles and belts   (GameBoardObstacles.cpp, GameBoardMonsters.cpp, GameBoardBelts.cpp)
    // The obstacles' turn, started by setSpecialCandyAction at the end of a turn with clears.
    void makeChocolate();   // one plain piece beside chocolate turns to chocolate
    void makeWaterGrowp();  // each vine grows by one cell
    void makeTimeBoom();    // time bombs count down; one at zero goes off (level lost)
    void makeBeltMove();    // belts carry their elements one cell on
    void monsterMove();     // monsters climb or escape (level lost); burrowing monsters wander
    void checkCakeSuccess(CandyBlock* cake);  // a cake resting right above an exit cell leaves
    void setBasketShot(CandyBlock* basket);   // a broken basket recolours 3 to 5 pieces
    void changeCandyByBasket(platform::Node* beam, CandyBlock* piece, int colour);
    void setDeleteChocolate(bool deleted);
    void getMonsterCreate();             // the refill may turn a piece of the lowest row into a monster
    bool isMonsterAtTop(int row) const;  // nothing playable above the row
    CandyBlock* monsterMoveTarget(int col, int row) const;  // where a monster climbs, or none
    bool isGoingOff(const CandyBlock* c) const;             // the time bomb flying off this turn
    bool takeOutOfFailure(CandyBlock* c);                   // deleteCandy: an escaped monster or spent bomb
    // A hit on a vine takes off its topmost lock, but never one in the lowest rows: the locks
    // there hold their element for good.
    static constexpr int kVineFixedRows = 2;
    // The element in pos stands under an overlay no hit will ever take off (a vine's fixed
    // lock): it can never be cleared, and a special there can never fire.
    bool isHeldForGood(int pos) const;
    void addBeltClipBefore();           // reads and draws the belts (level load)
    void setAnimateToBelt(int cell);    // draws a belt cell, or blinks it
    bool isBeltClipGap(int pos) const;  // a hole past an open belt's end: no clip square
    void goBeltMove(CandyBlock* c, int cell);
    void setMappotToBelt(CandyBlock* c, int cell);
    void setOutHideToBelt(platform::Node* copy, CandyBlock* c, int first);
    int monstersEscapedCount = 0;  // monsters that escaped in this play
    int bombsExplodedCount = 0;    // time bombs that went off in this play

    // [SECTION] Board state (names as the rules use them)
    platform::TMXTiledMap* map = nullptr;    // the level's tiled map, drawn as the background
    int createdCount = 0;                    // elements made by createCandy
    std::array<int, kCells> cells{};         // 0 playable, -1 hole
    platform::Vector<CandyBlock> vineSeeds;  // vine-seed elements
    int chocolateSetting = -1;               // "is_chocolate" or -1
    bool chocolateDeleted = false;           // chocolate was destroyed this turn
    std::array<int, 2> bossValues{-1, -1};   // the two "boss_mode" values or -1
    int monsterTurns = 0;                    // turns since the last new monster
    int monsterInterval = 2;
    int monsterMax = -1;  // most monsters at once; -1 none made
    std::array<int, 6> monsterWeights{-1, -1, -1, -1, -1, -1};
    int cakeMax = -1;  // most cakes at once; -1 no cakes drop
    std::array<int, 4> cakeWeights{-1, -1, -1, -1};
    int timerDropCount = -1;  // starting count of dropped time bombs
    int timerMax = -1;        // most time bombs at once
    std::array<int, 6> timerWeights{-1, -1, -1, -1, -1, -1};
    int basketMax = -1;  // most baskets at once; -1 no baskets drop
    std::array<int, 6> basketWeights{-1, -1, -1, -1, -1, -1};
    int basketTurns = 0;  // turns with clears since the last basket
    int basketInterval = 3;
    std::vector<Belts> belts;                      // conveyor belts in file order
    std::array<int, kCols> columnStack{};          // new pieces queued above each column this refill
    bool busy = false;                             // waiting for an animation: cycle and touches held
    float idleTime = 0;                            // seconds since the board last changed (hints)
    float stillTime = 0;                           // seconds the board has been still
    int movesMade = 0;                             // swaps made in this level
    int levelNumber = 0;                           // the level being played
    platform::Vec2 touchStart;                     // where the current touch began (board units)
    platform::RefPtr<CandyBlock> swapAnchor;       // the piece the player moved; specials land in its cell
    platform::RefPtr<CandyBlock> selected;         // the element under the touch
    platform::RefPtr<CandyBlock> target;           // its swap partner
    int matchCount = 0;                            // matches resolved since the last swap
    int turnActive = 0;                            // 1 from an accepted swap until the turn ends
    bool obstacleTurnPending = false;              // the obstacles' turn is scheduled, not yet played
    std::vector<int> clearedCells;                 // cells destroyed during the turn
    platform::ClippingNode* pieceLayer = nullptr;  // covers (depth 0) and pieces (depth 1)
    platform::Layer* topLayer = nullptr;           // monsters (depth 1) and overlays (depth 2)
    bool outOfMoves = false;                       // failure flags read by the play screen
    bool monsterEscaped = false;
    bool bombExploded = false;
    platform::Vector<CandyBlock> escapedMonsters;            // monsters that left the board
    platform::Vector<CandyBlock> bombsAtZero;                // time bombs that reached zero
    platform::RefPtr<CandyBlock> m_goingOff;                 // the time bomb that went off, or none
    int loopStage = 0;                                       // id whose kind the timed wipe sequence fires
    bool loopRunning = false;                                // timed sequence running: turn cannot end
    int bulletsInFlight = 0;                                 // wipe-combination bullets not yet arrived
    bool tipShown = false;                                   // a hint is on screen
    std::array<platform::RefPtr<CandyBlock>, 2> tipCandies;  // the hinted element and its partner
    HintActions m_hintActions;                               // the hint's markers and leans, kept
    int cascadeCount = 0;                                    // matches resolved this turn (picks the sound)
    int comboKind = 0;                                       // 0 none, 1..6 the combination being played

private:
    void resetTurnState();
    void clearBoardDisplay();
    void buildLayers();
    void placeStartingElements();
    void readSpawnSettings();
    void placeInitialMonsters();
    void placeInitialCakes();
    void placeInitialTimers();
    void drawPortal(int pos, int value);
    void startBombBlink(CandyBlock* c);
    void resolveMatch(CandyBlock* pivot, int packed, float& resolveDelay);
    void showMergeFlash(CandyBlock* d, bool special);
    void mergeInto(CandyBlock* d, CandyBlock* pivot);
    int weightedDraw(const int* weights, int count, bool redrawFinished, int firstId);
    bool fillPass(bool initial);
    void reseedFromClock();  // seeds the generator when the clock has moved (see seedsFromClock)

    platform::RefPtr<platform::EventListenerTouchOneByOne> m_touchListener;
    std::vector<int> m_channels;          // channel value per cell (0 none), rows 0..10
    std::array<int, kCols> m_entryRow{};  // entry row per column, -1 none
    int m_fallCount = 0;                  // elements set falling by the current refill
    long long m_lastSeedStamp = -1;       // clock reading (microseconds) of the last seeding
    // Board versions on which a line scan found no line, and a refill found no cell to fill;
    // while the board keeps that version the answer stands (~0: none known).
    unsigned long m_noLineVersion = ~0ul;
    unsigned long m_noFillVersion = ~0ul;
    bool m_fillFoundRoute = false;  // the current refill found a route (maybe blocked)
    // The refill's route and path, kept from cell to cell so a pass allocates nothing.
    std::vector<FallDownDetectStep> m_fillRoute;
    std::vector<int> m_fillPath;
    struct PortalPass {
        platform::RefPtr<CandyBlock> piece;  // held, so no new piece can take its address
        int entrance;                        // cell of the portal's entrance
    };
    std::vector<PortalPass> m_portalPasses;  // portals gone through since the last end of turn
};
