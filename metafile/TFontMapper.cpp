#include "metafile/TFontMapper.h"

#include <algorithm>
#include <array>

#include "metafile/TFontText.h"

namespace {

struct TFaceGroup {
    std::initializer_list<const char*> Faces;
    std::initializer_list<const char*> Families;
};

const std::array<TFaceGroup, 4>& Groups() {
    static const std::array<TFaceGroup, 4> groups = {{
        {{"arial narrow"}, {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans Condensed"}},
        {{"arial", "helvetica", "ms sans serif", "microsoft sans serif", "tahoma", "verdana",
          "segoe ui", "system", "ms shell dlg", "ms shell dlg 2", "calibri"},
         {"Liberation Sans", "DejaVu Sans"}},
        {{"times new roman", "times", "ms serif", "georgia", "cambria", "garamond", "book antiqua"},
         {"Liberation Serif", "DejaVu Serif"}},
        {{"courier new", "courier", "lucida console", "consolas", "fixedsys", "terminal"},
         {"Liberation Mono", "DejaVu Sans Mono"}},
    }};
    return groups;
}

const TFaceGroup* GroupOf(const QString& key) {
    for (const TFaceGroup& group : Groups()) {
        const bool found = std::any_of(group.Faces.begin(), group.Faces.end(),
                                       [&key](const char* f) { return key == QLatin1String(f); });
        if (found) {
            return &group;
        }
    }
    return nullptr;
}

QStringList FamiliesOf(const TFaceGroup& group) {
    QStringList families;
    for (const char* family : group.Families) {
        families << QString::fromLatin1(family);
    }
    return families;
}

// The Symbol font's glyphs are drawn as the Unicode characters they show, by text fonts with
// Greek letters and mathematical signs that look like it.
QStringList SymbolFamilies() {
    return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
            QStringLiteral("DejaVu Sans")};
}

}  // namespace

QStringList TFontMapper::Families(const QString& face) {
    const QString key = face.trimmed().toLower();
    // PostScript converters name fonts as PostScript does, the family before a hyphen and the
    // style after it ("Times-Roman", "Helvetica-BoldOblique").
    const TFaceGroup* group = GroupOf(key);
    if (group == nullptr && key.contains(QLatin1Char('-'))) {
        group = GroupOf(key.left(key.indexOf(QLatin1Char('-'))));
    }
    if (group != nullptr) {
        return FamiliesOf(*group);
    }
    QStringList families;
    if (!key.isEmpty()) {
        families << face.trimmed();
    }
    families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    return families;
}

QFont TFontMapper::MakeFont(const TGdiFont& font, int pixelSize) {
    QFont result;
    result.setFamilies(TFontText::DrawsSymbols(font) ? SymbolFamilies() : Families(font.Face));
    result.setPixelSize(std::max(1, pixelSize));
    // Windows weights run from 1 to 1000 on the same scale as Qt's; 0 means the default.
    result.setWeight(
        static_cast<QFont::Weight>(font.Weight <= 0 ? 400 : std::min(font.Weight, 1000)));
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    result.setKerning(false);
    return result;
}
