#pragma once
// The fixture of the curve-controller tests: an effect's controller half as a host
// drives it, one of its curve controllers over its parameters under a parent that logs
// what reaches it, and curve views made through the controller as the description
// machinery makes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/adapters/editcontrolleradapter.h"
#include "framework/editor/basecurvecontroller.h"
#include "tests/controls/controltestsupport.h"
#include "tests/support/effecthost.h"
#include "tests/support/effectviewsupport.h"

namespace LYRGUI::TestPlatform {

using Corvane::Lyr::CurveView;

struct MadeCurveController {
    LYR3::Controller::ParameterContainer* parameters;
    std::unique_ptr<Corvane::Lyr::BaseCurveController> controller;
};

// How to make one effect's curve controller: the effect's controller half, then the
// curve controller over that half's parameters.
struct CurveEffect {
    LYR3::Testing::CreateFunction createController;
    MadeCurveController (*make)(LYR3::Testing::ControllerHost& host, IController* parent);
};

template <class Curve, class Effect>
MadeCurveController makeCurveController(LYR3::Testing::ControllerHost& host, IController* parent)
{
    Effect& effect = static_cast<LYR3::Controller::EditControllerAdapter<Effect>*>(host.edit.get())->controller();
    return {effect.parameters().get(),
            std::make_unique<Curve>(parent, *effect.parameters(), effect.componentHandler())};
}

template <class Curve, class Effect>
CurveEffect curveEffect(LYR3::Testing::CreateFunction createController)
{
    return {createController, &makeCurveController<Curve, Effect>};
}

class CurveControllerTest : public ControlTest {
protected:
    // Each fixture's set-up, for its effect.
    void start(const CurveEffect& effect)
    {
        ControlTest::SetUp();
        host = std::make_unique<LYR3::Testing::ControllerHost>(effect.createController);
        MadeCurveController made = effect.make(*host, &parent);
        parameters = made.parameters;
        controller = std::move(made.controller);
    }
    void TearDown() override
    {
        controller.reset();
        ControlTest::TearDown();
    }

    // A "CurveView" from the controller, in the frame and sized.
    CurveView* addView(double width, double height)
    {
        auto* view =
            static_cast<CurveView*>(controller->createCustomView(customViewAttributes("CurveView"), &description));
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        frame->addView(view);
        view->setViewRect(CRect(0, 0, width, height));
        return view;
    }
    // A change from the host's side.
    void set(uint32_t id, double value) { host->edit->setParameterNormalizedValue(id, value); }

    static void expectCurve(const std::vector<float>& curve, const std::vector<float>& expected)
    {
        ASSERT_EQ(curve.size(), expected.size());
        expectCurveStart(curve, expected);
    }
    static void expectCurveStart(const std::vector<float>& curve, const std::vector<float>& expected)
    {
        ASSERT_GE(curve.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(curve[i], expected[i], 1e-4) << "column " << i;
    }

    std::unique_ptr<LYR3::Testing::ControllerHost> host;
    LYR3::Controller::ParameterContainer* parameters{nullptr};
    LoggingParentController parent;
    StubDescription description;
    std::unique_ptr<Corvane::Lyr::BaseCurveController> controller;
};

// The fixture of one effect's own curve tests.
template <class Curve, class Effect, LYR3::Testing::CreateFunction createController>
class EffectCurveTest : public CurveControllerTest {
protected:
    void SetUp() override { start(curveEffect<Curve, Effect>(createController)); }
};

} // namespace LYRGUI::TestPlatform
