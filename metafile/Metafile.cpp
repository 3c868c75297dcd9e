/*
 * Hands the bytes straight to the player for each format; what it throws reaches the caller.
 */
#include "metafile/Metafile.h"

#include "metafile/TEmfPlayer.h"
#include "metafile/TWmfPlayer.h"

namespace Metafile {

QImage RenderWmf(const QByteArray& bytes) {
    return TWmfPlayer::Render(bytes);
}

QImage RenderEmf(const QByteArray& bytes) {
    return TEmfPlayer::Render(bytes);
}

}  // namespace Metafile
