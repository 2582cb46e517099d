/*
 * Plays a text script against the whole game on a virtual clock, one step per line.
 * runScreenScript sets the clock and forgets earlier save failures, then a Runner starts the game,
 * cuts the text into lines and carries out each step. Taps, drags, swaps and keys go through the
 * event dispatcher as a player's would, and game frames pass in Runner::frames alone, which also
 * keeps the life clock and the swap list up to date. A step that cannot be done throws a
 * ScriptError, which Runner::run turns into a message and an exit code.
 */
#include "shell/ScreenScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "board/GameBoard.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/JsonText.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/UIWidgets.h"
#include "play/GameLayer.h"
#include "play/HelpLayer.h"
#include "play/PlayFields.h"
#include "play/PlayState.h"
#include "play/PreLevelBoosters.h"
#include "rewards/DialogFrame.h"
#include "shell/GameStart.h"
#include "shell/HomeLayer.h"
#include "shell/LevelLayer.h"
#include "shell/LoadScene.h"
#include "shell/PlayerState.h"
#include "shell/SaveTrouble.h"
#include "shell/ShownScreen.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.f / 60.f;
// Counted in frames, not in real time: at 60 frames a second this allows about 7200 frames before
// a step gives up.
constexpr float kBusyLimit = 120.f;  // seconds of virtual time one step may take
constexpr int kDragSteps = 10;

// [SECTION] JSON

const char* boolText(bool b) {
    return b ? "true" : "false";
}

// [SECTION] Parsing

bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The number must use up the whole text, so "12x" is refused, and so is "1e999", which strtod
    // turns into infinity.
    return *end == '\0' && std::isfinite(out);
}

