// The view factory: class lookup with first registration winning, creator chains
// and their walk, variables in values, and the creator-name attribute.
#include <gtest/gtest.h>

#include <algorithm>

#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/detail/uivariablenode.h"
#include "lyrgui/uidescription/uidescription.h"
#include "tests/uidescription/documentbuilder.h"
#include "tests/uidescription/recordingcreators.h"
#include "tests/uidescription/uidtestplatform.h"

namespace LYRGUI::TestPlatform {
namespace {

using namespace LYRGUI::Detail;

// The creators form the chain TKnob, TControl, TView, with CViewContainer also resting on TView
// and TOrphan naming a base that isn't registered. Member order matters: the log comes before the
// creators that write to it, the creators before the scope that lists them, and the views last, so
// that on destruction the views go first and the log goes last.
class ViewFactoryTest : public UIDescTest {
protected:
    CallLog log;
    RecordingCreator view{"TView", nullptr, log, false};
    RecordingCreator container{"CViewContainer", "TView", log};
    RecordingCreator control{"TControl", "TView", log, false};
    RecordingCreator knob{"TKnob", "TControl", log, false};
    RecordingCreator orphan{"TOrphan", "TMissing", log, false};
    CreatorScope scope{&view, &container, &control, &knob, &orphan};
    UIViewFactory& factory = *defaultViewFactory();

