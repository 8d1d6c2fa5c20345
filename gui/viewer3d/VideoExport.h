#pragma once

// Movie frames along the viewpoints: the target file and codec, and each
// rendered frame turned into the layout a video encoder takes (bottom-up rows
// of 24-bit blue-green-red pixels, rows padded to 4 bytes). No encoder is
// offered here, so IsSupported() answers false and the viewer hides its
// movie button.

#include <QFileDialog>

#include <cstdint>
#include <vector>

#include "foundation/hmString.h"

class QComboBox;
class QImage;

class CHmVideoExport
{
public:
    struct SHmCodec
    {
        uint32_t nFourCC = 0;  // the four letters in memory order
        CHmString sName;
    };

    CHmVideoExport(int fps, QWidget* parent);

    static bool IsSupported() { return false; }
    // The four-character code of four letters, first letter in the lowest byte.
    static uint32_t FourCC(const char* code);
    // The codec to preselect: the one whose code stands earliest in the
    // preference list (the remembered one, then the common ones); 0 when none.
    static int PreferredCodecIndex(const std::vector<SHmCodec>& codecs, uint32_t remembered);
    // The chosen name with ".avi" unless it already ends so (any case).
    static CHmString WithAviSuffix(const CHmString& file);

    bool GetSaveFilename();
    bool AddFrame(QImage& image);
    bool AddFrame(const QString& file);
    int FindCodec(uint32_t fourCC) const;

    int GetFrameCount() const { return m_nFrames; }
    int GetFps() const { return m_nFps; }
    const CHmString& GetFileName() const { return m_sFileName; }
    void SetFileName(const CHmString& file) { m_sFileName = file; }
    // The prepared frame: rows of GetRowSize() bytes, GetFrameHeight() rows.
    const std::vector<unsigned char>& GetFrameBuffer() const { return m_Buffer; }
    int GetRowSize() const { return m_nRowSize; }
    int GetFrameWidth() const { return m_nWidth; }
    int GetFrameHeight() const { return m_nHeight; }

    // Installed codecs; empty here, as nothing can encode.
    std::vector<SHmCodec> m_Codecs;

private:
    QWidget* m_pParent;
    int m_nFrames = 0;
    CHmString m_sFileName;
    int m_nFps;
    std::vector<unsigned char> m_Buffer;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nRowSize = 0;
};

// The save dialog with a codec choice below its fields.
class CxSelectFileAndCodecDlg : public QFileDialog
{
    Q_OBJECT
public:
    CxSelectFileAndCodecDlg(const QStringList& codecs, QWidget* parent, const QString& caption,
                            const QString& folder, const QString& filter, const QString& selectedFilter);

    void done(int result) override;

    QComboBox* GetCodecCombo() const { return m_pCodecCombo; }
    int GetSelectedCodec() const { return m_nSelectedCodec; }

private:
    QComboBox* m_pCodecCombo = nullptr;
    int m_nSelectedCodec = 0;
};
