// Resource nodes: what each kind makes of its attributes, bitmap kinds, paths,
// scale factors and embedded images, and the base64 coder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "lyrgui/lib/cnineparttiledbitmap.h"
#include "lyrgui/uidescription/detail/base64.h"
#include "lyrgui/uidescription/detail/hexcolor.h"
#include "lyrgui/uidescription/detail/scalefactor.h"
#include "lyrgui/uidescription/detail/uibitmapnode.h"
#include "lyrgui/uidescription/detail/uicolornode.h"
#include "lyrgui/uidescription/detail/uicommentnode.h"
#include "lyrgui/uidescription/detail/uicontroltagnode.h"
#include "lyrgui/uidescription/detail/uifontnode.h"
#include "lyrgui/uidescription/detail/uigradientnode.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "tests/gui/support/testbitmap.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

SharedPointer<UIAttributes> attrs(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    auto set = adoptNew<UIAttributes>();
    for (const auto& [key, value] : pairs)
        set->storeValue(key, value);
    return set;
}

// Builds any node type that takes a name and an attribute set; the pointer adopts the reference
// that the new object starts with.
template <class Node>
SharedPointer<Node> node(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    return SharedPointer<Node>::adopt(new Node("entry", attrs(pairs)));
}

// The child goes to the parent's list as a bare pointer and is not deleted here. The encoding can
// be chosen so that tests can also store data under a name the node does not decode.
void addData(UINode& n, const std::string& text, const char* encoding = "base64")
{
    auto* data = new UINode("data", attrs({{"encoding", encoding}}));
    data->setDataText(text);
    n.children().addChild(data);
}

// Encodes a real PNG, so embedded data in these tests passes through both the base64 coder and the
// image decoder.
std::string pngText(uint32_t w, uint32_t h, const CColor& c)
{
    const auto png = solidPNG(w, h, c);
    return base64Encode(png.data(), png.size());
}

using ResourceNodeTest = UIDescTest;

// The attributes decide the class of the bitmap: nine-part offsets come first, then a valid frame
// count, and otherwise the bitmap is a plain one.
TEST_F(ResourceNodeTest, BitmapKinds)
{
    platform().addBitmapResource("k.png", CPoint(40, 120));
    auto plain = node<UIBitmapNode>({{"path", "k.png"}});
    CBitmap* b = plain->bitmap("");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(dynamic_cast<CMultiFrameBitmap*>(b), nullptr);
    EXPECT_EQ(dynamic_cast<CNinePartTiledBitmap*>(b), nullptr);
    EXPECT_EQ(b->getSize(), CPoint(40, 120));
    // The same pointer on a second call shows that the node keeps its bitmap and does not build
    // one for each request.
    EXPECT_EQ(plain->bitmap(""), b);
    EXPECT_EQ(b->getResourceDescription().type, ResourceDescription::kByName);
    EXPECT_STREQ(b->getResourceDescription().u.name, "k.png");

    // With both sets of attributes present the nine-part kind wins and the frame count has no
    // effect on the class.
    auto both = node<UIBitmapNode>({{"path", "k.png"},
                                    {"nineparttiled-offsets", "1, 2, 3, 4"},
                                    {"multiframe-num-frames", "12"}});
    auto* ninePart = dynamic_cast<CNinePartTiledBitmap*>(both->bitmap(""));
    ASSERT_NE(ninePart, nullptr);
    EXPECT_EQ(ninePart->getPartOffsets(), NinePartOffsets(1, 2, 3, 4));

    // A default size means that the node set no frame size, either because the attribute is absent
    // or because its text does not parse.
    struct FrameCase {
        std::vector<std::pair<const char*, const char*>> extra;
        bool multiFrame;
        uint16_t frames;
        uint16_t perRow;
        CPoint size;
    };
    // The key that the node reads for frames per row is spelled "mulitframe-frames-per-row"; row
    // two uses the other spelling and keeps 1 per row. Both counts must lie in 1 to 65535. Outside
    // that range a per-row value falls back to 1, so 12 frames with 65536 per row still make a
    // multi-frame bitmap, while a bad number of frames, such as 0, 65536 or "x", leaves a plain
    // one.
    const FrameCase frameCases[] = {
        {{{"multiframe-num-frames", "12"}}, true, 12, 1, CPoint()},
        {{{"multiframe-num-frames", "12"}, {"multiframe-frames-per-row", "4"}}, true, 12, 1, CPoint()},
        {{{"multiframe-num-frames", "12"}, {"mulitframe-frames-per-row", "4"}, {"multiframe-size", "10, 30"}},
         true, 12, 4, CPoint(10, 30)},
        {{{"multiframe-num-frames", "12"}, {"mulitframe-frames-per-row", "0"}}, true, 12, 1, CPoint()},
        {{{"multiframe-num-frames", "12"}, {"mulitframe-frames-per-row", "65536"}}, true, 12, 1, CPoint()},
        {{{"multiframe-num-frames", "3"}, {"multiframe-size", "bad"}}, true, 3, 1, CPoint()},
        {{{"multiframe-num-frames", "0"}}, false, 0, 0, CPoint()},
        {{{"multiframe-num-frames", "65536"}}, false, 0, 0, CPoint()},
        {{{"multiframe-num-frames", "x"}}, false, 0, 0, CPoint()},
    };
    for (const FrameCase& c : frameCases) {
        // The extra attributes are stored after the node is made and still count, because the node
        // reads them only when the bitmap is first asked for.
        auto n = node<UIBitmapNode>({{"path", "k.png"}});
        for (const auto& [key, value] : c.extra)
            n->attributes()->storeValue(key, value);
        auto* multi = dynamic_cast<CMultiFrameBitmap*>(n->bitmap(""));
        ASSERT_EQ(multi != nullptr, c.multiFrame) << c.extra.front().second;
        if (multi) {
            EXPECT_EQ(multi->getNumFrames(), c.frames);
            EXPECT_EQ(multi->getNumFramesPerRow(), c.perRow);
            EXPECT_EQ(multi->getFrameSize(), c.size);
        }
    }
}

