#include "platform/SaveFileQt.h"

#include "foundation/ALocalize.h"
#include "foundation/AppHelper.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

CHmSaveFile::CHmSaveFile(const QString& target)
{
    // Unbuffered: every byte goes through the device, none waits in the stream.
    if (FILE* file = m_File.Open(CHmString(target), false, true))
        if (!m_Device.open(file, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            m_File.Abandon();
}

CHmSaveFile::~CHmSaveFile()
{
    m_Device.close();
    m_File.Abandon();
}

QString CHmSaveFile::TempPath() const
{
    if (!IsOpen())
        return QString();
    return QString(m_File.TempPath().IsEmpty() ? m_File.TargetPath() : m_File.TempPath());
}

bool CHmSaveFile::Commit(bool writeFailed)
{
    if (!IsOpen())
        return false;
    bool failed = writeFailed;
    if (m_Device.isOpen())
    {
        failed = !m_Device.flush() || m_Device.error() != QFileDevice::NoError || failed;
        m_Device.close();
    }
    return m_File.Commit(failed);
}

bool HM_SavePictureFile(const QImage& image, const QString& path, const char* format, int quality)
{
    if (image.isNull())
        return false;
    CHmSaveFile out(path);
    if (!out.IsOpen())
        return false;
    // As QImage::save chooses: by the name's extension unless told.
    QByteArray type = format ? QByteArray(format) : QByteArray("png");
    if (!format)
        if (const int dot = path.lastIndexOf('.'); dot >= 0)
            type = path.mid(dot + 1).toLower().toLatin1();
    // Encoded in memory first: Qt's PNG writer loses its row buffer when its
    // device fails in the middle of a write, and a full disk is then met by
    // one plain write of ours instead.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, type);
    if (quality >= 0)
        writer.setQuality(quality);
    const bool made = writer.write(image);
    const QByteArray& bytes = encoded.data();
    const bool written = made && out.Device()->write(bytes) == bytes.size();
    return out.Commit(!written);
}

QString HM_FileNotWrittenText(const QString& path)
{
    QString text = QString(HM_GetLoc()->LocalizeMessage(269, "The file could not be written; a file of that name is "
                                                              "kept as it was:")) +
                   "\n" + path;
    const CHmString reason = CHmReplacingFile::NotWrittenReason(CHmString(path));
    if (!reason.IsEmpty())
        text += "\n\n" + QString(reason);
    return text;
}

void HM_ReportFileNotWritten(const QString& path, void* parentWindow)
{
    g_pAppHelper->MsgBox(CHmString(HM_FileNotWrittenText(path)), "Vellomar", HM_MB_ICONERROR | HM_MB_OK, parentWindow,
                         HmMsgButton_None, HmMsgButton_None);
}
