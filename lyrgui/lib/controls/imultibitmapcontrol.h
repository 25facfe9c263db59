#pragma once
// The side of every control that shows one of several equal sub-images of a bitmap:
// the height of one image and the number of images.
#include <cstdint>

namespace LYRGUI {

class IMultiBitmapControl {
public:
    virtual ~IMultiBitmapControl() noexcept = default;

    virtual void setHeightOfOneImage(const double& height) { heightOfOneImage = height; }
    virtual double getHeightOfOneImage() const { return heightOfOneImage; }
    virtual void setNumSubPixmaps(int32_t count) { subPixmaps = count; }
    virtual int32_t getNumSubPixmaps() const { return subPixmaps; }
    // The height becomes the view's height, when this is a view.
    virtual void autoComputeHeightOfOneImage();

    // The names the UI description uses.
    void setSubPixmaps(int32_t count) { setNumSubPixmaps(count); }
    int32_t getSubPixmaps() const { return getNumSubPixmaps(); }
    void takeHeightOfOneImageFromView() { autoComputeHeightOfOneImage(); }

    // How many images of that height a bitmap of the total height holds: 0 for a
    // height that is not above 0 (a document may give any), and never an
    // unrepresentable conversion.
    static int32_t countOfImages(double totalHeight, double heightOfOne);

protected:
    double heightOfOneImage{0.};
    int32_t subPixmaps{0};
};

} // namespace LYRGUI
