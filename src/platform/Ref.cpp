#include "platform/Ref.h"

namespace platform {

namespace {
// Never destroyed: objects still pooled when the process ends stay reachable rather than
// being cut loose by the vector's destructor (tools would report them as leaks).
std::vector<Ref*>& pool() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
}

// The list a drain releases from, swapped with the pool; both keep their room from frame to
// frame, so a frame that autoreleases no more than the last one allocates nothing here.
std::vector<Ref*>& draining() {
    static auto* objects = new std::vector<Ref*>();
    return *objects;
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

void AutoreleasePool::add(Ref* object) {
    pool().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others: keep draining.
    // A drain from inside a release (none is known) takes a list of its own.
    static bool s_draining = false;
    std::vector<Ref*> own;
    std::vector<Ref*>& batch = s_draining ? own : draining();
    const bool outermost = !s_draining;
    s_draining = true;
    while (!pool().empty()) {
        batch.swap(pool());
        for (Ref* r : batch) r->release();
        batch.clear();
    }
    if (outermost) s_draining = false;
}

size_t AutoreleasePool::size() {
    return pool().size();
}

}  // namespace platform
