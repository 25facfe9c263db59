#pragma once
// A parameter listener made of four callables, each optional: the form in which a
// controller ties a parameter to one of its own operations (Sync rebuilding Speed, for
// example). Attach the result to a parameter's listener list and keep it alive, by its
// shared pointer, for as long as it is attached.
#include <functional>
#include <memory>

#include "framework/controller/parameterlistener.h"

namespace LYR3::Controller {

class ParameterListener : public IParameterListener {
public:
    using Callback = std::function<void(const Parameter&)>;

    // The listener attaches itself to nothing.
    static std::shared_ptr<ParameterListener> bind(Callback valueChanged, Callback beginEdit = {},
                                                   Callback endEdit = {}, Callback infoChanged = {}) {
        auto listener = std::make_shared<ParameterListener>();
        listener->valueChanged_ = std::move(valueChanged);
        listener->beginEdit_ = std::move(beginEdit);
        listener->endEdit_ = std::move(endEdit);
        listener->infoChanged_ = std::move(infoChanged);
        return listener;
    }

    void onBeginEdit(const Parameter& p) override { call(beginEdit_, p); }
    void onEndEdit(const Parameter& p) override { call(endEdit_, p); }
    void onValueChanged(const Parameter& p) override { call(valueChanged_, p); }
    void onInfoChanged(const Parameter& p) override { call(infoChanged_, p); }

private:
    static void call(const Callback& f, const Parameter& p) {
        if (f)
            f(p);
    }

    Callback valueChanged_;
    Callback beginEdit_;
    Callback endEdit_;
    Callback infoChanged_;
};

} // namespace LYR3::Controller
