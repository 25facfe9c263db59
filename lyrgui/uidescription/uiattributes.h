#pragma once
// A set of named text values with typed readers and writers. The text forms are a
// file format: UI description documents hold exactly these. Pairs are visited in the
// order their keys were first stored, so a set written and read back is written
// again the same way.
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lyrgui/lib/cpoint.h"
#include "lyrgui/lib/crect.h"
#include "lyrgui/lib/ireference.h"
#include "lyrgui/uidescription/detail/fnv1ahash.h"

namespace LYRGUI {

class InputStream;
class OutputStream;

class UIAttributes : public PlainReferenceCounted {
public:
    using Entry = std::pair<const std::string, std::string>;
    using Entries = std::list<Entry>;
    using StringList = std::vector<std::string>;
    static constexpr uint32_t kStreamMagic = 0x55494154; // 'UIAT'

    UIAttributes();
    // Key and value alternating, ended by a null entry; the first of equal keys wins.
    explicit UIAttributes(const char* const* keyValueList);
    explicit UIAttributes(uint32_t reserveCount);
    UIAttributes(const UIAttributes& other);
    UIAttributes& operator=(const UIAttributes&) = delete;

    bool containsKey(std::string_view key) const;
    // Valid until the key is removed or given another value.
    const std::string* findValue(std::string_view key) const;
    void storeValue(std::string_view key, std::string_view value);
    void storeValue(std::string_view key, std::string&& value);
    // Null stores the empty text.
    void storeValue(std::string_view key, const char* value)
    {
        storeValue(key, std::string_view(value ? value : ""));
    }
    void removeValue(std::string_view key);
    void removeAll();

    // Told after "name" got another text or was removed, however the set was changed,
    // so that whoever finds sets by name can follow.
    class NameObserver {
    public:
        // oldName is null when the set had no "name".
        virtual void nameChanged(const std::string* oldName) = 0;

    protected:
        ~NameObserver() = default;
    };
    // An observer added twice is told twice; each removal takes one.
    void addNameObserver(NameObserver* observer);
    void removeNameObserver(NameObserver* observer);

    Entries::const_iterator begin() const { return entries.begin(); }
    Entries::const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

    void storeBool(std::string_view key, bool value);
    void storeInteger(std::string_view key, int32_t value);
    void storeDouble(std::string_view key, double value);
    void storePoint(std::string_view key, const CPoint& point);
    void storeRect(std::string_view key, const CRect& rect);
    void storeStringList(std::string_view key, const StringList& list);

    // False when the key is absent or its text does not convert; the target is then
    // left alone.
    bool readBool(std::string_view key, bool& value) const;
    bool readInteger(std::string_view key, int32_t& value) const;
    bool readDouble(std::string_view key, double& value) const;
    bool readPoint(std::string_view key, CPoint& point) const;
    bool readRect(std::string_view key, CRect& rect) const;
    // Appends to the list; fails only for an absent key.
    bool readStringList(std::string_view key, StringList& list) const;

    static std::string boolToText(bool value);
    static std::string intToText(int32_t value);
    // %g with that many significant digits in the classic locale; a mantissa without
    // a point gets ".0", so that the number reader takes the text back.
    static std::string doubleToText(double value, int precision = 40);
    static std::string pointToText(const CPoint& point);
    static std::string rectToText(const CRect& rect);
    static std::string stringListToText(const StringList& list);

    static bool textToBool(std::string_view text, bool& value);
    static bool textToInteger(std::string_view text, int32_t& value);
    static bool textToDouble(std::string_view text, double& value);
    static bool textToPoint(std::string_view text, CPoint& point);
    static bool textToRect(std::string_view text, CRect& rect);
    static bool textToStringList(std::string_view text, StringList& list);

    static constexpr size_t kAll = static_cast<size_t>(-1);
    // The characters of the range without white space, or nothing when it holds any
    // other character than digits and signs (and, for numbers, one point and an 'e'
    // after it).
    static std::optional<std::string> extractIntegerText(std::string_view text, size_t start = 0,
                                                         size_t count = kAll);
    static std::optional<std::string> extractNumberText(std::string_view text, size_t start = 0,
                                                        size_t count = kAll);

    // The magic, the count and the pairs in the stream's text form.
    bool writeToStream(OutputStream& stream) const;
    // Keeps the pairs read before a failure.
    bool readFromStream(InputStream& stream);

private:
    Entry* insert(std::string_view key);
    void storeName(std::string&& value);
    void tellNameChanged(const std::string* oldName);

    Entries entries;
    // Keys are views of the entries' own keys.
    std::unordered_map<std::string_view, Entries::iterator, Detail::Fnv1aHash> index;
    // Not copied with the set.
    std::vector<NameObserver*> nameObservers;
};

} // namespace LYRGUI
