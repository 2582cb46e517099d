// HostOverlay: what the substitute host shows on the desktop while it "plays" a video or
// "runs" a purchase, so a player sees what the phone's host would do.
//
// A full-screen dimmed layer with a title, a status line and a countdown of the seconds
// until the host answers; it removes itself when the countdown ends (or, for a purchase,
// when its OK button is pressed). It never answers anything itself.
#pragma once

#include <string>

#include "platform/Label.h"
#include "platform/Scene.h"

class HostOverlay : public platform::LayerColor {
public:
    static constexpr int kZOrder = 200000;  // above every dialog and the map's bars

    // A rewarded video lasting `seconds`; `status` says how it will end.
    static HostOverlay* createVideo(float seconds, const std::string& status);
    // A purchase of a product, confirmed or declined after `seconds`.
    static HostOverlay* createPurchase(int productId, int coins, float seconds, const std::string& status);

    // Adds the overlay to the running scene; false when no scene runs.
    bool showOnRunningScene();
    float secondsLeft() const { return m_secondsLeft; }
    const std::string& countdownText() const { return m_countdown->getString(); }

    HostOverlay(float seconds);

private:
    bool build(const std::string& title, const std::string& status, bool withOkButton);
    void tick(float dt);
    void refreshCountdown();

    float m_secondsLeft;
    platform::Label* m_countdown = nullptr;
};
