#include "framework/messages/peerconnection.h"

namespace LYR3 {

int32_t PeerConnection::connect(IConnectionPoint* other)
{
    if (!other || peer_)
        return kInternalError;
    peer_ = InterfacePtr<IConnectionPoint>::share(other);
    return kResultOk;
}

int32_t PeerConnection::disconnect(IConnectionPoint* other)
{
    if (other != peer_.get())
        return kInvalidArgument;
    peer_.reset();
    return kResultOk;
}

void PeerConnection::send(IHostMessage* message) const
{
    if (peer_)
        peer_->receiveMessage(message);
}

} // namespace LYR3
