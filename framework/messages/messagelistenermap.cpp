#include "framework/messages/messagelistenermap.h"

#include "framework/messages/fnv1a.h"

namespace LYR3 {

MessageListenerMap::MessageListenerMap() : buckets(8) {}

size_t MessageListenerMap::bucketOf(std::string_view id) const
{
    return static_cast<size_t>(fnv1a64(id) & (buckets.size() - 1));
}

MessageListenerList* MessageListenerMap::find(std::string_view id) const
{
    for (const Entry& e : buckets[bucketOf(id)])
        if (e.id.size() == id.size() && e.id == id)
            return e.list.get();
    return nullptr;
}

MessageListenerList& MessageListenerMap::findOrCreate(std::string_view id)
{
    if (MessageListenerList* l = find(id))
        return *l;
    if (count + 1 > buckets.size())
        rehash(buckets.size() * 2);
    auto& bucket = buckets[bucketOf(id)];
    bucket.push_back(Entry{std::string(id), std::make_unique<MessageListenerList>()});
    ++count;
    return *bucket.back().list;
}

void MessageListenerMap::rehash(size_t newBucketCount)
{
    std::vector<std::vector<Entry>> next(newBucketCount);
    for (auto& bucket : buckets)
        for (auto& e : bucket)
            next[static_cast<size_t>(fnv1a64(e.id) & (newBucketCount - 1))].push_back(std::move(e));
    buckets = std::move(next);
}

} // namespace LYR3
