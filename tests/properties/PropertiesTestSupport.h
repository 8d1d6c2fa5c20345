#pragma once

// Shared by the property dialogs' tests: a fresh core over the scripted host,
// objects placed on the current floor, an object's text form, answers for
// the modal prompts a dialog opens, and grabs of the dialogs as artefacts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/MyIniFile.h"
#include "objects/Parts.h"
#include "platform/DrawingQt.h"
#include "support/TestHost.h"

class PropertiesTest : public ::testing::Test
{
protected:
    PropertiesTest() : m_pCore(HM_GetCore()) { CHmQtDC::InstallPlatformServices(); }

    CHmFloor* Floor() { return m_pCore->m_pProject->GetFloor(); }
    // A used object of the current floor; its slot in index.
    CHmPart* AddPart(int type, double width = 100.0, int* index = nullptr, int libId = 0)
    {
        int slot = -1;
        CHmPart* part = Floor()->GetNewObject(&slot, true);
        part->m_bUsed = true;
        part->m_nType = static_cast<int16_t>(type);
        part->m_nLibObjID = libId;
        part->m_dWidth = width;
        part->m_dPosX = 50.0 + 120.0 * slot;
        part->m_dPosY = 80.0;
        if (index)
            *index = slot;
        return part;
    }
    static std::string Text(CHmPart& part)
    {
        CHmStringWriter writer;
        part.SaveToFile(&writer, "Part", false, nullptr);
        return writer.GetString().str();
    }
    static void Grab(QWidget* widget, const char* name)
    {
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        widget->adjustSize();
        EXPECT_TRUE(widget->grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + name + ".png")) << name;
    }
public:
    // Runs answer on the next modal window that is not `except`, once it is up.
    static void AnswerNextModal(std::function<void(QWidget*)> answer, QWidget* except = nullptr)
    {
        auto* timer = new QTimer;
        QPointer<QWidget> skip(except);
        QObject::connect(timer, &QTimer::timeout, [timer, answer, skip]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == skip.data())
                return;
            timer->stop();
            timer->deleteLater();
            answer(modal);
        });
        timer->start(5);
    }

protected:
    CHmTestHost m_Host;
    CHmScopedFreshSingletons m_Fresh;
    CHmAppCore* m_pCore;
};
