#pragma once
// The host's attribute store: integer, float, text and binary values by 8-bit key.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/base/implementsimpl.h"
#include "framework/base/interfaceptr.h"
#include "framework/interfaces/iconnectionpoint.h"

namespace LYR3::Host {

class AttributeStore
    : public QIM::ImplementsImpl<QIM::Detail::QueryInterfaceEnd<QIM::Detail::RefCounted>, QIM::Directly<IAttributeStore>> {
public:
    static InterfacePtr<AttributeStore> make() { return InterfacePtr<AttributeStore>::adopt(new AttributeStore); }

    // A get answers kResultFalse for a missing key or one of another kind, and
    // kInvalidArgument for a null key or out pointer.
    int32_t setInteger(const char* key, int64_t value) override;
    int32_t getInteger(const char* key, int64_t* value) override;
    int32_t setFloat(const char* key, double value) override;
    int32_t getFloat(const char* key, double* value) override;
    int32_t setText(const char* key, const char16_t* text) override;
    // Cuts the text to fit the buffer and always terminates it; a buffer of less
    // than one unit answers kInvalidArgument.
    int32_t getText(const char* key, char16_t* buffer, uint32_t sizeInBytes) override;
    int32_t setBinary(const char* key, const void* data, uint32_t size) override;
    int32_t getBinary(const char* key, const void** data, uint32_t* size) override;

    // Convenience for hosts and tests.
    bool setUtf8Text(const std::string& key, const std::string& utf8);
    std::optional<int64_t> integer(const std::string& key) const;
    std::optional<double> floating(const std::string& key) const;
    std::optional<std::u16string> text(const std::string& key) const;
    std::optional<std::vector<uint8_t>> binary(const std::string& key) const;
    bool contains(const std::string& key) const { return values_.count(key) != 0; }
    size_t count() const { return values_.size(); }
    void remove(const std::string& key) { values_.erase(key); }

private:
    AttributeStore() = default;
    using Value = std::variant<int64_t, double, std::u16string, std::vector<uint8_t>>;
    template <class T>
    const T* find(const char* key) const;
    std::map<std::string, Value> values_;
};

} // namespace LYR3::Host
