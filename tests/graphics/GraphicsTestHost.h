#pragma once

// The host the picture tests run under: the shared test host with the
// byte-order answers of the desktop platform (red and blue exchanged), the
// toolkit's picture files, and a temporary folder removed afterwards.

#include "support/TestHost.h"
#include "platform/DrawingQt.h"

#include <QDir>
#include <QImage>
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
