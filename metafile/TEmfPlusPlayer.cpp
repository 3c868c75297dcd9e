/*
 * Draws EMF+ records by carrying state from one record to the next. PlayComment walks a comment
 * and PlayRecord sends each record to the object table, to drawing or to the transform state.
 * Drawing takes its shape from TEmfPlusRecords::Shape, looks up brushes, pens and paths in
 * objects_, and maps the world path to reference pixels before the canvas gets it. An object
 * therefore has to be stored before a record names it; a record whose object is absent or of
 * another kind draws nothing.
 */
#include "metafile/TEmfPlusPlayer.h"

#include <QLineF>

#include "metafile/TEmfPlusFields.h"
#include "metafile/TMetafileLimits.h"
#include "platform/EInvalidGraphic.h"

namespace {

using R = TEmfPlusRecords;

// Pixels of the reference device to one unit of a page or pen unit.
double UnitPixels(uint32_t unit, double dpi) {
    // At 96 dpi, a length of 10 in unit 3 gives 10 * 96 / 72 = 13.33 pixels. Units without a case
    // count as one pixel.
    switch (unit) {
        case 3:
            return dpi / 72;
        case 4:
            return dpi;
        case 5:
            return dpi / 300;
        case 6:
            return dpi / 25.4;
        default:
            return 1;
    }
}

}  // namespace

void TEmfPlusPlayer::PlayComment(TByteReader record) {
    uint16_t last = 0;
    const bool plus = TEmfPlusRecords::Each(
        record, [this, &last](uint16_t type, uint16_t flags, TByteReader& data) {
            PlayRecord(type, flags, data);
            last = type;
        });
    if (plus) {
        // Only the last record decides: plain records draw after a comment that ends in GetDc, and
        // stop drawing after one that ends in anything else or holds no record.
        canvas_.SetOutput(last == R::GetDc);
    }
}

void TEmfPlusPlayer::PlayRecord(uint16_t type, uint16_t flags, TByteReader& data) {
    if (type == R::Header) {
        data.Skip(8);
        const uint32_t dpi = data.U32();
        // A resolution of 0 would scale inches and millimetres to nothing, so 96 stands in for it.
        dpi_ = dpi > 0 ? dpi : 96;
    } else if (type == R::Object) {
        PlayObject(flags, data);
    } else if (!PlayDrawing(type, flags, data)) {
        // Shape reads no data from a record that is not a drawing, so the transform fields are
        // still unread here.
        PlayTransform(type, flags, data);
    }
}

void TEmfPlusPlayer::PlayObject(uint16_t flags, TByteReader& data) {
    if ((flags & 0xFF) >= objects_.size()) {
        return;
    }
    TObject& object = objects_[flags & 0xFF];
    switch ((flags >> 8) & 0x7F) {
        case R::ObjectBrush:
            data.Skip(8);
            object = TEmfPlusFields::Color(data);
            break;
        case R::ObjectPen: {
            data.Skip(8);
            TEmfPlusPen pen;
            if (TEmfPlusFields::Pen(data, pen)) {
                object = pen;
            } else {
                // Clears the slot, so that later records do not draw with the object it held
                // before.
                object = std::monostate();
            }
            break;
        }
        case R::ObjectPath:
            data.Skip(4);
            object = TEmfPlusFields::Path(data);
            break;
        default:
            object = std::monostate();
            break;
    }
}

bool TEmfPlusPlayer::PlayDrawing(uint16_t type, uint16_t flags, TByteReader& data) {
    const std::optional<TEmfPlusRecords::TShape> shape = TEmfPlusRecords::Shape(type, flags, data);
    if (!shape) {
        return false;
    }
    QPainterPath path = shape->Path;
    if (shape->PathObject) {
        const size_t id = *shape->PathObject;
        const auto* figure =
            id < objects_.size() ? std::get_if<QPainterPath>(&objects_[id]) : nullptr;
        if (figure == nullptr) {
            // The record counts as handled though nothing is drawn, which keeps it from being
            // tried as a transform.
            return true;
        }
        path = *figure;
    }
    shape->Fill ? Fill(path, FillBrush(flags, shape->Object)) : Stroke(path, shape->Object);
    return true;
}

