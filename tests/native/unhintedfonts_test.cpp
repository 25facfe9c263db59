// The bundle's fonts without hinting (the ones the editors take under Wine): the same
// glyph outlines, metrics and names as the fonts they come from, with no hinting
// program, control values or glyph instructions left.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "tests/native/shippededitor.h"

namespace LYR3::UI::Testing {
namespace {

namespace fs = std::filesystem;

// Big-endian, as font files store numbers. The casts to uint8_t matter where char is signed: a
// byte of 0x80 or more would otherwise be sign-extended and spoil the higher bits. Nothing checks
// the range, so whoever calls these must know that the bytes at the offset exist.
uint16_t u16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) << 8 | uint8_t(b[at + 1])); }
uint32_t u32(const std::string& b, size_t at) { return uint32_t(u16(b, at)) << 16 | u16(b, at + 2); }

// Maps each four-byte tag of the table directory to a copy of its table's bytes. A directory cut
// short ends the loop, and an entry that points past the end of the file is left out, so a damaged
// table shows up as a missing tag.
std::map<std::string, std::string> tables(const std::string& font)
{
    std::map<std::string, std::string> result;
    if (font.size() < 12)
        return result;
    for (uint16_t i = 0; i < u16(font, 4); ++i) {
        const size_t entry = 12 + 16 * size_t(i);
        if (entry + 16 > font.size())
            break;
        const uint32_t offset = u32(font, entry + 8);
        const uint32_t length = u32(font, entry + 12);
        // Added in 64 bits because the sum could wrap in 32: offset 0xFFFFFFF0 with length 0x20
        // would come out as 0x10 and pass.
        if (uint64_t(offset) + length <= font.size())
            result[font.substr(entry, 4)] = font.substr(offset, length);
    }
    return result;
}

// Each glyph's data as loca places it.
std::vector<std::string> glyphs(const std::map<std::string, std::string>& t)
{
    std::vector<std::string> result;
    const std::string& head = t.at("head");
    const std::string& loca = t.at("loca");
    const std::string& glyf = t.at("glyf");
    const uint16_t count = u16(t.at("maxp"), 4);
    const bool longOffsets = u16(head, 50) == 1;
    // The short form of loca stores half the offset in 16 bits, so a stored 50 means byte 100; the
    // long form stores the offset itself in 32.
    auto offset = [&](size_t i) { return longOffsets ? u32(loca, 4 * i) : 2u * u16(loca, 2 * i); };
    // loca has one entry more than there are glyphs, which gives the last glyph its end. Two equal
    // neighbours make an empty string, a glyph without an outline such as a space.
    for (size_t i = 0; i < count; ++i)
        result.push_back(glyf.substr(offset(i), offset(i + 1) - offset(i)));
    return result;
}