// The path is the condition for having a bitmap at all: without it the embedded image is not used
// by bitmap(), though it can still be decoded on direct request.
TEST_F(ResourceNodeTest, BitmapWithoutPathIsNoneEvenWithData)
{
    auto n = node<UIBitmapNode>({});
    addData(*n, pngText(2, 2, CColor(1, 2, 3, 255)));
    EXPECT_EQ(n->bitmap(""), nullptr);
    EXPECT_TRUE(n->hasEmbeddedData());
    EXPECT_NE(n->createPlatformBitmapFromEmbeddedData(), nullptr);
}

TEST_F(ResourceNodeTest, ScaleFactorFromThePathName)
{
    platform().addBitmapResource("knob#2x.png", CPoint(40, 40));
    auto n = node<UIBitmapNode>({{"path", "knob#2x.png"}});
    CBitmap* b = n->bitmap("");
    ASSERT_NE(b, nullptr);
    // The "#2x" in the name gives factor 2, so 40 by 40 pixels become a size of 20 by 20. The
    // factor is also written to the attributes, as "2" and not "2.0".
    EXPECT_EQ(b->getPlatformBitmap()->getScaleFactor(), 2.);
    EXPECT_EQ(*n->attributes()->findValue("scale-factor"), "2");
    EXPECT_EQ(b->getSize(), CPoint(20, 20));

    // A platform bitmap that has a factor of its own keeps it.
    platform().addBitmapResource("big#2x.png", CPoint(30, 30), 3.);
    auto own = node<UIBitmapNode>({{"path", "big#2x.png"}});
    EXPECT_EQ(own->bitmap("")->getPlatformBitmap()->getScaleFactor(), 3.);
    // Here the name's factor was not applied, so it is not written to the attributes either.
    EXPECT_FALSE(own->attributes()->containsKey("scale-factor"));
}

TEST_F(ResourceNodeTest, ImageBesideADescriptionWithADriveLetter)
{
    // The request is the full path that the platform should be asked for, or null where no path
    // request may be made.
    struct Case {
        const char* descriptionPath;
        const char* path;
        const char* request;
    };
    // In the first row the folder of the description, "C:/ui/", is put before "img/knob.png". The
    // next two rows change only the description's path, to backslashes or to one without a drive
    // letter, and expect no path request. The others keep the first description and change the
    // image path so that it climbs with "..", starts at a root, names a drive or names a network
    // share.
    const Case cases[] = {
        {"C:/ui/editor.uidesc", "img/knob.png", "C:/ui/img/knob.png"},
        {"C:\\ui\\editor.uidesc", "img/knob.png", nullptr},
        {"/ui/editor.uidesc", "img/knob.png", nullptr},
        {"C:/ui/editor.uidesc", "../knob.png", nullptr},
        {"C:/ui/editor.uidesc", "img\\..\\..\\knob.png", nullptr},
        {"C:/ui/editor.uidesc", "/etc/knob.png", nullptr},
        {"C:/ui/editor.uidesc", "D:knob.png", nullptr},
        {"C:/ui/editor.uidesc", "\\\\server\\share\\knob.png", nullptr},
        {"C:/ui/editor.uidesc", "..", nullptr},
    };
    for (const Case& c : cases) {
        // The platform's records grow with each request, so they are emptied for every row.
        platform().pathRequests.clear();
        platform().bitmapRequests.clear();
        auto n = node<UIBitmapNode>({{"path", c.path}});
        CBitmap* b = n->bitmap(c.descriptionPath);
        ASSERT_NE(b, nullptr);
        // None of these images exists, yet the node still returns a bitmap object; only the
        // platform bitmap inside it is null.
        EXPECT_EQ(b->getPlatformBitmap(), nullptr);
        if (c.request) {
            EXPECT_EQ(platform().pathRequests, std::vector<std::string>{c.request});
        } else {
            EXPECT_TRUE(platform().pathRequests.empty()) << c.path;
        }
        // The request by name follows the same rule as the request by path: a contained path is
        // asked for exactly once under its own text, and one that leaves the folder is not asked
        // for at all. So "img/knob.png" counts 1 in the first three rows, whatever the
        // description's path is.
        const bool contained = UIBitmapNode::isContainedPath(c.path);
        EXPECT_EQ(std::count(platform().bitmapRequests.begin(), platform().bitmapRequests.end(),
                             std::string(c.path)),
                  contained ? 1 : 0)
            << c.path;
    }
}