// Splits at the first comma, so "3,4,5" fails because "4,5" is not a number. On failure p keeps
// its old value, which lets the tap step fall back to reading the word as a node name.
bool parsePoint(const std::string& text, Vec2& p) {
    size_t comma = text.find(',');
    double x = 0, y = 0;  // set by parseNumber; the release compiler cannot see it
    if (comma == std::string::npos || !parseNumber(text.substr(0, comma), x) ||
        !parseNumber(text.substr(comma + 1), y))
        return false;
    p = Vec2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

class ScriptError {
public:
    // Code 2 marks a step that was wrong or not possible, which keepGoing may skip; code 3, thrown
    // when a wait runs out, ends the run regardless.
    explicit ScriptError(std::string m, int code = 2) : message(std::move(m)), exitCode(code) {}
    std::string message;
    int exitCode;
};

// [SECTION] The running game

class Runner {
public:
    explicit Runner(const ScreenScriptOptions& o) : m_options(o) {}
    // Runs on the way out of a failed script too, because run catches its ScriptErrors and returns
    // normally. runScreenScript relies on this ending before it asks whether a save failed.
    ~Runner() { endWholeGame(m_app); }

    int run(const std::string& text);

private:
    void start();
    void step(int lineNumber, const std::string& line);
    void frames(int n);
    void noteBoard();
    void stepSeconds(double seconds);
    void waitForScene();
    void tapAt(Vec2 p);
    // `within`: the layout file of the dialog (or "tutorial") to look in; empty: anywhere.
    void tapNode(const std::string& name, const std::string& within = "");
    void drag(Vec2 from, Vec2 to);
    void swap(const std::string& arg);
    void dump(const std::string& line);

    std::vector<DialogFrame*> dialogs() const;
    struct Overlay {
        std::string name;  // the layout file, or "tutorial" for a tutorial step
        Node* root;        // where its named nodes are
    };
    std::vector<Overlay> overlays() const;

    // A reference, not a copy: the caller's options must outlive the Runner.
    const ScreenScriptOptions& m_options;
    std::unique_ptr<GameApp> m_app;
    // Counts on through restarts, so the "time" in a dump is the time played in frames since the
    // script began, without the jumps made by clock or restart.
    long m_frames = 0;
    // The swaps made on the board now in play, for its dump.
    GameBoard* m_swapBoard = nullptr;
    std::vector<PlayedSwap> m_swaps;
    int m_lineNumber = 0;  // the script line being run
};

void Runner::start() {
    m_app = startWholeGame();
    if (!m_app) throw ScriptError("the game could not start");
    // Seeded again at each restart, so the random sequence after one does not depend on how many
    // numbers were drawn before it.
    srand48(m_options.seed);
    // Boards are told apart by address alone. Forgetting the old one here matters because a new
    // board could be given the same address and would then inherit the old swaps.
    m_swapBoard = nullptr;
    m_swaps.clear();
    noteBoard();
}

void Runner::frames(int n) {
    Director* director = Director::getInstance();
    for (int i = 0; i < n; ++i) {
        // A stepFrame given by the caller replaces the director's step instead of adding to it. It
        // should advance the game by the same 1/60 s, as m_frames counts one such frame either
        // way.
        if (m_options.stepFrame)
            m_options.stepFrame();
        else
            director->step(kFrame);
        // The life clock's thread counts the seconds this frame crossed before the next step
        // or dump reads them, as fast or slow as the machine is.
        m_app->lifeTimer().catchUp();
        // Headless, every sound asked for is recorded; no step reads the record, and over a
        // long script (hundreds of restarts) it would only grow.
        if (auto* recording = dynamic_cast<platform::RecordingAudioBackend*>(platform::Audio::backend()))
            recording->clear();
        ++m_frames;
        noteBoard();
    }
}

// A board that is not the one the swaps were made on starts an empty list.
void Runner::noteBoard() {
    if (GameBoard::g_this == m_swapBoard) return;
    m_swapBoard = GameBoard::g_this;
    m_swaps.clear();
}

void Runner::stepSeconds(double seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30 frames, while 0.005 s is 0.3 of a frame and
    // gives none.
    frames(static_cast<int>(std::lround(seconds / kFrame)));
}

// The dialogs the player sees: a watch-a-video panel waiting hidden for a video is left out.
std::vector<DialogFrame*> Runner::dialogs() const {
    std::vector<DialogFrame*> shown;
    for (DialogFrame* d : DialogFrame::openDialogs(shownScene()))
        if (d->isVisibleOnScreen()) shown.push_back(d);
    return shown;
}

// Everything shown over the screen, topmost first: the dialogs, the play screen's failure,
// out-of-moves and lose dialogs (plain layouts of the play screen) and a tutorial step.
std::vector<Runner::Overlay> Runner::overlays() const {
    std::vector<Overlay> found;
    GameLayer* play = GameLayer::getInstance();
    Node* failure = play ? play->dialogLayout() : nullptr;
    HelpLayer* help = play ? play->m_pHelpLayer : nullptr;
    // Visits children in drawing order and notes a parent before what lies inside it, so the list
    // runs from bottom to top and the reverse below puts the topmost first. A hidden child is
    // skipped with everything under it.
    std::function<void(Node*)> walk = [&](Node* node) {
        for (Node* child : node->sortedChildren()) {
            if (!child->isVisibleOnScreen()) continue;
            if (auto* dialog = dynamic_cast<DialogFrame*>(child)) {
                if (dialog->layoutRoot()) found.push_back({dialog->layoutFile(), dialog->layoutRoot()});
            } else if (child == failure) {
                found.push_back({play->dialogLayoutFile(), child});
            } else if (child == help && help->isActive()) {
                found.push_back({"tutorial", child});
            }
            walk(child);
        }
    };
    if (Scene* s = shownScene()) walk(s);
    std::reverse(found.begin(), found.end());
    return found;
}

// Returns at once when no transition is running, otherwise steps single frames until it ends.
// Touch steps call this first so that their touch reaches the new screen and not the change
// between two.
void Runner::waitForScene() {
    const int limit = static_cast<int>(kBusyLimit / kFrame);
    for (int i = 0; i < limit; ++i) {
        if (!dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene())) return;
        frames(1);
    }
    throw ScriptError("the screen was still changing after 120 s", 3);
}

// Press and release come at the same point with no frame between or after them. A dump right after
// a tap therefore shows just what the handlers did immediately; animations and delayed actions
// need a wait step first.
void Runner::tapAt(Vec2 p) {
    waitForScene();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(p);
    events->dispatchTouchEnded(p);
}

