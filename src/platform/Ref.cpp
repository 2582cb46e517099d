#include "platform/Ref.h"

namespace platform {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_refCount > 0 && "retain of an object that was already freed");
    ++m_refCount;
}

void Ref::release() {
    assert(m_refCount > 0 && "release of an object that was already freed");
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) { pool().push_back(object); }

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others: keep draining.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

size_t AutoreleasePool::size() { return pool().size(); }

}  // namespace platform
