#include "platform/ClippingNode.h"

#include <algorithm>

#include "platform/Director.h"

namespace platform {

ClippingNode* ClippingNode::create() {
    return createNode<ClippingNode>();
}

std::vector<Rect> mergeRectangles(const std::vector<Rect>& rects) {
    // Side by side with the same rows: one wider rectangle. Then stacked runs with the same
    // columns: one taller rectangle. Exact edges only, so the union never changes.
    std::vector<Rect> sorted = rects;
    std::sort(sorted.begin(), sorted.end(), [](const Rect& a, const Rect& b) {
        if (a.origin.y != b.origin.y) return a.origin.y < b.origin.y;
        if (a.size.height != b.size.height) return a.size.height < b.size.height;
        return a.origin.x < b.origin.x;
    });
    std::vector<Rect> runs;
    for (const Rect& r : sorted) {
        if (!runs.empty()) {
            Rect& last = runs.back();
            if (last.origin.y == r.origin.y && last.size.height == r.size.height &&
                last.getMaxX() == r.origin.x) {
                last.size.width += r.size.width;
                continue;
            }
        }
        runs.push_back(r);
    }
    std::sort(runs.begin(), runs.end(), [](const Rect& a, const Rect& b) {
        if (a.origin.x != b.origin.x) return a.origin.x < b.origin.x;
        if (a.size.width != b.size.width) return a.size.width < b.size.width;
        return a.origin.y < b.origin.y;
    });
    std::vector<Rect> merged;
    for (const Rect& r : runs) {
        if (!merged.empty()) {
            Rect& last = merged.back();
            if (last.origin.x == r.origin.x && last.size.width == r.size.width &&
                last.getMaxY() == r.origin.y) {
                last.size.height += r.size.height;
                continue;
            }
        }
        merged.push_back(r);
    }
    return merged;
}

bool ClippingNode::stencilContains(Vec2 p) const {
    bool inside =
        std::any_of(m_stencil.begin(), m_stencil.end(), [&](const Rect& r) { return r.containsPoint(p); });
    return m_inverted ? !inside : inside;
}

void ClippingNode::draw(Canvas&, const DrawState&) {}

void ClippingNode::visit(Canvas& canvas, const DrawState& parentState) {
    if (!m_visible) return;
    DrawState state = drawStateUnder(parentState);
    // The union of the stencil rectangles is drawn one rectangle at a time, after merging
    // them into as few as possible (a board's per-cell stencil becomes a few row runs).
    if (m_mergedDirty) {
        m_merged = mergeRectangles(m_stencil);
        m_mergedDirty = false;
    }
    for (const Rect& r : m_merged) {
        canvas.pushClip(r, state);
        for (Node* child : childrenInDrawOrder()) child->visit(canvas, state);
        canvas.popClip();
    }
}

}  // namespace platform
