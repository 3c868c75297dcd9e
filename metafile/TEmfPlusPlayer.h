#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "metafile/TByteReader.h"
#include "metafile/TEmfPlusPen.h"
#include "metafile/TEmfPlusRecords.h"
#include "metafile/TMetafileCanvas.h"

/// Plays the EMF+ records that enhanced metafiles carry in their comments beside the plain
/// records, for files whose EMF+ records are all of the kinds it draws.
///
/// Office programs write the real picture of a shape with transparency in EMF+ and an opaque
/// stand-in for it in plain records; a player of plain records covers what lies under such
/// shapes. Only the common kinds are worth a player of their own: fills and lines of solid colours
/// with alpha, with rectangles, polygons, ellipses and paths, under the world and page
/// transforms. A file with any other EMF+ record (text, images, gradients, clipping, containers)
/// is played from its plain records alone, as a player without EMF+ would, since mixing the two
/// halves of one picture would draw parts of it twice or not at all.
///
/// When it plays a file, the plain records draw only where an EMF+ record hands drawing over to
/// them (GetDC) and until the next EMF+ record; elsewhere they are the stand-ins and only keep the
/// drawing state of the plain records up to date.
class TEmfPlusPlayer {
public:
    explicit TEmfPlusPlayer(TMetafileCanvas& canvas) : canvas_(canvas) {}

    /// Whether a file (its whole bytes) is one this player draws the EMF+ records of.
    static bool Plays(TByteReader file) { return TEmfPlusRecords::Plays(file); }
    /// Plays the EMF+ records of a comment record, read from just after its type and size, and
    /// leaves the canvas drawing the plain records that follow when the last of them hands
    /// drawing over. A comment of another kind changes nothing. Throws EInvalidGraphic when the
    /// records are damaged.
    void PlayComment(TByteReader record);

private:
    using TObject = std::variant<std::monostate, QColor, TEmfPlusPen, QPainterPath>;
    struct TState {
        QTransform World;
        uint32_t PageUnit = 2;
        double PageScale = 1;
    };

    void PlayRecord(uint16_t type, uint16_t flags, TByteReader& data);
    bool PlayDrawing(uint16_t type, uint16_t flags, TByteReader& data);
    bool PlayTransform(uint16_t type, uint16_t flags, TByteReader& data);
    void PlayObject(uint16_t flags, TByteReader& data);

    /// The mapping of world units onto the reference device's pixels.
    QTransform WorldToReference() const;
    /// The brush of a fill record: a colour of its own, or a brush object.
    QBrush FillBrush(uint16_t flags, uint32_t brushId) const;
    /// A pen object with its width in reference-device pixels.
    std::optional<QPen> ObjectPen(uint32_t id) const;
    void Fill(const QPainterPath& world, const QBrush& brush);
    void Stroke(const QPainterPath& world, uint32_t penId);

    TMetafileCanvas& canvas_;
    std::array<TObject, 64> objects_;
    TState state_;
    std::map<uint32_t, TState> saved_;
    double dpi_ = 96;
};
