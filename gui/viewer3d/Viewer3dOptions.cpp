/*
 * Turns the viewer's switches and its window frame into delimited settings texts and back, and
 * fits a stored frame to a screen. The switches are read by position, so Format and Parse must
 * agree on the order. A short switch text sets just the leading switches, while a frame text is
 * taken as a whole or refused. The functions work on their arguments alone and leave reading and
 * writing the settings to the caller.
 */
#include "viewer3d/Viewer3dOptions.h"

#include <QStringList>

#include <algorithm>

CHmString SHm3dViewerSwitches::Format() const
{
    // This order is the stored format, so a new switch belongs at the end. The defaults give
    // "0|1|1|1|0|1|1|0|0|".
    const bool fields[] = {bMaximized,   bPauseMovie, bSoftShadows,      bAntiAliasing, bWalkingEffect,
                           bSaveCpu,     bOcclusionCulling, bToolPane, bEdgeEnhance};
    std::string text;
    for (bool b : fields)
    {
        text += b ? '1' : '0';
        text += '|';
    }
    return CHmString(text.c_str());
}

void SHm3dViewerSwitches::Parse(const CHmString& text, bool crashedLastTime)
{
    QStringList fields = QString(text).split(QLatin1Char('|'));
    // The closing "|" of the last field leaves an empty piece behind it.
    if (!fields.isEmpty() && fields.back().isEmpty())
        fields.removeLast();
    const int present = static_cast<int>(fields.size());
    // Only an exact "1" means on; any other text, an empty field included, means off.
    auto field = [&](int n) { return fields[n] == QLatin1String("1"); };
    if (present > 0)
        bMaximized = field(0);
    if (present > 1)
        bPauseMovie = field(1);
    if (present > 2)
        bSoftShadows = field(2) && !crashedLastTime;
    if (present > 3)
        bAntiAliasing = field(3) && !crashedLastTime;
    if (present > 4)
        bWalkingEffect = field(4);
    if (present > 5)
        bSaveCpu = field(5);
    if (present > 6)
        bOcclusionCulling = field(6);
    if (present > 7 && field(7))
        bToolPane = true;
    if (present > 8)
        bEdgeEnhance = field(8) && !crashedLastTime;
}

CHmString HM_Format3dViewerWndSize(const QRect& frame)
{
    return CHmString(QString::asprintf("%d~%d~%d~%d~", frame.x(), frame.y(), frame.width(), frame.height()));
}

bool HM_Parse3dViewerWndSize(const CHmString& text, QRect& frame)
{
    const QStringList fields = QString(text).split(QLatin1Char('~'));
    // The closing "~" leaves a fifth, empty piece, so four is a lower limit and further pieces are
    // ignored.
    if (fields.size() < 4)
        return false;
    int values[4];
    for (int i = 0; i < 4; ++i)
    {
        bool ok = false;
        values[i] = fields[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    // Reached only when all four numbers were read, so a refused text leaves the caller's frame
    // untouched.
    frame = QRect(values[0], values[1], values[2], values[3]);
    return true;
}

QRect HM_Clamp3dViewerFrame(QRect frame, const QRect& available)
{
    int left = frame.x(), top = frame.y();
    const int width = std::max(frame.width(), kHm3dViewerMinWidth);
    const int height = frame.height();
    left = std::max(left, available.x());
    top = std::max(top, available.y());
    // In an area 1000 wide from 0, a frame 300 wide at 900 moves to 700.
    if (left + width > available.x() + available.width())
        left = available.x() + available.width() - width;
    if (top + height > available.y() + available.height())
        top = available.y() + available.height() - height;
    return QRect(left, top, width, height);
}

QRect HM_Place3dViewerFrame(const QRect& stored, const QSize& defaultSize, const QMargins& frameMargins,
                            const QRect& available, const QRect& mainFrame)
{
    const int extraWidth = frameMargins.left() + frameMargins.right();
    const int extraHeight = frameMargins.top() + frameMargins.bottom();
    QSize size = stored.isValid() ? stored.size() : defaultSize;
    // The stored size is the client's, so the margins come off the area first; the floor of 1
    // keeps the bound positive.
    size = size.boundedTo(QSize(std::max(1, available.width() - extraWidth), std::max(1, available.height() - extraHeight)));
    const QSize outer(size.width() + extraWidth, size.height() + extraHeight);
    QPoint topLeft = stored.isValid() && available.contains(stored.topLeft())
                         ? stored.topLeft()
                         : mainFrame.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // The right edge is left plus width because QRect::right() is one less: in an area 1920 wide
    // from 0, an outer width of 800 allows a left of at most 1120.
    topLeft.setX(std::clamp(topLeft.x(), available.left(), available.left() + available.width() - outer.width()));
    topLeft.setY(std::clamp(topLeft.y(), available.top(), available.top() + available.height() - outer.height()));
    return QRect(topLeft, size);
}
