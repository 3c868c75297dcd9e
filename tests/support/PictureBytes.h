#pragma once

#include <QByteArray>
#include <QImage>

// The bytes of small picture files for the picture tests, every byte of them set.

/// `image` in the file format `format` ("bmp", "jpg", "png", "ico", ...), at `quality` where
/// the format has one (-1: its default). Icons come from `IconBytes`.
QByteArray PictureBytes(const QImage& image, const char* format, int quality = -1);

/// The bytes of an icon file with one entry: `image` as a 32-bit bitmap with its alpha and an
/// all-opaque mask. Qt's own icon writer leaves the padding of the mask rows as it found it in
/// memory, which would put bytes of no set value into the test's files.
QByteArray IconBytes(const QImage& image);
