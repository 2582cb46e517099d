// HomeLayer: the home screen, reached from the map's back button. Play goes back to the
// map; the music and sound switches show one of two buttons each; rate and more games ask
// the host; the back key saves and quits the game.
#pragma once

#include "platform/Scene.h"

namespace platform::ui {
class Button;
}

class HomeLayer : public platform::Layer {
public:
    static platform::Scene* createScene();
    static HomeLayer* create();
    bool init() override;

    void onPlay(platform::Ref* sender);
    void onMore(platform::Ref* sender);
    void onRate(platform::Ref* sender);
    void onMusic(platform::Ref* sender);
    void onSound(platform::Ref* sender);
    void onKeyReleased(int keyCode);

    platform::Node* layoutRoot() const { return m_root; }

private:
    void showSwitches();

    platform::Node* m_root = nullptr;
    platform::ui::Button* m_more = nullptr;
    platform::ui::Button* m_play = nullptr;
    platform::ui::Button* m_rate = nullptr;
    platform::ui::Button* m_music[2] = {nullptr, nullptr};  // on, off
    platform::ui::Button* m_sound[2] = {nullptr, nullptr};  // on, off
};
