// Shared set-up for the shop and reward dialog tests: the screen-test stage (assets, an
// in-memory store, the virtual clock, an application object), the map's dialogs installed,
// and a substitute host that answers succeed, fail or never after a delay in game time while
// every message the game sends is recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellTestSupport.h"
#include "host/BridgeHelper.h"
#include "host/HostTransport.h"
#include "host/SubstituteHost.h"
#include "platform/UIWidgets.h"
#include "rewards/DialogFrame.h"
#include "rewards/RewardDialogs.h"

namespace rewardtest {

// The substitute host, with a record of what it was sent.
class RecordingHost : public HostTransport {
public:
    explicit RecordingHost(const HostOptions& options) : m_host(options) {}
    bool send(const std::string& json) override {
        sent.push_back(json);
        return m_host.send(json);
    }
    // Messages sent so far that contain every one of the given texts.
    int count(std::initializer_list<std::string> parts) const {
        int n = 0;
        for (const std::string& m : sent) {
            bool all = true;
            for (const std::string& p : parts) all = all && m.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }
    std::vector<std::string> sent;

private:
    SubstituteHost m_host;
};

class RewardTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        init_flag = false;  // no intro opens by itself on the map
        sign_flag = true;   // and no sign-in
        installRewardDialogs();
        useHost(HostOptions::Mode::Succeed);
    }
    void TearDown() override {
        BridgeHelper::setTransport(nullptr);
        host.reset();
        ShellTest::TearDown();
    }

    void useHost(HostOptions::Mode mode, float delay = 0.5f) {
        HostOptions options;
        options.mode = mode;
        options.delaySeconds = delay;
        host = std::make_shared<RecordingHost>(options);
        BridgeHelper::setTransport(host);
    }

    // The open dialogs of one kind, topmost first.
    template <class T>
    std::vector<T*> open() const {
        std::vector<T*> found;
        for (DialogFrame* d : DialogFrame::openDialogs(platform::Director::getInstance()->getRunningScene()))
            if (auto* t = dynamic_cast<T*>(d)) found.push_back(t);
        return found;
    }
    template <class T>
    T* top() const {
        auto all = open<T>();
        return all.empty() ? nullptr : all.front();
    }

    // A node of a dialog's layout by its path of names below the layout root.
    static platform::Node* at(DialogFrame* dialog, std::initializer_list<const char*> path) {
        platform::Node* node = dialog ? dialog->layoutRoot() : nullptr;
        for (const char* name : path) node = node ? node->getChildByName(name) : nullptr;
        return node;
    }
    static platform::ui::Button* button(DialogFrame* dialog, std::initializer_list<const char*> path) {
        return dynamic_cast<platform::ui::Button*>(at(dialog, path));
    }
    static std::string text(platform::Node* node) {
        if (auto* bm = dynamic_cast<platform::ui::TextBMFont*>(node)) return bm->getString();
        return "<none>";
    }
    static bool shown(platform::Node* node) { return node && node->isVisible(); }
    // A click on a button the way a finger gives it, only when it would take the touch.
    static void click(platform::ui::Button* b) {
        ASSERT_NE(b, nullptr);
        tap(b);
    }
    int storedInt(const char* key, int fallback = -12345) const {
        return platform::KeyValueStore::getInstance()->getIntegerForKey(key, fallback);
    }

    std::shared_ptr<RecordingHost> host;
};

}  // namespace rewardtest
