// An ordered array of references: it retains what it holds and releases what it drops.
// The board's live element lists are these, so an element stays alive while listed.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/Ref.h"

namespace platform {

template <class T>
class Vector {
public:
    Vector() = default;
    Vector(const Vector& o) : m_items(o.m_items) {
        for (T* p : m_items) p->retain();
    }
    Vector& operator=(const Vector& o) {
        if (this != &o) {
            // The copy retains the new entries before the old ones are released, so an object in
            // both lists survives.
            Vector copy(o);
            swap(copy);
        }
        return *this;
    }
    // The references move along with the pointers, so no count changes.
    Vector(Vector&& o) noexcept : m_items(std::move(o.m_items)) { o.m_items.clear(); }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) {
            // Releases this list's own entries; the swap then leaves the other list empty.
            clear();
            m_items.swap(o.m_items);
        }
        return *this;
    }
    ~Vector() { clear(); }

    void pushBack(T* p) {
        assert(p && "a Vector holds no null entries");
        p->retain();
        m_items.push_back(p);
    }
    void insert(size_t index, T* p) {
        assert(p && index <= m_items.size());
        p->retain();
        m_items.insert(m_items.begin() + static_cast<long>(index), p);
    }
    // Removes the first occurrence; returns whether it was there.
    bool eraseObject(T* p) {
        auto it = std::find(m_items.begin(), m_items.end(), p);
        if (it == m_items.end()) return false;
        m_items.erase(it);
        p->release();
        return true;
    }
    void erase(size_t index) {
        T* p = m_items.at(index);
        m_items.erase(m_items.begin() + static_cast<long>(index));
        p->release();
    }
    void popBack() { erase(m_items.size() - 1); }
    // Releasing may free objects that touch this very list, so they go from a list of their
    // own; the room comes back for the next fill, so a list cleared every turn stops allocating.
    void clear() {
        if (m_items.empty()) return;
        std::vector<T*> old;
        old.swap(m_items);
        for (T* p : old) p->release();
        if (!m_items.empty()) return;  // filled again meanwhile: keep what was put in
        old.clear();
        m_items.swap(old);
    }
    void swap(Vector& o) noexcept { m_items.swap(o.m_items); }
    void reserve(size_t n) { m_items.reserve(n); }  // room for n, so filling it allocates nothing
    void replace(size_t index, T* p) {
        p->retain();
        m_items.at(index)->release();
        m_items[index] = p;
    }

    bool contains(const T* p) const { return std::find(m_items.begin(), m_items.end(), p) != m_items.end(); }
    long getIndex(const T* p) const {
        auto it = std::find(m_items.begin(), m_items.end(), p);
        return it == m_items.end() ? -1 : static_cast<long>(it - m_items.begin());
    }
    // Throws when out of range, while front and back give null on an empty list.
    T* at(size_t i) const { return m_items.at(i); }
    T* front() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* back() const { return m_items.empty() ? nullptr : m_items.back(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }

    // As with std::vector, adding or removing entries during a loop invalidates these.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    const std::vector<T*>& items() const { return m_items; }

private:
    std::vector<T*> m_items;
};

}  // namespace platform