TEST_F(ResourceNodeTest, ResourceFolderBesideAndEmbeddedImages)
{
    TemporaryFolder folder;
    platform().resourceFolder = folder.path();
    writeFile(folder.file("red.png"), solidPNG(3, 2, CColor(255, 0, 0, 255)));
    // The file lies in the resource folder and the platform has no registered resource of that
    // name in this test, so the image comes from disk with its 3 by 2 pixels.
    auto fromFolder = node<UIBitmapNode>({{"path", "red.png"}});
    ASSERT_NE(fromFolder->bitmap("")->getPlatformBitmap(), nullptr);
    EXPECT_EQ(fromFolder->bitmap("")->getSize(), CPoint(3, 2));

    // The path leads nowhere, so the embedded image steps in, and the "scale-factor" attribute is
    // applied to it.
    auto embedded = node<UIBitmapNode>({{"path", "missing.png"}, {"scale-factor", "2"}});
    addData(*embedded, pngText(4, 4, CColor(0, 0, 255, 255)));
    auto platformBitmap = embedded->bitmap("")->getPlatformBitmap();
    ASSERT_NE(platformBitmap, nullptr);
    EXPECT_EQ(platformBitmap->getScaleFactor(), 2.);

    // Valid image text under an encoding other than base64 is not decoded, so the bitmap stays
    // without a platform bitmap.
    for (const char* encoding : {"base32", ""}) {
        auto other = node<UIBitmapNode>({{"path", "missing.png"}});
        addData(*other, pngText(4, 4, CColor(0, 0, 255, 255)), encoding);
        EXPECT_EQ(other->bitmap("")->getPlatformBitmap(), nullptr);
    }
    auto junk = node<UIBitmapNode>({{"path", "missing.png"}});
    // This text decodes to some bytes, but they are no image; the result must be a missing
    // platform bitmap and not a failure.
    addData(*junk, "!!!!\xff\x80=");
    EXPECT_EQ(junk->bitmap("")->getPlatformBitmap(), nullptr);
}

