#pragma once
// Keeps a list parameter in step with one on/off parameter per list entry, so the
// editor can show the list as radio buttons: exactly the current entry's button is on
// and read-only (it cannot be pressed off), pressing another selects its entry, and a
// button's edit reaches the host as an edit of the list parameter.
#include <vector>

#include "framework/controller/parameter.h"
#include "framework/controller/parameterlistener.h"

namespace Corvane::Lyr {

class ParamGroupHandler : public LYR3::Controller::ParameterListenerAdapter {
public:
    using Parameter = LYR3::Controller::Parameter;

    ParamGroupHandler() = default;
    ParamGroupHandler(const ParamGroupHandler&) = delete;
    ParamGroupHandler& operator=(const ParamGroupHandler&) = delete;
    // Leaves its parameters: an editor may keep them a little longer than the handler.
    // Declare the handler after the buttons it holds, so it goes first.
    ~ParamGroupHandler() override { detach(); }

    // Set-up (in initParameters, with the list parameter already in the container):
    // listens to the list parameter and to each member (member i stands for entry i),
    // then writes the members from the list's current value. Replaces an earlier
    // set-up, leaving its parameters first when still attached. A null list parameter
    // leaves the handler inactive.
    void setup(Parameter* listParameter, std::vector<Parameter*> members);
    // Tear-down (in onTerminate): leaves the list parameter and every member. The
    // parameters are kept, so attach() can listen to them again.
    void detach();
    // Listens again to the parameters of the last set-up and writes the members;
    // nothing when attached already or never set up.
    void attach();
    bool isAttached() const { return attached_; }

    Parameter* listParameter() const { return list_; }
    const std::vector<Parameter*>& members() const { return members_; }

    void onBeginEdit(const Parameter& parameter) override;
    void onEndEdit(const Parameter& parameter) override;
    void onValueChanged(const Parameter& parameter) override;

private:
    // The member's entry index, or -1.
    int memberIndex(const Parameter& parameter) const;
    void writeMembers();

    Parameter* list_ = nullptr;
    std::vector<Parameter*> members_;
    bool busy_ = false;
    bool attached_ = false;
};

} // namespace Corvane::Lyr
