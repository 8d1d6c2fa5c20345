#pragma once

// Tolerant comparison of a drawn picture with a committed reference picture.
// With VELLOMAR_UPDATE_REFERENCE set in the environment the reference is
// written anew from the picture and the test is skipped (look at the new
// picture before committing it).

#include <QImage>
#include <QRect>
#include <QString>

// How far a picture is from a reference within an area: a pixel differs when
// one of its channels is off by more than the threshold, so that the odd edge
// pixel another rasteriser sets is not counted.
struct SHmPictureDiff
{
    int differing = 0;
    int inked = 0; // reference pixels that are not white
};
SHmPictureDiff HmComparePictures(const QImage& image, const QImage& reference, const QRect& area,
                                 int threshold = 40);

// Fails unless the reference holds a real drawing (a tenth of its pixels
// inked) and at most 2 % of the pixels differ by more than 40 in a channel,
// the odd pixel another Qt rasteriser may set.
void HmExpectPictureMatchesReference(const QImage& image, const char* referencePath);
// Fails unless every pixel equals the reference's; the differing pixels are
// marked in red over a pale copy of the picture written to diffPath.
void HmExpectPictureEqualsReference(const QImage& image, const char* referencePath, const QString& diffPath);

// The pixels two pictures of one size differ in at all (0 when equal), and
// whether a picture is white all over: for checks that a faster way of
// drawing shows exactly what the plain one shows.
int HmDifferingPixels(const QImage& a, const QImage& b);
bool HmAllWhite(const QImage& image);
