#pragma once

#include <QByteArray>
#include <QImage>

/// The entry points of the metafile player, which the window's picture loader calls by the
/// picture file's extension. The image is the picture's size at the screen's 96 pixels per inch,
/// scaled down to fit 4096 x 4096 pixels, and opaque white where nothing is drawn.
namespace metafile {

/// Draws a Windows metafile (WMF, with or without the placeable header) into an image of the
/// picture's size. Throws EInvalidGraphic when the bytes are not a metafile it can draw.
QImage RenderWmf(const QByteArray& bytes);

/// The same for an enhanced metafile (EMF).
QImage RenderEmf(const QByteArray& bytes);

}  // namespace metafile
