#pragma once
// Small pieces every built-in creator uses: list lookups, numbers that must fit the
// setter they reach, and the read-back forms of numbers.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lyrgui/lib/drawdefs.h"
#include "lyrgui/lib/saturate.h"
#include "lyrgui/lib/textfitting.h"
#include "lyrgui/uidescription/detail/numbertext.h"
#include "lyrgui/uidescription/iviewcreator.h"
#include "lyrgui/uidescription/uiattributes.h"

namespace LYRGUI::UIViewCreator {

// A creator's own attributes in its order, with their kinds.
struct AttributeSpec {
    const char* name;
    AttributeValueType type;
};

inline bool appendNames(std::span<const AttributeSpec> specs, std::vector<std::string>& names)
{
    for (const AttributeSpec& spec : specs)
        names.emplace_back(spec.name);
    return true;
}

inline AttributeValueType typeIn(std::span<const AttributeSpec> specs, std::string_view name)
{
    for (const AttributeSpec& spec : specs)
        if (name == spec.name)
            return spec.type;
    return Unknown;
}

// A fixed table of list texts, built once and handed out by reference.
using ListTexts = std::vector<std::string>;

// The index of the entry equal to the text (case counts), or -1.
inline int32_t listIndexOf(const ListTexts& texts, std::string_view text)
{
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text)
            return static_cast<int32_t>(i);
    return -1;
}

inline int32_t listIndexOf(const ListTexts& texts, const std::string* text)
{
    return text ? listIndexOf(texts, *text) : -1;
}

inline void appendListTexts(const ListTexts& texts, std::vector<const std::string*>& values)
{
    for (const std::string& text : texts)
        values.push_back(&text);
}

// The entry at a stored index; false, the output untouched, for an index outside.
inline bool listTextAt(const ListTexts& texts, int64_t index, std::string& value)
{
    if (index < 0 || index >= static_cast<int64_t>(texts.size()))
        return false;
    value = texts[static_cast<size_t>(index)];
    return true;
}

// A number for a 32-bit float setter: one that does not fit is ignored like one that
// does not parse, so no document makes an infinity.
inline bool readFloat(const UIAttributes& attributes, std::string_view key, float& value)
{
    double number = 0.;
    if (!attributes.readDouble(key, number) || !std::isfinite(number) || std::fabs(number) > FLT_MAX)
        return false;
    value = static_cast<float>(number);
    return true;
}

// The C library's base-10 reading, saturated at 32 bits on every build; false when no
// digit was read.
inline bool readLong32(const std::string* text, int32_t& value)
{
    if (!text)
        return false;
    const char* begin = text->c_str();
    const char* end = begin + text->size();
    int32_t number = 0;
    if (Detail::readCLong32(begin, end, number) == begin)
        return false;
    value = number;
    return true;
}

inline std::string numberText(double value, int digits = 6)
{
    return UIAttributes::doubleToText(value, digits);
}

// A double cut toward zero, saturated.
inline std::string truncatedText(double value)
{
    return std::to_string(saturatingTrunc(value));
}

// "left" and "right" name their text alignment; any other text centres.
inline int32_t textToAlignment(const std::string& text)
{
    return text == "left" ? kTextAlignLeft : text == "right" ? kTextAlignRight : kTextAlignCenter;
}

// The name of a text alignment, or null for a number that is none of them.
inline const char* alignmentText(int32_t align)
{
    switch (align) {
    case kTextAlignLeft:
        return "left";
    case kTextAlignCenter:
        return "center";
    case kTextAlignRight:
        return "right";
    }
    return nullptr;
}

// "head" and "tail" name their truncation; any other text truncates nothing.
inline TextTruncateMode textToTruncateMode(const std::string& text)
{
    return text == "head" ? kTruncateHead : text == "tail" ? kTruncateTail : kTruncateNone;
}

// The name of a truncate mode, "" for none as documents have it, or null for a number
// that is no mode.
inline const char* truncateModeText(int32_t mode)
{
    switch (mode) {
    case kTruncateNone:
        return "";
    case kTruncateHead:
        return "head";
    case kTruncateTail:
        return "tail";
    }
    return nullptr;
}

inline std::string boolText(bool value)
{
    return value ? "true" : "false";
}

} // namespace LYRGUI::UIViewCreator
