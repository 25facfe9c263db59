/*
 * Keeps text values under text keys in a list that fixes their order, with a hash index beside it
 * that finds a key's list node. Insertion and removal change both containers together. Typed
 * stores convert to text and typed reads parse it again, so text is the only stored form. When
 * name observers are registered, a change of "name" is reported once both containers are up to
 * date. Stream records hold the pairs in list order and are read back through the normal store
 * path.
 */
#include "lyrgui/uidescription/uiattributes.h"

#include <algorithm>
#include <cmath>

#include "lyrgui/uidescription/detail/numbertext.h"
#include "lyrgui/uidescription/streams.h"

namespace LYRGUI {
namespace {

// Filters characters, not grammar: white space is dropped even between digits, so "1 0" gives
// "10", and signs pass in any place, which leaves the form of the number to the converter that
// follows. A range of white space alone gives an empty text, not nothing.
std::optional<std::string> extractText(std::string_view text, size_t start, size_t count,
                                       bool number)
{
    if (start >= text.size())
        return std::nullopt;
    // Comparing with the length that is left avoids the overflow of start + count when count is
    // kAll and start is above 0.
    const size_t end = count >= text.size() - start ? text.size() : start + count;
    std::string result;
    bool point = false;
    for (size_t i = start; i < end; ++i) {
        const char c = text[i];
        if (Detail::isCSpace(c))
            continue;
        if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
            result += c;
        } else if (number && c == '.' && !point) {
            point = true;
            result += c;
        } else if (number && c == 'e' && point) {
            // An exponent needs a point before it: "1.0e5" passes, "1e5" does not.
            result += c;
        } else {
            return std::nullopt;
        }
    }
    return result;
}

// Exactly N comma-separated numbers, each finite.
template <size_t N>
bool textToNumbers(std::string_view text, double (&values)[N])
{
    if (text.empty())
        return false;
    // With exactly N - 1 commas, each find(',') below succeeds.
    size_t commas = 0;
    for (const char c : text)
        commas += c == ',';
    if (commas != N - 1)
        return false;
    double read[N];
    size_t start = 0;
    for (size_t n = 0; n < N; ++n) {
        // For "1, 2" and N = 2 the fields are 0 to 1 and 2 to 4, the end of the text. For "1," the
        // second field starts at the end, where extractNumberText() answers nothing.
        size_t stop = n + 1 < N ? text.find(',', start) : text.size();
        const auto field = UIAttributes::extractNumberText(text, start, stop - start);
        if (!field || !Detail::extractStreamDouble(*field, read[n]) || !std::isfinite(read[n]))
            return false;
        start = stop + 1;
    }
    for (size_t n = 0; n < N; ++n)
        values[n] = read[n];
    return true;
}

} // namespace

UIAttributes::UIAttributes() : index(Detail::kInitialBucketCount) {}

UIAttributes::UIAttributes(const char* const* keyValueList) : index(Detail::kInitialBucketCount)
{
    if (!keyValueList)
        return;
    size_t pairs = 0;
    while (keyValueList[pairs * 2] && keyValueList[pairs * 2 + 1])
        ++pairs;
    index.reserve(pairs);
    for (size_t i = 0; i < pairs; ++i) {
        if (!containsKey(keyValueList[i * 2]))
            insert(keyValueList[i * 2])->second = keyValueList[i * 2 + 1];
    }
}

UIAttributes::UIAttributes(uint32_t reserveCount) : index(Detail::kInitialBucketCount)
{
    index.reserve(reserveCount);
}

// The index is rebuilt, not copied, because its keys and iterators would otherwise refer to the
// other set's list.
UIAttributes::UIAttributes(const UIAttributes& other)
    : PlainReferenceCounted(), index(Detail::kInitialBucketCount)
{
    index.reserve(other.size());
    for (const auto& [key, value] : other)
        insert(key)->second = value;
}

// Finds the key's entry or appends one with an empty value, so a known key keeps its place in the
// order. List nodes do not move, which lets the index hold a view of the stored key and an
// iterator while other entries come and go.
UIAttributes::Entry* UIAttributes::insert(std::string_view key)
{
    const auto found = index.find(key);
    if (found != index.end())
        return &*found->second;
    entries.emplace_back(std::string(key), std::string());
    const auto it = std::prev(entries.end());
    index.emplace(std::string_view(it->first), it);
    return &*it;
}

bool UIAttributes::containsKey(std::string_view key) const { return index.find(key) != index.end(); }

const std::string* UIAttributes::findValue(std::string_view key) const
{
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &it->second->second;
}

namespace {
constexpr std::string_view kNameKey = "name";
} // namespace

