#pragma once
// Message id -> listener list, hashed with 64-bit FNV-1a into a power-of-two bucket
// count (8 at first, doubled when the load would pass 1.0). Lists are never removed
// and never move, so a list keeps dispatching while listeners register other ids.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/messages/messagelistenerlist.h"

namespace LYR3 {

class MessageListenerMap {
public:
    MessageListenerMap();

    MessageListenerList* find(std::string_view id) const;
    MessageListenerList& findOrCreate(std::string_view id);

    size_t size() const { return count; }
    size_t bucketCount() const { return buckets.size(); }

private:
    struct Entry {
        std::string id;
        std::unique_ptr<MessageListenerList> list;
    };
    size_t bucketOf(std::string_view id) const;
    void rehash(size_t newBucketCount);

    std::vector<std::vector<Entry>> buckets;
    size_t count = 0;
};

} // namespace LYR3
