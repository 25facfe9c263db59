// Composed window content against a fake compositor: roots per window, z-order
// insertion, surface updates and their offsets, recovery from a lost device (bounded
// when it stays lost), and the redraw-area overlay with its timers.
#include "lyrgui/lib/platform/composition/directcomposition.h"

#include "tests/gui/support/callformat.h"
#include "tests/gui/support/fakecompositiondevice.h"
#include "tests/gui/support/guitest.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace DirectComposition;

// Runs the composition factory against a fake device and reads back what the visuals did to it.
// Each test makes a root for a window handle, hangs children below it, then checks the fake's
// tree, surfaces and commit counts. SetUp hands the fake to the factory and keeps a raw pointer
// for looking inside, so that pointer is good only while the factory lives. Children have to be
// detached with removeVisualFromParent before their last handle goes, otherwise the destructors
// report assertions; release does this for a whole vector.
class DirectCompositionTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        auto fake = std::make_unique<FakeCompositionDevice>();
        // Taken before the move below, which leaves the unique_ptr empty.
        device = fake.get();
        // Set before a root is made: a root's first surface takes its size from here, 300 by 200
        // for windowA.
        device->clientSizes[windowA] = {300, 200};
        device->clientSizes[windowB] = {50, 40};
        factory = Factory::create(std::move(fake));
        ASSERT_TRUE(factory);
    }
    void TearDown() override
    {
        // The device goes with the factory, so the factory is dropped while the platform set up by
        // the base fixture is still there.
        factory = nullptr;
        GuiTest::TearDown();
    }

    // The visual is created first and given its z-index afterwards, so it may be placed twice. A
    // null result is reported and handed back, because a fatal assertion cannot be used in a
    // function that returns a value.
    std::shared_ptr<IVisual> child(const std::shared_ptr<IVisual>& parent, int32_t zIndex, int32_t width = 20,
                                   int32_t height = 10)
    {
        auto c = factory->createChildVisual(parent, width, height);
        EXPECT_TRUE(c);
        if (c)
            c->setZIndex(zIndex);
        return c;
    }
    // The fake visual behind the nth visual made.
    FakeCompositionVisual* fakeOf(int id) const { return device->visual(id); }

    // Walks from the last visual to the first, so a grandchild stored after its parent is detached
    // and freed before that parent. Each handle is cleared before the next visual is detached, and
    // the caller's vector ends up empty.
    static void release(std::vector<std::shared_ptr<IVisual>>& visuals)
    {
        for (auto it = visuals.rbegin(); it != visuals.rend(); ++it) {
            Factory::removeVisualFromParent(*it);
            *it = nullptr;
        }
        visuals.clear();
    }

    // The returned function holds the log by reference, so the log must outlive it. An entry is
    // the rectangle and the surface offset, as in "(1,2,10,20)@100,200".
    static DrawFunction recorder(std::vector<std::string>& log)
    {
        return [&log](ISurfaceDrawing&, const CRect& rect, int32_t x, int32_t y) {
            log.push_back(fmt(rect) + "@" + std::to_string(x) + "," + std::to_string(y));
        };
    }

    // Not real windows: the two values only have to differ, since they serve as keys into the
    // fake's maps.
    WindowHandle windowA{reinterpret_cast<WindowHandle>(0x100)};
    WindowHandle windowB{reinterpret_cast<WindowHandle>(0x200)};
    FakeCompositionDevice* device{nullptr};
    std::unique_ptr<Factory> factory;
};

// Creation answers null both for a device that fails to initialise and for no device at all.
TEST_F(DirectCompositionTest, NoDeviceNoFactory)
{
    auto fake = std::make_unique<FakeCompositionDevice>();
    fake->failInit = true;
    EXPECT_FALSE(Factory::create(std::move(fake)));
    EXPECT_FALSE(Factory::create(nullptr));
}

