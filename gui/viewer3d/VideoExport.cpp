/*
 * Asks for a movie file and a codec, then turns the pictures given to it into rows of 24-bit
 * pixels, bottom row first. GetSaveFilename comes first: it runs the file dialog with its added
 * codec row and keeps the folder and codec choice in the program options. Frames then go in one by
 * one through AddFrame, whose first picture fixes the size for the rest. Callers have to watch its
 * result, because false means the frame was refused.
 */
#include "viewer3d/VideoExport.h"
#include "platform/DrawingQt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>

#include <cstring>

#include "foundation/ALocalize.h"
#include "foundation/Options.h"

CHmVideoExport::CHmVideoExport(int fps, QWidget* parent) : m_pParent(parent), m_nFps(fps) {}

// Packs up to four characters into a number in memory order; on a little-endian machine "x264"
// gives 0x34363278. Bytes missing from a shorter code stay 0, and upper and lower case give
// different numbers.
uint32_t CHmVideoExport::FourCC(const char* code)
{
    uint32_t value = 0;
    std::memcpy(&value, code, std::min<size_t>(4, std::strlen(code)));
    return value;
}

// Returns the index of the listed codec that ranks earliest in the preferences, with the
// remembered one in front. With MSVC and H264 listed and nothing remembered, their ranks are 5 and
// 2, so the result is 1. An empty list or one without a match gives 0.
int CHmVideoExport::PreferredCodecIndex(const std::vector<SHmCodec>& codecs, uint32_t remembered)
{
    std::vector<uint32_t> preference;
    if (remembered != 0)
        preference.push_back(remembered);
    for (const char* code : {"x264", "X264", "H264", "CVID", "cvid", "MSVC"})
        preference.push_back(FourCC(code));
    int best = 0;
    size_t bestRank = preference.size();
    for (size_t i = 0; i < codecs.size(); ++i)
    {
        for (size_t rank = 0; rank < bestRank; ++rank)
        {
            if (codecs[i].nFourCC == preference[rank])
            {
                // Strictly earlier only: among equal codes the first wins.
                best = static_cast<int>(i);
                bestRank = rank;
                break;
            }
        }
    }
    return best;
}

// The suffix is added and never replaced: "tour.mp4" becomes "tour.mp4.avi", while "tour.AVI"
// stays as it is.
CHmString CHmVideoExport::WithAviSuffix(const CHmString& file)
{
    QString name = file;
    if (QFileInfo(name).suffix().compare(QLatin1String("avi"), Qt::CaseInsensitive) != 0)
        name += QStringLiteral(".avi");
    return CHmString(name);
}

int CHmVideoExport::FindCodec(uint32_t fourCC) const
{
    for (size_t i = 0; i < m_Codecs.size(); ++i)
        if (m_Codecs[i].nFourCC == fourCC)
            return static_cast<int>(i);
    return -1;
}

bool CHmVideoExport::GetSaveFilename()
{
    // A platform with an encoder lists its installed codecs here.
    m_Codecs.clear();
    CHmOptions* options = HM_GetOptions();
    QStringList names;
    for (const SHmCodec& codec : m_Codecs)
        names << QString(codec.sName);
    const int preselected = PreferredCodecIndex(m_Codecs, static_cast<uint32_t>(options->nVideoCodec));

    const CHmLocalize* loc = HM_GetLoc();
    CxSelectFileAndCodecDlg dialog(
        names, m_pParent,
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eExplore3DDlg], 21, "Capture Movie from Viewpoints"),
        QString(options->sLastOpenFolder), QStringLiteral("AVI (*.avi)"), QString());
    // The codec box exists only if the file dialog's layout could take it.
    if (dialog.GetCodecCombo())
        dialog.GetCodecCombo()->setCurrentIndex(preselected);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return false;
    const CHmString file = WithAviSuffix(CHmString(files.first()));
    options->sLastOpenFolder = file.ExtractFileFolder();
    const int chosen = dialog.GetSelectedCodec();
    // The index is checked against the list first, so that without a valid choice the codec
    // remembered earlier is kept.
    if (!m_Codecs.empty() && chosen >= 0 && chosen < static_cast<int>(m_Codecs.size()))
        options->nVideoCodec = static_cast<int>(m_Codecs[chosen].nFourCC);
    m_sFileName = file;
    return true;
}

