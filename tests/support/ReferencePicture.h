#pragma once

// Tolerant comparison of a drawn picture with a committed reference picture.
// With VELLOMAR_UPDATE_REFERENCE set in the environment the reference is
// written anew from the picture and the test is skipped (look at the new
// picture before committing it).

#include <QImage>

// Fails unless the reference holds a real drawing (a tenth of its pixels
// inked) and at most 2 % of the pixels differ by more than 40 in a channel,
// the odd pixel another Qt rasteriser may set.
void HmExpectPictureMatchesReference(const QImage& image, const char* referencePath);
