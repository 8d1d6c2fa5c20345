/*
 * Filters engine messages and builds the viewer's short English texts from plain values, without
 * touching a window or the engine.
 */
#include "viewer3d/Viewer3dLog.h"

#include <cstring>

bool HM_IsEngineWarningKept(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The whole text before the first colon must match: "TRIANGULATOR: x" is dropped, "My
    // Triangulator: x" is not.
    if (colon > 0 && text.left(colon).compare(QLatin1String("Triangulator"), Qt::CaseInsensitive) == 0)
        return false;
    return !text.contains(QLatin1String("Remopoint"), Qt::CaseSensitive);
}

QString HM_3dViewerTitle(bool showFps, double fps)
{
    QString title = QStringLiteral("3D Viewer - Vellomar");
    if (showFps)
        title += QStringLiteral(" @ %1 fps").arg(fps, 0, 'f', 1);
    return title;
}

QString HM_EngineVersionLine(const char* buffer, int size)
{
    if (!buffer || size <= 0 || buffer[0] == '\0')
        return QString();
    // The length stops at size when no NUL is found, so the read stays inside the buffer.
    const size_t length = strnlen(buffer, static_cast<size_t>(size));
    return QStringLiteral("Castle Engine version: ") +
           QString::fromUtf8(buffer, static_cast<qsizetype>(length));
}

QString HM_EngineMissingLine()
{
    return QStringLiteral("The 3D engine library could not be loaded: the 3D view is not available. "
                          "The web page view modes still work.");
}
