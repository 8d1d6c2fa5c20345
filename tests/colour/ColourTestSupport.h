#pragma once

// For the colour dialogs' tests: a host that runs the real colour and
// grouping dialogs where the core asks for them, a fresh core per test, and
// a grab of each dialog kept with the artefacts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <utility>

#include "app/AppCore.h"
#include "colour/ColorPickerDlg.h"
#include "colour/GroupColorDlg.h"
#include "document/VEProject.h"
#include "foundation/Utils.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/TestHost.h"

class CHmColourHost : public CHmTestHost
{
public:
    int ColorSelectDlg(CHmColorDialogParams* params) override
    {
        m_nAnswer = CHmColorPickerDlg::RunModal(params, nullptr);
        ++m_nColorDialogs;
        return m_nAnswer;
    }
    // Pictures are loaded red first, as on the desktop.
    bool SwapColorEndians(unsigned char* first, unsigned char*, unsigned char* third) override
    {
        std::swap(*first, *third);
        return true;
    }
    void GroupColorShowModal(CHmGroupColorMerger* merger) override
    {
        ++m_nGroupDialogs;
        CHmGroupColorDlg dialog(merger, nullptr);
        dialog.exec();
    }

    int m_nAnswer = -1;
    int m_nColorDialogs = 0;
    int m_nGroupDialogs = 0;
};

// The window's icons, for dialogs drawn as the program draws them.
inline void HmLoadWindowResources()
{
    Q_INIT_RESOURCE(vellomar);
}

class ColourDialogTest : public testing::Test
{
protected:
    // The used colours are program-wide: each test starts without any.
    ColourDialogTest() : m_pCore(HM_GetCore()), m_pProject(m_pCore->m_pProject)
    {
        CHmUtils::ColorResetAllFreq();
        HmLoadWindowResources();
    }

    CHmColourHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
    CHmProject* m_pProject;
};

// Keeps a picture of the widget as it is drawn now.
inline void HmKeepGrab(QWidget* widget, const char* name)
{
    QDir().mkpath(VELLOMAR_ARTEFACTS);
    widget->grab().toImage().save(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png");
}