void Runner::tapNode(const std::string& name, const std::string& within) {
    waitForScene();
    Node* topmost = nullptr;
    // Later matches overwrite earlier ones, so with several nodes of one name the one drawn last
    // wins. When a dialog is named, the walk stays out of dialogs nested in it, so a button of the
    // same name in an inner dialog is not taken by mistake.
    std::function<void(Node*)> walk = [&](Node* node) {
        if (!node->isVisible()) return;
        if (node->getName() == name) topmost = node;
        for (Node* child : node->sortedChildren())
            if (within.empty() || !dynamic_cast<DialogFrame*>(child)) walk(child);
    };
    if (within.empty()) {
        if (Scene* s = shownScene()) walk(s);
    } else {
        std::vector<Overlay> shown = overlays();
        // The overlays come topmost first, so if the same layout is open twice the upper one is
        // searched.
        auto it =
            std::find_if(shown.begin(), shown.end(), [&](const Overlay& o) { return o.name == within; });
        if (it == shown.end()) throw ScriptError("no dialog \"" + within + "\" is shown");
        walk(it->root);
    }
    if (!topmost)
        throw ScriptError("no visible node is named \"" + name + "\"" +
                          (within.empty() ? "" : " in " + within));
    Size size = topmost->getContentSize();
    // Converting the local centre to world space takes scrolling and the parents' positions into
    // account. The touch is then sent to that point and not to the node itself, so whatever
    // handles touches there receives it.
    Vec2 centre = topmost->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    Size win = Director::getInstance()->getWinSize();
    // Without this check a node scrolled out of view would be tapped at a point no finger can
    // reach. A centre exactly on the edge still counts as inside.
    if (centre.x < 0 || centre.y < 0 || centre.x > win.width || centre.y > win.height) {
        char where[64];
        snprintf(where, sizeof where, "(%.0f, %.0f)", centre.x, centre.y);
        throw ScriptError("\"" + name + "\" is outside the screen at " + where + "; scroll to it first");
    }
    tapAt(centre);
}

// Sends ten evenly spaced moves, the last one at the end point: from 100,100 to 100,300 they are
// 20 apart. No frame passes during the drag, so the handlers see all of it at one moment of game
// time.
void Runner::drag(Vec2 from, Vec2 to) {
    waitForScene();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(from);
    for (int i = 1; i <= kDragSteps; ++i)
        events->dispatchTouchMoved(from + (to - from) * (float(i) / kDragSteps));
    events->dispatchTouchEnded(to);
}

