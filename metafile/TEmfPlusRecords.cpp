/*
 * Walks the EMF+ records in metafile comments, decides whether a file can be drawn from them, and
 * turns drawing records into shapes. Plays is a trial run made before anything is drawn: it passes
 * every comment to Each and every record to Knows until one is refused. Knows reads drawings, pens
 * and paths with the same Shape and TEmfPlusFields code that the player uses, so damage shows up
 * here as an exception, which Plays turns into false. A kind of record accepted here has to be one
 * that TEmfPlusPlayer draws or may ignore.
 */
#include "metafile/TEmfPlusRecords.h"

#include <algorithm>

#include "metafile/TEmfPlusFields.h"
#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

namespace {

constexpr uint32_t EmfComment = 70, EmfEof = 14, EmfHeaderSize = 8;
// Type and flags of 2 bytes each, then size and data size of 4 each: 2 + 2 + 4 + 4 = 12.
constexpr size_t RecordHeaderSize = 12;

// Coordinates are 16-bit integers instead of 32-bit floating-point numbers.
constexpr uint16_t FlagCompressed = 0x4000;
// A line record closes its figure.
constexpr uint16_t FlagClosed = 0x2000;
// Points are relative to the ones before them, which the player does not read.
constexpr uint16_t FlagRelative = 0x0800;
// An object continues in the next record, which the player does not join.
constexpr uint16_t FlagContinued = 0x8000;
constexpr uint32_t PathRunLength = 0x1000, PathRelative = 0x0800;

using R = TEmfPlusRecords;

// The bytes of data that a header or transform record reads.
size_t DataSize(uint16_t type) {
    // Six floats make a matrix (24 bytes) and two a translation or scale (8). The default covers
    // records with a single 4-byte value, such as a saved state's id or an angle.
    switch (type) {
        case R::Header:
            return 16;
        case R::SetWorldTransform:
        case R::MultiplyWorldTransform:
            return 24;
        case R::TranslateWorldTransform:
        case R::ScaleWorldTransform:
            return 8;
        case R::ResetWorldTransform:
            return 0;
        default:
            return 4;
    }
}

bool IsDrawing(uint16_t type) {
    return (type >= R::FillRects && type <= R::DrawEllipse) || type == R::FillPath ||
           type == R::DrawPath;
}

bool IsTransform(uint16_t type) {
    return type == R::Save || type == R::Restore ||
           (type >= R::SetWorldTransform && type <= R::SetPageTransform);
}

}  // namespace

bool TEmfPlusRecords::Each(TByteReader& comment, const TVisit& visit) {
    if (comment.Remaining() < 8) {
        return false;
    }
    TByteReader data = comment.Take(std::min<size_t>(comment.U32(), comment.Remaining()));
    if (data.Remaining() < 4 || data.U32() != CommentIdentifier) {
        return false;
    }
    // Fewer than 12 bytes left over cannot hold a record and are ignored.
    while (data.Remaining() >= RecordHeaderSize) {
        const uint16_t type = data.U16();
        const uint16_t flags = data.U16();
        const uint32_t size = data.U32();
        const uint32_t dataSize = data.U32();
        // The first test has to come first: size is unsigned, so subtracting 12 from a smaller one
        // would wrap to a huge number.
        if (size < RecordHeaderSize || size - RecordHeaderSize > data.Remaining() ||
            dataSize > size - RecordHeaderSize) {
            throw EInvalidGraphic("An EMF+ record runs past the end of its comment");
        }
        // The visitor gets a reader of its own, so however much it reads, the walk stays on the
        // record boundaries. With size 32 and data size 18, it sees 18 bytes while the walk skips
        // 20.
        TByteReader recordData = data.Slice(data.Position(), dataSize);
        data.Skip(size - RecordHeaderSize);
        visit(type, flags, recordData);
    }
    return true;
}

bool TEmfPlusRecords::Plays(TByteReader file) {
    bool any = false;
    bool known = true;
    try {
        for (size_t count = 0;
             count < TMetafileLimits::MaxRecords && file.Remaining() >= 8 && known; ++count) {
            const size_t start = file.Position();
            const uint32_t type = file.U32();
            const uint32_t size = file.U32();
            // An end record or an impossible size ends the walk without refusing the file; the
            // answer then rests on the comments seen so far.
            if (type == EmfEof || size < EmfHeaderSize || size - EmfHeaderSize > file.Remaining()) {
                break;
            }
            TByteReader record = file.Slice(start + EmfHeaderSize, size - EmfHeaderSize);
            file.Seek(start + size);
            if (type != EmfComment) {
                continue;
            }
            any |= Each(record, [&known](uint16_t t, uint16_t f, TByteReader& d) {
                // Once one record is refused, known stays false and the rest of the comment is no
                // longer examined.
                known = known && Knows(t, f, d);
            });
        }
    } catch (const EInvalidGraphic&) {
        return false;
    }
    return any && known;
}