void UIAttributes::storeValue(std::string_view key, std::string_view value)
{
    // The value may be a view of this set's own text.
    std::string copy(value);
    storeValue(key, std::move(copy));
}

// The other overloads and the typed stores end here. Only with observers present does "name" take
// the path that saves the old text and reports the change.
void UIAttributes::storeValue(std::string_view key, std::string&& value)
{
    if (!nameObservers.empty() && key == kNameKey)
        storeName(std::move(value));
    else
        insert(key)->second = std::move(value);
}

// Storing the same text again returns before anything changes, so observers hear of real changes
// only. The old text is copied because the assignment overwrites it.
void UIAttributes::storeName(std::string&& value)
{
    std::optional<std::string> old;
    if (const std::string* text = findValue(kNameKey)) {
        if (*text == value)
            return;
        old = *text;
    }
    insert(kNameKey)->second = std::move(value);
    tellNameChanged(old ? &*old : nullptr);
}

void UIAttributes::removeValue(std::string_view key)
{
    const auto it = index.find(key);
    if (it == index.end())
        return;
    const auto entry = it->second;
    std::optional<std::string> old;
    // The key may be a view of this entry's own key, so it is compared before the entry is
    // destroyed.
    if (!nameObservers.empty() && key == kNameKey)
        old = std::move(entry->second);
    // The index entry goes first, since its key is a view of text the list node owns.
    index.erase(it);
    entries.erase(entry);
    if (old)
        tellNameChanged(&*old);
}

void UIAttributes::removeAll()
{
    std::optional<std::string> old;
    if (const std::string* text = nameObservers.empty() ? nullptr : findValue(kNameKey))
        old = *text;
    index.clear();
    entries.clear();
    if (old)
        tellNameChanged(&*old);
}

void UIAttributes::addNameObserver(NameObserver* observer)
{
    if (observer)
        nameObservers.push_back(observer);
}

void UIAttributes::removeNameObserver(NameObserver* observer)
{
    const auto it = std::find(nameObservers.begin(), nameObservers.end(), observer);
    if (it != nameObservers.end())
        nameObservers.erase(it);
}

void UIAttributes::tellNameChanged(const std::string* oldName)
{
    // An observer may stop observing while it is told.
    const std::vector<NameObserver*> observers(nameObservers);
    // The copied list is walked, so an observer removed during the round is still called and must
    // stay alive until the round ends.
    for (NameObserver* observer : observers)
        observer->nameChanged(oldName);
}

void UIAttributes::storeBool(std::string_view key, bool value) { storeValue(key, boolToText(value)); }
void UIAttributes::storeInteger(std::string_view key, int32_t value)
{
    storeValue(key, intToText(value));
}
void UIAttributes::storeDouble(std::string_view key, double value)
{
    // 40 significant digits are more than the 17 a double needs to come back unchanged. Points and
    // rectangles are written with 6, so 1234.567 becomes "1234.57" there.
    storeValue(key, doubleToText(value, 40));
}
void UIAttributes::storePoint(std::string_view key, const CPoint& point)
{
    storeValue(key, pointToText(point));
}
void UIAttributes::storeRect(std::string_view key, const CRect& rect)
{
    storeValue(key, rectToText(rect));
}
void UIAttributes::storeStringList(std::string_view key, const StringList& list)
{
    storeValue(key, stringListToText(list));
}

bool UIAttributes::readBool(std::string_view key, bool& value) const
{
    const std::string* text = findValue(key);
    return text && textToBool(*text, value);
}
bool UIAttributes::readInteger(std::string_view key, int32_t& value) const
{
    const std::string* text = findValue(key);
    return text && textToInteger(*text, value);
}
bool UIAttributes::readDouble(std::string_view key, double& value) const
{
    const std::string* text = findValue(key);
    return text && textToDouble(*text, value);
}
bool UIAttributes::readPoint(std::string_view key, CPoint& point) const
{
    const std::string* text = findValue(key);
    return text && textToPoint(*text, point);
}
bool UIAttributes::readRect(std::string_view key, CRect& rect) const
{
    const std::string* text = findValue(key);
    return text && textToRect(*text, rect);
}
bool UIAttributes::readStringList(std::string_view key, StringList& list) const
{
    const std::string* text = findValue(key);
    return text && textToStringList(*text, list);
}

std::string UIAttributes::boolToText(bool value) { return value ? "true" : "false"; }

std::string UIAttributes::intToText(int32_t value) { return std::to_string(value); }