    // Passes on the factory's result, null included. The reference that comes with a new view is
    // kept in the fixture, so tests can use the plain pointer until they end.
    CView* make(Pairs pairs, const IUIDescription* description = nullptr)
    {
        CView* made = factory.createView(*attributeSet(pairs), description);
        if (made)
            owned.push_back(SharedPointer<CView>::adopt(made));
        return made;
    }
    std::vector<SharedPointer<CView>> owned;
};

TEST_F(ViewFactoryTest, classesAndTheirChains)
{
    // Attributes without a class give a CViewContainer. A class that is present but empty is not
    // treated as missing: like an unknown one, it gives no view.
    CView* plain = make({{"id", "a"}});
    ASSERT_TRUE(plain);
    EXPECT_TRUE(dynamic_cast<CViewContainer*>(plain));
    EXPECT_EQ(make({{"class", ""}}), nullptr);
    EXPECT_EQ(make({{"class", "Nobody"}}), nullptr);
    EXPECT_STREQ(UIViewFactory::creatorNameOfView(plain), "CViewContainer");
    // Beyond equal text, the pointer must be the creator's own, so a creator has to outlive the
    // views that carry its name.
    EXPECT_EQ(UIViewFactory::creatorNameOfView(plain), container.viewClassName());

    log.clear();
    make({{"class", "TKnob"}, {"id", "k"}, {"size", "1"}});
    // One creator makes the view, then the attributes go through the chain from the derived class
    // to its base, and each creator sees the same values.
    EXPECT_EQ(log, (CallLog{"create TKnob k", "apply TKnob size=1", "apply TControl size=1", "apply TView size=1"}));

    log.clear();
    // A creator that refuses the attributes ends the walk, so TControl and TView aren't asked, yet
    // the view made before that is still returned.
    knob.refuse = true;
    EXPECT_TRUE(make({{"class", "TKnob"}, {"id", "k"}}));
    EXPECT_EQ(log, (CallLog{"create TKnob k", "apply TKnob"}));

    log.clear();
    // A base name that finds no creator simply ends the chain after TOrphan; the view is still
    // created and given its attributes.
    make({{"class", "TOrphan"}, {"id", "o"}});
    EXPECT_EQ(log, (CallLog{"create TOrphan o", "apply TOrphan"}));
}

TEST_F(ViewFactoryTest, valuesThatNameAVariableTakeItsText)
{
    auto description = adoptNew<UIDescription>(ResourceDescription("v.uidesc"));
    auto root = makeRoot();
    addNode<UIVariableNode>(section(*root, "variables"), "var", {{"name", "width"}, {"value", "120"}});
    ASSERT_TRUE(UIDescriptionTestAccess::adoptRoot(*description, root));
    // A value is replaced just when the whole of it is a variable's name: "width" becomes 120, but
    // "width2" stays as written although it begins with that name.
    make({{"class", "TView"}, {"a", "width"}, {"b", "width2"}}, description.get());
    EXPECT_EQ(log.back(), "apply TView a=120 b=width2");
    // Without a description there are no variables, so the name itself reaches the creator.
    make({{"class", "TView"}, {"a", "width"}});
    EXPECT_EQ(log.back(), "apply TView a=width");
}

TEST_F(ViewFactoryTest, registrationAndForeignViews)
{
    RecordingCreator second{"TKnob", "TView", log};
    // The class name is taken, so this registration has no effect and knob keeps its place.
    UIViewFactory::registerCreator(second);
    EXPECT_EQ(UIViewFactory::findCreator("TKnob"), &knob);
    // Removal goes by class name and not by object: passing second takes out knob, the creator
    // registered under that name.
    UIViewFactory::unregisterCreator(second);
    EXPECT_EQ(UIViewFactory::findCreator("TKnob"), nullptr);
    EXPECT_EQ(UIViewFactory::findCreator(static_cast<const char*>(nullptr)), nullptr);
    // Puts the fixture's creator back so that the registry again matches what the scope was set up
    // with.
    UIViewFactory::registerCreator(knob);

    // A view made with new has no creator name. Applying attributes to it fails until a class is
    // stated, and stating an unknown class fails without leaving a name behind.
    auto foreign = SharedPointer<CView>::adopt(new CView(CRect()));
    EXPECT_EQ(UIViewFactory::creatorNameOfView(foreign), nullptr);
    EXPECT_FALSE(factory.applyViewAttributes(foreign, UIAttributes(), nullptr));
    EXPECT_FALSE(factory.applyAttributesAsClass(foreign, "Nobody", UIAttributes(), nullptr));
    EXPECT_EQ(UIViewFactory::creatorNameOfView(foreign), nullptr);
    log.clear();
    // Applying as a known class also records that class on the view. This is what lets the next
    // call, which names no class, find the TControl chain.
    EXPECT_TRUE(factory.applyAttributesAsClass(foreign, "TControl", *attributeSet({{"x", "1"}}), nullptr));
    EXPECT_STREQ(UIViewFactory::creatorNameOfView(foreign), "TControl");
    EXPECT_TRUE(factory.applyViewAttributes(foreign, *attributeSet({{"y", "2"}}), nullptr));
    EXPECT_EQ(log, (CallLog{"apply TControl x=1", "apply TView x=1", "apply TControl y=2", "apply TView y=2"}));
    EXPECT_STREQ(knob.displayName(), "TKnob");
}

TEST_F(ViewFactoryTest, theListingKeepsTheOrderOfRegistration)
{
    using List = std::vector<const IViewCreator*>;
    // Creators registered elsewhere may come earlier in the listing, so just its tail is compared.
    // The minimum keeps the start iterator inside a list shorter than the count.
    const auto last = [](size_t count) {
        const List all = UIViewFactory::registeredCreators();
        return List(all.end() - static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end());
    };
    EXPECT_EQ(last(5), (List{&view, &container, &control, &knob, &orphan}));
    RecordingCreator second{"TKnob", "TView", log};
    UIViewFactory::registerCreator(second);
    EXPECT_EQ(last(5), (List{&view, &container, &control, &knob, &orphan})) << "a taken name adds nothing";
    UIViewFactory::unregisterCreator(second);
    EXPECT_EQ(last(4), (List{&view, &container, &control, &orphan})) << "the name's holder goes";
    // A creator that is registered again joins at the end and doesn't return to its former
    // position, so knob now follows orphan.
    UIViewFactory::registerCreator(knob);
    const List all = UIViewFactory::registeredCreators();
    EXPECT_EQ(last(5), (List{&view, &container, &control, &orphan, &knob}));
    EXPECT_EQ(std::count(all.begin(), all.end(), &knob), 1);
}

TEST_F(ViewFactoryTest, aDescriptionWithoutAFactoryUsesTheDefault)
{
    auto description = adoptNew<UIDescription>(ResourceDescription("d.uidesc"));
    // Pointers are compared: the description has to hand out the shared default factory itself.
    EXPECT_EQ(description->viewFactory(), defaultViewFactory());
}

} // namespace
} // namespace LYRGUI::TestPlatform