// Sends one slide to the board and steps frames until the board rests. A swap written as numbers
// fails loudly when there is no board, while a hint quietly does nothing in that case.
void Runner::swap(const std::string& arg) {
    int col = -1, row = -1, dir = 0;
    char extra = 0;
    const bool hint = arg == "hint";
    // The %c catches trailing text: "3,4,2" fills three fields and passes, "3,4,2x" fills four and
    // is refused.
    if (!hint && (std::sscanf(arg.c_str(), "%d,%d,%d%c", &col, &row, &dir, &extra) != 3 || col < 0 ||
                  col > 10 || row < 0 || row > 10 || dir < 1 || dir > 4))
        throw ScriptError("swap needs COL,ROW,DIR with COL and ROW 0 to 10 and DIR 1 to 4, or hint, not \"" +
                          arg + "\"");
    waitForScene();
    // A hint after the level's end does nothing, so a script can play a level out with as
    // many hints as it has moves.
    auto over = [] {
        GameLayer* play = GameLayer::getInstance();
        return g_GameOver || (play && (play->m_bWin || play->openFailureKind() >= 0));
    };
    GameBoard* board = GameBoard::g_this;
    if (hint && (!board || over())) return;
    if (!board || shownScreenName() != std::string("play"))
        throw ScriptError("there is no board on the screen");
    const int limit = static_cast<int>(kBusyLimit / kFrame);
    int waited = 0;
    // A board without a move takes touches for a moment before its reshuffle comes (or the
    // level is lost for want of one): a hint waits until there is a move to hint.
    auto ready = [&] {
        // The level can change state on each frame waited, so the play screen is fetched anew on
        // each call instead of being kept from before the loop.
        GameLayer* play = GameLayer::getInstance();
        if (!board->canTakeTouch() || (play && play->isBottleVisible())) return false;
        int cell = -1, tipDir = 0;
        return !hint || (board->findBestTip(&cell, &tipDir) == 1 && cell >= 0);
    };
    while (!ready()) {
        // The level may end while the hint waits, for instance when no reshuffle is possible; that
        // ends the step quietly, not as a timeout.
        if (hint && over()) return;
        if (++waited > limit) throw ScriptError("the board did not take a swap within 120 s", 3);
        frames(1);
        // Has to come straight after the frame: the next ready() uses the board pointer, which may
        // no longer be valid once another board has taken its place.
        if (GameBoard::g_this != board) throw ScriptError("the board left the screen before the swap");
    }
    if (hint) {
        int cell = -1;
        // Asked again because ready() keeps its answer to itself; no frame has passed since, and
        // this call also fills in dir.
        if (board->findBestTip(&cell, &dir) != 1 || cell < 0)
            throw ScriptError("the board shows no move to hint");
        // Undoes the numbering used for the touch below, col + row * 11: cell 25 is column 3, row
        // 2.
        col = cell % GameBoard::kCols;
        row = cell / GameBoard::kCols;
    }
    // Indexed by direction: 1 slides by +40 in y, 2 by -40 in y, 3 by -40 in x and 4 by +40 in x.
    // Entry 0 is a filler, as directions start at 1.
    static const Vec2 kSlide[5] = {{0, 0}, {0, 40}, {0, -40}, {-40, 0}, {40, 0}};
    Vec2 start = GameBoard::cellCentre(col + row * 11);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Must be read before the touch. Comparing it with turnActive afterwards shows whether this
    // very swap opened a turn or one was already open.
    const bool turnOpen = board->turnActive > 0;
    GameLayer* screenNow = GameLayer::getInstance();
    HelpLayer* help = screenNow ? screenNow->m_pHelpLayer : nullptr;
    const bool tutorialUp = help && (help->isVisible() || help->m_bWaiting);
    events->dispatchTouchBegan(board->convertToWorldSpace(start));
    events->dispatchTouchEnded(board->convertToWorldSpace(start + kSlide[dir]));
    // Done before the swap is added: if the board had changed, a later call would clear the list
    // together with the new entry.
    noteBoard();
    // The last field is true when no turn was open before the touch and one is open after it, so a
    // swap the board turned down is still listed, but as false.
    m_swaps.push_back({col, row, dir, !turnOpen && board->turnActive > 0});
    // The tutorial takes only the swap its hand shows: a hint it refuses is said, not hidden.
    if (hint && tutorialUp && !turnOpen && board->turnActive == 0)
        std::fprintf(m_options.err,
                     "script line %d: swap hint: the tutorial step on the screen takes only the swap its "
                     "hand shows, so the hinted swap %d,%d,%d did nothing\n",
                     m_lineNumber, col, row, dir);
    // Still: settled and still settled a second later (the obstacles' turn may stir it).
    const size_t dialogsBefore = dialogs().size();
    const int quietFrames = 60;
    int quiet = 0;
    for (int i = 0; i <= limit; ++i) {
        // The pointer is compared before isSettled is called on it, because the last frame may
        // have removed the board.
        if (GameBoard::g_this != board || dialogs().size() > dialogsBefore) return;
        // The failure dialog pauses the board, which may not have come to rest first.
        if (GameLayer* play = GameLayer::getInstance(); play && play->openFailureKind() >= 0) return;
        // One unsettled frame starts the count again. The step returns at the 61st settled look in
        // a row, which is 60 frames or one second after the first.
        quiet = board->isSettled() ? quiet + 1 : 0;
        if (quiet > quietFrames) return;
        frames(1);
    }
    throw ScriptError("the board was still busy after 120 s", 3);
}

// [SECTION] Dump

