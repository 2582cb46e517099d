// Reference counting for everything in the scene graph.
//
// A new object starts with one reference. `create()` functions hand that reference to the
// autorelease pool, which the director drains at the end of every frame; whoever wants the
// object to outlive the frame retains it (a parent, a `Vector`, a `RefPtr`, a running action).
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();       // adds one reference
    void release();      // drops one reference; frees at zero
    Ref* autorelease();  // releases at the end of the frame
    unsigned getReferenceCount() const { return m_refCount; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned m_refCount = 1;
};

// The pool of objects to release at the end of the frame. Tests may drain it themselves.
class AutoreleasePool {
public:
    static void add(Ref* object);
    static void drain();  // releases every pooled object once
    static size_t size();
};

// Owning handle: retains what it points at, releases it when reset or destroyed.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr) m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    ~RefPtr() {
        if (m_ptr) m_ptr->release();
    }
    RefPtr& operator=(const RefPtr& o) {
        reset(o.m_ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            if (m_ptr) m_ptr->release();
            m_ptr = std::exchange(o.m_ptr, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* p) {
        reset(p);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        if (m_ptr) m_ptr->release();
        m_ptr = p;
    }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
};

}  // namespace platform
