#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "metafile/TGdiFont.h"

/// Chooses the fonts that stand in for the Windows fonts metafiles name. The common Windows faces
/// map to installed metric-compatible families (Liberation, then DejaVu), so that text keeps the
/// widths it was laid out with; any other face is asked for by name with the same fallbacks.
class TFontMapper {
public:
    /// The families to ask for, best first, for a face name, which may also be a PostScript name.
    static QStringList Families(const QString& face);
    /// A font for a logical font at a pixel size.
    static QFont MakeFont(const TGdiFont& font, int pixelSize);
};
