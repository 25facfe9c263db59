#pragma once
// Adapts the host's byte stream to LYR3::IO::IStream for the length of one host call.
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/ibstream.h"
#include "framework/io/istream.h"

namespace LYR3::IO {

class IBStreamWrapper : public IStream {
public:
    // Takes over the reference the caller added.
    explicit IBStreamWrapper(InterfacePtr<IHostStream> stream) : stream_(std::move(stream)) {}
    // Adds a reference of its own to stream (which may be null: every call then fails).
    static IBStreamWrapper sharing(IHostStream* stream) { return IBStreamWrapper(InterfacePtr<IHostStream>::share(stream)); }

    IBStreamWrapper(IBStreamWrapper&&) = default;
    IBStreamWrapper& operator=(IBStreamWrapper&&) = default;

    StreamResult read(const StreamBuffer& buffer) override;
    StreamResult write(const StreamBuffer& buffer) override;
    StreamResult seek(int32_t mode, int64_t offset) override;
    StreamResult tell() override;

    IHostStream* hostStream() const { return stream_.get(); }

private:
    InterfacePtr<IHostStream> stream_;
};

} // namespace LYR3::IO
