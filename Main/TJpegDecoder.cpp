#include "Main/TJpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "platform/Exception.h"

// Rows are decoded straight into the image as blue, green, red, alpha bytes, which is the memory
// layout of an RGB32 pixel on a little-endian machine.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "JPEG rows are decoded in little-endian layout");

namespace {

// libjpeg reports fatal errors through error_exit, which must not return. It jumps back to the
// decoder with longjmp; only the C structures of libjpeg live between the jump and its target,
// so no C++ destructor is skipped.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a few corrupt bytes that libjpeg can skip) are not shown anywhere.
void OutputMessage(j_common_ptr) {}

// Adobe's CMYK JPEGs store the inks inverted; multiplying each by K gives the RGB value.
void CmykRowToRgb32(const JSAMPLE* cmyk, int width, QRgb* out) {
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const int k = cmyk[3];
        out[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
    }
}

// Runs the decompression. Returns false with the message filled in on any libjpeg error. The
// image is written through a pointer so that its value is well defined after a longjmp.
bool DecodeInto(const QByteArray& bytes, QImage* image, ErrorManager* errors) {
    jpeg_decompress_struct cinfo;
    cinfo.err = jpeg_std_error(&errors->pub);
    errors->pub.error_exit = ErrorExit;
    errors->pub.output_message = OutputMessage;
    errors->message[0] = '\0';
    if (setjmp(errors->jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = 512L * 1024 * 1024;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);

    const long long pixels =
        static_cast<long long>(cinfo.image_width) * static_cast<long long>(cinfo.image_height);
    if (pixels == 0 || pixels > TJpegDecoder::MaxPixels) {
        std::snprintf(errors->message, sizeof errors->message, "JPEG image too large (%ux%u)",
                      cinfo.image_width, cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);

    *image = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                    QImage::Format_RGB32);
    if (image->isNull()) {
        std::snprintf(errors->message, sizeof errors->message, "Out of memory for a JPEG image");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                           JPOOL_IMAGE, cinfo.output_width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        auto* line =
            reinterpret_cast<QRgb*>(image->scanLine(static_cast<int>(cinfo.output_scanline)));
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            CmykRowToRgb32(cmykRow[0], static_cast<int>(cinfo.output_width), line);
        } else {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(line);
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

QImage TJpegDecoder::Decode(const QByteArray& bytes) {
    ErrorManager errors;
    QImage image;
    if (!DecodeInto(bytes, &image, &errors)) {
        throw EInvalidGraphic(errors.message[0] != '\0' ? errors.message : "Invalid JPEG image");
    }
    return image;
}