std::string UIAttributes::doubleToText(double value, int precision)
{
    std::string text = Detail::formatGeneral(value, precision);
    const size_t e = text.find('e');
    // At precision 6, 1e20 formats as "1e+20" and becomes "1.0e+20"; "1.5e+20" already has its
    // point and stays as it is.
    if (e != std::string::npos && text.find('.') == std::string::npos)
        text.insert(e, ".0");
    return text;
}

std::string UIAttributes::pointToText(const CPoint& point)
{
    return doubleToText(point.x, 6) + ", " + doubleToText(point.y, 6);
}

std::string UIAttributes::rectToText(const CRect& rect)
{
    return doubleToText(rect.left, 6) + ", " + doubleToText(rect.top, 6) + ", " +
           doubleToText(rect.right, 6) + ", " + doubleToText(rect.bottom, 6);
}

std::string UIAttributes::stringListToText(const StringList& list)
{
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            text += ',';
        text += list[i];
    }
    return text;
}

// Matches exactly: "True" and " true" are refused, and value then keeps what it had.
bool UIAttributes::textToBool(std::string_view text, bool& value)
{
    if (text == "true")
        value = true;
    else if (text == "false")
        value = false;
    else
        return false;
    return true;
}

bool UIAttributes::textToInteger(std::string_view text, int32_t& value)
{
    // A point is refused here, so "3.5" fails to convert instead of being cut to 3.
    const auto cleaned = extractIntegerText(text);
    return cleaned && Detail::extractStreamInt32(*cleaned, value);
}

bool UIAttributes::textToDouble(std::string_view text, double& value)
{
    const auto cleaned = extractNumberText(text);
    return cleaned && Detail::extractStreamDouble(*cleaned, value);
}

bool UIAttributes::textToPoint(std::string_view text, CPoint& point)
{
    double v[2];
    if (!textToNumbers(text, v))
        return false;
    point.x = v[0];
    point.y = v[1];
    return true;
}

// Takes the order rectToText() writes: left, top, right, bottom. "0, 0, 10" has two commas where
// three are needed and is refused.
bool UIAttributes::textToRect(std::string_view text, CRect& rect)
{
    double v[4];
    if (!textToNumbers(text, v))
        return false;
    rect.left = v[0];
    rect.top = v[1];
    rect.right = v[2];
    rect.bottom = v[3];
    return true;
}

// Splits at commas and keeps white space: "a, b" gives "a" and " b", "a,,b" has an empty middle
// item, "a," gives just "a", and an empty text adds nothing.
bool UIAttributes::textToStringList(std::string_view text, StringList& list)
{
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t comma = text.find(',', pos);
        if (comma == std::string_view::npos) {
            list.emplace_back(text.substr(pos));
            break;
        }
        list.emplace_back(text.substr(pos, comma - pos));
        pos = comma + 1;
    }
    return true;
}

std::optional<std::string> UIAttributes::extractIntegerText(std::string_view text, size_t start,
                                                            size_t count)
{
    return extractText(text, start, count, false);
}

std::optional<std::string> UIAttributes::extractNumberText(std::string_view text, size_t start,
                                                           size_t count)
{
    return extractText(text, start, count, true);
}

bool UIAttributes::writeToStream(OutputStream& stream) const
{
    if (!stream.writeInt32(static_cast<int32_t>(kStreamMagic)) ||
        !stream.writeInt32(static_cast<int32_t>(entries.size())))
        return false;
    for (const auto& [key, value] : entries) {
        if (!stream.writeString(key) || !stream.writeString(value))
            return false;
    }
    return true;
}

// Adds to what the set already holds. A key that is present gets the new value and keeps its
// place, so the last of equal keys wins, unlike in the list constructor.
bool UIAttributes::readFromStream(InputStream& stream)
{
    int32_t magic = 0;
    int32_t count = 0;
    if (!stream.readInt32(magic) || static_cast<uint32_t>(magic) != kStreamMagic ||
        !stream.readInt32(count))
        return false;
    // A text-form stream reads empty texts at its end forever: a pair that consumed
    // nothing ends the record, so a hostile count cannot keep the reader going.
    auto* seekable = dynamic_cast<SeekableStream*>(&stream);
    // Mirrors the cast in writeToStream(), so the count is taken as unsigned.
    const auto pairs = static_cast<uint32_t>(count);
    for (uint32_t i = 0; i < pairs; ++i) {
        // -1 marks a stream without a known position, for which the progress check below is
        // skipped.
        const int64_t before = seekable ? seekable->tell() : -1;
        std::string key, value;
        if (!stream.readString(key) || !stream.readString(value))
            return false;
        if (seekable && before >= 0 && seekable->tell() == before)
            return false;
        storeValue(key, std::move(value));
    }
    return true;
}

} // namespace LYRGUI
