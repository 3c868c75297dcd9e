#pragma once

#include <QIODevice>
#include <QImage>

/// The colour channels of a 16-bit BMP picture, five or six bits each. Qt's reader widens them
/// to eight bits by shifting, so that the brightest value of five bits, 31, comes out as 248
/// rather than white; widening by repeating the channel's top bits in the low ones gives 255 for
/// 31 and keeps every step even.
class TBmpChannels {
public:
    /// Reads the header of the BMP file that device reads from its present position, by
    /// peeking. A file that is not a 16-bit BMP without compression or with colour masks
    /// gives channels that change nothing.
    static TBmpChannels Of(QIODevice& device);

    /// Widens the channels of the picture Qt's reader made of the file, in place.
    void Widen(QImage& image) const;

private:
    /// The bits of the red, green and blue channels; 0 where the channel needs no change.
    int bits_[3] = {0, 0, 0};
};
