/*
 * Dims the window and shows a title, a status and a countdown until the time runs out or OK is
 * pressed. The create functions build the whole overlay before handing it over;
 * showOnRunningScene() then attaches it. From there tick() lowers the remaining time, redraws the
 * number and finally removes the overlay from its parent.
 */
#include "host/HostOverlay.h"

#include <cmath>
#include <cstdio>

#include "platform/Director.h"
#include "platform/Widgets.h"

namespace {
const char* const kFont = "Sugary_glen/fonts/host.fnt";
const char* const kOkPicture = "Sugary_glen/host/button_ok.png";
}  // namespace

// A negative time becomes 0, so the overlay goes at its first tick.
HostOverlay::HostOverlay(float seconds)
    : LayerColor(platform::Color4B{0, 0, 0, 200}, platform::Director::getInstance()->getWinSize()),
      m_secondsLeft(seconds > 0 ? seconds : 0) {}

HostOverlay* HostOverlay::createVideo(float seconds, const std::string& status) {
    auto* overlay = new HostOverlay(seconds);
    if (!overlay->build("Rewarded video", status, false)) {
        // The object is not yet autoreleased here, so a failed build must give up the reference
        // from new itself.
        overlay->release();
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

HostOverlay* HostOverlay::createPurchase(int productId, int coins, float seconds, const std::string& status) {
    auto* overlay = new HostOverlay(seconds);
    char title[96];
    snprintf(title, sizeof title, "Store: product %d (%d coins)", productId, coins);
    if (!overlay->build(title, status, true)) {
        overlay->release();
        return nullptr;
    }
    overlay->autorelease();
    return overlay;
}

// The countdown label must exist before refreshCountdown() writes to it, and that call shows the
// starting number before any tick.
bool HostOverlay::build(const std::string& title, const std::string& status, bool withOkButton) {
    if (!init()) return false;
    platform::Size size = getContentSize();
    setName("HostOverlay");
    auto* titleLabel = platform::Label::createWithBMFont(kFont, title, platform::TextHAlignment::CENTER);
    titleLabel->setPosition(size.width * 0.5f, size.height * 0.62f);
    addChild(titleLabel, 1, "title");
    auto* statusLabel = platform::Label::createWithBMFont(kFont, status, platform::TextHAlignment::CENTER);
    statusLabel->setPosition(size.width * 0.5f, size.height * 0.52f);
    addChild(statusLabel, 1, "status");
    m_countdown = platform::Label::createWithBMFont(kFont, "", platform::TextHAlignment::CENTER);
    m_countdown->setPosition(size.width * 0.5f, size.height * 0.42f);
    addChild(m_countdown, 1, "countdown");
    refreshCountdown();
    if (withOkButton) {
        auto* ok = platform::MenuItemImage::create(kOkPicture, kOkPicture, [this](platform::Ref*) {
            // Removal can drop the last outside reference while this handler is still running; the
            // local one keeps the overlay alive until it returns.
            platform::RefPtr<HostOverlay> keep(this);
            removeFromParent();
        });
        // Without the picture the purchase overlay simply has no button, and the countdown still
        // closes it.
        if (ok) {
            auto* caption = platform::Label::createWithBMFont(kFont, "OK", platform::TextHAlignment::CENTER);
            platform::Size okSize = ok->getContentSize();
            caption->setPosition(okSize.width * 0.5f, okSize.height * 0.5f);
            ok->addChild(caption, 1);
            auto* menu = platform::Menu::create(ok);
            menu->setPosition(0, 0);
            ok->setPosition(size.width * 0.5f, size.height * 0.3f);
            addChild(menu, 1, "menu");
        }
    }
    schedule([this](float dt) { tick(dt); }, 0, "host-overlay-countdown");
    return true;
}

// With no running scene nothing is attached and the caller gets false.
bool HostOverlay::showOnRunningScene() {
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    scene->addChild(this, kZOrder);
    return true;
}

void HostOverlay::tick(float dt) {
    m_secondsLeft -= dt;
    // The small margin absorbs rounding from summing frame times, so a remainder such as 0.00005
    // counts as finished instead of costing another tick.
    if (m_secondsLeft <= 1e-4f) {
        m_secondsLeft = 0;
        platform::RefPtr<HostOverlay> keep(this);  // alive until this timer returns
        removeFromParent();
        return;
    }
    refreshCountdown();
}

void HostOverlay::refreshCountdown() {
    char text[32];
    // Rounds up, so 1.5 seconds left reads 2 and the last second reads 1. The margin keeps 2.00005
    // at 2, where a plain round-up would show 3.
    snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(m_secondsLeft - 1e-4f)));
    m_countdown->setString(text);
}
