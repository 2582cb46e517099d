// BridgeValue: one parameter value of an outgoing host message.
//
// A message's parameters are texts, or dictionaries and arrays of them. Dictionaries keep
// the order their keys were added in, so a message reads the same on every run. Any other
// kind of value (a number, nothing) is left out of the message when it is written.
#pragma once

#include <string>
#include <utility>
#include <vector>

class BridgeValue {
public:
    enum class Kind { Other, Text, Dictionary, Array };
    using Entry = std::pair<std::string, BridgeValue>;

    BridgeValue() = default;  // an "other" value: left out
    BridgeValue(const char* text) : m_kind(Kind::Text), m_text(text ? text : "") {}
    BridgeValue(std::string text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    static BridgeValue dictionary() { return BridgeValue(Kind::Dictionary); }
    static BridgeValue array() { return BridgeValue(Kind::Array); }
    static BridgeValue other() { return BridgeValue(Kind::Other); }

    Kind kind() const { return m_kind; }
    const std::string& text() const { return m_text; }
    // Dictionary entries in insertion order (a key set twice keeps its first place).
    const std::vector<Entry>& entries() const { return m_entries; }
    // Array items in order.
    const std::vector<BridgeValue>& items() const { return m_items; }
    bool empty() const { return m_entries.empty() && m_items.empty(); }

    // Dictionary only: sets a key; returns *this for chaining.
    BridgeValue& set(const std::string& key, BridgeValue value);
    // Array only: appends an item.
    BridgeValue& append(BridgeValue value);

private:
    explicit BridgeValue(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::Other;
    std::string m_text;
    std::vector<Entry> m_entries;
    std::vector<BridgeValue> m_items;
};

// The parameters of one outgoing message.
using BridgeParams = BridgeValue;
