/*
 * Checks a font in three stages, each leaning on the one before. readTables finds the tables and
 * holds the header counts to their lengths, checkCmap tests the character maps, and walkGlyph goes
 * through each glyph, calling itself for the parts of composites. They share one Font, whose table
 * offsets and glyph count later stages use without testing them again, so the order matters. The
 * first failure ends the check with its reason in why, and glyphs is set only on success.
 */
#include "platform/assets/TrueTypeCheck.h"

#include <cstdint>
#include <vector>

namespace platform {

namespace {

// A glyph that stands for more points than this (its components' included) is refused:
// no letter needs it, and each one costs memory and time at every size drawn.
constexpr uint32_t kMaxGlyphPoints = 65536;
// Levels of composite glyphs inside each other.
constexpr int kMaxComponentDepth = 16;

// Big-endian reads at absolute file offsets. The read methods test no bounds themselves: a caller
// must first have shown, through has or an earlier table check, that the bytes are there.
struct Reader {
    const unsigned char* data;
    size_t size;
    // Compares by subtraction because at + n could wrap round for large values; the first test
    // keeps size - at from going below zero.
    bool has(size_t at, size_t n) const { return at <= size && n <= size - at; }
    uint16_t u16(size_t at) const { return static_cast<uint16_t>(data[at] << 8 | data[at + 1]); }
    int16_t s16(size_t at) const { return static_cast<int16_t>(u16(at)); }
    uint32_t u32(size_t at) const {
        return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
               static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    }
};

struct Table {
    size_t offset = 0, length = 0;
    bool found = false;
};

// The state of one check. points and state stay empty until readTables has supplied the glyph
// count, and points[g] means something only once state[g] is 2.
struct Font {
    Reader r;
    Table cmap, head, hhea, hmtx, maxp, loca, glyf;
    int glyphs = 0;
    bool longLoca = false;
    std::vector<uint32_t> points;  // per glyph, once walked (components included)
    std::vector<uint8_t> state;    // 0 not walked, 1 being walked, 2 done
};

bool fail(std::string& why, const std::string& what) {
    why = what;
    return false;
}

bool readTables(Font& f, std::string& why) {
    const Reader& r = f.r;
    if (!r.has(0, 12)) return fail(why, "too short for a font");
    const uint32_t tag = r.u32(0);
    if (tag == 0x74746366u) return fail(why, "a font collection, not a single font");
    if (tag != 0x00010000u && tag != 0x74727565u) return fail(why, "not a TrueType outline font");
    const size_t count = r.u16(4);
    // The directory follows a 12-byte header, with 16 bytes an entry: tag at 0, offset at 8,
    // length at 12.
    if (!r.has(12, count * 16))
        return fail(why, "its table directory runs past the end of the file");
    struct Want {
        uint32_t tag;
        Table* table;
    } wants[] = {{0x636d6170u, &f.cmap}, {0x68656164u, &f.head}, {0x68686561u, &f.hhea},
                 {0x686d7478u, &f.hmtx}, {0x6d617870u, &f.maxp}, {0x6c6f6361u, &f.loca},
                 {0x676c7966u, &f.glyf}};
    for (size_t i = 0; i < count; ++i) {
        const size_t rec = 12 + 16 * i;
        const size_t offset = r.u32(rec + 8), length = r.u32(rec + 12);
        // Holds for every entry, including tables that are not looked for below, so one bad entry
        // refuses the font.
        if (!r.has(offset, length)) return fail(why, "a table lies outside the file");
        for (Want& w : wants) {
            // The first entry of a tag is the one the rasteriser takes.
            if (w.tag == r.u32(rec) && !w.table->found) *w.table = Table{offset, length, true};
        }
    }
    for (const Want& w : wants) {
        if (!w.table->found) {
            // Unpacks the tag into its four letters for the message: 0x636d6170 gives "cmap".
            const char name[5] = {static_cast<char>(w.tag >> 24), static_cast<char>(w.tag >> 16),
                                  static_cast<char>(w.tag >> 8), static_cast<char>(w.tag), 0};
            return fail(why, std::string("no '") + name + "' table");
        }
    }
    // These minimum lengths cover the fixed fields read below, the furthest being at 50 in head,
    // 34 in hhea and 4 in maxp.
    if (f.head.length < 54 || f.hhea.length < 36 || f.maxp.length < 6)
        return fail(why, "a header table is too short");
    const uint16_t unitsPerEm = r.u16(f.head.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return fail(why, "implausible units per em");
    f.longLoca = r.u16(f.head.offset + 50) != 0;
    f.glyphs = r.u16(f.maxp.offset + 4);
    if (f.glyphs < 1) return fail(why, "no glyphs");
    const size_t metrics = r.u16(f.hhea.offset + 34);
    if (metrics < 1 || metrics > static_cast<size_t>(f.glyphs))
        return fail(why, "implausible count of horizontal metrics");
    // The first glyphs have 4 bytes each and the rest only 2. With 100 glyphs and 60 full metrics
    // the table needs 60 * 4 + 40 * 2 = 320 bytes. The test above keeps the subtraction from
    // wrapping.
    if (f.hmtx.length < metrics * 4 + (static_cast<size_t>(f.glyphs) - metrics) * 2)
        return fail(why, "its 'hmtx' table is too short");
    // One entry more than there are glyphs, because a glyph ends where the next entry begins;
    // glyphRange reads that extra entry for the last glyph.
    if (f.loca.length < (static_cast<size_t>(f.glyphs) + 1) * (f.longLoca ? 4 : 2))
        return fail(why, "its 'loca' table is too short");
    return true;
}

// The cmap subtable formats the rasteriser reads, each held to the file.
bool checkSubtable(const Reader& r, size_t at, std::string& why) {
    if (!r.has(at, 4)) return fail(why, "a cmap subtable lies outside the file");
    const uint16_t format = r.u16(at);
    switch (format) {
        case 0: {
            if (!r.has(at, 6)) return fail(why, "a cmap subtable lies outside the file");
            const size_t bytes = r.u16(at + 2);
            if (bytes < 6 || !r.has(at, bytes))
                return fail(why, "a cmap subtable runs past the end of the file");
            return true;
        }
        case 4: {
            if (!r.has(at, 14)) return fail(why, "a cmap subtable lies outside the file");
            // The field holds twice the segment count, which is also the size in bytes of each of
            // the four arrays that follow.
            const size_t segX2 = r.u16(at + 6), seg = segX2 / 2;
            if (seg < 1 || segX2 % 2) return fail(why, "a cmap subtable has no segments");
            // Finds the largest power of two not above seg, and its exponent. For 5 segments pow
            // is 4 and log is 2, so the three fields must be 8, 2 and 10 - 8 = 2.
            size_t pow = 1, log = 0;
            while (pow * 2 <= seg) pow *= 2, ++log;
            // The lookup walks by these three fields: they must be the ones the count gives.
            if (r.u16(at + 8) != pow * 2 || r.u16(at + 10) != log ||
                r.u16(at + 12) != segX2 - pow * 2)
                return fail(why, "a cmap subtable's search fields do not match its segments");
            // Two bytes of padding lie between the end codes and the start codes. With the 14-byte
            // header they make the 16 in the size test below; the four arrays make the 8 * seg.
            const size_t ends = at + 14, starts = ends + segX2 + 2, deltas = starts + segX2,
                         ranges = deltas + segX2;
            if (!r.has(at, 16 + 8 * seg))
                return fail(why, "a cmap subtable runs past the end of the file");
            for (size_t s = 0; s < seg; ++s) {
                const size_t start = r.u16(starts + 2 * s), end = r.u16(ends + 2 * s);
                if (start > end) return fail(why, "a cmap segment ends before it starts");
                const size_t range = r.u16(ranges + 2 * s);
                // With a zero range the glyph comes from the code and the delta alone, so there is
                // no array to hold to the file.
                if (range == 0) continue;
                // The range counts from its own slot in the array, not from the start of the
                // subtable. A segment from 65 to 90 then needs 26 glyph numbers, or 52 bytes, from
                // first on.
                const size_t first = ranges + 2 * s + range;
                if (!r.has(first, (end - start + 1) * 2))
                    return fail(why, "a cmap segment points past the end of the file");
            }
            return true;
        }
        case 6: {
            if (!r.has(at, 10)) return fail(why, "a cmap subtable lies outside the file");
            if (!r.has(at + 10, static_cast<size_t>(r.u16(at + 8)) * 2))
                return fail(why, "a cmap subtable runs past the end of the file");
            return true;
        }
        case 12:
        case 13: {
            if (!r.has(at, 16)) return fail(why, "a cmap subtable lies outside the file");
            const size_t groups = r.u32(at + 12);
            // Dividing the space left avoids multiplying a 32-bit count taken from the file: 100
            // bytes after the header allow 8 groups. The has test above keeps the subtraction from
            // wrapping.
            if (groups > (r.size - at - 16) / 12)
                return fail(why, "a cmap subtable runs past the end of the file");
            return true;
        }
        default:
            return fail(
                why, "a cmap subtable of format " + std::to_string(format) + ", which is not read");
    }
}

bool checkCmap(const Font& f, std::string& why) {
    const Reader& r = f.r;
    const size_t at = f.cmap.offset;
    if (f.cmap.length < 4) return fail(why, "its 'cmap' table is too short");
    const size_t count = r.u16(at + 2);
    if (!r.has(at + 4, count * 8))
        return fail(why, "its cmap records run past the end of the file");
    bool any = false;
    for (size_t i = 0; i < count; ++i) {
        const size_t rec = at + 4 + 8 * i;
        const uint16_t platform = r.u16(rec), encoding = r.u16(rec + 2);
        // Unicode and Windows' Unicode maps are the ones the rasteriser may pick.
        const bool used = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Other maps are passed over unchecked, so an unknown format among them does not refuse
        // the font.
        if (!used) continue;
        // The offset in a record counts from the start of the cmap table, not of the file.
        if (!checkSubtable(r, at + r.u32(rec + 4), why)) return false;
        any = true;
    }
    if (!any) return fail(why, "no Unicode character map");
    return true;
}

// Gives a glyph's range relative to the glyf table. Short entries hold half the offset, so 300
// stands for byte 600. Equal begin and end are valid and mean a glyph without an outline.
bool glyphRange(const Font& f, int glyph, size_t& begin, size_t& end) {
    const Reader& r = f.r;
    const size_t at = f.loca.offset;
    const size_t i = static_cast<size_t>(glyph);
    begin = f.longLoca ? r.u32(at + 4 * i) : r.u16(at + 2 * i) * size_t{2};
    end = f.longLoca ? r.u32(at + 4 * i + 4) : r.u16(at + 2 * i + 2) * size_t{2};
    return begin <= end && end <= f.glyf.length;
}

// Declared ahead because walkComposite and walkGlyph call each other.
bool walkGlyph(Font& f, int glyph, int depth, std::string& why);

// Follows a simple glyph's data in file order: contour ends, instructions, flags, then
// coordinates. The flags must be expanded first, since they alone tell how many bytes the
// coordinates take.
bool walkSimple(Font& f, size_t at, size_t end, int contours, uint32_t& points, std::string& why) {
    const Reader& r = f.r;
    const size_t endPts = at + 10;
    // Covers the contour ends and the two-byte instruction length after them, so both can be read
    // without further tests.
    if (endPts + 2 * static_cast<size_t>(contours) + 2 > end)
        return fail(why, "a glyph runs past its end");
    // Starting at -1 lets the first contour end at point 0. Strictly rising ends give every
    // contour at least one point, so n is at least 1.
    int last = -1;
    for (int c = 0; c < contours; ++c) {
        const int e = r.u16(endPts + 2 * static_cast<size_t>(c));
        if (e <= last) return fail(why, "a glyph's contours are out of order");
        last = e;
    }
    const size_t n = static_cast<size_t>(last) + 1;
    // The last contour starts one past the end of the contour before it. With ends 3 and 7,
    // lastStart is 4 and n is 8.
    const size_t lastStart =
        contours > 1 ? r.u16(endPts + 2 * static_cast<size_t>(contours - 2)) + size_t{1} : 0;
    size_t p = endPts + 2 * static_cast<size_t>(contours);
    p += 2 + r.u16(p);  // instructions
    std::vector<uint8_t> flags;
    flags.reserve(n);
    while (flags.size() < n) {
        if (p >= end) return fail(why, "a glyph's flags run past its end");
        const uint8_t fl = r.data[p++];
        size_t repeat = 1;
        // Bit 8 says that a count of further copies follows: a count of 3 gives four equal flags.
        // Copies beyond n are dropped below.
        if (fl & 8) {
            if (p >= end) return fail(why, "a glyph's flags run past its end");
            repeat += r.data[p++];
        }
        for (size_t k = 0; k < repeat && flags.size() < n; ++k) flags.push_back(fl);
    }
    size_t bytes = 0;
    for (uint8_t fl : flags) {
        // Bit 2 means a one-byte x; without it, bit 16 means x is unchanged and takes no bytes,
        // and otherwise x takes two. Bits 4 and 32 do the same for y. Flag 0x12 thus takes 1 + 2 =
        // 3 bytes.
        bytes += (fl & 2) ? 1 : (fl & 16) ? 0 : 2;
        bytes += (fl & 4) ? 1 : (fl & 32) ? 0 : 2;
    }
    // p cannot be past end here: the flag loop ran at least once and tested p before each byte it
    // took.
    if (bytes > end - p) return fail(why, "a glyph's points run past its end");
    // A last contour that starts off the curve looks one point further for its start.
    if (lastStart == n - 1 && !(flags[n - 1] & 1))
        return fail(why, "a glyph ends on a lone curve point");
    // Two more are counted for each contour, so 8 points in 2 contours count as 12 towards the
    // limit.
    points = static_cast<uint32_t>(n + 2 * static_cast<size_t>(contours));
    return true;
}

// Walks the list of parts and adds up their points. Each record is flags, a glyph number,
// placement arguments and perhaps a scale, and bit 32 of the flags says that another record
// follows.
bool walkComposite(Font& f, size_t at, size_t end, int depth, uint32_t& points, std::string& why) {
    const Reader& r = f.r;
    size_t p = at + 10;
    uint64_t total = 0;
    for (bool more = true; more;) {
        if (p + 4 > end) return fail(why, "a composite glyph runs past its end");
        const uint16_t flags = r.u16(p), part = r.u16(p + 2);
        p += 4;
        // Components placed by matching points are not drawn by the rasteriser.
        if (!(flags & 2)) return fail(why, "a composite glyph places a part by points");
        // Bit 1 makes the two arguments 16-bit, 4 bytes instead of 2. The scale then adds 2, 4 or
        // 8 bytes; flags 67 (1 + 2 + 64) give 4 + 4 = 8.
        size_t args = (flags & 1) ? 4 : 2;
        if (flags & 8)
            args += 2;
        else if (flags & 64)
            args += 4;
        else if (flags & 128)
            args += 8;
        if (p + args > end) return fail(why, "a composite glyph runs past its end");
        p += args;
        if (part >= f.glyphs) return fail(why, "a composite glyph names a glyph that is not there");
        // The part must be walked before its entry in points is read. The total is tested after
        // each part, so many references to one large glyph are stopped early.
        if (!walkGlyph(f, part, depth + 1, why)) return false;
        total += f.points[part];
        if (total > kMaxGlyphPoints) return fail(why, "a glyph has too many points");
        more = (flags & 32) != 0;
    }
    points = static_cast<uint32_t>(total);
    return true;
}

// Checks one glyph and records its point count. Finished glyphs return at once, so a part shared
// by many composites is walked only once.
bool walkGlyph(Font& f, int glyph, int depth, std::string& why) {
    const size_t g = static_cast<size_t>(glyph);
    if (f.state[g] == 2) return true;
    // State 1 marks a glyph on the current chain of calls, so meeting it again means a cycle:
    // glyph 5 using 9, which uses 5.
    if (f.state[g] == 1) return fail(why, "a composite glyph contains itself");
    if (depth > kMaxComponentDepth) return fail(why, "composite glyphs nest too deep");
    f.state[g] = 1;
    size_t begin = 0, end = 0;
    if (!glyphRange(f, glyph, begin, end))
        return fail(why, "a glyph lies outside its 'glyf' table");
    uint32_t points = 0;
    // An empty range, as a space may have, skips the outline checks and counts no points.
    if (begin < end) {
        if (end - begin < 10) return fail(why, "a glyph is too short for its header");
        // From here on offsets count from the start of the file. glyphRange held the range to the
        // glyf table, and readTables held that table to the file.
        const size_t at = f.glyf.offset + begin, stop = f.glyf.offset + end;
        const int contours = f.r.s16(at);
        bool ok = true;
        if (contours > 0)
            ok = walkSimple(f, at, stop, contours, points, why);
        else if (contours < 0)
            ok = walkComposite(f, at, stop, depth, points, why);
        if (!ok) return false;
        // Needed for simple glyphs, whose count is not limited in walkSimple; walkComposite has
        // already tested its own sum.
        if (points > kMaxGlyphPoints) return fail(why, "a glyph has too many points");
    }
    f.points[g] = points;
    f.state[g] = 2;
    return true;
}

}  // namespace

bool TrueTypeCheck::check(const unsigned char* data, size_t size, int& glyphs, std::string& why) {
    Font f{Reader{data, size}, {}, {}, {}, {}, {}, {}, {}, 0, false, {}, {}};
    if (!readTables(f, why) || !checkCmap(f, why)) return false;
    // Sized only now because the glyph count comes from readTables. The zeros mark each glyph as
    // not walked.
    f.points.assign(static_cast<size_t>(f.glyphs), 0);
    f.state.assign(static_cast<size_t>(f.glyphs), 0);
    for (int g = 0; g < f.glyphs; ++g)
        if (!walkGlyph(f, g, 0, why)) return false;
    glyphs = f.glyphs;
    return true;
}

}  // namespace platform
