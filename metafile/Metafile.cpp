/*
 * Forwards each call to the WMF or EMF player's Render; the overloads with work pass its address
 * to receive the cost.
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

QImage RenderWmf(const QByteArray& bytes, double& work) {
    return TWmfPlayer::Render(bytes, &work);
}

QImage RenderEmf(const QByteArray& bytes, double& work) {
    return TEmfPlayer::Render(bytes, &work);
}

}  // namespace Metafile
