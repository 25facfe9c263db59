/*
 * Ties a list parameter to its member parameters by listening to all of them through one object. A
 * change of the list rewrites the members; a change of a member first moves the list to that
 * member's index and then rewrites the members. While the members are written, busy_ makes the
 * handler ignore the notifications its own writes cause.
 */
#include "framework/controller/paramgrouphandler.h"

#include "framework/base/saturate.h"

namespace Corvane::Lyr {

void ParamGroupHandler::setup(Parameter* listParameter, std::vector<Parameter*> members) {
    // Must come first: detach() needs the old list_ and members_ to remove this listener from
    // them.
    detach();
    list_ = listParameter;
    members_.clear();
    // Null members are dropped before the indices are fixed: an entry's index is its place among
    // those kept.
    for (Parameter* m : members)
        if (m)
            members_.push_back(m);
    attach();
}

void ParamGroupHandler::detach() {
    if (!attached_)
        return;
    // list_ needs no null test, since attached_ becomes true only after attach() has found a list.
    list_->removeListener(this);
    for (Parameter* m : members_)
        m->removeListener(this);
    attached_ = false;
}

void ParamGroupHandler::attach() {
    if (attached_ || !list_)
        return;
    list_->addListener(this);
    for (Parameter* m : members_)
        m->addListener(this);
    attached_ = true;
    // Called directly, as if the list had just changed, so the members match it from the start.
    onValueChanged(*list_);
}

int ParamGroupHandler::memberIndex(const Parameter& parameter) const {
    for (size_t i = 0; i < members_.size(); ++i)
        if (members_[i] == &parameter)
            return int(i);
    return -1;
}

void ParamGroupHandler::onBeginEdit(const Parameter& parameter) {
    // The list's own edits are passed over, so the startEdit() made here is not answered with
    // another.
    if (list_ && &parameter != list_ && memberIndex(parameter) >= 0)
        list_->startEdit();
}

void ParamGroupHandler::onEndEdit(const Parameter& parameter) {
    if (list_ && &parameter != list_ && memberIndex(parameter) >= 0)
        list_->finishEdit();
}

void ParamGroupHandler::onValueChanged(const Parameter& parameter) {
    if (busy_ || !list_)
        return;
    if (&parameter == list_) {
        writeMembers();
        return;
    }
    const int i = memberIndex(parameter);
    if (i < 0)
        return;
    // Any change of a member selects its entry; the members are then written even when
    // the list value stayed (the selected entry pressed again).
    list_->setNormalizedValue(list_->toNormalized(double(i)));
    writeMembers();
}

void ParamGroupHandler::writeMembers() {
    // The plain value is the entry index. With three members, a value of 1 selects the second, and
    // 5 or -1 selects none.
    const int32_t k = saturatingTrunc(list_->toPlain(list_->normalizedValue()));
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{busy_};
    // The guard clears the flag on every way out, an exception included; left set, it would
    // silence the handler for good.
    busy_ = true;
    for (size_t i = 0; i < members_.size(); ++i) {
        const bool selected = int64_t(i) == int64_t(k);
        members_[i]->setNormalizedValue(selected ? 1.0 : 0.0);
        members_[i]->setFlagBit1(selected);
    }
}

} // namespace Corvane::Lyr
