/*
 * Builds nested parameter values by chaining; set() searches the entries one by one, so insertion
 * order survives.
 */
#include "host/BridgeValue.h"

#include <cassert>

BridgeValue& BridgeValue::set(const std::string& key, BridgeValue value) {
    assert(m_kind == Kind::Dictionary && "set() on a value that is not a dictionary");
    for (auto& entry : m_entries) {
        // Setting "a", "b", then "a" again leaves a, b, with a's new value.
        if (entry.first == key) {
            entry.second = std::move(value);
            return *this;
        }
    }
    m_entries.emplace_back(key, std::move(value));
    return *this;
}

BridgeValue& BridgeValue::append(BridgeValue value) {
    assert(m_kind == Kind::Array && "append() on a value that is not an array");
    m_items.push_back(std::move(value));
    return *this;
}
