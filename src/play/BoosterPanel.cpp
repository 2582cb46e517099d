/*
 * Builds the strip of booster slots and the pause button, then answers where a slot lies and which
 * one a point falls on. create runs build once, which places each booster's lock, picture, count
 * and price tag and lets showUnlocked pick the visible ones. Count and price texts are read from
 * the global arrays only during build, so a later change in stock has to be written to the label
 * by the caller. The lookups work from the pictures' current positions.
 */
#include "play/BoosterPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Label.h"
#include "play/InGameBoosters.h"

using namespace platform;

BoosterPanel* BoosterPanel::create(const MenuCallback& onPause) {
    auto* panel = new BoosterPanel();
    if (!panel->init() || !panel->build(onPause)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

Vec2 BoosterPanel::slotPoint(int i) const {
    Size size = getContentSize();
    return {i * 78 + size.width * 0.11f, size.height * 0.66f};
}

// An index outside the slots gives an empty box. Two opposite corners are converted, and min and
// abs keep the size positive whichever way they land.
Rect BoosterPanel::slotScreenBox(int i) const {
    const Sprite* slot = i >= 0 && i < kInGameBoosterCount ? m_pictures[i] : nullptr;
    if (!slot) return {};
    Size size = slot->getContentSize();
    Vec2 a = slot->convertToWorldSpace({0, 0});
    Vec2 b = slot->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool BoosterPanel::build(const MenuCallback& onPause) {
    // The frame comes first because the positions below are fractions of the content size read
    // next.
    setSpriteFrame("booster_kunag.png");
    Size size = getContentSize();
    for (int i = 0; i < kInGameBoosterCount; ++i) {
        m_locks[i] = Sprite::createWithSpriteFrameName("booster_suo.png");
        m_locks[i]->setPosition(slotPoint(i));
        addChild(m_locks[i]);
        m_pictures[i] = Sprite::createWithSpriteFrameName(boosters[i]);
        m_pictures[i]->setPosition(slotPoint(i));
        m_pictures[i]->setName("booster_" + std::to_string(i));  // scripts tap boosters by name
        addChild(m_pictures[i]);

        m_counts[i] = Label::createWithBMFont("font/star_num.fnt", std::to_string(g_nBoosterCount[i]));
        m_counts[i]->setScale(0.8f);
        // Anchored at its right edge, so a longer count grows to the left.
        m_counts[i]->setAnchorPoint({1, 0.5f});
        // Counts step by 82 and pictures by 78, so a count shifts 4 units further from its picture
        // per slot: 16 more at booster 4 than at booster 0.
        m_counts[i]->setPosition(i * 82 + size.width * 0.16f, size.height * 0.41f);
        m_counts[i]->setTag(kCountTag + i);
        addChild(m_counts[i], 1);

        m_prices[i] = Sprite::createWithSpriteFrameName("booster_kunag_2.png");
        m_prices[i]->setPosition(i * 82 + size.width * 0.1f, size.height * 0.18f);
        m_prices[i]->setTag(kPriceTag + i);
        addChild(m_prices[i], 1);
        Size tag = m_prices[i]->getContentSize();
        Label* price = Label::createWithBMFont("font/num1.fnt", std::to_string(nPriceBooster[i]));
        price->setScale(0.7f);
        price->setAnchorPoint({0.5f, 0.7f});
        price->setPosition(tag.width * 0.62f, tag.height * 0.5f);
        // As a child of the tag, the price is placed in the tag's space and hides with it.
        m_prices[i]->addChild(price);

        showUnlocked(i, isBoosterUnlocked(i));
    }
    m_pause = MenuItemImage::createWithFrames("pause.png", "pause.png", onPause);
    m_pause->setPosition(size.width * 0.888f, size.height * 0.66f);
    m_pause->setName("OnPause");
    Menu* menu = Menu::create(m_pause);
    menu->setPosition(0, 0);
    addChild(menu, 2);
    return true;
}

void BoosterPanel::showUnlocked(int i, bool unlocked) {
    m_locks[i]->setVisible(!unlocked);
    m_pictures[i]->setVisible(unlocked);
    m_counts[i]->setVisible(unlocked);
    m_prices[i]->setVisible(unlocked);
}

// Visibility is not checked, so a locked booster's index is returned too; the caller must test the
// lock.
int BoosterPanel::boosterAt(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    for (int i = 0; i < kInGameBoosterCount; ++i)
        if (m_pictures[i]->getBoundingBox().containsPoint(p)) return i;
    return -1;
}

Vec2 BoosterPanel::pictureCentre(int i) const {
    return convertToWorldSpace(m_pictures[i]->getPosition());
}
