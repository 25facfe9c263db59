#pragma once
// Forward declarations and small shared types of the platform seam. Portable code
// reaches every platform object through these interfaces only.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "lyrgui/lib/ccolor.h"
#include "lyrgui/lib/cpoint.h"

namespace LYRGUI {

// The module instance handle (HINSTANCE on Windows), opaque to portable code.
using PlatformInstanceHandle = void*;

enum class PlatformType : int32_t {
    HWND = 0,
};

class IPlatformFactory;
class IPlatformFrame;
class IPlatformFrameCallback;
struct PlatformFrameConfig;
class IPlatformString;
class IPlatformTimer;
class IPlatformTimerCallback;
class IPlatformFont;
class IFontPainter;
class IPlatformBitmap;
class IPlatformBitmapPixelAccess;
class IPlatformGradient;
class IPlatformGraphicsPath;
class IPlatformGraphicsPathFactory;
class IPlatformGraphicsDevice;
class IPlatformGraphicsDeviceFactory;
class IPlatformGraphicsDeviceContext;
class IPlatformGraphicsDeviceContextBitmapExt;
class IPlatformResourceInputStream;
class IDataPackage;
class IPlatformTextEdit;
class IPlatformTextEditCallback;
class IPlatformOptionMenu;
class IPlatformOpenGLView;
class IPlatformViewLayer;
class IPlatformViewLayerDelegate;

// Declared elsewhere: the file selector and the Windows factory by the Windows
// layer, the generic menu theme with the generic option menu.
class IPlatformFileSelector;
enum class FileSelectorStyle : uint32_t;
struct GenericOptionMenuTheme;
class Win32Factory;

class CBitmap;
struct DragDescription;
class IDragCallback;

using LineSegment = std::pair<CPoint, CPoint>;
using LineSegments = std::vector<LineSegment>;
using PolygonPoints = std::vector<CPoint>;

// Ordered by offset (0 start, 1 end); equal offsets keep their insertion order.
using GradientColorStopMap = std::multimap<double, CColor>;

// Shapes: rectangles, ellipses, polygons and arcs.
enum class DeviceDrawStyle : int32_t {
    Stroked = 0,
    Filled = 1,
    FilledAndStroked = 2,
};

enum class DevicePathDrawMode : int32_t {
    Filled = 0,
    FilledEvenOdd = 1,
    Stroked = 2,
};

// The fill rule a platform path is built for. Either marks a path the platform
// built whole (a text path), which is never rebuilt for another rule.
enum class PathFillMode : int32_t {
    Winding = 0,
    EvenOdd = 1,
    Either = 2,
};

// Memory order of the four bytes of a locked pixel.
enum class PixelByteOrder : int32_t {
    ARGB = 0,
    RGBA = 1,
    ABGR = 2,
    BGRA = 3,
};

// Handed to the device with every bitmap draw; its meaning is the device's.
using BitmapQuality = int32_t;

// Identifies a screen for the graphics device factory; only 0 is used.
using PlatformScreenId = uint32_t;

} // namespace LYRGUI