TEST_F(ResourceNodeTest, EmbeddedDataMadeKeptWhenEqualReplacedWhenNot)
{
    TemporaryFolder folder;
    platform().resourceFolder = folder.path();
    writeFile(folder.file("red.png"), solidPNG(3, 2, CColor(255, 0, 0, 255)));
    auto n = node<UIBitmapNode>({{"path", "red.png"}});
    // The second child is there to show that making and replacing embedded data leaves the other
    // children alone, in their place.
    n->children().addChild(new UINode("filter"));
    n->createEmbeddedData("");
    UINode* data = n->children().findChildByNodeName("data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(*data->attributes()->findValue("encoding"), "base64");
    // The embedded image must match the one loaded from the file pixel for pixel, which checks
    // encoding and decoding in one step.
    auto decoded = n->createPlatformBitmapFromEmbeddedData();
    EXPECT_TRUE(UIBitmapNode::samePixels(decoded, n->bitmap("")->getPlatformBitmap()));

    n->createEmbeddedData("");
    // The pointer is the same, so a data child whose image already matches is kept and not written
    // anew.
    EXPECT_EQ(n->children().findChildByNodeName("data"), data);

    // Another image in the data child: replaced by a new child after all others.
    data->setDataText(pngText(3, 2, CColor(0, 255, 0, 255)));
    n->createEmbeddedData("");
    // Still two children: the old data child was removed, not just joined by a second one.
    ASSERT_EQ(n->children().size(), 2u);
    EXPECT_EQ((*n->children().begin())->name(), "filter");
    UINode* replaced = n->children().findChildByNodeName("data");
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(UIBitmapNode::samePixels(n->createPlatformBitmapFromEmbeddedData(),
                                         n->bitmap("")->getPlatformBitmap()));

    // An empty data child is replaced too.
    replaced->setDataText("");
    n->createEmbeddedData("");
    // The child is looked up again because the call replaced the one that the earlier pointer
    // refers to.
    EXPECT_FALSE(n->children().findChildByNodeName("data")->dataText().empty());

    n->removeEmbeddedData();
    EXPECT_FALSE(n->hasEmbeddedData());
}

// Each change to b is undone before the next one, so that every expectation fails for a single
// reason. Bitmaps count as equal only when size, pixels, scale factor and pixel format agree and
// both can be locked.
TEST_F(ResourceNodeTest, PixelComparison)
{
    auto a = makeSolidBitmap(2, 2, CColor(1, 2, 3, 4));
    auto b = makeSolidBitmap(2, 2, CColor(1, 2, 3, 4));
    EXPECT_TRUE(UIBitmapNode::samePixels(a, a));
    EXPECT_TRUE(UIBitmapNode::samePixels(a, b));
    // These two differ as little as possible, by one row and by one step of alpha.
    EXPECT_FALSE(UIBitmapNode::samePixels(a, makeSolidBitmap(2, 3, CColor(1, 2, 3, 4))));
    EXPECT_FALSE(UIBitmapNode::samePixels(a, makeSolidBitmap(2, 2, CColor(1, 2, 3, 5))));
    b->setScaleFactor(2.);
    EXPECT_FALSE(UIBitmapNode::samePixels(a, b));
    b->setScaleFactor(1.);
    // Pixels that cannot be read count as different, even though the content has not changed.
    dynamic_cast<TestBitmap&>(*b).setLockFails(true);
    EXPECT_FALSE(UIBitmapNode::samePixels(a, b));
    dynamic_cast<TestBitmap&>(*b).setLockFails(false);
    dynamic_cast<TestBitmap&>(*b).setPixelFormat(PixelByteOrder::RGBA);
    EXPECT_FALSE(UIBitmapNode::samePixels(a, b));
}

TEST_F(ResourceNodeTest, BitmapSetters)
{
    platform().addBitmapResource("k.png", CPoint(40, 40));
    auto n = node<UIBitmapNode>({{"path", "old.png"}, {"scale-factor", "2"}});
    addData(*n, "AAAA");
    // A new path drops the embedded data, which belonged to the old image. The name "a.png"
    // carries no factor, so the stored factor 2 stays; "k#3x.png" further down does carry one and
    // overwrites it with 3.
    n->setFilePath("a.png");
    EXPECT_EQ(*n->attributes()->findValue("path"), "a.png");
    EXPECT_EQ(*n->attributes()->findValue("scale-factor"), "2");
    EXPECT_FALSE(n->hasEmbeddedData());
    n->setFilePath("k#3x.png");
    EXPECT_EQ(*n->attributes()->findValue("scale-factor"), "3");
    // The argument is read straight from the attribute that the setter is about to write, so the
    // text must survive being stored over itself.
    n->setFilePath(*n->attributes()->findValue("path"));
    EXPECT_EQ(*n->attributes()->findValue("path"), "k#3x.png");

    auto ninePart = node<UIBitmapNode>({{"path", "k.png"}, {"nineparttiled-offsets", "1,1,1,1"}});
    CBitmap* kept = ninePart->bitmap("");
    // The rectangle's left, top, right and bottom become the four offsets. The bitmap is already
    // of the nine-part kind, so it is changed in place and pointers to it stay valid.
    ninePart->setNinePartOffsets(CRect(2, 3, 4, 5));
    EXPECT_EQ(ninePart->bitmap(""), kept);
    EXPECT_EQ(dynamic_cast<CNinePartTiledBitmap*>(kept)->getPartOffsets(), NinePartOffsets(2, 3, 4, 5));
    EXPECT_EQ(*ninePart->attributes()->findValue("nineparttiled-offsets"), "2, 3, 4, 5");
    // Frame attributes are added beside the offsets and do not remove them; while both are there
    // the nine-part kind still has priority.
    ninePart->setMultiFrameDescription(MultiFrameDesc{CPoint(10, 10), 4, 2});
    EXPECT_EQ(*ninePart->attributes()->findValue("multiframe-size"), "10, 10");
    EXPECT_EQ(*ninePart->attributes()->findValue("multiframe-num-frames"), "4");
    EXPECT_EQ(*ninePart->attributes()->findValue("mulitframe-frames-per-row"), "2");
    EXPECT_TRUE(ninePart->attributes()->containsKey("nineparttiled-offsets"));
    // Without the offsets the frame attributes decide, so the node has to make a bitmap of another
    // class. The pointer kept from before holds no reference and must not be used from here on.
    ninePart->setNinePartOffsets(std::nullopt);
    EXPECT_FALSE(ninePart->attributes()->containsKey("nineparttiled-offsets"));
    auto* multi = dynamic_cast<CMultiFrameBitmap*>(ninePart->bitmap(""));
    ASSERT_NE(multi, nullptr);
    // The kind is unchanged this time, so the same object gets the new frame size.
    ninePart->setMultiFrameDescription(MultiFrameDesc{CPoint(20, 20), 4, 2});
    EXPECT_EQ(ninePart->bitmap(""), multi);
    EXPECT_EQ(multi->getFrameSize(), CPoint(20, 20));
    // With both descriptions gone the node falls back to a plain bitmap.
    ninePart->setMultiFrameDescription(std::nullopt);
    EXPECT_FALSE(ninePart->attributes()->containsKey("multiframe-num-frames"));
    EXPECT_EQ(dynamic_cast<CMultiFrameBitmap*>(ninePart->bitmap("")), nullptr);

    ninePart->setFiltered(true);
    ninePart->setMerged(true);
    // The reset clears the filtered mark only; the merged mark is independent of it.
    ninePart->resetFilteredBitmap();
    EXPECT_FALSE(ninePart->isFiltered());
    EXPECT_TRUE(ninePart->isMerged());
}

TEST_F(ResourceNodeTest, BitmapOutlivesItsNodeWithItsName)
{
    platform().addBitmapResource("k.png", CPoint(4, 4));
    SharedPointer<CBitmap> kept;
    {
        auto n = node<UIBitmapNode>({{"path", "k.png"}});
        kept = n->bitmap("");
        // The resource description holds a C string. A longer path makes the attribute's text
        // move, and then the node goes away as well, so a bitmap that merely pointed into the
        // attributes would read freed memory.
        n->attributes()->storeValue("path", "a much longer name that moves the text elsewhere.png");
    }
    EXPECT_STREQ(kept->getResourceDescription().u.name, "k.png");
}

// The sources are applied in a fixed order, whatever order the attributes were stored in: single
// channels first, then "rgb", then "rgba", each overriding the one before when its text is
// accepted.
TEST(ColorNode, ChannelsThenRgbThenRgba)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> attributes;
        CColor color;
    };
    // Missing channels are 255. A channel keeps the low byte of its number, so 300 gives 300 - 256
    // = 44 and -1 gives 255; " 12abc" reads as 12 and "x" as 0. A six-digit text sets alpha to
    // 255, which is why the alpha of 5 is lost. "#1z2" has the wrong length and is ignored, so the
    // red of 7 stays. "#1zzz0102" has the right length and reads in pairs as 1, 0, 1 and 2.
    const Case cases[] = {
        {{}, CColor(255, 255, 255, 255)},
        {{{"red", "300"}}, CColor(44, 255, 255, 255)},
        {{{"red", "-1"}, {"green", " 12abc"}, {"blue", "x"}, {"alpha", "99999999999"}}, CColor(255, 12, 0, 255)},
        {{{"red", "0"}, {"rgba", "#12345678"}}, CColor(0x12, 0x34, 0x56, 0x78)},
        {{{"rgb", "#102030"}, {"alpha", "5"}}, CColor(0x10, 0x20, 0x30, 255)},
        {{{"rgb", "#10203040"}, {"rgba", "#a0b0c0"}}, CColor(0xa0, 0xb0, 0xc0, 255)},
        {{{"rgb", "#1z2"}, {"red", "7"}}, CColor(7, 255, 255, 255)},
        {{{"rgba", "#1zzz0102"}}, CColor(1, 0, 1, 2)},
    };
    for (const Case& c : cases) {
        auto set = adoptNew<UIAttributes>();
        for (const auto& [key, value] : c.attributes)
            set->storeValue(key, value);
        UIColorNode n("color", set);
        EXPECT_EQ(n.color(), c.color) << (c.attributes.empty() ? "" : c.attributes.front().second);
    }
    UIColorNode n("color", attrs({{"name", "c"}, {"red", "1"}, {"rgb", "#000000"}}));
    // Writing a color leaves one source behind: "red" and "rgb" are removed so that they cannot
    // disagree with "rgba", and the name is kept.
    n.setColor(CColor(0xAB, 0, 0x10, 0xFF));
    EXPECT_EQ(n.attributes()->size(), 2u);
    EXPECT_EQ(*n.attributes()->findValue("name"), "c");
    EXPECT_EQ(*n.attributes()->findValue("rgba"), "#ab0010ff");
    EXPECT_EQ(n.color(), CColor(0xAB, 0, 0x10, 0xFF));
}