bool TEmfPlusRecords::Knows(uint16_t type, uint16_t flags, TByteReader data) {
    // Tested before the range of settings below, since 0x4023 lies between FirstSetting and
    // LastSetting and would be accepted there in any mode.
    if (type == SetCompositingMode) {
        // Copying instead of blending replaces what is drawn, which this player does not do.
        return (flags & 0xFF) == 0;
    }
    if (type == Object) {
        return KnowsObject(flags, data);
    }
    if ((type == FillPolygon || type == DrawLines) && (flags & FlagRelative) != 0) {
        return false;
    }
    if (IsDrawing(type)) {
        // Read as the player will read them, so that a damaged record leaves the plain records.
        Shape(type, flags, data);
        return true;
    }
    if (IsTransform(type) || type == Header) {
        return data.Remaining() >= DataSize(type);
    }
    // These records carry nothing the player has to draw. The settings reach the default case of
    // its PlayTransform and have no effect.
    return type == EndOfFile || type == Comment || type == GetDc ||
           (type >= FirstSetting && type <= LastSetting);
}

bool TEmfPlusRecords::KnowsObject(uint16_t flags, TByteReader data) {
    if (flags & FlagContinued) {
        return false;
    }
    switch ((flags >> 8) & 0x7F) {
        case ObjectBrush:
            data.Skip(4);
            return data.U32() == 0 && data.Remaining() >= 4;
        case ObjectPen: {
            data.Skip(4);
            TEmfPlusPen pen;
            return data.U32() == 0 && TEmfPlusFields::Pen(data, pen);
        }
        case ObjectPath: {
            data.Skip(4);
            // Looks ahead at the flags, which lie 4 bytes on, behind the point count. The slice
            // leaves data at the count, where Path has to start.
            if ((data.Slice(data.Position() + 4, 4).U32() & (PathRunLength | PathRelative)) != 0) {
                return false;
            }
            // Read only for its checks: a damaged path throws, and the result is dropped.
            TEmfPlusFields::Path(data);
            return true;
        }
        default:
            return false;
    }
}

std::optional<TEmfPlusRecords::TShape> TEmfPlusRecords::Shape(uint16_t type, uint16_t flags,
                                                              TByteReader& data) {
    const bool compressed = (flags & FlagCompressed) != 0;
    TShape shape;
    shape.Fill =
        type == FillRects || type == FillPolygon || type == FillEllipse || type == FillPath;
    // Lines take their pen from the flags, fills their brush from the data, except for paths,
    // whose path object the flags name and whose data gives the brush or the pen.
    shape.Object = flags & 0xFF;
    if (shape.Fill || type == DrawPath) {
        // This word comes before any count or coordinates, so it has to be read before the switch.
        // It is an object id, or the colour itself in a fill record with FlagColor.
        shape.Object = data.U32();
    }
    switch (type) {
        case FillRects:
        case DrawRects: {
            const size_t count = data.U32();
            // A rectangle is four numbers, 8 bytes as integers and 16 as floats.
            if (count > TMetafileLimits::MaxPolygons || !data.Holds(count, compressed ? 8 : 16)) {
                throw EInvalidGraphic("The metafile holds damaged EMF+ rectangles");
            }
            for (size_t i = 0; i < count; ++i) {
                shape.Path.addRect(TEmfPlusFields::Rect(data, compressed));
            }
            return shape;
        }
        case FillPolygon:
        case DrawLines:
            shape.Path.addPolygon(TEmfPlusFields::Points(data, data.U32(), compressed));
            // A polygon is closed in any case, a run of lines only when its flag asks for it.
            if (type == FillPolygon || (flags & FlagClosed)) {
                shape.Path.closeSubpath();
            }
            return shape;
        case FillEllipse:
        case DrawEllipse:
            shape.Path.addEllipse(TEmfPlusFields::Rect(data, compressed));
            return shape;
        case FillPath:
        case DrawPath:
            // Only the id is passed on. The caller looks the path up, which lets Knows call this
            // without a table of objects.
            shape.PathObject = flags & 0xFF;
            return shape;
        default:
            return std::nullopt;
    }
}
