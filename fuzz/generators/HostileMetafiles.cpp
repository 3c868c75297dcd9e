/*
 * Assembles metafiles byte by byte in memory. TBytes appends little-endian fields, TEmf gathers
 * records and wraps them in a header and an end record once their total size is known, and
 * WmfPolygon lays out the older Windows format by itself. The public functions choose the geometry
 * or text and pass it through these helpers.
 */
#include "fuzz/generators/HostileMetafiles.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int Side = 4096;

// Little-endian fields of metafile records.
class TBytes {
public:
    TBytes& U16(int value) {
        bytes_ += static_cast<char>(value & 0xFF);
        bytes_ += static_cast<char>((value >> 8) & 0xFF);
        return *this;
    }
    TBytes& U32(std::uint32_t value) {
        return U16(static_cast<int>(value & 0xFFFF)).U16(static_cast<int>(value >> 16));
    }
    TBytes& I32(int value) { return U32(static_cast<std::uint32_t>(value)); }
    TBytes& Raw(const std::string& bytes) {
        bytes_ += bytes;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// An enhanced metafile of the records given, with its header and end record, for a picture of
// Side pixels a side on a device of 96 pixels per inch.
class TEmf {
public:
    TEmf& Record(std::uint32_t type, const TBytes& parameters = TBytes()) {
        // The size field counts the type and size fields themselves, hence the 8.
        records_.U32(type).U32(static_cast<std::uint32_t>(8 + parameters.Bytes().size()));
        records_.Raw(parameters.Bytes());
        ++count_;
        return *this;
    }
    std::string Bytes() const {
        // The frame is in hundredths of a millimetre, 2540 to the inch: 4096 * 2540 / 96 = 108373.
        const int frame = Side * 2540 / 96;
        // 88 bytes of header, the records, and 20 bytes of end record; the record count below adds
        // 2 for the same two.
        const std::uint32_t size = static_cast<std::uint32_t>(88 + records_.Bytes().size() + 20);
        TBytes file;
        file.U32(1).U32(88).I32(0).I32(0).I32(Side - 1).I32(Side - 1);
        file.I32(0).I32(0).I32(frame).I32(frame);
        file.U32(0x464D4520).U32(0x10000).U32(size).U32(count_ + 2).U16(0).U16(0);
        // 960 pixels over 254 mm, which is ten inches, make the 96 pixels per inch.
        file.U32(0).U32(0).U32(0).I32(960).I32(960).I32(254).I32(254);
        file.Raw(records_.Bytes());
        return file.U32(14).U32(20).U32(0).U32(16).U32(20).Bytes();
    }

private:
    TBytes records_;
    std::uint32_t count_ = 0;
};

// Record types of the enhanced format, except RegionCopy, which is the mode that makes a path
// replace the clip region.
constexpr std::uint32_t Polygon16 = 86, Polyline16 = 87, BeginPath = 59, EndPath = 60;
constexpr std::uint32_t SelectClipPath = 67, Rectangle = 43, CreateBrush = 39;
constexpr std::uint32_t SelectObject = 37, ExtCreateFont = 82, ExtTextOutW = 84;
constexpr std::uint32_t RegionCopy = 5;

struct TPoint {
    int X;
    int Y;
};

// The body shared by the 16-bit polygon and polyline records: bounds, point count, then the
// points. Coordinates up to Side fit a signed 16-bit field.
TBytes Points16(const std::vector<TPoint>& points) {
    TBytes bytes;
    bytes.I32(0).I32(0).I32(Side).I32(Side).U32(static_cast<std::uint32_t>(points.size()));
    for (const TPoint& p : points) {
        bytes.U16(p.X).U16(p.Y);
    }
    return bytes;
}

std::vector<TPoint> ZigZag(int points) {
    std::vector<TPoint> zigzag;
    for (int i = 0; i < points; ++i) {
        // Needs at least 2 points. Five points give x = 0, 1023, 2047, 3071, 4095, with y
        // alternating between 0 and 4095.
        zigzag.push_back({i * (Side - 1) / (points - 1), i % 2 == 0 ? 0 : Side - 1});
    }
    return zigzag;
}

// Creates the brush as object 1 and selects it, so that shapes recorded afterwards are filled with
// it.
TEmf& SolidBrush(TEmf& emf) {
    return emf.Record(CreateBrush, TBytes().U32(1).U32(0).U32(0x00FF0000).U32(0))
        .Record(SelectObject, TBytes().U32(1));
}

// A Windows metafile of one polygon, with the placeable header that gives its size.
std::string WmfPolygon(const std::vector<TPoint>& points) {
    TBytes records;
    // A blue brush, selected, then the polygon.
    records.U32(7).U16(0x02FC).U16(0).U32(0x00FF0000).U16(0);
    records.U32(4).U16(0x012D).U16(0);
    records.U32(static_cast<std::uint32_t>(4 + 2 * points.size())).U16(0x0324);
    records.U16(static_cast<int>(points.size()));
    for (const TPoint& p : points) {
        records.U16(p.X).U16(p.Y);
    }
    records.U32(3).U16(0);
    // The file header's own 9 words count, but the placeable header doesn't.
    const std::uint32_t words = static_cast<std::uint32_t>(9 + records.Bytes().size() / 2);
    const std::uint32_t largest = static_cast<std::uint32_t>(4 + 2 * points.size());
    TBytes placeable;
    placeable.U32(0x9AC6CDD7).U16(0).U16(0).U16(0).U16(Side).U16(Side).U16(96).U32(0);
    int checksum = 0;
    // The checksum is the XOR of the ten words before it, so it must be taken before it is
    // appended itself.
    for (size_t i = 0; i < placeable.Bytes().size(); i += 2) {
        checksum ^= static_cast<unsigned char>(placeable.Bytes()[i]) |
                    (static_cast<unsigned char>(placeable.Bytes()[i + 1]) << 8);
    }
    placeable.U16(checksum);
    TBytes file;
    file.Raw(placeable.Bytes()).U16(1).U16(9).U16(0x300).U32(words).U16(1).U32(largest).U16(0);
    return file.Raw(records.Bytes()).Bytes();
}

}  // namespace

std::string ZigZagPolygon(int points, bool wmf) {
    if (wmf) {
        return WmfPolygon(ZigZag(points));
    }
    TEmf emf;
    SolidBrush(emf).Record(Polygon16, Points16(ZigZag(points)));
    return emf.Bytes();
}

std::string StarClipThenRectangle(int points) {
    std::vector<TPoint> star;
    // Each point lies almost half a turn from the last, so the edges cross near the middle. With 7
    // points the step is 2 and the order is 0, 2, 4, 6, 1, 3, 5.
    const int step = points / 2 - 1;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * 3.14159265358979 * ((i * step) % points) / points;
        star.push_back(
            {static_cast<int>(std::lround(Side / 2 + (Side / 2 - 1) * std::cos(angle))),
             static_cast<int>(std::lround(Side / 2 + (Side / 2 - 1) * std::sin(angle)))});
    }
    TEmf emf;
    // Between BeginPath and EndPath the polygon is added to the path instead of being painted; the
    // clip must be selected before the rectangle is recorded.
    SolidBrush(emf).Record(BeginPath).Record(Polygon16, Points16(star)).Record(EndPath);
    emf.Record(SelectClipPath, TBytes().U32(RegionCopy));
    emf.Record(Rectangle, TBytes().I32(0).I32(0).I32(Side).I32(Side));
    return emf.Bytes();
}

