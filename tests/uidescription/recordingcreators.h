/*
 * Recorders append text entries to one CallLog that the test owns and hands to them by reference,
 * so entries from different objects stand in the order in which the calls came. The creators reach
 * the factory through CreatorScope, which registers them in its constructor and takes them out in
 * its destructor, so they must outlive the scope. The log must outlive the recorders too, since a
 * controller still writes to it while it is being destroyed. Sub-controllers write to the same log
 * and are told apart by the name in front of their entries.
 */
#pragma once
// View creators and a controller that log what the factory and the description ask
// of them, so that tests see the order of creation, attribute walks and checks.
#include <string>
#include <vector>

#include "lyrgui/lib/cviewcontainer.h"
#include "lyrgui/uidescription/icontroller.h"
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiattributes.h"
#include "lyrgui/uidescription/uiviewfactory.h"

namespace LYRGUI::TestPlatform {

using CallLog = std::vector<std::string>;

// The "id" attribute names a node in the logs.
inline std::string idOf(const UIAttributes& attributes)
{
    // A node without an id is logged as "?", so its entry stays in the sequence and no null
    // pointer is read.
    const std::string* id = attributes.findValue("id");
    return id ? *id : "?";
}

class RecordingCreator : public ViewCreatorAdapter {
public:
    // Both names are kept as bare pointers and the log as a reference, so string literals and a
    // log declared before the creator are what fits here.
    RecordingCreator(const char* name, const char* base, CallLog& log, bool container = true)
        : name(name), base(base), log(log), container(container)
    {
    }
    const char* viewClassName() const override { return name; }
    const char* baseClassName() const override { return base; }
    CView* create(const UIAttributes& attributes, const IUIDescription*) const override
    {
        log.push_back(std::string("create ") + name + " " + idOf(attributes));
        return container ? new CViewContainer(CRect()) : new CView(CRect());
    }
    bool applyAttributes(CView*, const UIAttributes& attributes, const IUIDescription*) const override
    {
        // The name is the creator's own, not the class of the view, so a walk over base classes
        // leaves one entry for each recording creator it calls. With a creator "X", id "a" and
        // size "1, 2" the entry reads "apply X size=1, 2".
        std::string entry = std::string("apply ") + name;
        for (const auto& [key, value] : attributes)
            if (key != "id" && key != "class")
                entry += " " + key + "=" + value;
        log.push_back(entry);
        // The entry is already written at this point, so a refused call shows in the log as well.
        return !refuse;
    }

    const char* name;
    const char* base;
    CallLog& log;
    bool container;
    bool refuse{false};
};

// Registers the creators for the test's time only; a built-in creator of the same
// name steps aside meanwhile and comes back afterwards.
class CreatorScope {
public:
    explicit CreatorScope(std::initializer_list<const IViewCreator*> list) : creators(list)
    {
        for (const IViewCreator* c : creators) {
            // The holder of the name has to go before the new creator is registered, and it is
            // remembered so that the destructor can put it back.
            if (const IViewCreator* existing = UIViewFactory::findCreator(c->viewClassName())) {
                displaced.push_back(existing);
                UIViewFactory::unregisterCreator(*existing);
            }
            UIViewFactory::registerCreator(*c);
        }
    }
    ~CreatorScope()
    {
        // The test's creators leave first, which frees their names for the displaced ones.
        for (const IViewCreator* c : creators)
            UIViewFactory::unregisterCreator(*c);
        for (const IViewCreator* c : displaced)
            UIViewFactory::registerCreator(*c);
    }

private:
    std::vector<const IViewCreator*> creators;
    std::vector<const IViewCreator*> displaced;
};

class RecordingController : public IController {
public:
    explicit RecordingController(CallLog& log, std::string name = "C") : log(log), name(std::move(name)) {}
    void onValueChanged(CControl*) override {}
    CView* createCustomView(const UIAttributes& attributes, const IUIDescription*) override
    {
        log.push_back(name + ".custom " + idOf(attributes));
        return nullptr;
    }
    CView* verifyView(CView* view, const UIAttributes& attributes, const IUIDescription*) override
    {
        log.push_back(name + ".verify " + idOf(attributes));
        // The reference is given up here because the caller gets null and has no pointer left to
        // release. Nodes without an id compare as "?".
        if (idOf(attributes) == dropId) {
            view->release();
            return nullptr;
        }
        return view;
    }
    IController* createSubController(std::string_view subName, const IUIDescription*) override
    {
        log.push_back(name + ".sub " + std::string(subName));
        if (subName == "none")
            return nullptr;
        // The caller owns the new controller, and its ".gone" entry shows when it was deleted. The
        // dropId is copied now, so a later change in the parent does not reach it.
        auto* sub = new RecordingController(log, std::string(subName));
        sub->dropId = dropId;
        return sub;
    }
    ~RecordingController() noexcept override { log.push_back(name + ".gone"); }

    CallLog& log;
    std::string name;
    std::string dropId;
};

} // namespace LYRGUI::TestPlatform