TEST(HexColor, Texts)
{
    struct Case {
        const char* text;
        bool ok;
        CColor color;
    };
    // Only the "#" and the length are checked, six or eight digits. Within a pair, reading stops
    // at the first character that is no hex digit, so "1z" is 1 and "zz" is 0.
    const Case cases[] = {
        {"#ff000080", true, CColor(255, 0, 0, 128)}, {"#FF0000", true, CColor(255, 0, 0, 255)},
        {"#12345", false, {}},                        {"red", false, {}},
        {"ff0000ff", false, {}},                      {"#1z2z3z4z", true, CColor(1, 2, 3, 4)},
        {"#zzzzzz", true, CColor(0, 0, 0, 255)},     {"", false, {}},
    };
    for (const Case& c : cases) {
        // The color starts with values that no row expects, which shows that a refused text leaves
        // the output untouched.
        CColor color(9, 9, 9, 9);
        EXPECT_EQ(parseHexColorString(c.text, color), c.ok) << c.text;
        EXPECT_EQ(color, c.ok ? c.color : CColor(9, 9, 9, 9)) << c.text;
    }
}

using FontNodeTest = UIDescTest;

TEST_F(FontNodeTest, AttributesToFont)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> attributes;
        const char* family;
        double size;
        int32_t style;
    };
    // The size is read as a whole number: "10.5" gives 10, "abc" gives 0 and a too large one stops
    // at 2147483647. A style counts only when its text is exactly "true". Alternatives are tried
    // only if the main family is not installed; if none of them is installed either, the main name
    // stays. Names are trimmed, also of the ideographic and no-break spaces in the last row.
    const Case cases[] = {
        {{{"font-name", "Arial"}}, "Arial", 12, 0},
        {{{"font-name", "Arial"}, {"size", "10.5"}}, "Arial", 10, 0},
        {{{"font-name", "Arial"}, {"size", "abc"}}, "Arial", 0, 0},
        {{{"font-name", "Arial"}, {"size", "99999999999"}}, "Arial", 2147483647., 0},
        {{{"font-name", "Arial"}, {"bold", "TRUE"}, {"italic", "true"}}, "Arial", 12, kFontStyleItalic},
        {{{"font-name", "A"}, {"bold", "true"}, {"underline", "true"}, {"strike-through", "true"}},
         "A", 12, kFontStyleBold | kFontStyleUnderline | kFontStyleStrikethrough},
        {{{"font-name", "Alpha"}, {"alternative-font-names", " Beta , Gamma"}}, "Gamma", 12, 0},
        {{{"font-name", "Alpha"}, {"alternative-font-names", "Beta,Delta"}}, "Alpha", 12, 0},
        {{{"font-name", "Gamma"}, {"alternative-font-names", "Arial"}}, "Gamma", 12, 0},
        {{{"font-name", "Alpha"}, {"alternative-font-names", "\xe3\x80\x80Gamma\xc2\xa0"}}, "Gamma", 12, 0},
    };
    // "Beta2" is listed to show that a family must match as a whole: the alternative "Beta" is not
    // found.
    platform().fontFamilies = {"Arial", "Gamma", "Beta2"};
    for (const Case& c : cases) {
        auto set = adoptNew<UIAttributes>();
        for (const auto& [key, value] : c.attributes)
            set->storeValue(key, value);
        UIFontNode n("font", set);
        CFontDesc* font = n.getFont();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->getName(), c.family);
        EXPECT_EQ(font->getSize(), c.size);
        EXPECT_EQ(font->getStyle(), c.style);
        EXPECT_EQ(n.getFont(), font);
    }
    UIFontNode none("font", attrs({{"size", "12"}}));
    // A node without a font name yields null, and that result is not kept: once the name is
    // stored, the next call makes a font.
    EXPECT_EQ(none.getFont(), nullptr);
    none.attributes()->storeValue("font-name", "Arial");
    EXPECT_NE(none.getFont(), nullptr);
}

