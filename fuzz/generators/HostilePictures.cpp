#include "fuzz/generators/HostilePictures.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

void PutByte(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
}

void PutBigEndian16(std::string& out, int value) {
    PutByte(out, value >> 8);
    PutByte(out, value);
}

void PutBigEndian32(std::string& out, std::uint32_t value) {
    PutBigEndian16(out, static_cast<int>(value >> 16));
    PutBigEndian16(out, static_cast<int>(value & 0xFFFF));
}

void PutLittleEndian16(std::string& out, int value) {
    PutByte(out, value);
    PutByte(out, value >> 8);
}

void PutLittleEndian32(std::string& out, std::uint32_t value) {
    PutLittleEndian16(out, static_cast<int>(value & 0xFFFF));
    PutLittleEndian16(out, static_cast<int>(value >> 16));
}

// A JPEG marker segment: the marker, the length of what follows counting the length itself,
// and the body.
void PutSegment(std::string& out, int marker, const std::string& body) {
    PutByte(out, 0xFF);
    PutByte(out, marker);
    PutBigEndian16(out, static_cast<int>(body.size()) + 2);
    out += body;
}

// Quantisation table 0, all ones, and Huffman tables 0 for DC and AC with the single code "0":
// the zero bits that a decoder reads past the end of the data then mean "no change" and "end of
// block".
std::string JpegTables() {
    std::string out;
    std::string quantisation(1, '\0');
    quantisation.append(64, '\x01');
    PutSegment(out, 0xDB, quantisation);
    std::string huffman;
    for (const int tableClass : {0x00, 0x10}) {
        PutByte(huffman, tableClass);
        PutByte(huffman, 1);  // one code of length 1
        huffman.append(15, '\0');
        PutByte(huffman, 0);  // its symbol
    }
    PutSegment(out, 0xC4, huffman);
    return out;
}

std::string ProgressiveFrame(int width, int height, int components) {
    if (width < 1 || width > 65535 || height < 1 || height > 65535) {
        throw std::invalid_argument("a JPEG side is 1 to 65535 pixels");
    }
    std::string frame;
    PutByte(frame, 8);
    PutBigEndian16(frame, height);
    PutBigEndian16(frame, width);
    PutByte(frame, components);
    for (int id = 1; id <= components; ++id) {
        PutByte(frame, id);
        PutByte(frame, 0x11);  // no subsampling
        PutByte(frame, 0);
    }
    return frame;
}

// A scan header for the given components and spectral band; no coded data follows it.
std::string ScanHeader(int firstComponent, int components, int spectralStart, int spectralEnd) {
    std::string scan;
    PutByte(scan, components);
    for (int id = firstComponent; id < firstComponent + components; ++id) {
        PutByte(scan, id);
        PutByte(scan, 0x00);
    }
    PutByte(scan, spectralStart);
    PutByte(scan, spectralEnd);
    PutByte(scan, 0);
    return scan;
}

std::string ProgressiveJpeg(int width, int height, int components, int scans) {
    std::string out = "\xFF\xD8";
    out += JpegTables();
    PutSegment(out, 0xC2, ProgressiveFrame(width, height, components));
    // The first scan brings the DC values of every component, each further one the AC values
    // of the first component again.
    PutSegment(out, 0xDA, ScanHeader(1, components, 0, 0));
    for (int scan = 1; scan < scans; ++scan) {
        PutSegment(out, 0xDA, ScanHeader(1, 1, 1, 63));
    }
    out += "\xFF\xD9";
    return out;
}

void PutPngChunk(std::string& out, std::string_view type, const std::string& data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    out += typed;
    const uLong crc =
        ::crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

// The zlib stream of `height` rows of a filter byte and `rowBytes` bytes, all zero.
std::string DeflatedBlankRows(int height, std::size_t rowBytes) {
    z_stream stream{};
    if (::deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib cannot start");
    }
    const std::vector<Bytef> row(rowBytes + 1, 0);
    std::vector<Bytef> chunk(64 * 1024);
    std::string out;
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            ::deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<const char*>(chunk.data()),
                       chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    ::deflateEnd(&stream);
    return out;
}

std::string BlankPng(int width, int height) {
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    PutBigEndian32(header, static_cast<std::uint32_t>(width));
    PutBigEndian32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
    PutPngChunk(png, "IHDR", header);
    PutPngChunk(png, "IDAT", DeflatedBlankRows(height, static_cast<std::size_t>(width) * 4));
    PutPngChunk(png, "IEND", std::string());
    return png;
}

}  // namespace

std::string ProgressiveJpegWithEmptyScans(int width, int height, int scans) {
    return ProgressiveJpeg(width, height, 1, scans);
}

std::string ProgressiveColourJpeg(int width, int height) {
    return ProgressiveJpeg(width, height, 3, 1);
}

std::string IconHoldingBlankPng(int width, int height) {
    const std::string png = BlankPng(width, height);
    std::string icon;
    PutLittleEndian16(icon, 0);  // reserved
    PutLittleEndian16(icon, 1);  // an icon, not a cursor
    PutLittleEndian16(icon, 1);  // one entry
    // The entry's sizes say 256 (written as 0), the largest an entry can say; the PNG itself
    // tells the real size.
    PutByte(icon, 0);
    PutByte(icon, 0);
    PutByte(icon, 0);  // no palette
    PutByte(icon, 0);
    PutLittleEndian16(icon, 1);   // planes
    PutLittleEndian16(icon, 32);  // bits per pixel
    PutLittleEndian32(icon, static_cast<std::uint32_t>(png.size()));
    PutLittleEndian32(icon, 6 + 16);  // the PNG follows the one entry
    return icon + png;
}
