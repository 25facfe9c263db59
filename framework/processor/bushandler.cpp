/*
 * Keeps the buses in four lists, one for each pairing of audio or event with input or output. The
 * adders all end in addBus, which appends to the list that sequence picks, so a bus's index
 * follows from the order of the calls. Single buses are never removed, only all of them at once,
 * which keeps the indexes valid. A reference to a listed record holds only until the next bus
 * joins the same list.
 */
#include "framework/processor/bushandler.h"

#include <bit>
#include <cstring>

#include "framework/base/textfield.h"

namespace LYR3::Processor {

void BusRecord::describe(BusInfo& info) const
{
    info.mediaType = mediaType;
    info.direction = direction;
    info.channelCount = channelCount;
    // Copies as many bytes as the target field has, so the record's name must not be the smaller
    // of the two. Arrangement, index and active state are not part of the answer.
    std::memcpy(info.name, name, sizeof(info.name));
    info.busType = busType;
    info.flags = flags;
}

int32_t channelCountOf(SpeakerArrangement arrangement)
{
    // One bit stands for one speaker: 0b11 gives 2 channels, and an empty arrangement gives 0.
    return std::popcount(arrangement);
}

std::vector<BusRecord>* BusHandler::sequence(int32_t mediaType, int32_t direction)
{
    if ((mediaType != kAudio && mediaType != kEvent) || (direction != kInput && direction != kOutput))
        return nullptr;
    // The test above keeps this within the four lists: an event output is 1 * 2 + 1 = 3, the last
    // one.
    return &buses[static_cast<size_t>(mediaType * 2 + direction)];
}

const std::vector<BusRecord>* BusHandler::sequence(int32_t mediaType, int32_t direction) const
{
    // The cast only lets both overloads share one lookup; the other overload changes nothing, and
    // the result is const again.
    return const_cast<BusHandler*>(this)->sequence(mediaType, direction);
}

BusRecord& BusHandler::addBus(int32_t mediaType, int32_t direction, StringView name, int32_t channelCount,
                              SpeakerArrangement arrangement, int32_t busType, uint32_t flags)
{
    std::vector<BusRecord>* seq = sequence(mediaType, direction);
    if (!seq) {
        // Only media types and directions 0 and 1 have buses: the record is kept nowhere.
        discarded = BusRecord{};
        // The caller can write to this record as to any other, but no count or lookup shows it,
        // and the next refused call resets it.
        return discarded;
    }
    BusRecord r;
    r.mediaType = mediaType;
    r.direction = direction;
    r.channelCount = channelCount;
    copyToString128(name, r.name);
    r.busType = busType;
    r.flags = flags;
    r.arrangement = arrangement;
    // Taken before the push, so the size is the new record's own position: the first bus gets 0.
    r.index = static_cast<int32_t>(seq->size());
    r.active = false;
    seq->push_back(r);
    return seq->back();
}

BusRecord& BusHandler::addAudioInput(StringView name, SpeakerArrangement arrangement, int32_t busType, uint32_t flags)
{
    return addBus(kAudio, kInput, name, channelCountOf(arrangement), arrangement, busType, flags);
}

BusRecord& BusHandler::addAudioOutput(StringView name, SpeakerArrangement arrangement, int32_t busType, uint32_t flags)
{
    return addBus(kAudio, kOutput, name, channelCountOf(arrangement), arrangement, busType, flags);
}

BusRecord& BusHandler::addEventInput(StringView name, int32_t channelCount, int32_t busType, uint32_t flags)
{
    // Event buses have no speaker arrangement to count, so the caller gives the channel count
    // itself.
    return addBus(kEvent, kInput, name, channelCount, 0, busType, flags);
}

BusRecord& BusHandler::addEventOutput(StringView name, int32_t channelCount, int32_t busType, uint32_t flags)
{
    return addBus(kEvent, kOutput, name, channelCount, 0, busType, flags);
}

int32_t BusHandler::busCount(int32_t mediaType, int32_t direction) const
{
    const auto* seq = sequence(mediaType, direction);
    return seq ? static_cast<int32_t>(seq->size()) : 0;
}

bool BusHandler::hasBus(int32_t mediaType, int32_t direction, int32_t index) const
{
    // This one test covers all three arguments of busRecord: an unknown media type or direction
    // counts 0 buses, so no index passes.
    return index >= 0 && index < busCount(mediaType, direction);
}

BusRecord& BusHandler::busRecord(int32_t mediaType, int32_t direction, int32_t index)
{
    return (*sequence(mediaType, direction))[static_cast<size_t>(index)];
}

const BusRecord& BusHandler::busRecord(int32_t mediaType, int32_t direction, int32_t index) const
{
    return (*sequence(mediaType, direction))[static_cast<size_t>(index)];
}

void BusHandler::clear()
{
    // References to listed records end here, and buses added afterwards are numbered from 0 again.
    for (auto& seq : buses)
        seq.clear();
}

} // namespace LYR3::Processor