TEST_F(FontNodeTest, SetFontWritesItsProperties)
{
    UIFontNode n("font", attrs({{"name", "F"}, {"font-name", "X"}, {"size", "9"}, {"bold", "true"},
                                {"alternative-font-names", "Y,Z"}, {"junk", "1"}}));
    auto font = adoptNew<CFontDesc>(Utf8Text("Arial"), 12.5, kFontStyleItalic | kFontStyleStrikethrough);
    // The node takes this very object and rewrites its text from it. Styles that the font lacks
    // and unknown attributes go, while the node's name and the alternative names stay. That leaves
    // name, font-name, size, italic, strike-through and alternative-font-names, six in all.
    n.setFont(font);
    EXPECT_EQ(n.getFont(), font.get());
    EXPECT_EQ(n.attributes()->size(), 6u);
    EXPECT_EQ(*n.attributes()->findValue("name"), "F");
    EXPECT_EQ(*n.attributes()->findValue("font-name"), "Arial");
    EXPECT_EQ(*n.attributes()->findValue("size"), "12.5");
    EXPECT_EQ(*n.attributes()->findValue("italic"), "true");
    EXPECT_EQ(*n.attributes()->findValue("strike-through"), "true");
    EXPECT_EQ(*n.attributes()->findValue("alternative-font-names"), "Y,Z");
    EXPECT_FALSE(n.attributes()->containsKey("bold"));

    // The node's own font, held by nobody else, stays alive.
    CFontDesc* own = n.getFont();
    // After this only the node holds the font. The setter therefore must not release the old font
    // before it has taken the new one, since they are the same object. The count of 1 afterwards
    // shows that no extra reference is left over.
    font.reset();
    n.setFont(own);
    EXPECT_EQ(n.getFont(), own);
    EXPECT_EQ(own->getReferenceCount(), 1);
    EXPECT_EQ(*n.attributes()->findValue("size"), "12.5");

    n.setAlternativeFontNames("");
    std::string names;
    EXPECT_FALSE(n.alternativeFontNames(names));
    n.setAlternativeFontNames("Q");
    EXPECT_TRUE(n.alternativeFontNames(names));
    EXPECT_EQ(names, "Q");
    // This reference keeps the old font alive. Otherwise a new font could land at the same address
    // and the comparison of pointers would mean nothing.
    const SharedPointer<CFontDesc> held(own);
    n.freePlatformResources();
    EXPECT_NE(n.getFont(), held.get());
}

using GradientNodeTest = UIDescTest;

// A null argument leaves that attribute out, which lets the tests build incomplete stops.
void addStop(UINode& n, const char* start, const char* rgba)
{
    auto set = adoptNew<UIAttributes>();
    if (start)
        set->storeValue("start", start);
    if (rgba)
        set->storeValue("rgba", rgba);
    n.children().addChild(new UINode("color-stop", set));
}