void Runner::dump(const std::string& line) {
    std::string out = "{\"line\":" + jsonQuoted(line);
    // Shared by the short formatted pieces below. snprintf cuts off what does not fit, so texts of
    // unknown length, such as names and labels, are appended to the string directly and never pass
    // through here.
    char number[160];
    snprintf(number, sizeof number, ",\"time\":%.3f", m_frames * static_cast<double>(kFrame));
    out += number;
    out += ",\"scene\":" + jsonQuoted(shownScreenName());

    std::vector<Overlay> open = overlays();
    out += ",\"dialogs\":[";
    for (size_t i = 0; i < open.size(); ++i) out += (i ? "," : "") + jsonQuoted(open[i].name);
    out += "]";

    out += ",\"nodes\":[";
    bool first = true;
    // Unlike the walk in tapNode, this one also lists hidden nodes, with "visible" false, so a
    // script's reader can tell a hidden button from one that does not exist. Unnamed nodes are
    // left out but their children are still visited.
    std::function<void(Node*)> walk = [&](Node* node) {
        if (!node->getName().empty()) {
            out += first ? "{" : ",{";
            first = false;
            out += "\"name\":" + jsonQuoted(node->getName());
            out += std::string(",\"visible\":") + boolText(node->isVisibleOnScreen());
            if (auto* bm = dynamic_cast<ui::TextBMFont*>(node))
                out += ",\"text\":" + jsonQuoted(bm->getString());
            else if (auto* label = dynamic_cast<Label*>(node))
                out += ",\"text\":" + jsonQuoted(label->getString());
            if (auto* button = dynamic_cast<ui::Button*>(node))
                out += std::string(",\"enabled\":") + boolText(button->isEnabled());
            else if (auto* item = dynamic_cast<MenuItemImage*>(node))
                out += std::string(",\"enabled\":") + boolText(item->isEnabled());
            out += "}";
        }
        // A label's own renderer and a dialog's nested dialogs are reported once, by themselves.
        if (dynamic_cast<ui::TextBMFont*>(node)) return;
        for (Node* child : node->sortedChildren())
            if (!dynamic_cast<DialogFrame*>(child)) walk(child);
    };
    // Follows the order of "dialogs", topmost first. The walk does not enter nested dialogs, and
    // each of those has its own entry in the list, so its nodes are not written twice.
    for (const Overlay& o : open) walk(o.root);
    LevelLayer* map = LevelLayer::g_levellayer;
    if (map && shownScreenName() == std::string("map"))
        for (Node* bar : map->barNodes())
            if (bar) walk(bar);
    out += "]";

    out += ",\"player\":{";
    // The unlimited time is raised to 0 when negative, since below 1 means there is none. The
    // atomic counters are loaded one by one, each giving a whole value even while the timer thread
    // runs.
    snprintf(number, sizeof number, "\"coins\":%d,\"lives\":%d,\"time\":%d,\"unlimited\":%d,\"level\":%d",
             g_nCoin, g_nLife, g_nTime.load(), std::max(0, static_cast<int>(g_nInfinity_Time.load())),
             g_nAvailableLevelIndex);
    out += number;
    out += ",\"stars\":[";
    for (int i = 0; i < kLevelCount; ++i) out += (i ? "," : "") + std::to_string(g_nLevelStars[i]);
    out += "],\"boosters\":[";
    for (int i = 0; i < kInGameBoosterCount; ++i) out += (i ? "," : "") + std::to_string(g_nBoosterCount[i]);
    out += "],\"pre_boosters\":[";
    for (int i = 0; i < kPreLevelBoosterCount; ++i)
        out += (i ? "," : "") + std::to_string(g_nBoosterBFCount[i]);
    out += "],\"pre_selected\":[";
    for (int i = 0; i < kPreLevelBoosterCount; ++i)
        out += (i ? "," : "") + std::to_string(preLevelBoosterSelected(i));
    out += "]";
    snprintf(number, sizeof number, ",\"daily\":{\"sign_index\":%d,\"sign_taken\":%s,", sign_index,
             boolText(sign_flag));
    out += number;
    snprintf(number, sizeof number, "\"gift_taken\":%s,\"star_index\":%d,\"quests\":[",
             boolText(isFinsh_DailyGift), star_index);
    out += number;
    for (int k = 0; k < 3; ++k) {
        snprintf(number, sizeof number, "%s{\"state\":%d,\"progress\":%d,\"needed\":%d}", k ? "," : "",
                 d_ms.state[k], d_ms.slots[k].progress, d_ms.slots[k].needed);
        out += number;
    }
    out += "]}}";

    if (map && shownScreenName() == std::string("map")) {
        snprintf(number, sizeof number, ",\"map\":{\"offset\":%.1f,\"balloon_level\":%d,\"busy\":%s}",
                 map->getScrollView()->getContentOffset().y, map->balloonLevel(), boolText(map->isBusy()));
        out += number;
    }
    GameLayer* play = GameLayer::getInstance();
    for (const Overlay& o : open) {
        if (o.name != "tutorial" || !play || !play->m_pHelpLayer) continue;
        snprintf(number, sizeof number, ",\"tutorial\":{\"level\":%d,\"step\":%d,\"text\":", g_nLevelIndex,
                 play->m_pHelpLayer->currentStep());
        out += number + jsonQuoted(play->m_pHelpLayer->text()) + "}";
    }
    if (play && play->m_pGameBoard && shownScreenName() == std::string("play")) {
        out += ",\"play\":" + playFieldsJson(g_nLevelIndex, m_options.seed, m_swaps, play->m_pGameBoard,
                                             playScreenMembers(play, playScreenState(play)));
    }
    out += "}\n";
    std::fputs(out.c_str(), m_options.out);
    // Flushed after each dump, so the lines already written are not lost if the process dies in a
    // later step.
    std::fflush(m_options.out);
}