bool CHmVideoExport::AddFrame(QImage& image)
{
    // An empty picture has no bytes per pixel to read.
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    // Bytes per pixel, derived from the row length: 4 for 32-bit pictures.
    const int p = static_cast<int>(image.bytesPerLine() / image.width());
    // Width and height are rounded down to even numbers, so a picture of 641 by 481 is used as 640
    // by 480.
    const int w = image.width() & ~1;
    const int h = image.height() & ~1;
    // Rows are padded to a multiple of four bytes: a width of 638 needs 1914 bytes and gets 1916.
    const int rowSize = (3 * w + 3) & ~3;
    if (m_Buffer.empty() && m_nFrames == 0)
    {
        m_nWidth = w;
        m_nHeight = h;
        m_nRowSize = rowSize;
        m_Buffer.assign(static_cast<size_t>(h) * static_cast<size_t>(rowSize), 0);
    }
    else if (w != m_nWidth || h != m_nHeight)
    {
        // One buffer serves the whole movie: a frame of another size would
        // write past it.
        return false;
    }
    if (h >= 2)
    {
        for (int k = 0; k < h; ++k)
        {
            // Rows are stored upside down: buffer row 0 takes picture row h - 1. If the height was
            // odd, it is the lowest picture row that is dropped.
            const uchar* src = image.constScanLine(h - 1 - k);
            unsigned char* dst = m_Buffer.data() + static_cast<size_t>(k) * static_cast<size_t>(rowSize);
            if (p == 4)
            {
                // Takes the first three bytes of each four-byte pixel and leaves out the fourth.
                for (int x = 0; x < w; ++x)
                    std::memcpy(dst + 3 * x, src + 4 * x, 3);
            }
            else if (p == 3)
                std::memcpy(dst, src, static_cast<size_t>(3 * w));
        }
    }
    // A file of the chosen name stays as it is: only a finished movie may
    // take its place.
    ++m_nFrames;
    return true;
}

bool CHmVideoExport::AddFrame(const QString& file)
{
    QImage image = HM_ReadPictureFile(file);
    if (image.isNull())
        return false;
    return AddFrame(image);
}

CxSelectFileAndCodecDlg::CxSelectFileAndCodecDlg(const QStringList& codecs, QWidget* parent, const QString& caption,
                                                 const QString& folder, const QString& filter,
                                                 const QString& selectedFilter)
    : QFileDialog(parent, caption, folder, filter)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The toolkit's own dialog, so that its layout can take the codec row.
    setOption(QFileDialog::DontUseNativeDialog, true);
    selectNameFilter(selectedFilter);
    // The cast gives null if the dialog has another kind of layout. The dialog then works without
    // a codec row, and the combo pointer has to be tested before use.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
    {
        m_pCodecCombo = new QComboBox(this);
        m_pCodecCombo->addItems(codecs);
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QStringLiteral("Codec:"), this), row, 0);
        // The box spans the columns beside the label, two of three for instance, and at least one
        // in a single-column layout.
        grid->addWidget(m_pCodecCombo, row, 1, 1, std::max(1, grid->columnCount() - 1));
        grid->setRowStretch(row, 0);
    }
}

// Notes the codec index as the dialog closes, so that GetSelectedCodec can be asked after exec
// returns.
void CxSelectFileAndCodecDlg::done(int result)
{
    if (m_pCodecCombo)
        m_nSelectedCodec = m_pCodecCombo->currentIndex();
    QFileDialog::done(result);
}
