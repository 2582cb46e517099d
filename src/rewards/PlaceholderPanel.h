// PlaceholderPanel: stands in on the map for a reward dialog the game does not have yet; it
// names the dialog, says it is coming, and closes like any other dialog.
#pragma once

#include <string>

#include "rewards/DialogFrame.h"

class PlaceholderPanel : public DialogFrame {
public:
    static PlaceholderPanel* create(const std::string& title);
    bool init() override;
    const std::string& title() const { return m_title; }

    explicit PlaceholderPanel(std::string title) : m_title(std::move(title)) {}

private:
    std::string m_title;
};
