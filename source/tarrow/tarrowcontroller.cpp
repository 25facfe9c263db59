#include "source/tarrow/tarrowcontroller.h"

#include <cstdint>

#include "source/tarrow/tarrowparameters.h"

namespace Corvane::Lyr::Tarrow {

namespace {

using namespace LYR3::Controller;

// Mode's value 0 reads "Note On", value 1 "Note Off".
constexpr ParameterDeclaration kParameters[kParameterCount] = {
    {kAttackId, "Attack", "Attack", "ms", kControllerDefault, rangeForm(0.0, 500.0, 0)},
    {kHoldId, "Hold Mode", "Hold", "sec", kControllerDefault, rangeForm(0.01, 3.0, 3)},
    {kReleaseId, "Release", "Release", "sec", kControllerDefault, rangeForm(0.0, 3.0, 3)},
    {kModeId, "Mode", "Mode", "", kControllerDefault, onOffForm("Note On", "Note Off")},
    {kNoteToAttackId, "Note To Attack", "Note To Attack", "", kControllerDefault, rangeForm(0.0, 127.0, 0)},
    {kNoteToReleaseId, "Note To Release", "Note To Release", "", kControllerDefault, rangeForm(0.0, 127.0, 0)},
    {kVelocityToVcaId, "Velocity To Vca", "Velocity To Vca", "", kControllerDefault, rangeForm(0.0, 127.0, 0)},
    {kBypassId, "Bypass", "", "", 0.0, kOffOn, ParameterRole::Bypass},
};

} // namespace

// The processor's 'aTrw' bank (values by id, Bypass from the header's flag), else the
// framework state record from the same position. A bank whose current program is not
// among its programs is no state of ours.
const LYR3::Controller::ControllerDescription kControllerDescription{kParameters, kChunkId, kBypassId, kParameterCount};

} // namespace Corvane::Lyr::Tarrow
