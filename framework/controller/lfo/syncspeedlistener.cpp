#include "framework/controller/lfo/syncspeedlistener.h"

#include <utility>

namespace Corvane::Lyr {

SyncSpeedListener::~SyncSpeedListener() { detach(); }

void SyncSpeedListener::attach(LYR3::Controller::Parameter& sync,
                               const std::shared_ptr<LYR3::Controller::ParameterContainer>& container, Update update)
{
    detach();
    container_ = container;
    syncId_ = sync.id();
    listener_ = LYR3::Controller::ParameterListener::bind(
        [update = std::move(update)](const LYR3::Controller::Parameter& p) {
            if (update)
                update(p.normalizedValue());
        });
    sync.addListener(listener_.get());
}

void SyncSpeedListener::detach()
{
    if (!listener_)
        return;
    if (const std::shared_ptr<LYR3::Controller::ParameterContainer> container = container_.lock())
        if (LYR3::Controller::Parameter* sync = container->parameterById(syncId_))
            sync->removeListener(listener_.get());
    listener_.reset();
}

} // namespace Corvane::Lyr
