#pragma once
// Messages between the two halves of an effect, through the host.
#include "framework/base/funknown.h"

namespace LYR3 {

// Keys are zero-terminated 8-bit texts compared byte for byte. Every operation answers
// kResultOk on success; a get of a missing key answers kResultFalse.
class IAttributeStore : public FUnknown {
public:
    virtual int32_t setInteger(const char* key, int64_t value) = 0;                  // 3
    virtual int32_t getInteger(const char* key, int64_t* value) = 0;                 // 4
    virtual int32_t setFloat(const char* key, double value) = 0;                     // 5
    virtual int32_t getFloat(const char* key, double* value) = 0;                    // 6
    // Zero-terminated UTF-16 text.
    virtual int32_t setText(const char* key, const char16_t* text) = 0;              // 7
    // Fills the buffer of sizeInBytes bytes with zero-terminated UTF-16 text (cut to fit).
    virtual int32_t getText(const char* key, char16_t* buffer, uint32_t sizeInBytes) = 0; // 8
    virtual int32_t setBinary(const char* key, const void* data, uint32_t size) = 0; // 9
    // The pointer stays valid until the attribute changes or the store goes.
    virtual int32_t getBinary(const char* key, const void** data, uint32_t* size) = 0; // 10

    static const FUID iid; // chosen by us
};

// The host's message object; its class id equals its interface id.
class IHostMessage : public FUnknown {
public:
    virtual const char* messageId() = 0;              // 3
    virtual void setMessageId(const char* id) = 0;    // 4
    // No reference is added for the caller.
    virtual IAttributeStore* attributes() = 0;        // 5

    static const FUID iid;
};

class IConnectionPoint : public FUnknown {
public:
    virtual int32_t connectPeer(IConnectionPoint* other) = 0;    // 3
    virtual int32_t disconnectPeer(IConnectionPoint* other) = 0; // 4
    virtual int32_t receiveMessage(IHostMessage* message) = 0;   // 5

    static const FUID iid;
};

} // namespace LYR3
