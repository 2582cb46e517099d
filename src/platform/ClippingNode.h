// ClippingNode: shows its children only inside a stencil made of rectangles.
#pragma once

#include <vector>

#include "platform/Node.h"

namespace platform {

// Clips its children to a stencil made of rectangles (in the clipping node's own space).
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    void addStencilRect(const Rect& r) {
        m_stencil.push_back(r);
        m_mergedDirty = true;
    }
    void clearStencil() {
        m_stencil.clear();
        m_mergedDirty = true;
    }
    const std::vector<Rect>& getStencil() const { return m_stencil; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    // Whether a point in this node's space lies inside the stencil.
    bool stencilContains(Vec2 p) const;
    void draw(Canvas& canvas, const DrawState& state) override;
    void visit(Canvas& canvas, const DrawState& parentState) override;

private:
    std::vector<Rect> m_stencil;
    std::vector<Rect> m_merged;  // the stencil's union in few rectangles, for drawing
    bool m_mergedDirty = true;
    bool m_inverted = false;
};

// The same union of rectangles in fewer rectangles (exact edges are joined).
std::vector<Rect> mergeRectangles(const std::vector<Rect>& rects);

}  // namespace platform
