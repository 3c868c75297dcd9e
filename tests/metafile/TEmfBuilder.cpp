/*
 * Keeps the added records as raw bytes in one buffer and makes the header last, since its file
 * size and record count are settled only when the bytes are asked for. Reading changes nothing in
 * the builder, so it can be read and then extended.
 */
#include "tests/metafile/TEmfBuilder.h"

namespace {

// Header() writes exactly this many bytes; its size field and both file sizes rest on it, so a new
// field there must be counted here.
constexpr uint32_t HeaderSize = 108;

}  // namespace

TEmfBuilder::TEmfBuilder(int width, int height) : bounds_(0, 0, width, height) {
    // A 96-dpi device of 960 x 960 pixels measures 254 x 254 millimetres.
    Frame(QRect(0, 0, width * 2540 / 96, height * 2540 / 96), 960, 960, 254, 254);
}

TEmfBuilder& TEmfBuilder::Frame(const QRect& frameHundredthsMm, int devicePixelsX,
                                int devicePixelsY, int millimetersX, int millimetersY) {
    frame_ = frameHundredthsMm;
    device_[0] = devicePixelsX;
    device_[1] = devicePixelsY;
    millimeters_[0] = millimetersX;
    millimeters_[1] = millimetersY;
    return *this;
}

TEmfBuilder& TEmfBuilder::Micrometers(int x, int y) {
    micrometers_[0] = x;
    micrometers_[1] = y;
    return *this;
}

TEmfBuilder& TEmfBuilder::RawRecord(uint32_t type, uint32_t size, const TRecordBytes& params) {
    TRecordBytes record;
    record.U32(type).U32(size).Raw(params.Bytes());
    records_.append(record.Bytes());
    ++count_;
    return *this;
}

TEmfBuilder& TEmfBuilder::Record(uint32_t type, const TRecordBytes& params) {
    // Padding comes before the size is taken: five bytes of parameters make a record of 8 + 8 = 16
    // bytes.
    TRecordBytes padded = params;
    padded.Align(4);
    return RawRecord(type, static_cast<uint32_t>(8 + padded.Size()), padded);
}

QByteArray TEmfBuilder::Header(uint32_t fileSize, uint32_t records) const {
    TRecordBytes h;
    h.U32(1).U32(HeaderSize);
    h.I32(bounds_.left()).I32(bounds_.top()).I32(bounds_.right()).I32(bounds_.bottom());
    h.I32(frame_.left()).I32(frame_.top()).I32(frame_.x() + frame_.width());
    h.I32(frame_.y() + frame_.height());
    h.U32(0x464D4520).U32(0x00010000).U32(fileSize).U32(records).U16(16).U16(0);
    h.U32(0).U32(0).U32(0);
    h.I32(device_[0]).I32(device_[1]).I32(millimeters_[0]).I32(millimeters_[1]);
    h.U32(0).U32(0).U32(0);
    // A negative value means not set: 254 millimetres then become 254000 micrometres.
    h.I32(micrometers_[0] >= 0 ? micrometers_[0] : millimeters_[0] * 1000);
    h.I32(micrometers_[1] >= 0 ? micrometers_[1] : millimeters_[1] * 1000);
    return h.Bytes();
}

QByteArray TEmfBuilder::BytesWithoutEnd() const {
    return Header(static_cast<uint32_t>(HeaderSize + records_.size()), count_ + 1) + records_;
}

QByteArray TEmfBuilder::Bytes() const {
    TRecordBytes end;
    end.U32(14).U32(20).U32(0).U32(16).U32(20);
    const uint32_t size = static_cast<uint32_t>(HeaderSize + records_.size() + 20);
    // The count takes in the header and the end record.
    return Header(size, count_ + 2) + records_ + end.Bytes();
}