// [SECTION] Steps

void Runner::step(int lineNumber, const std::string& rawLine) {
    m_lineNumber = lineNumber;
    std::vector<std::string> w = words(rawLine);
    // Needs at least one word; run drops blank and comment-only lines before calling this.
    const std::string& verb = w[0];
    // n counts the words after the verb. It is called before those words are read, so a short line
    // gives a message instead of an access past the end of w.
    auto arity = [&](size_t n, const char* form) {
        if (w.size() != n + 1) throw ScriptError(std::string("\"") + verb + "\" takes " + form);
    };
    if (verb == "wait") {
        arity(1, "SECONDS");
        double s;
        if (!parseNumber(w[1], s) || s < 0) throw ScriptError("wait needs a number of seconds, 0 or more");
        stepSeconds(s);
    } else if (verb == "tap") {
        // "tap NAME in LAYOUT": NAME inside that dialog (a button beneath another dialog's
        // button of the same name, as a finger would find it).
        Vec2 p;
        if (w.size() == 4 && w[2] == "in") {
            tapNode(w[1], w[3]);
        } else if (arity(1, "NAME, X,Y or NAME in LAYOUT"); parsePoint(w[1], p))
            tapAt(p);
        else
            tapNode(w[1]);
    } else if (verb == "drag") {
        arity(2, "X1,Y1 X2,Y2");
        Vec2 a, b;
        if (!parsePoint(w[1], a) || !parsePoint(w[2], b)) throw ScriptError("drag needs X1,Y1 X2,Y2");
        drag(a, b);
    } else if (verb == "swap") {
        arity(1, "COL,ROW,DIR");
        swap(w[1]);
    } else if (verb == "key") {
        arity(1, "back or menu");
        // 0 stands for an unknown name. Unlike a tap, the key is sent without waiting for a screen
        // change to finish.
        int code = w[1] == "back" ? KEY_BACK : w[1] == "menu" ? KEY_BACKSPACE : 0;
        if (!code) throw ScriptError("key needs back or menu, not \"" + w[1] + "\"");
        EventDispatcher* events = Director::getInstance()->getEventDispatcher();
        events->dispatchKeyPressed(code);
        events->dispatchKeyReleased(code);
    } else if (verb == "clock") {
        arity(1, "+SECONDS");
        double s;
        if (w[1].size() < 2 || w[1][0] != '+' || !parseNumber(w[1].substr(1), s) || s < 0)
            throw ScriptError("clock needs +SECONDS");
        // Moves the clock without running a frame. catchUp then lets the life clock count the jump
        // before the next step, while animations and scheduled calls see nothing of it until
        // frames run again.
        Clock::advance(s);
        m_app->lifeTimer().catchUp();
    } else if (verb == "restart") {
        // "restart +SECONDS": the game stays closed that long (a night away, a new day).
        double away = 0;
        if (w.size() == 2) {
            if (w[1].size() < 2 || w[1][0] != '+' || !parseNumber(w[1].substr(1), away) || away < 0)
                throw ScriptError("restart takes nothing or +SECONDS");
        } else {
            arity(0, "nothing or +SECONDS");
        }
        // The order matters: the old game ends at the old time, the time away passes with no game
        // running, and the new one starts at the later time and finds the gap as a player coming
        // back would.
        endWholeGame(m_app);
        Clock::advance(away);
        start();
    } else if (verb == "dump") {
        arity(0, "nothing");
        dump(rawLine);
    } else if (verb == "shot") {
        arity(1, "NAME");
        // Checked even when no shot function was given, so a bad name fails in the same way with
        // or without pictures. Without that function the step does nothing more.
        if (w[1].find('/') != std::string::npos || w[1].find("..") != std::string::npos)
            throw ScriptError("shot needs a plain NAME (no folders), not \"" + w[1] + "\"");
        std::string error;
        if (m_options.shot && !m_options.shot(w[1], error))
            throw ScriptError("cannot write the picture: " + error);
    } else {
        throw ScriptError("unknown step \"" + verb + "\"");
    }
}

