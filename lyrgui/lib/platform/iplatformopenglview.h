#pragma once
// The platform side of a view that draws with OpenGL.
#include <cstdint>

#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/ireference.h"

namespace LYRGUI {

// What the platform view calls to paint.
class OpenGLViewCallback {
public:
    virtual void drawOpenGL(const CRect& updateRect) = 0;

protected:
    ~OpenGLViewCallback() noexcept = default;
};

struct OpenGLPixelFormat {
    enum Flags : uint32_t { kDoubleBuffered = 1u << 0 };

    uint32_t depthBufferSize{0};
    uint32_t stencilBufferSize{0};
    uint32_t samples{0}; // not read on Windows
    uint32_t flags{0};
};

class IPlatformOpenGLView : public AtomicReferenceCounted {
public:
    // The pixel format may be null.
    virtual bool init(OpenGLViewCallback* view, OpenGLPixelFormat* pixelFormat) = 0;
    virtual void remove() = 0;
    virtual void invalidRect(const CRect& rect) = 0;
    virtual void viewSizeChanged(const CRect& visibleSize) = 0;
    virtual bool makeContextCurrent() = 0;
    // The rendering context may be used from another thread between these two.
    virtual bool lockContext() = 0;
    virtual bool unlockContext() = 0;
    virtual void swapBuffers() = 0;
};

} // namespace LYRGUI
