#pragma once

// The host the picture tests run under: the shared test host with the
// byte-order answers of the desktop platform (red and blue exchanged), the
// toolkit's picture files, and a temporary folder removed afterwards.

#include "support/TestHost.h"
#include "platform/DrawingQt.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The shared test host, answering the byte-order questions as the desktop
// platform does.
class CHmGraphicsTestHost : public CHmTestHost
{
public:
    bool SwapColorEndians(unsigned char* first, unsigned char* second, unsigned char* third) override
    {
        if (first)
            std::swap(*first, *third);
        return true;
    }
    bool SwapsRGB24andRGB32Components() override { return true; }
};

// A picture with the desktop drawing context over it. Finish ends the painter,
// as it must before pixels are read; sharp turns smoothing off so that pixels
// can be checked exactly (otherwise the context keeps its own setting).
struct CHmTestCanvas
{
    explicit CHmTestCanvas(int w = 40, int h = 40, QImage::Format format = QImage::Format_RGB32,
                           Qt::GlobalColor fill = Qt::white, bool sharp = true)
        : image(w, h, format)
    {
        image.fill(fill);
        painter = new QPainter(&image);
        dc = new CHmQtDC(painter, true, false);
        if (sharp)
            dc->EnableSmoothing(false);
    }
    ~CHmTestCanvas() { Finish(); }
    CHmTestCanvas(const CHmTestCanvas&) = delete;
    CHmTestCanvas& operator=(const CHmTestCanvas&) = delete;
    QImage& Finish()
    {
        delete dc;
        dc = nullptr;
        if (painter)
            painter->end();
        delete painter;
        painter = nullptr;
        return image;
    }
    QImage image;
    QPainter* painter;
    CHmQtDC* dc;
};

class GraphicsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CHmQtDC::InstallPlatformServices();
        ASSERT_TRUE(m_Dir.isValid());
    }

    CHmString Path(const char* name) const { return CHmString(m_Dir.filePath(name)); }

    // Writes a picture of the size filled with one colour (0xRRGGBB in Qt terms).
    CHmString WritePicture(const char* name, int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB888)
    {
        QImage image(w, h, format);
        image.fill(colour);
        const QString path = m_Dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return CHmString(path);
    }

    static CHmString Data(const char* name) { return CHmString(QString(VELLOMAR_TEST_DATA "/") + name); }

    CHmGraphicsTestHost m_Host; // registered while the test runs
    QTemporaryDir m_Dir;
};
