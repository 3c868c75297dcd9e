#pragma once

#include <QByteArray>
#include <QImage>

/// The entry points of the metafile player, which the window's picture loader calls by the
/// picture file's extension. The image is the picture's size at the screen's 96 pixels per inch,
/// scaled down to fit 4096 x 4096 pixels, and opaque white where nothing is drawn.
///
/// Enhanced metafiles may carry EMF+ records beside their plain ones. Office programs write the
/// real picture of a translucent shape in EMF+ and an opaque stand-in for it in plain records,
/// which hides whatever lies under the shape. The common kinds, fills and lines of solid colours
/// with alpha, are worth drawing and are drawn (TEmfPlusPlayer); a file with EMF+ records of any
/// other kind (text, images, gradients, clipping) is drawn from its plain records alone, as
/// before, since a picture drawn half from one and half from the other would show parts twice.
namespace Metafile {

/// Draws a Windows metafile (WMF, with or without the placeable header) into an image of the
/// picture's size. Throws EInvalidGraphic when the bytes are not a metafile it can draw.
QImage RenderWmf(const QByteArray& bytes);

/// The same for an enhanced metafile (EMF).
QImage RenderEmf(const QByteArray& bytes);

/// The same, telling the units of the paint budget that drawing the picture cost, of the
/// TMetafileLimits::MaxWork a file may cost: how near a file comes to being refused.
QImage RenderWmf(const QByteArray& bytes, double& work);
QImage RenderEmf(const QByteArray& bytes, double& work);

}  // namespace Metafile
