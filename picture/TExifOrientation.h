#pragma once

#include <QPoint>
#include <QSize>
#include <cstddef>

/// The orientation that the Exif block of a photo gives it: how the camera was held, so that a
/// picture stored as the sensor read it is shown upright. Cameras and phones store the pixels
/// as read and write one of eight orientations; 1 is the picture as stored.
class TExifOrientation {
public:
    /// The orientation tag of the first image of an APP1 segment's payload ("Exif", two zero
    /// bytes and a TIFF structure in either byte order); 1 when the payload holds none, or one
    /// out of range, or is damaged. Reads nothing outside the size bytes at data.
    static int Read(const unsigned char* data, std::size_t size);

    /// Whether the orientation turns the picture a quarter, so that its sides swap.
    static bool Swaps(int orientation) { return orientation >= 5 && orientation <= 8; }
    /// The size the picture is shown at.
    static QSize Shown(int orientation, QSize stored);
    /// Where the stored pixel at `stored` of a picture of size `size` is shown.
    static QPoint Shown(int orientation, QPoint stored, QSize size);
};
