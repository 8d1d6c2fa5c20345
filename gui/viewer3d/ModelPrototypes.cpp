// Which file types the program takes as 3D models, and which prototypes a
// VRML or X3D file declares. The scan is plain text on purpose: it has to run while a dialog
// opens, and a false hit costs the user no more than an extra choice.

#include <QFile>
#include <QString>

#include <algorithm>
#include <utility>

#include "viewer3d/ModelPrototypes.h"

#include "foundation/RegularFile.h"

CHmString HM_ListOfSupported3dModelFormats()
{
    return CHmString("*.wrl *.x3d *.x3dv *.glb *.gltf *.obj *.stl *.ply");
}

namespace
{
constexpr qint64 kMaxScannedSize = 8 * 1024 * 1024;
// The program's own prototypes declare interfaces of under a kilobyte: a
// longer stretch is no interface, and is looked at no further.
constexpr qsizetype kMaxInterface = 8 * 1024;

// The next place of a word in the text at or after a position. The scans ask
// for positions that only grow, so an answer found once stands until the
// position passes it: each stretch of the text is searched once, and a file
// of many declarations is scanned in one pass.
class CNextOf
{
public:
    CNextOf(const QString& text, QString word) : m_Text(text), m_Word(std::move(word)) {}
    qsizetype From(qsizetype at)
    {
        if (m_nSearchedFrom < 0 || at < m_nSearchedFrom || (m_nFound >= 0 && m_nFound < at))
        {
            m_nSearchedFrom = at;
            m_nFound = m_Text.indexOf(m_Word, at);
        }
        return m_nFound;
    }

private:
    const QString& m_Text;
    const QString m_Word;
    qsizetype m_nSearchedFrom = -1;
    qsizetype m_nFound = -1;
};

void ScanX3d(const QString& text, QList<QString>& names, QList<bool>& flags)
{
    const QString keyword = QStringLiteral("<ProtoDeclare");
    const QString nameAttr = QStringLiteral("name=\"");
    const QString marker = QStringLiteral("type=\"SFNode\" name=\"appearance\"");
    CNextOf nextKeyword(text, keyword);
    CNextOf nextClosing(text, QStringLiteral("</ProtoDeclare>"));
    CNextOf nextName(text, nameAttr);
    CNextOf nextInterfaceEnd(text, QStringLiteral("</ProtoInterface>"));
    qsizetype p = 0;
    for (;;)
    {
        const qsizetype k = nextKeyword.From(p);
        if (k < 0)
            return;
        const qsizetype e = k + keyword.size();
        const qsizetype d = nextClosing.From(e);
        if (d < 0)
            return;
        const qsizetype n = nextName.From(e);
        if (n >= 0 && n < d)
        {
            const qsizetype start = n + nameAttr.size();
            const qsizetype quote = text.indexOf(QLatin1Char('"'), start);
            if (quote >= 0 && quote < d)
            {
                const QString name = text.mid(start, quote - start);
                const qsizetype end = nextInterfaceEnd.From(quote);
                const QString interface =
                    end >= 0 && end < d ? text.mid(quote, std::min(end - quote, kMaxInterface)) : QString();
                if (!name.isEmpty())
                {
                    names.append(name);
                    flags.append(interface.contains(marker));
                }
            }
        }
        p = d + 1;
    }
}

void ScanVrml(const QString& text, QList<QString>& names, QList<bool>& flags)
{
    const QString keyword = QStringLiteral("PROTO");
    const qsizetype length = text.size();
    CNextOf nextKeyword(text, keyword);
    CNextOf nextClose(text, QStringLiteral("]"));
    qsizetype p = 0;
    for (;;)
    {
        const qsizetype k = nextKeyword.From(p);
        if (k < 0)
            return;
        if (k > 0 && !text.at(k - 1).isSpace())
        {
            p = k + 1;
            continue;
        }
        qsizetype i = k + keyword.size();
        while (i < length && text.at(i).isSpace())
            ++i;
        if (i >= length)
            return;
        const qsizetype nameStart = i;
        while (i < length && !text.at(i).isSpace())
            ++i;
        const QString name = text.mid(nameStart, i - nameStart);
        while (i < length && text.at(i).isSpace())
            ++i;
        if (i >= length)
        {
            names.append(name);
            flags.append(false);
            return;
        }
        if (text.at(i) != QLatin1Char('['))
        {
            names.append(name);
            flags.append(false);
            p = i + 1;
            continue;
        }
        const qsizetype close = nextClose.From(i + 1);
        const qsizetype span = close < 0 ? length - i - 1 : close - i - 1;
        const QString interface = text.mid(i + 1, std::min(span, kMaxInterface)).simplified();
        names.append(name);
        flags.append(interface.contains(QStringLiteral("SFNode appearance")));
        p = i + 2;
    }
}
} // namespace

void HM_DetectProtosIn3dModelFile(const CHmString& path, QList<QString>& names, QList<bool>& flags)
{
    if (path.Find('.') < 0)
        return;
    const CHmString ext = path.ExtractFileExt().LowerCase();
    const bool x3d = ext == ".x3d";
    if (!x3d && ext != ".x3dv" && ext != ".wrl")
        return;
    QFile file;
    if (!HM_OpenRegularFile(file, QString(path)) || file.size() >= kMaxScannedSize)
        return;
    const QByteArray bytes = file.read(kMaxScannedSize);
    if (bytes.size() >= kMaxScannedSize)
        return;
    const QString text = QString::fromUtf8(bytes);
    if (x3d)
        ScanX3d(text, names, flags);
    else
        ScanVrml(text, names, flags);
}