// A glyph as it is with its instructions taken out, and the length they had.
std::string withoutInstructions(const std::string& glyph, size_t& instructions)
{
    instructions = 0;
    if (glyph.empty())
        return glyph;
    const auto contours = int16_t(u16(glyph, 0));
    // Negative for a composite glyph, which is a list of component records instead of contours of
    // its own.
    if (contours >= 0) {
        // A ten-byte header and one 16-bit end point per contour come before the instruction
        // length. With 2 contours the length is at 14; if it reads 30, the instructions fill bytes
        // 16 to 45 and the outline goes on at 46. The result keeps the length field, set to zero.
        const size_t at = 10 + 2 * size_t(contours);
        instructions = u16(glyph, at);
        return glyph.substr(0, at) + std::string(2, '\0') + glyph.substr(at + 2 + instructions);
    }
    std::string out = glyph;
    size_t at = 10;
    for (;;) {
        const uint16_t flags = u16(out, at);
        // Flags and glyph index take four bytes, the two arguments four more as words or two as
        // bytes. The next line adds the scale: one value, separate x and y, or a full 2x2 matrix.
        // Flags 0x0009 thus give 4 + 4 + 2 = 10 bytes.
        size_t size = 4 + ((flags & 0x1) ? 4 : 2);
        size += (flags & 0x8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
        // No further component follows. Instructions come after the last record, so cutting there
        // removes their length, the instructions and any padding; the flag that announces them has
        // to be cleared as well.
        if (!(flags & 0x20)) {
            if (flags & 0x100)
                instructions = u16(out, at + size);
            const uint16_t cleared = flags & ~0x100;
            out[at] = char(cleared >> 8);
            out[at + 1] = char(cleared & 0xFF);
            return out.substr(0, at + size);
        }
        at += size;
    }
}

// maxp as version 1.0 lays it out, and what a font without instructions needs of the
// fields that size the interpreter; every other field stays as the hinted font has it.
struct MaxpField {
    const char* name;
    size_t at;
    bool long32 = false;
    int withoutInstructions = -1; // -1: as in the hinted font
};
// Covers the table without gaps: 4 bytes of version and fourteen 16-bit fields make 32. maxZones
// is 1, not 0, because that is its value for a font that does not use the twilight zone.
constexpr MaxpField kMaxp[] = {
    {"version", 0, true},
    {"numGlyphs", 4},
    {"maxPoints", 6},
    {"maxContours", 8},
    {"maxCompositePoints", 10},
    {"maxCompositeContours", 12},
    {"maxZones", 14, false, 1},
    {"maxTwilightPoints", 16, false, 0},
    {"maxStorage", 18, false, 0},
    {"maxFunctionDefs", 20, false, 0},
    {"maxInstructionDefs", 22, false, 0},
    {"maxStackElements", 24, false, 0},
    {"maxSizeOfInstructions", 26, false, 0},
    {"maxComponentElements", 28},
    {"maxComponentDepth", 30},
};

void expectMaxpWithoutInstructions(const std::string& unhinted, const std::string& hinted)
{
    // The sizes are checked before the fields are read, as u16 and u32 check nothing. A failed
    // assertion leaves only this function; the calling test goes on.
    ASSERT_EQ(hinted.size(), 32u);
    ASSERT_EQ(u32(hinted, 0), 0x00010000u);
    ASSERT_EQ(unhinted.size(), hinted.size());
    for (const MaxpField& field : kMaxp) {
        auto read = [&](const std::string& maxp) { return field.long32 ? u32(maxp, field.at) : u16(maxp, field.at); };
        const uint32_t expected = field.withoutInstructions < 0 ? read(hinted) : uint32_t(field.withoutInstructions);
        EXPECT_EQ(read(unhinted), expected) << field.name << " (hinted " << read(hinted) << ")";
    }
}

class UnhintedFontsTest : public ShippedEditorTest {};

TEST_F(UnhintedFontsTest, keepEveryOutlineAndTableButTheHinting)
{
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        SCOPED_TRACE(name);
        const auto hinted = tables(fileText(kResources / "Fonts" / name));
        const auto unhinted = tables(fileText(kResources / "Fonts-Unhinted" / name));
        ASSERT_TRUE(hinted.count("glyf") && hinted.count("fpgm") && hinted.count("prep"));
        ASSERT_TRUE(unhinted.count("glyf"));
        for (const auto& [tag, data] : hinted) {
            // Tags are always four bytes, hence the space that ends "cvt ".
            if (tag == "fpgm" || tag == "prep" || tag == "cvt ") {
                EXPECT_FALSE(unhinted.count(tag)) << tag;
            } else if (tag != "glyf" && tag != "loca" && tag != "head" && tag != "maxp") {
                ASSERT_TRUE(unhinted.count(tag)) << tag;
                EXPECT_EQ(unhinted.at(tag), data) << tag;
            }
        }
        // The loop above visits only the hinted font's tables, so this count is what catches an
        // extra table in the unhinted one. It also needs all three hinting tables to be in the
        // hinted font.
        EXPECT_EQ(unhinted.size(), hinted.size() - 3);
        // The same font header but for the loca form and the checksum adjustment.
        EXPECT_EQ(unhinted.at("head").substr(12, 38), hinted.at("head").substr(12, 38));
        expectMaxpWithoutInstructions(unhinted.at("maxp"), hinted.at("maxp"));

        const auto before = glyphs(hinted);
        const auto after = glyphs(unhinted);
        ASSERT_EQ(after.size(), before.size());
        size_t hintedGlyphs = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            size_t instructions = 0;
            size_t none = 0;
            const std::string outline = withoutInstructions(before[i], instructions);
            hintedGlyphs += instructions > 0;
            // Glyphs are padded to four bytes.
            std::string kept = after[i];
            // Stops at the outline's length, so zeros that belong to the outline stay: an outline
            // of 45 bytes stored in 48 loses three.
            while (kept.size() > outline.size() && kept.back() == '\0')
                kept.pop_back();
            // The unhinted glyph goes through the same function, so instructions left in it would
            // be counted in none instead of passing unnoticed.
            ASSERT_EQ(withoutInstructions(kept, none), outline) << "glyph " << i;
            EXPECT_EQ(none, 0u) << "glyph " << i;
        }
        // Without this the comparison could pass on a source font that had no glyph instructions
        // to remove.
        EXPECT_GT(hintedGlyphs, 100u) << "glyphs that had instructions";
    }
}

// Each table's checksum in the directory, and the font header's adjustment that brings
// the whole file's sum to the fixed value.
TEST_F(UnhintedFontsTest, carryTheirChecksums)
{
    // Adds big-endian 32-bit words modulo 2^32 and takes bytes missing from the last word as zero:
    // 01 02 03 04 05 gives 0x01020304 + 0x05000000 = 0x06020304.
    auto sum = [](const std::string& data) {
        uint32_t result = 0;
        for (size_t at = 0; at < data.size(); at += 4) {
            uint32_t word = 0;
            for (size_t i = 0; i < 4; ++i)
                word = word << 8 | (at + i < data.size() ? uint8_t(data[at + i]) : 0u);
            result += word;
        }
        return result;
    };
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        SCOPED_TRACE(name);
        const std::string font = fileText(kResources / "Fonts-Unhinted" / name);
        ASSERT_GE(font.size(), 12u);
        const uint16_t count = u16(font, 4);
        ASSERT_GE(font.size(), 12 + 16 * size_t(count));
        bool head = false;
        for (uint16_t i = 0; i < count; ++i) {
            const size_t entry = 12 + 16 * size_t(i);
            const std::string tag = font.substr(entry, 4);
            const uint32_t offset = u32(font, entry + 8);
            const uint32_t length = u32(font, entry + 12);
            ASSERT_LE(uint64_t(offset) + length, font.size()) << tag;
            std::string data = font.substr(offset, length);
            if (tag == "head") {
                head = true;
                ASSERT_GE(data.size(), 12u);
                // The adjustment in bytes 8 to 11 depends on the sum of the whole file, so the
                // table's own checksum is taken with it as zero. Only the copy changes; the sum
                // over the font below still includes the real adjustment.
                data.replace(8, 4, std::string(4, '\0'));
            }
            EXPECT_EQ(u32(font, entry + 4), sum(data)) << tag;
        }
        EXPECT_TRUE(head);
        EXPECT_EQ(sum(font), 0xB1B0AFBAu);
    }
}

} // namespace
} // namespace LYR3::UI::Testing
