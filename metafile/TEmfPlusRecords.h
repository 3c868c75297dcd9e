#pragma once

#include <QPainterPath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "metafile/TByteReader.h"

/// The EMF+ records that enhanced metafiles carry in their comments: their types and flags, the
/// walk over the records of a comment, the shapes that drawing records give, and whether a file
/// holds only the kinds that TEmfPlusPlayer draws.
class TEmfPlusRecords {
public:
    /// The identifier with which an EMF comment holds EMF+ records.
    static constexpr uint32_t CommentIdentifier = 0x2B464D45;

    static constexpr uint16_t Header = 0x4001, EndOfFile = 0x4002, Comment = 0x4003;
    static constexpr uint16_t GetDc = 0x4004, Object = 0x4008, FillRects = 0x400A;
    static constexpr uint16_t DrawRects = 0x400B, FillPolygon = 0x400C, DrawLines = 0x400D;
    static constexpr uint16_t FillEllipse = 0x400E, DrawEllipse = 0x400F, FillPath = 0x4014;
    static constexpr uint16_t DrawPath = 0x4015, FirstSetting = 0x401D, LastSetting = 0x4024;
    static constexpr uint16_t SetCompositingMode = 0x4023, Save = 0x4025, Restore = 0x4026;
    static constexpr uint16_t SetWorldTransform = 0x402A, ResetWorldTransform = 0x402B;
    static constexpr uint16_t MultiplyWorldTransform = 0x402C, TranslateWorldTransform = 0x402D;
    static constexpr uint16_t ScaleWorldTransform = 0x402E, RotateWorldTransform = 0x402F;
    static constexpr uint16_t SetPageTransform = 0x4030;

    /// The colour of a fill record is its brush field itself.
    static constexpr uint16_t FlagColor = 0x8000;
    /// A transform record applies after the current transform instead of before it.
    static constexpr uint16_t FlagAppend = 0x2000;

    static constexpr uint32_t ObjectBrush = 1, ObjectPen = 2, ObjectPath = 3;

    /// What a drawing record draws: a path of its own or a path object, filled with a brush or
    /// stroked with a pen, the brush being a colour of the record's own when its flags say so.
    struct TShape {
        QPainterPath Path;
        std::optional<size_t> PathObject;
        bool Fill = false;
        uint32_t Object = 0;
    };

    using TVisit = std::function<void(uint16_t type, uint16_t flags, TByteReader& data)>;
    /// Calls visit for each EMF+ record of a comment record, read from just after its type and
    /// size; false when the comment holds no EMF+ records. Throws EInvalidGraphic when a record
    /// runs past the end of the comment.
    static bool Each(TByteReader& comment, const TVisit& visit);
    /// Whether a file (its whole bytes) holds EMF+ records, all of them undamaged and of kinds
    /// that TEmfPlusPlayer draws.
    static bool Plays(TByteReader file);
    /// The shape of a drawing record; none for a record of another kind. Throws EInvalidGraphic
    /// when the record is damaged.
    static std::optional<TShape> Shape(uint16_t type, uint16_t flags, TByteReader& data);

private:
    static bool Knows(uint16_t type, uint16_t flags, TByteReader data);
    static bool KnowsObject(uint16_t flags, TByteReader data);
};
