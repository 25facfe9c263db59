/*
 * Keeps values of four kinds under string keys in one map. The interface methods answer result
 * codes and fill out pointers, while the host's own accessors answer optionals; both read through
 * find, so the kind is checked in one place. A setter replaces whatever the key held, its kind
 * included, so an integer set over a text makes later text reads fail.
 */
#include "tools/hostobjects/attributestore.h"

#include "framework/base/textconvert.h"
#include "framework/base/textfield.h"

namespace LYR3::Host {

// Asks the variant for exactly T, with no conversion: an integer 3 is not found as a double. The
// pointer leads into the map, so it holds only until the key is set again or removed.
template <class T>
const T* AttributeStore::find(const char* key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t AttributeStore::setInteger(const char* key, int64_t value) {
    if (!key)
        return kInvalidArgument;
    values_[key] = value;
    return kResultOk;
}

int32_t AttributeStore::getInteger(const char* key, int64_t* value) {
    if (!key || !value)
        return kInvalidArgument;
    const auto* v = find<int64_t>(key);
    if (!v)
        return kResultFalse;
    *value = *v;
    return kResultOk;
}

int32_t AttributeStore::setFloat(const char* key, double value) {
    if (!key)
        return kInvalidArgument;
    values_[key] = value;
    return kResultOk;
}

int32_t AttributeStore::getFloat(const char* key, double* value) {
    if (!key || !value)
        return kInvalidArgument;
    const auto* v = find<double>(key);
    if (!v)
        return kResultFalse;
    *value = *v;
    return kResultOk;
}

int32_t AttributeStore::setText(const char* key, const char16_t* text) {
    if (!key || !text)
        return kInvalidArgument;
    values_[key] = std::u16string(text);
    return kResultOk;
}

int32_t AttributeStore::getText(const char* key, char16_t* buffer, uint32_t sizeInBytes) {
    if (!key || !buffer || sizeInBytes < sizeof(char16_t))
        return kInvalidArgument;
    const auto* v = find<std::u16string>(key);
    if (!v)
        return kResultFalse;
    // The size comes in bytes but the copy counts UTF-16 units: 7 bytes make 3 units, room for two
    // and the terminator.
    copyUtf16Truncated(*v, buffer, sizeInBytes / sizeof(char16_t));
    return kResultOk;
}

int32_t AttributeStore::setBinary(const char* key, const void* data, uint32_t size) {
    // Null data with size 0 is let through and stores an empty value, so the key then exists.
    if (!key || (!data && size > 0))
        return kInvalidArgument;
    const auto* bytes = static_cast<const uint8_t*>(data);
    values_[key] = std::vector<uint8_t>(bytes, bytes + size);
    return kResultOk;
}

// Hands out the stored bytes without a copy: they stay the store's, and the pointer is good until
// the key is set again or removed.
int32_t AttributeStore::getBinary(const char* key, const void** data, uint32_t* size) {
    if (!key || !data || !size)
        return kInvalidArgument;
    const auto* v = find<std::vector<uint8_t>>(key);
    if (!v)
        return kResultFalse;
    *data = v->data();
    *size = static_cast<uint32_t>(v->size());
    return kResultOk;
}

bool AttributeStore::setUtf8Text(const std::string& key, const std::string& utf8) {
    // Converted before the map is touched, so a failed conversion leaves an earlier value in
    // place.
    auto converted = utf8ToUtf16(utf8);
    if (!converted)
        return false;
    values_[key] = std::move(*converted);
    return true;
}

std::optional<int64_t> AttributeStore::integer(const std::string& key) const {
    if (const auto* v = find<int64_t>(key.c_str()))
        return *v;
    return std::nullopt;
}

std::optional<double> AttributeStore::floating(const std::string& key) const {
    if (const auto* v = find<double>(key.c_str()))
        return *v;
    return std::nullopt;
}

std::optional<std::u16string> AttributeStore::text(const std::string& key) const {
    if (const auto* v = find<std::u16string>(key.c_str()))
        return *v;
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> AttributeStore::binary(const std::string& key) const {
    if (const auto* v = find<std::vector<uint8_t>>(key.c_str()))
        return *v;
    return std::nullopt;
}

} // namespace LYR3::Host
