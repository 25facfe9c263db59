#pragma once
// The side a view may offer to shape its own focus ring.

namespace LYRGUI {

class CGraphicsPath;

class IFocusDrawing {
public:
    virtual ~IFocusDrawing() noexcept = default;
    // False: the container fills the ring before it draws the view, so that the view
    // paints over the inner part.
    virtual bool focusDrawnOnTop() = 0;
    // Adds the ring's shape to the path; true when the path is to be used.
    virtual bool getFocusPath(CGraphicsPath& outPath) = 0;
};

} // namespace LYRGUI