TEST_F(GradientNodeTest, StopsToGradient)
{
    // Only the first of these stops is complete. The others lack a start, have a color or a start
    // that does not parse, or carry another node name, and one usable stop is not enough for a
    // gradient.
    UIGradientNode one("gradient", nullptr);
    addStop(one, "0", "#ff0000ff");
    addStop(one, nullptr, "#00ff00ff");
    addStop(one, "0.5", "red");
    addStop(one, "x", "#00ff00ff");
    one.children().addChild(new UINode("stop", attrs({{"start", "1"}, {"rgba", "#000000ff"}})));
    EXPECT_EQ(one.gradient(), nullptr);
    addStop(one, "1", nullptr);
    EXPECT_EQ(one.gradient(), nullptr);
    // This is the second usable stop. Its position of 2 is kept as it is and not limited to 1, and
    // the missing alpha becomes 255. That the gradient now appears also shows that the earlier
    // null was not kept.
    addStop(one, "2", "#0000ff");
    CGradient* g = one.gradient();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->getColorStops().size(), 2u);
    EXPECT_EQ(g->getColorStops().rbegin()->first, 2.);
    EXPECT_EQ(g->getColorStops().rbegin()->second, CColor(0, 0, 255, 255));

    // The stops are stored in reverse, yet the gradient's map sorts them by position, so document
    // order does not matter.
    UIGradientNode order("gradient", nullptr);
    addStop(order, "1.0", "#000000ff");
    addStop(order, "0.0", "#ffffffff");
    ASSERT_NE(order.gradient(), nullptr);
    EXPECT_EQ(order.gradient()->getColorStops().begin()->first, 0.);
}

TEST_F(GradientNodeTest, SetGradientWritesItsStops)
{
    UIGradientNode n("gradient", attrs({{"name", "g"}}));
    addStop(n, "0", "#ff0000ff");
    n.children().addChild(new UINode("other"));
    CGradient::ColorStopMap stops{{0.25, CColor(1, 2, 3, 4)}, {0.1, CColor(255, 255, 255, 255)}};
    // A second stop at the same position is kept beside the first, and the two stay in the order
    // of insertion, as the written nodes show.
    stops.emplace(0.25, CColor(5, 6, 7, 8));
    auto gradient = CGradient::create(stops);
    n.setGradient(gradient);
    EXPECT_EQ(n.gradient(), gradient.get());
    std::vector<std::string> written;
    // All former children are gone, the stop as well as the "other" node; only the three new stops
    // remain.
    for (const UINode* child : n.children())
        written.push_back(child->name() + " " + *child->attributes()->findValue("start") + " " +
                          *child->attributes()->findValue("rgba"));
    // Positions are written with enough digits to restore the exact double: 0.1 has no exact
    // binary form and shows its long expansion, while 0.25 is exact and stays short.
    EXPECT_EQ(written, (std::vector<std::string>{
                           "color-stop 0.1000000000000000055511151231257827021182 #ffffffff",
                           "color-stop 0.25 #01020304", "color-stop 0.25 #05060708"}));
    // Setting the gradient that the node already holds must replace the stops, not add three more.
    n.setGradient(gradient);
    EXPECT_EQ(n.children().size(), 3u);
    n.setGradient(nullptr);
    EXPECT_TRUE(n.children().empty());
    EXPECT_EQ(n.gradient(), nullptr);
}

TEST(ControlTagNode, TagTexts)
{
    struct Case {
        const char* text;
        int32_t tag;
    };
    // Four characters in quotes are packed with the first one in the highest byte, so 'abcd' is
    // 0x61626364, and bytes above 0x7f can make the tag negative. Three characters are refused. A
    // number may have leading blanks but nothing after it, so " 42" is 42 and "42 " is -1. Numbers
    // beyond 32 bits stop at the nearest limit.
    const Case cases[] = {
        {"'abcd'", 0x61626364}, {"42", 42},         {"42 ", -1},       {"", 0},
        {" 42", 42},            {"-7", -7},         {"tag.x + 1", -1}, {"'abc'", -1},
        {"99999999999", 2147483647}, {"-99999999999", std::numeric_limits<int32_t>::min()},
        {"'\xff\xfe\x01\x02'", static_cast<int32_t>(0xfffe0102u)},
    };
    for (const Case& c : cases) {
        UIControlTagNode n("control-tag", attrs({{"tag", c.text}}));
        EXPECT_EQ(n.tagValue(), c.tag) << c.text;
    }
    // Null attributes are accepted: there is no text, and the value is -1.
    UIControlTagNode none("control-tag", nullptr);
    EXPECT_EQ(none.tagValue(), -1);
    EXPECT_EQ(none.tagText(), nullptr);

    UIControlTagNode expression("control-tag", attrs({{"tag", "tag.x + 1"}}));
    // The node does not work out expressions by itself; it reports -1 until a value or a plain
    // number is set. The later setter wins, so 17 gives way to 5.
    EXPECT_EQ(expression.tagValue(), -1);
    expression.setTagValue(17);
    EXPECT_EQ(expression.tagValue(), 17);
    expression.setTagText("5");
    EXPECT_EQ(*expression.tagText(), "5");
    EXPECT_EQ(expression.tagValue(), 5);
}