int Runner::run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    try {
        start();
        while (std::getline(in, line)) {
            ++lineNumber;
            // Everything from the first # on is a comment, wherever it stands, so a node whose
            // name contains # cannot be tapped by name.
            std::string stepText = line.substr(0, line.find('#'));
            // Also strips the carriage return that getline leaves on scripts with Windows line
            // ends; otherwise it would stay in the text that dump writes back as "line".
            while (!stepText.empty() &&
                   (stepText.back() == ' ' || stepText.back() == '\t' || stepText.back() == '\r'))
                stepText.pop_back();
            size_t begin = stepText.find_first_not_of(" \t");
            if (begin == std::string::npos) continue;
            try {
                step(lineNumber, stepText.substr(begin));
            } catch (const ScriptError& e) {
                // With keepGoing, a step that failed with code 2 is printed and the script goes on
                // to its next line; the run can then still return 0. Other codes go to the outer
                // handler and end it.
                if (!m_options.keepGoing || e.exitCode != 2) throw;
                std::fprintf(m_options.err, "script line %d: %s\n", lineNumber, e.message.c_str());
            }
        }
    } catch (const ScriptError& e) {
        // Still 0 when the game failed to start before the first line was read, so there is no
        // line to name.
        if (lineNumber == 0)
            std::fprintf(m_options.err, "script: %s\n", e.message.c_str());
        else
            std::fprintf(m_options.err, "script line %d: %s\n", lineNumber, e.message.c_str());
        return e.exitCode;
    }
    return 0;
}

}  // namespace

int runScreenScript(const std::string& scriptText, const ScreenScriptOptions& options) {
    // The virtual clock must be set before the Runner starts the game, or the game would start on
    // the real time.
    Clock::useVirtual(options.clockStart);
    // Clears what an earlier run in the same process left behind; otherwise its failed save would
    // make this run return kScriptSaveFailed.
    resetSaveTrouble();
    int code = 0;
    {
        Runner runner(options);
        code = runner.run(scriptText);
    }  // the game saves as it ends
    // A run whose progress could not be saved at some point has not done what it was asked.
    return code == 0 && anySaveFailed() ? kScriptSaveFailed : code;
}

// Starts at the fixed time when a seed was given, so two runs with one seed also agree on the date
// and on what depends on it. Without a seed the current time is used.
double repeatableScriptClock(bool seedGiven) {
    double fixed = 0;
    if (seedGiven && parseScriptClock(kRepeatableClockText, fixed)) return fixed;
    return Clock::now();
}

bool parseScriptClock(const std::string& text, double& seconds) {
    tm t{};
    char extra = 0;
    // Exactly six fields must match; the extra character catches trailing text, so a date followed
    // by "Z" fills seven and is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                    &t.tm_min, &t.tm_sec, &extra) != 6)
        return false;
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 60 || t.tm_year < 1970)
        return false;
    // The tm structure counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    // The range checks above use the written values and must stay before this.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // Lets the library work out whether daylight saving applies on that date. mktime reads the
    // fields as local time, so the same text gives different seconds in different time zones.
    t.tm_isdst = -1;
    time_t when = mktime(&t);
    if (when == static_cast<time_t>(-1)) return false;
    seconds = static_cast<double>(when);
    return true;
}
