#include "picture/TJpegDecoder.h"

#include <QBuffer>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "picture/PictureLog.h"
#include "picture/TExifOrientation.h"
#include "platform/EInvalidGraphic.h"

// Rows are decoded straight into the image as blue, green, red, alpha bytes, which is the memory
// layout of an RGB32 pixel on a little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "JPEG rows are decoded in little-endian layout");

namespace {

// How much of the file is read at a time.
constexpr std::size_t ReadChunkBytes = 64 * 1024;

// libjpeg reports fatal errors through error_exit, which must not return. It jumps back to the
// decoder with longjmp; only the C structures of libjpeg and the plain callbacks below live
// between the jump and its target, so no C++ destructor is skipped.
struct TErrorManager {
    jpeg_error_mgr Pub;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr cinfo, const char* message) {
    auto* errors = reinterpret_cast<TErrorManager*>(cinfo->err);
    std::snprintf(errors->Message, sizeof errors->Message, "%s", message);
    std::longjmp(errors->Jump, 1);
}

void ErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<TErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->Message);
    std::longjmp(errors->Jump, 1);
}

// Warnings (a few corrupt bytes that libjpeg can skip) are not shown to the user; they go to the
// picture log. libjpeg calls this from its C code, which nothing may throw through.
void OutputMessage(j_common_ptr cinfo) noexcept {
    try {
        char message[JMSG_LENGTH_MAX];
        (*cinfo->err->format_message)(cinfo, message);
        qCInfo(PictureLog, "JPEG: %s", message);
    } catch (...) {
    }
}

// Counts the blocks that the scans pass over. libjpeg calls it before each row of blocks that
// it reads, so a new scan is charged before any of its rows is decoded.
struct TScanBudget {
    jpeg_progress_mgr Pub;
    int Scan;
    long long Blocks;
};

void ChargeScan(j_common_ptr common) {
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* budget = reinterpret_cast<TScanBudget*>(cinfo->progress);
    if (cinfo->input_scan_number == budget->Scan) {
        return;
    }
    budget->Scan = cinfo->input_scan_number;
    for (int i = 0; i < cinfo->comps_in_scan; ++i) {
        const jpeg_component_info* component = cinfo->cur_comp_info[i];
        budget->Blocks += static_cast<long long>(component->width_in_blocks) *
                          static_cast<long long>(component->height_in_blocks);
    }
    if (budget->Blocks > TJpegDecoder::MaxScanBlocks) {
        Fail(common, "JPEG image has too many scans for its size");
    }
}

// Feeds libjpeg from a device a chunk at a time. Its buffer comes from libjpeg's own pool, so
// that it goes with the decompressor also after a jump.
struct TDeviceSource {
    jpeg_source_mgr Pub;
    QIODevice* Device;
    JOCTET* Buffer;
};

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<TDeviceSource*>(cinfo->src);
    qint64 count = source->Device->read(reinterpret_cast<char*>(source->Buffer), ReadChunkBytes);
    if (count <= 0) {
        // A file that ends early shows what it has: libjpeg reads an end-of-image marker, as
        // with its own sources.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->Buffer[0] = 0xFF;
        source->Buffer[1] = JPEG_EOI;
        count = 2;
    }
    source->Pub.next_input_byte = source->Buffer;
    source->Pub.bytes_in_buffer = static_cast<std::size_t>(count);
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* source = cinfo->src;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

void TermSource(j_decompress_ptr) {}

void ReadFromDevice(j_decompress_ptr cinfo, QIODevice* device) {
    auto* source = static_cast<TDeviceSource*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(TDeviceSource)));
    source->Device = device;
    source->Buffer = static_cast<JOCTET*>((*cinfo->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, ReadChunkBytes));
    source->Pub.init_source = InitSource;
    source->Pub.fill_input_buffer = FillInputBuffer;
    source->Pub.skip_input_data = SkipInputData;
    source->Pub.resync_to_restart = jpeg_resync_to_restart;
    source->Pub.term_source = TermSource;
    source->Pub.bytes_in_buffer = 0;
    source->Pub.next_input_byte = nullptr;
    cinfo->src = &source->Pub;
}

// Adobe's CMYK JPEGs store the inks inverted; multiplying each by K gives the RGB value.
void CmykRowToRgb32(const JSAMPLE* cmyk, int width, QRgb* out) {
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const int k = cmyk[3];
        out[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
    }
}