TEST_F(DirectCompositionTest, ARootShowsASurfaceOfTheClientSizeOnItsWindow)
{
    auto root = factory->createVisualForHWND(windowA);
    ASSERT_TRUE(root);
    FakeCompositionVisual* fake = device->rootOf(windowA);
    ASSERT_TRUE(fake);
    ASSERT_TRUE(fake->content);
    EXPECT_EQ(fake->content->width, 300);
    EXPECT_EQ(fake->content->height, 200);
    EXPECT_EQ(device->commits, 1);
    // A root always fills its window from the origin, so moving or ordering it is refused, while
    // resizing replaces the size of its content.
    EXPECT_FALSE(root->setPosition(1, 2));
    EXPECT_FALSE(root->setZIndex(1));
    EXPECT_TRUE(root->resize(310, 210));
    EXPECT_EQ(fake->content->width, 310);

    // Destroyed: off the window, with a last commit.
    root = nullptr;
    EXPECT_EQ(device->targets[windowA]->root, nullptr);
    // One commit came from creation and one from the destruction, so the resize in between did not
    // commit.
    EXPECT_EQ(device->commits, 2);
}

// Siblings are searched from the bottom up and the new one goes below the first whose z-index is
// equal or higher. For {1, 0, 1}: the second child goes below the first, then the third stops at
// the first child, whose 1 is not lower, and lands between them, which gives {1, 2, 0}.
TEST_F(DirectCompositionTest, ChildrenGoBelowTheFirstSiblingWhoseZIndexIsNotLower)
{
    const struct {
        const char* name;
        std::vector<int32_t> zIndices;
        std::vector<size_t> bottomToTop; // by order of creation
    } cases[] = {
        {"equal: the later goes below", {0, 0}, {1, 0}},
        {"ascending", {0, 1, 2}, {0, 1, 2}},
        {"descending", {2, 1, 0}, {2, 1, 0}},
        {"between", {0, 2, 1}, {0, 2, 1}},
        {"equal among others", {1, 0, 1}, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = factory->createVisualForHWND(windowA);
        std::vector<std::shared_ptr<IVisual>> children;
        std::vector<int> ids;
        for (int32_t z : c.zIndices) {
            // Read before the child is made: the fake numbers its visuals from 1 in order of
            // creation, so the next id is the present count plus one.
            const int next = static_cast<int>(device->visuals.size()) + 1;
            children.push_back(child(root, z));
            ids.push_back(next);
        }
        std::vector<int> expected;
        // Turns places in the creation order into the ids the fake reports.
        for (size_t i : c.bottomToTop)
            expected.push_back(ids[i]);
        EXPECT_EQ(FakeCompositionDevice::childIds(device->rootOf(windowA)), expected);
        release(children);
        EXPECT_TRUE(device->rootOf(windowA)->children.empty());
    }
}

TEST_F(DirectCompositionTest, SetZIndexReinsertsOnlyWhenItMatters)
{
    auto root = factory->createVisualForHWND(windowA);
    std::vector<std::shared_ptr<IVisual>> children;
    children.push_back(child(root, 0));
    // The only child: stored, nothing moves.
    int commits = device->commits;
    // That the 3 was really stored shows further down: the next child, with 1, is placed below
    // this one.
    EXPECT_TRUE(children[0]->setZIndex(3));
    EXPECT_EQ(device->commits, commits);
    children.push_back(child(root, 1));
    // Read again so that commits made while adding the second child are not counted.
    commits = device->commits;
    const std::vector<int> before = FakeCompositionDevice::childIds(device->rootOf(windowA));
    // Setting the value it already has must neither move the visual nor commit.
    EXPECT_TRUE(children[1]->setZIndex(1));
    EXPECT_EQ(FakeCompositionDevice::childIds(device->rootOf(windowA)), before);
    EXPECT_EQ(device->commits, commits);
    // Raised above the first: taken out, inserted again and committed.
    EXPECT_TRUE(children[1]->setZIndex(5));
    const std::vector<int> after = FakeCompositionDevice::childIds(device->rootOf(windowA));
    // Before, the child with 1 lay below the one with 3; with 5 it lies above, so the two ids
    // change places.
    EXPECT_EQ(after, (std::vector<int>{before[1], before[0]}));
    EXPECT_EQ(device->commits, commits + 1);
    release(children);
}

TEST_F(DirectCompositionTest, UpdatesDrawWholePixelRectanglesAtTheSurfaceOffset)
{
    auto root = factory->createVisualForHWND(windowA);
    auto c = factory->createChildVisual(root, 40, 30);
    // Fetched right after the child is made, while the child's surface is still the newest one.
    FakeCompositionSurface* surface = device->latestSurface();
    std::vector<std::string> log;

    // No width, a bottom above the top and a missing draw function are each refused before the
    // surface is touched.
    EXPECT_FALSE(c->update(CRect(5, 5, 5, 10), recorder(log)));
    EXPECT_FALSE(c->update(CRect(5, 10, 8, 9), recorder(log)));
    EXPECT_FALSE(c->update(CRect(0, 0, 10, 10), nullptr));
    EXPECT_TRUE(surface->draws.empty());
    // Each edge loses its fraction, the right and bottom ones too: 10.9 becomes 10 and 20.5
    // becomes 20, so a partly covered last pixel is not drawn.
    EXPECT_TRUE(c->update(CRect(1.7, 2.2, 10.9, 20.5), recorder(log)));
    EXPECT_EQ(log, (std::vector<std::string>{"(1,2,10,20)@100,200"}));

    // A root with an empty rectangle draws its whole client area.
    log.clear();
    EXPECT_TRUE(root->update(CRect(), recorder(log)));
    EXPECT_TRUE(root->update(CRect(3.5, 4, 9, 9.9), recorder(log)));
    EXPECT_FALSE(root->update(CRect(), nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"(0,0,300,200)@100,200", "(3,4,9,9)@100,200"}));

    // A failed surface update answers false for a child.
    surface->failDraws = true;
    EXPECT_FALSE(c->update(CRect(0, 0, 4, 4), recorder(log)));

    EXPECT_TRUE(c->setPosition(7, 8));
    FakeCompositionVisual* fakeChild = device->rootOf(windowA)->children.at(0);
    EXPECT_EQ(fakeChild->offsetX, 7.f);
    EXPECT_EQ(fakeChild->offsetY, 8.f);
    EXPECT_TRUE(c->setOpacity(0.5f));
    EXPECT_EQ(fakeChild->opacity, 0.5f);
    Factory::removeVisualFromParent(c);
}

