#pragma once
// The tie from Sync to Speed in a tempo-synced effect's controller: a listener on Sync
// that hands Sync's new normalized value to the controller's Speed rebuild
// (updateSyncedSpeedForm), and leaves Sync again when the controller goes, since editors
// may keep the parameter container a little longer.
#include <functional>
#include <memory>

#include "framework/controller/parametercontainer.h"
#include "framework/controller/functionparameterlistener.h"

namespace Corvane::Lyr {

class SyncSpeedListener {
public:
    using Update = std::function<void(double syncValue)>;

    SyncSpeedListener() = default;
    SyncSpeedListener(const SyncSpeedListener&) = delete;
    SyncSpeedListener& operator=(const SyncSpeedListener&) = delete;
    ~SyncSpeedListener();

    // Attaches a new listener (replacing an earlier one) to sync before sync goes into
    // container: it then comes ahead of the container's own listener, so Speed is rebuilt
    // before the host hears of the Sync edit.
    void attach(LYR3::Controller::Parameter& sync, const std::shared_ptr<LYR3::Controller::ParameterContainer>& container,
                Update update);

private:
    void detach();

    std::weak_ptr<LYR3::Controller::ParameterContainer> container_;
    LYR3::ParamID syncId_ = 0;
    std::shared_ptr<LYR3::Controller::ParameterListener> listener_;
};

} // namespace Corvane::Lyr
