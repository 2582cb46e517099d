// The dialog frame: the map's bars while dialogs are open, the back key reaching every open
// dialog, the closing motion, a layout without a named node, and the video asking.
#include "rewards/DialogFrame.h"

#include <gtest/gtest.h>

#include "../shell/ShellTestSupport.h"
#include "host/SDKUtil.h"
#include "host/SubstituteHost.h"
#include "platform/Log.h"

namespace {

using shelltest::ShellTest;

// A plain dialog on the frame's defaults, from a small layout of the test fixtures.
class PlainDialog : public DialogFrame {
public:
    // Creation has two phases because init() takes no arguments: both names are stored first and
    // read there. If init() fails, release() gives up the only reference and the caller gets
    // nullptr; otherwise autorelease() leaves it to the caller to add the dialog to a parent.
    static PlainDialog* create(const std::string& layout, const std::string& panel) {
        auto* d = new PlainDialog();
        d->m_layout = layout;
        d->m_panelName = panel;
        if (!d->init()) {
            d->release();
            return nullptr;
        }
        d->autorelease();
        return d;
    }
    bool init() override {
        Layer::init();
        // Leaving here keeps finishOpening() from running, so a layout that fails to load never
        // locks the map's bars.
        if (!loadLayout(m_layout, m_panelName)) return false;
        bindButton(background(), "Button_close", [this](platform::Ref* s) { onClose(s); });
        find(background(), "Button_get");  // a node this layout lacks
        finishOpening();
        return true;
    }
    void askForVideo() { startAskingForVideo(VideoType::video_coin); }
    // Counts ready and not-ready answers alike before the frame handles them, so the video test
    // can tell how often the dialog asked.
    void hasAdReturn(int result) override {
        ++answers;
        DialogFrame::hasAdReturn(result);
    }
    void onVideoReady() override { ready = true; }
    int answers = 0;
    bool ready = false;

private:
    std::string m_layout, m_panelName;
};

class DialogFrameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        platform::FileUtils::getInstance()->setSearchPaths({std::string(SUGARY_FIXTURES) + "/layouts"});
        init_flag = false;
        sign_flag = true;
        g_nAvailableLevelIndex = 1;  // no return overlay
        // The map comes last, after the search path and the globals it is opened with.
        map = showMap();
    }
    PlainDialog* open(int z = DialogFrame::kMapZOrder) {
        PlainDialog* d = PlainDialog::create("frameDialog.csb", "Panel_frame");
        EXPECT_NE(d, nullptr);
        map->addChild(d, z);
        return d;
    }
    // Dialogs that are closing still count until their motion ends and they leave the scene.
    size_t openCount() const {
        return DialogFrame::openDialogs(platform::Director::getInstance()->getRunningScene()).size();
    }
    LevelLayer* map = nullptr;
};

// Depth-first search for a node that has both the name and the menu item type. A node with the
// right name but another type is not returned, though its children are still searched. Gives
// nullptr when nothing matches.
platform::MenuItemImage* findItem(platform::Node* root, const std::string& name) {
    if (auto* item = dynamic_cast<platform::MenuItemImage*>(root); item && root->getName() == name)
        return item;
    for (platform::Node* child : root->getChildren())
        if (auto* found = findItem(child, name)) return found;
    return nullptr;
}

TEST_F(DialogFrameTest, OpeningLocksTheMapsTopButtonsAndLevelButtons) {
    platform::MenuItemImage* coins = findItem(map->getTopBar(), "onAddCoin");
    ASSERT_NE(coins, nullptr);
    open();
    EXPECT_TRUE(map->isBusy());
    EXPECT_FALSE(coins->isEnabled());
    EXPECT_FALSE(findItem(map->getTopBar(), "onBuyLife")->isEnabled());
}

