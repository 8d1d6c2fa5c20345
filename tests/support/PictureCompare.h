#pragma once

// Tolerant comparison of a drawn picture with a committed reference: a pixel
// differs when one of its channels is off by more than the threshold, so
// that the odd edge pixel another rasteriser sets is not counted.

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstdlib>

struct SHmPictureDiff
{
    int differing = 0;
    int inked = 0; // reference pixels that are not white
};

inline SHmPictureDiff HmComparePictures(const QImage& image, const QImage& reference, const QRect& area,
                                        int threshold = 40)
{
    SHmPictureDiff diff;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
            if (b != qRgb(255, 255, 255))
                ++diff.inked;
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            if (d > threshold)
                ++diff.differing;
        }
    return diff;
}
