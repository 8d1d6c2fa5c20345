/*
 * Compares drawn pictures with reference files pixel by pixel and reports the outcome through
 * GoogleTest. The two Expect functions load both pictures through LoadForComparison, stop if it
 * returns false, and then judge the counts from HmComparePictures, one with tolerance and one
 * exactly.
 */
#include "support/ReferencePicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

SHmPictureDiff HmComparePictures(const QImage& image, const QImage& reference, const QRect& area, int threshold)
{
    SHmPictureDiff diff;
    // The loops include bottom and right because QRect counts them as the last row and column
    // inside. The area must lie within both pictures.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
            if (b != qRgb(255, 255, 255))
                ++diff.inked;
            // The largest channel difference decides: (10,20,30) against (10,25,50) gives 20,
            // which a threshold of 20 still accepts.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b))});
            if (d > threshold)
                ++diff.differing;
        }
    return diff;
}

namespace
{
// The picture and its reference in one format, or false when the reference
// was written anew (the test skipped) or is missing or of another size.
bool LoadForComparison(const QImage& drawn, const char* referencePath, QImage& image, QImage& reference)
{
    // Setting the variable is enough; its value is not looked at.
    if (std::getenv("VELLOMAR_UPDATE_REFERENCE"))
    {
        EXPECT_TRUE(drawn.save(referencePath));
        // GTEST_SKIP returns from a void function, so it needs the lambda; the return below then
        // stops the caller.
        [referencePath] { GTEST_SKIP() << "reference written to " << referencePath; }();
        return false;
    }
    image = drawn.convertToFormat(QImage::Format_RGB32);
    reference = QImage(referencePath);
    EXPECT_FALSE(reference.isNull()) << referencePath;
    reference = reference.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(reference.size(), image.size());
    // The expectations above do not stop the test, so this result keeps callers from reading
    // pixels outside a picture.
    return !reference.isNull() && reference.size() == image.size();
}
} // namespace

void HmExpectPictureMatchesReference(const QImage& drawn, const char* referencePath)
{
    QImage image, reference;
    if (!LoadForComparison(drawn, referencePath, image, reference))
        return;
    const SHmPictureDiff diff = HmComparePictures(image, reference, image.rect());
    const int differing = diff.differing, inked = diff.inked;
    // Guards against a nearly blank reference. At 100 by 100, more than 1000 pixels must be inked
    // and at most 200 may differ.
    EXPECT_GT(inked, image.width() * image.height() / 10);
    EXPECT_LE(differing, image.width() * image.height() / 50) << differing << " pixels differ";
}

void HmExpectPictureEqualsReference(const QImage& drawn, const char* referencePath, const QString& diffPath)
{
    QImage image, reference;
    if (!LoadForComparison(drawn, referencePath, image, reference))
        return;
    const SHmPictureDiff diff = HmComparePictures(image, reference, image.rect(), 0);
    EXPECT_GT(diff.inked, image.width() * image.height() / 20);
    EXPECT_EQ(diff.differing, 0) << diff.differing << " pixels differ, marked in " << diffPath.toStdString();
    if (diff.differing == 0)
        return;
    QImage marked(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QRgb a = image.pixel(x, y);
            // Matching pixels fade to 191 through 254 per channel, so the red ones stand out.
            marked.setPixel(x, y, a == reference.pixel(x, y)
                                      ? qRgb(191 + qRed(a) / 4, 191 + qGreen(a) / 4, 191 + qBlue(a) / 4)
                                      : qRgb(255, 0, 0));
        }
    marked.save(diffPath);
}

int HmDifferingPixels(const QImage& a, const QImage& b)
{
    // Picture b must cover the whole area of a.
    return a == b ? 0 : HmComparePictures(a, b, a.rect(), 0).differing;
}

bool HmAllWhite(const QImage& image)
{
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    return image == white;
}