std::string RotatedText(int records, int height) {
    TBytes font;
    // Angles are in tenths of a degree, so 450 is 45 degrees.
    font.U32(1).I32(-height).I32(0).I32(450).I32(450).I32(400).U32(0).U32(0);
    for (const char c : std::string("Arial")) {
        font.U16(c);
    }
    // The face name is a fixed field of 32 characters; zeros fill the 27 after "Arial".
    for (int i = 5; i < 32; ++i) {
        font.U16(0);
    }
    TEmf emf;
    emf.Record(ExtCreateFont, font).Record(SelectObject, TBytes().U32(1));
    for (int i = 0; i < records; ++i) {
        // The bounds, the graphics mode and scales, the reference point, eight characters
        // whose text follows at offset 76, no options, an empty rectangle and no advances.
        TBytes text;
        text.I32(0).I32(0).I32(0).I32(0).U32(1).U32(0x3F800000).U32(0x3F800000);
        text.I32(100 + i).I32(Side / 2).U32(8).U32(76).U32(0).I32(0).I32(0).I32(0).I32(0).U32(0);
        for (int c = 0; c < 8; ++c) {
            text.U16('W');
        }
        emf.Record(ExtTextOutW, text);
    }
    return emf.Bytes();
}

std::string LongPolyline(int points) {
    std::vector<TPoint> line;
    for (int i = 0; i < points; ++i) {
        // Both factors are odd and Side is a power of two, so no x or y repeats within 4096
        // points. The line starts (0, 0), (1637, 2843), (3274, 1590).
        line.push_back({(i * 1637) % Side, (i * 2843) % Side});
    }
    TEmf emf;
    emf.Record(Polyline16, Points16(line));
    return emf.Bytes();
}

std::string FilledPicture() {
    TEmf emf;
    SolidBrush(emf).Record(Rectangle, TBytes().I32(0).I32(0).I32(Side).I32(Side));
    return emf.Bytes();
}
