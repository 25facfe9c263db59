#pragma once
// How a frame's pixels reach the screen.
namespace LYRGUI {

enum class PaintPath {
    Undecided,    // no paint has chosen yet
    Composition,  // a composed root visual
    WindowTarget, // a Direct2D render target on the window
    CopiedBitmap, // Direct2D into a bitmap, copied into the paint's device context with GDI
    GdiOnly,      // no Direct2D target could be made: GDI fills the window
};

constexpr const char* paintPathName(PaintPath path)
{
    switch (path) {
    case PaintPath::Composition: return "composition";
    case PaintPath::WindowTarget: return "window";
    case PaintPath::CopiedBitmap: return "copy";
    case PaintPath::GdiOnly: return "gdi";
    case PaintPath::Undecided: break;
    }
    return "";
}

} // namespace LYRGUI