TEST_F(DirectCompositionTest, ALostDeviceRecoversOnceAndKeepsSizesOffsetsAndOrder)
{
    auto root = factory->createVisualForHWND(windowA);
    std::vector<std::shared_ptr<IVisual>> children;
    children.push_back(child(root, 0, 40, 30));
    children.push_back(child(root, 1, 50, 60));
    // A grandchild, so the recovery has to rebuild more than one level.
    children.push_back(factory->createChildVisual(children[0], 5, 6));
    children[1]->setPosition(11, 12);
    children[2]->setPosition(3, 4);
    FakeCompositionVisual* oldRoot = device->rootOf(windowA);

    // Just one commit fails, so the commits made during the recovery go through.
    device->failingCommits = 1;
    device->removed = true;
    // The answer is false even though the recovery worked, since this commit itself did not reach
    // the device.
    EXPECT_FALSE(children[0]->commit());
    device->removed = false;
    EXPECT_EQ(device->lostDeviceReleases, 1);
    EXPECT_EQ(device->generation, 2);

    // The recovery made new fake visuals, so everything below is looked up afresh from the new
    // root.
    FakeCompositionVisual* newRoot = device->rootOf(windowA);
    ASSERT_NE(newRoot, oldRoot);
    ASSERT_EQ(newRoot->children.size(), 2u);
    FakeCompositionVisual* first = newRoot->children[0];
    FakeCompositionVisual* second = newRoot->children[1];
    EXPECT_EQ(first->content->width, 40);
    EXPECT_EQ(first->content->height, 30);
    EXPECT_EQ(second->content->width, 50);
    EXPECT_EQ(second->offsetX, 11.f);
    EXPECT_EQ(second->offsetY, 12.f);
    ASSERT_EQ(first->children.size(), 1u);
    EXPECT_EQ(first->children[0]->content->width, 5);
    EXPECT_EQ(first->children[0]->offsetX, 3.f);
    EXPECT_EQ(first->children[0]->offsetY, 4.f);

    // The next commit goes through; drawing goes to the new surfaces.
    EXPECT_TRUE(root->commit());
    std::vector<std::string> log;
    // The handles held by the caller stay valid across the recovery and now lead to the new
    // surfaces.
    EXPECT_TRUE(children[1]->update(CRect(0, 0, 2, 2), recorder(log)));
    EXPECT_EQ(second->content->draws.size(), 1u);
    release(children);
}