void CheckSize(j_decompress_ptr cinfo) {
    const long long pixels =
        static_cast<long long>(cinfo->image_width) * static_cast<long long>(cinfo->image_height);
    if (pixels == 0 || pixels > TJpegDecoder::MaxPixels) {
        char message[JMSG_LENGTH_MAX];
        std::snprintf(message, sizeof message, "JPEG image too large (%ux%u)", cinfo->image_width,
                      cinfo->image_height);
        Fail(reinterpret_cast<j_common_ptr>(cinfo), message);
    }
}

// The orientation of the photo's Exif block, which libjpeg kept with the header.
int Orientation(j_decompress_ptr cinfo) {
    for (jpeg_saved_marker_ptr marker = cinfo->marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) {
            const int orientation = TExifOrientation::Read(marker->data, marker->data_length);
            if (orientation != 1) {
                return orientation;
            }
        }
    }
    return 1;
}

// Decodes the rows into the image as it is shown. A photo stored as it is shown takes its rows
// straight into the image; any other is decoded a row at a time into a buffer of libjpeg's pool
// and placed pixel by pixel where its orientation shows it, so that turning a photo upright
// costs no second image.
void ReadRows(j_decompress_ptr cinfo, bool cmyk, int orientation, QImage* image) {
    const int width = static_cast<int>(cinfo->output_width);
    const QSize stored(width, static_cast<int>(cinfo->output_height));
    const bool direct = orientation == 1 && !cmyk;
    JSAMPARRAY buffer = direct
                            ? nullptr
                            : (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                          JPOOL_IMAGE, cinfo->output_width * 4, 1);
    auto* shown = reinterpret_cast<QRgb*>(image->bits());
    const qsizetype stride = image->bytesPerLine() / 4;
    while (cinfo->output_scanline < cinfo->output_height) {
        const int y = static_cast<int>(cinfo->output_scanline);
        if (direct) {
            JSAMPROW row = image->scanLine(y);
            jpeg_read_scanlines(cinfo, &row, 1);
            continue;
        }
        jpeg_read_scanlines(cinfo, buffer, 1);
        auto* row = reinterpret_cast<QRgb*>(buffer[0]);
        if (cmyk) {
            CmykRowToRgb32(buffer[0], width, row);
        }
        // The pixels of a stored row lie on one line of the shown image, one step apart.
        const QPoint first = TExifOrientation::Shown(orientation, QPoint(0, y), stored);
        const QPoint second = TExifOrientation::Shown(orientation, QPoint(1, y), stored);
        const qsizetype step = (second.y() - first.y()) * stride + (second.x() - first.x());
        QRgb* out = shown + first.y() * stride + first.x();
        for (int x = 0; x < width; ++x, out += step) {
            *out = row[x];
        }
    }
}

// Runs the decompression. Returns false with the message filled in on any libjpeg error or
// refused picture. The image is written through a pointer so that its value is well defined
// after a longjmp.
bool DecodeInto(QIODevice* device, QImage* image, TErrorManager* errors) {
    jpeg_decompress_struct cinfo;
    TScanBudget budget{};
    cinfo.err = jpeg_std_error(&errors->Pub);
    errors->Pub.error_exit = ErrorExit;
    errors->Pub.output_message = OutputMessage;
    errors->Message[0] = '\0';
    if (setjmp(errors->Jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = TJpegDecoder::MaxWorkingBytes;
    budget.Pub.progress_monitor = ChargeScan;
    cinfo.progress = &budget.Pub;
    ReadFromDevice(&cinfo, device);
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    CheckSize(&cinfo);
    const int orientation = Orientation(&cinfo);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);

    *image =
        QImage(TExifOrientation::Shown(orientation, QSize(static_cast<int>(cinfo.output_width),
                                                          static_cast<int>(cinfo.output_height))),
               QImage::Format_RGB32);
    if (image->isNull()) {
        Fail(reinterpret_cast<j_common_ptr>(&cinfo), "Out of memory for a JPEG image");
    }
    ReadRows(&cinfo, cmyk, orientation, image);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

QImage TJpegDecoder::Decode(QIODevice& device) {
    TErrorManager errors;
    QImage image;
    if (!DecodeInto(&device, &image, &errors)) {
        throw EInvalidGraphic(errors.Message[0] != '\0' ? errors.Message : "Invalid JPEG image");
    }
    return image;
}

QImage TJpegDecoder::Decode(const QByteArray& bytes) {
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    return Decode(buffer);
}
