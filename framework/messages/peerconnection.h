#pragma once
// The connected peer of an adapter's connection point: one peer at a time, held with a
// reference; messages go to it.
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iconnectionpoint.h"

namespace LYR3 {

class PeerConnection {
public:
    // kInternalError when other is null or a peer is connected already, else kResultOk.
    int32_t connect(IConnectionPoint* other);
    // kInvalidArgument when other is not the connected peer (compared by pointer;
    // null matches no peer), else releases the peer and answers kResultOk.
    int32_t disconnect(IConnectionPoint* other);
    // Hands message (which may be null) to the peer; its answer is ignored.
    void send(IHostMessage* message) const;

    IConnectionPoint* peer() const { return peer_.get(); }
    void reset() { peer_.reset(); }

private:
    InterfacePtr<IConnectionPoint> peer_;
};

} // namespace LYR3