TEST_F(DirectCompositionTest, ADeviceThatStaysLostRecoversOncePerFailedCommit)
{
    auto rootA = factory->createVisualForHWND(windowA);
    auto rootB = factory->createVisualForHWND(windowB);
    auto c = factory->createChildVisual(rootA, 10, 10);
    // A negative count makes every commit fail until it is set back.
    device->failingCommits = -1;
    device->removed = true;
    const int commits = device->commits;

    EXPECT_FALSE(c->commit());
    // The commit and one set-up commit per root; the set-ups' failures recover nothing.
    EXPECT_EQ(device->commits - commits, 3);
    EXPECT_EQ(device->lostDeviceReleases, 1);
    EXPECT_FALSE(rootB->commit());
    // The second failed commit costs the same three again, 6 in all.
    EXPECT_EQ(device->commits - commits, 6);
    EXPECT_EQ(device->lostDeviceReleases, 2);

    // A root going away leaves the list before its last commit: only the other one is
    // set up again.
    const auto targetA = device->targets[windowA];
    Factory::removeVisualFromParent(c);
    c = nullptr;
    // Read after the child's removal, because a recovery during that removal would give both
    // windows new targets.
    const auto targetB = device->targets[windowB];
    rootB = nullptr;
    // The last commit of rootB fails and recovers, yet its own target stays as it was because it
    // had already left the list.
    EXPECT_EQ(device->targets[windowB], targetB);
    EXPECT_NE(device->targets[windowA], targetA);
    // rootA still makes its last commit when the test ends, so the device is made to work again
    // first.
    device->failingCommits = 0;
    device->removed = false;
}

TEST_F(DirectCompositionTest, FactoryCommitAndDeviceCheckRecover)
{
    auto root = factory->createVisualForHWND(windowA);
    const auto target = device->targets[windowA];
    // A working device is left alone: the target stays the same object.
    factory->checkDevice();
    EXPECT_EQ(device->targets[windowA], target);
    device->removed = true;
    // The check recovers as soon as the device is reported removed; no commit has to fail first.
    factory->checkDevice();
    EXPECT_EQ(device->lostDeviceReleases, 1);
    EXPECT_NE(device->targets[windowA], target);
    device->removed = false;
    EXPECT_TRUE(factory->commit());
    device->failingCommits = 1;
    EXPECT_FALSE(factory->commit());
    // A commit that fails while the device is not reported removed answers false but starts no
    // recovery.
    EXPECT_EQ(device->lostDeviceReleases, 1);
}