TEST_F(DialogFrameTest, OneBackPressClosesBothOpenDialogsAndTheBarsReturnAtTheStartOfTheMotion) {
    open();
    open();
    ASSERT_EQ(openCount(), 2u);
    pressKey(platform::KEY_BACK);
    EXPECT_FALSE(map->isBusy()) << "re-enabled when the closing motion starts";
    EXPECT_TRUE(findItem(map->getTopBar(), "onAddCoin")->isEnabled());
    EXPECT_EQ(openCount(), 2u) << "both are still moving away";
    // This check and the next bracket the length of the closing motion: both dialogs are still
    // there after 0.45 s and gone after 0.55 s.
    seconds(0.45f);
    EXPECT_EQ(openCount(), 2u);
    seconds(0.1f);
    EXPECT_EQ(openCount(), 0u);
}

TEST_F(DialogFrameTest, BackspaceClosesToAndOtherKeysDoNothing) {
    PlainDialog* d = open();
    pressKey(42);
    EXPECT_FALSE(d->isClosing());
    pressKey(platform::KEY_BACKSPACE);
    EXPECT_TRUE(d->isClosing());
    pressKey(platform::KEY_BACK);  // a second press while it moves away changes nothing
    seconds(0.6f);
    EXPECT_EQ(openCount(), 0u);
}

TEST_F(DialogFrameTest, TheCloseButtonPlaysTheClickAndMovesTheBackgroundDownOffTheScreen) {
    PlainDialog* d = open();
    // Drops the sounds recorded while opening, so the count of one below belongs to the tap alone.
    audio->clear();
    tap(d->background()->getChildByName("Button_close"));
    EXPECT_EQ(callsStartingWith("playEffect"), 1);
    platform::Node* bg = d->background();
    // The extra reference keeps the node valid if the dialog is removed at the end of its motion;
    // the release() at the end balances it.
    bg->retain();
    seconds(0.5f);
    EXPECT_NEAR(bg->getPositionY(), -911, 1);
    EXPECT_NEAR(bg->getPositionX(), 256, 1);
    bg->release();
}

TEST_F(DialogFrameTest, ALayoutWithoutANamedNodeIsLoggedOnceWithTheLayoutAndTheNodeAndTheDialogWorks) {
    // The capture has to start before open(), because init() looks up the absent Button_get and
    // that lookup writes the one expected line.
    platform::LogCapture log;
    PlainDialog* d = open();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("frameDialog.csb"));
    EXPECT_TRUE(log.contains("Button_get"));
    pressKey(platform::KEY_BACK);
    EXPECT_TRUE(d->isClosing());
}

TEST_F(DialogFrameTest, ALayoutThatCannotBeReadGivesNoDialog) {
    platform::LogCapture log;
    EXPECT_EQ(PlainDialog::create("broken.csb", "Panel_test"), nullptr);
    EXPECT_EQ(PlainDialog::create("absent.csb", "Panel_test"), nullptr);
    EXPECT_FALSE(map->isBusy());
    // One line for each of the two failed layouts.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(DialogFrameTest, ADialogAsksForAVideoEveryThreeTenthsUntilTheFirstReadyAnswer) {
    HostOptions notReady;
    notReady.mode = HostOptions::Mode::Fail;
    // With no delay an answer follows its request at once, so counting answers amounts to counting
    // requests.
    notReady.delaySeconds = 0;
    auto host = SubstituteHost::install(notReady);
    PlainDialog* d = open();
    d->askForVideo();
    seconds(0.25f);
    EXPECT_EQ(d->answers, 0);
    // The clock now stands at 1.05 s: the requests at 0.3, 0.6 and 0.9 s have been made and the
    // next is due at 1.2 s.
    seconds(0.8f);
    EXPECT_EQ(d->answers, 3) << "asked at 0.3, 0.6 and 0.9 s, never ready";
    EXPECT_FALSE(d->ready);

    HostOptions ready;
    ready.delaySeconds = 0;
    // Only the host is swapped; the dialog is not told to ask again. Its running timer reaches the
    // 1.2 s request within the next 0.3 s and gets the first ready answer.
    host = SubstituteHost::install(ready);
    seconds(0.3f);
    EXPECT_TRUE(d->ready);
    const int answers = d->answers;
    // A timer still running would ask about three more times in this second.
    seconds(1.0f);
    EXPECT_EQ(d->answers, answers) << "the asking stopped at the first ready answer";
}

}  // namespace