bool TEmfPlusPlayer::PlayTransform(uint16_t type, uint16_t flags, TByteReader& data) {
    QTransform change;
    switch (type) {
        case R::Save:
            if (saved_.size() >= TMetafileLimits::MaxSavedStates) {
                throw EInvalidGraphic("The metafile saves too many EMF+ states");
            }
            // Saving under an id already in use replaces its state. Restore leaves the entry in
            // place, so one id can be restored repeatedly, and an unknown id changes nothing.
            saved_[data.U32()] = state_;
            return true;
        case R::Restore: {
            const auto found = saved_.find(data.U32());
            if (found != saved_.end()) {
                state_ = found->second;
            }
            return true;
        }
        case R::SetPageTransform:
            state_.PageUnit = flags & 0xFF;
            state_.PageScale = data.F32();
            return true;
        case R::ResetWorldTransform:
            state_.World = QTransform();
            return true;
        case R::SetWorldTransform:
        case R::MultiplyWorldTransform: {
            const double m11 = data.F32(), m12 = data.F32(), m21 = data.F32(), m22 = data.F32();
            const double dx = data.F32(), dy = data.F32();
            change = QTransform(m11, m12, m21, m22, dx, dy);
            if (type == R::SetWorldTransform) {
                state_.World = change;
                return true;
            }
            break;
        }
        case R::TranslateWorldTransform: {
            const double dx = data.F32();
            change = QTransform::fromTranslate(dx, data.F32());
            break;
        }
        case R::ScaleWorldTransform: {
            const double sx = data.F32();
            change = QTransform::fromScale(sx, data.F32());
            break;
        }
        case R::RotateWorldTransform:
            change.rotate(data.F32());
            break;
        default:
            return false;
    }
    // In Qt's products the left transform applies first. With a world that scales by 2 and a
    // change that moves by 10, x = 1 goes to (1 + 10) * 2 = 22 without FlagAppend and to 1 * 2 +
    // 10 = 12 with it. Set and reset records have returned before this.
    state_.World = (flags & R::FlagAppend) ? state_.World * change : change * state_.World;
    return true;
}

QTransform TEmfPlusPlayer::WorldToReference() const {
    const double scale = UnitPixels(state_.PageUnit, dpi_) * state_.PageScale;
    return state_.World * QTransform::fromScale(scale, scale);
}

QBrush TEmfPlusPlayer::FillBrush(uint16_t flags, uint32_t brushId) const {
    if (flags & R::FlagColor) {
        return QBrush(QColor::fromRgba(brushId));
    }
    const auto* color =
        brushId < objects_.size() ? std::get_if<QColor>(&objects_[brushId]) : nullptr;
    return color != nullptr ? QBrush(*color) : QBrush(Qt::NoBrush);
}

// A world-unit width is scaled by the mapped length of the unit vector along x, so the x direction
// decides where the axes scale differently. A width of 1.5 under a world scale of 3 and a page
// factor of 2 gives 9 pixels. Translation moves both ends of the vector and drops out.
std::optional<QPen> TEmfPlusPlayer::ObjectPen(uint32_t id) const {
    const auto* pen = id < objects_.size() ? std::get_if<TEmfPlusPen>(&objects_[id]) : nullptr;
    if (pen == nullptr) {
        return std::nullopt;
    }
    // A pen measured in world units turns and scales with the world; one in other units has
    // their fixed size on the reference device.
    const double width =
        pen->Unit == TEmfPlusPen::WorldUnit
            ? pen->Width * QLineF(WorldToReference().map(QLineF(0, 0, 1, 0))).length()
            : pen->Width * UnitPixels(pen->Unit, dpi_);
    QPen result(QBrush(pen->Color), width, pen->Style, pen->Cap, pen->Join);
    result.setMiterLimit(pen->MiterLimit);
    return result;
}

void TEmfPlusPlayer::Fill(const QPainterPath& world, const QBrush& brush) {
    if (brush.style() != Qt::NoBrush) {
        canvas_.FillReference(WorldToReference().map(world), brush);
    }
}

void TEmfPlusPlayer::Stroke(const QPainterPath& world, uint32_t penId) {
    if (const std::optional<QPen> pen = ObjectPen(penId)) {
        // Path and pen width are both in reference pixels here; stroking the unmapped path would
        // mix two measures.
        canvas_.StrokeReference(WorldToReference().map(world), *pen);
    }
}
