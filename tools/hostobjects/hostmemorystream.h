#pragma once
// A host byte stream in memory, optionally offering IStreamAttributeSource with
// the attributes state writers read ("Name", "FileName", "StateType").
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/ibstream.h"
#include "tools/hostobjects/attributestore.h"

namespace LYR3::Host {

class HostMemoryStream : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>,
                                                    QIM::Directly<IHostStream, IStreamAttributeSource>> {
public:
    // withAttributes false: the stream answers no IStreamAttributeSource query.
    static InterfacePtr<HostMemoryStream> make(bool withAttributes = false) {
        return InterfacePtr<HostMemoryStream>::adopt(new HostMemoryStream(withAttributes));
    }
    static InterfacePtr<HostMemoryStream> withBytes(std::vector<uint8_t> bytes, bool withAttributes = false) {
        auto s = make(withAttributes);
        s->bytes_ = std::move(bytes);
        return s;
    }

    int32_t queryInterface(const IdBytes iid, void** obj) override;

    // A read past the end delivers what is there (possibly 0 bytes) and succeeds.
    int32_t read(void* data, int32_t size, int32_t* bytesRead) override;
    // Grows the stream; a position past the end leaves a zero-filled gap.
    int32_t write(const void* data, int32_t size, int32_t* bytesWritten) override;
    // Set: position; current: position + offset; end: size + offset (offset <= 0 to go
    // back). A resulting negative position answers kInvalidArgument.
    int32_t seek(int64_t position, int32_t mode, int64_t* newPosition) override;
    int32_t tell(int64_t* position) override;

    int32_t fileName(String128 name) override;
    IAttributeStore* attributes() override { return store_.get(); }

    AttributeStore& store() const { return *store_; }
    void setName(const std::string& utf8) { store_->setUtf8Text("Name", utf8); }
    void setFileName(const std::string& utf8) { store_->setUtf8Text("FileName", utf8); }
    void setStateType(const std::string& utf8) { store_->setUtf8Text("StateType", utf8); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    int64_t position() const { return position_; }
    void rewind() { position_ = 0; }

    // Faults a host may show: reads that deliver at most n bytes each (-1: no limit),
    // and calls that fail outright.
    void setReadChunkLimit(int32_t n) { readChunkLimit_ = n; }
    void setFailReads(bool fail) { failReads_ = fail; }
    void setFailWrites(bool fail) { failWrites_ = fail; }
    void setFailSeeks(bool fail) { failSeeks_ = fail; }

private:
    explicit HostMemoryStream(bool withAttributes) : withAttributes_(withAttributes), store_(AttributeStore::make()) {}

    bool withAttributes_;
    InterfacePtr<AttributeStore> store_;
    std::vector<uint8_t> bytes_;
    int64_t position_ = 0;
    int32_t readChunkLimit_ = -1;
    bool failReads_ = false;
    bool failWrites_ = false;
    bool failSeeks_ = false;
};

} // namespace LYR3::Host
