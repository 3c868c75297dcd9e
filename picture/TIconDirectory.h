#pragma once

#include <QIODevice>

/// The directory at the start of an icon file, which lists its images with their sizes and
/// colour depths. An icon holds one picture at several sizes; the largest shows it best.
class TIconDirectory {
public:
    /// The index of the largest image of the icon file that device reads from its present
    /// position, by the area the directory gives it and then by its bits per pixel; 0 when the
    /// directory is damaged, so that Qt's reader reports the damage as it reads. The device is
    /// only peeked at.
    static int Largest(QIODevice& device);
    /// Whether the image at index is stored as a PNG whose chunks claim more bytes than its
    /// entry or the file holds. libpng sets aside what a chunk claims before it reads it, so
    /// such an image of a few bytes would cost gigabytes; it is refused instead. Reads the
    /// chunks' headers from the device and leaves it where it was.
    static bool HoldsDamagedPng(QIODevice& device, int index);
};
