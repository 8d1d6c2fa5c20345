/*
 * Draws a project onto a white in-memory picture and saves it as PNG; both entry points share one
 * path, so they refuse the same input.
 */
#include "platform/AppHelperQt.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include "app/AppCore.h"
#include "platform/DrawingQt.h"
#include "platform/SaveFileQt.h"

bool CHmAppHelperQt::WriteProjectThumbnail(CHmProject* project, const CHmString& picturePath, int width,
                                           int height)
{
    // 4096 is far above what any caller asks; it keeps a damaged size from
    // allocating a picture of gigabytes.
    if (!project || picturePath.IsEmpty() || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return false;
    // At four bytes a pixel, the largest size let through, 4096 by 4096, takes 64 MiB.
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so whatever the drawing leaves untouched needs this
    // white.
    image.fill(Qt::white);
    {
        // The block ends the painter, after the context using it, before the picture is saved.
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        bool cancel = false;
        CHmAppCore::DrawProjectThumb(&dc, *project, width, height, false, &cancel);
    }
    return HM_SavePictureFile(image, QString::fromUtf8(picturePath.c_str()), "PNG");
}

bool CHmAppHelperQt::SaveProjectThumbnailImageToFile(CHmProject* project, const CHmString& picturePath, int width,
                                                     int height)
{
    return WriteProjectThumbnail(project, picturePath, width, height);
}