TEST_F(DirectCompositionTest, RedrawAreasFadeOverEveryUpdateAndEndAfterAQuarterSecond)
{
    auto root = factory->createVisualForHWND(windowA);
    // Turned on after the root exists, so the overlay has to be added to a root already on its
    // window.
    factory->setShowRedrawAreas(true);
    FakeCompositionVisual* fakeRoot = device->rootOf(windowA);
    ASSERT_EQ(fakeRoot->children.size(), 1u);
    FakeCompositionVisual* overlay = fakeRoot->children[0];
    EXPECT_EQ(overlay->content->width, 300);

    // Children go below the overlay.
    auto c = factory->createChildVisual(root, 40, 30);
    c->setPosition(10, 20);
    ASSERT_EQ(fakeRoot->children.size(), 2u);
    EXPECT_EQ(fakeRoot->children[1], overlay);

    std::vector<std::string> log;
    ASSERT_TRUE(root->update(CRect(0, 0, 8, 6), recorder(log)));
    ASSERT_TRUE(c->update(CRect(1, 2, 5, 6), recorder(log)));
    ASSERT_EQ(overlay->children.size(), 2u);
    // Added below the earlier areas; the child's area is offset by its position.
    FakeCompositionVisual* childArea = overlay->children[0];
    FakeCompositionVisual* rootArea = overlay->children[1];
    EXPECT_EQ(rootArea->offsetX, 0.f);
    // The child's position (10,20) plus the rectangle's corner (1,2) gives (11,22).
    EXPECT_EQ(childArea->offsetX, 11.f);
    EXPECT_EQ(childArea->offsetY, 22.f);
    // The area is a surface of one pixel scaled up: the rectangle from (1,2) to (5,6) is 4 by 4,
    // hence a scale of 4 both ways.
    EXPECT_EQ(fmt(childArea->transform), "[4,0,0,4,0,0]");
    EXPECT_EQ(childArea->content->width, 1);
    EXPECT_EQ(childArea->content->height, 1);
    ASSERT_EQ(rootArea->content->contexts.size(), 1u);
    // The pixel is drawn at the fake's surface offset (100,200). Root areas are yellow and child
    // areas red.
    EXPECT_EQ(rootArea->content->contexts[0]->calls(),
              (std::vector<std::string>{"setFillColor(rgba(255,255,0,255))", "drawRect((100,200,101,201),1)"}));
    EXPECT_EQ(childArea->content->contexts[0]->calls()[0], "setFillColor(rgba(255,0,0,255))");
    EXPECT_EQ(childArea->animations, 1);

    // The same rectangle again restarts its area.
    platform().advance(200);
    ASSERT_TRUE(root->update(CRect(0, 0, 8, 6), recorder(log)));
    EXPECT_EQ(overlay->children.size(), 2u);
    EXPECT_EQ(rootArea->animations, 2);
    platform().advance(60);
    // At 260 ms the child's area has passed its 250 ms, while the root's, restarted at 200, runs
    // until 450.
    ASSERT_EQ(overlay->children.size(), 1u);
    EXPECT_EQ(overlay->children[0], rootArea);
    const int commits = device->commits;
    platform().advance(200);
    EXPECT_TRUE(overlay->children.empty());
    // The last area ends before 460 ms, and its removal is sent to the device with one commit.
    EXPECT_EQ(device->commits, commits + 1);
    EXPECT_EQ(platform().runningTimerCount(), 0);

    // Off: the areas go without their end, the overlay leaves the root.
    ASSERT_TRUE(c->update(CRect(1, 2, 5, 6), recorder(log)));
    factory->setShowRedrawAreas(false);
    EXPECT_EQ(fakeRoot->children.size(), 1u);
    EXPECT_EQ(platform().runningTimerCount(), 0);
    Factory::removeVisualFromParent(c);
}

TEST_F(DirectCompositionTest, VisualsLeftBehindAreReported)
{
    auto root = factory->createVisualForHWND(windowA);
    auto c = factory->createChildVisual(root, 4, 4);
    // A child dropped without being detached still holds its parent.
    c = nullptr;
    // Taking the assertions also empties the list, so the next check sees only the root's.
    EXPECT_EQ(takeAssertions(), (std::vector<std::string>{"parent == nullptr"}));
    // The root and the visual it is each report it.
    root = nullptr;
    EXPECT_EQ(takeAssertions(), (std::vector<std::string>{"children.empty ()", "children.empty ()"}));
}

} // namespace
} // namespace LYRGUI::TestPlatform