TEST(VariableNode, TypesAndValues)
{
    using Type = UIVariableNode::VariableType;
    struct Case {
        std::vector<std::pair<const char*, const char*>> attributes;
        Type type;
        double number;
    };
    // A type of "string" or "number" is taken at its word, and "number" reads as far as it can:
    // "2.5x" is 2.5 and "abc" is 0. Otherwise the text decides, and it is a number only if it is
    // used up to its end, so "1.5" is one and "1.5 " is not. Hex is read too: " 0x10" is 16. The
    // type name is matched by case, so "Number" counts as no type. Without type and value the
    // result is Unknown.
    const Case cases[] = {
        {{{"value", "3"}}, Type::Number, 3},
        {{{"type", "string"}, {"value", "3"}}, Type::String, 0},
        {{{"type", "number"}, {"value", "abc"}}, Type::Number, 0},
        {{{"type", "number"}, {"value", "2.5x"}}, Type::Number, 2.5},
        {{{"value", "1.5"}}, Type::Number, 1.5},
        {{{"value", "1.5 "}}, Type::String, 0},
        {{{"value", "abc"}}, Type::String, 0},
        {{{"value", ""}}, Type::Number, 0},
        {{{"value", " 0x10"}}, Type::Number, 16},
        {{{"value", "1e-5"}}, Type::Number, 1e-5},
        {{{"type", "Number"}, {"value", "4+1"}}, Type::String, 0},
        {{{"type", "number"}}, Type::Number, 0},
        {{}, Type::Unknown, 0},
    };
    for (const Case& c : cases) {
        auto set = adoptNew<UIAttributes>();
        for (const auto& [key, value] : c.attributes)
            set->storeValue(key, value);
        UIVariableNode n("var", set);
        EXPECT_EQ(n.valueType(), c.type);
        EXPECT_EQ(n.numberValue(), c.number);
    }
    UIVariableNode text("var", attrs({{"value", "0.50"}}));
    // The text comes back as it was written, not formatted anew from the number.
    EXPECT_EQ(text.valueText(), "0.50");
    UIVariableNode empty("var", nullptr);
    EXPECT_EQ(empty.valueText(), "");
}

TEST(CommentNode, HoldsItsText)
{
    UICommentNode n("a remark");
    EXPECT_EQ(n.name(), "comment");
    EXPECT_EQ(n.dataText(), "a remark");
    // The attribute set exists even though the constructor was given none.
    EXPECT_TRUE(n.attributes()->empty());
}

TEST(Base64, Vectors)
{
    // The texts grow by one letter, so the last group passes through all its forms: two padding
    // signs, one and none.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(plain, std::strlen(plain)), encoded);
        const auto bytes = base64Decode(encoded);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), plain);
    }
    struct Case {
        std::string text;
        size_t count;
    };
    // Missing padding is tolerated, and a single left-over character still yields one byte, so
    // "Zm9vZ" gives 3 + 1 = 4. Padding shortens the result only at the very end: "Zg==Zg==" has
    // two groups, 6 bytes less 2.
    const Case unpadded[] = {{"Zg", 1}, {"Zm8", 2}, {"Z", 1}, {"Zm9vZ", 4}, {"Zg==Zg==", 4}};
    for (const Case& c : unpadded)
        EXPECT_EQ(base64Decode(c.text).size(), c.count) << c.text;
    EXPECT_EQ(base64Decode("Zg")[0], 'f');
    // Junk and high bytes decode to something, and never read outside the tables.
    const std::string junk("\xff\x80\x00!\n \x7f", 7);
    // The length of 7 is given above because the text contains a zero byte. Four characters make 3
    // bytes and the remaining three make 2.
    EXPECT_EQ(base64Decode(junk).size(), 5u);
    // Every byte value passes through the coder once. As 256 is 85 times 3 plus 1, the text also
    // ends in a padded group.
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(base64Decode(base64Encode(all.data(), all.size())), all);
}

TEST(ScaleFactor, FromFileNames)
{
    struct Case {
        const char* name;
        std::optional<double> factor;
    };
    // The number stands between a mark and the last "x." of the name and must be above zero. A "#"
    // before that "x." is preferred to "_", with no second try: "a#b_2x.png" fails on "b_2". In
    // "a_2x.b#c.png" the "#" comes later, so "_" counts and gives 2. "k#3x.png#x." has no number
    // before its last "x.".
    const Case cases[] = {
        {"knob#2x.png", 2.},   {"knob_1.5x.png", 1.5}, {"knob.png", std::nullopt},
        {"knob#0x.png", std::nullopt}, {"k.x", std::nullopt},  {"a#b_2x.png", std::nullopt},
        {"x.", std::nullopt},  {"a_2x.b#c.png", 2.}, {"knob#-2x.png", std::nullopt},
        {"knob#2x", std::nullopt}, {"k#3x.png#x.", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaleFactorFromFileName(c.name), c.factor) << c.name;
    // This function takes names without their extension, so the "x" is the last character here. It
    // also prefers "#", which is why "a_b#2x" gives "a_b". A final "x" alone, as in "box", is no
    // scale mark.
    EXPECT_EQ(baseNameOfScaledName("knob#2x"), "knob");
    EXPECT_EQ(baseNameOfScaledName("knob_2x"), "knob");
    EXPECT_EQ(baseNameOfScaledName("a_b#2x"), "a_b");
    EXPECT_EQ(baseNameOfScaledName("knob"), "");
    EXPECT_EQ(baseNameOfScaledName("box"), "");
    EXPECT_EQ(baseNameOfScaledName(""), "");
}

} // namespace
} // namespace LYRGUI::TestPlatform
