#pragma once

// Shared by the main window's tests: a window built inside a private test
// host (its own home, settings and autosave folder), a fresh core for each
// window, and answers for the modal boxes and file dialogs the window runs.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "document/VEProject.h"
#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "mainwindow/MainWindow.h"
#include "support/TestHost.h"

// Answers the modal windows the code under test opens, in order: each
// answer waits until a modal window is up, records it and closes it.
class CHmModalAnswers
{
public:
    struct SSeen
    {
        QString title;
        QString text;
        // A file dialog's filters and the file name it offered.
        QStringList filters;
        QString offered;
    };

    // A message box: the button whose MsgBox result is that value.
    void Button(int result)
    {
        m_answers.push_back([result](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return false;
            for (QAbstractButton* button : box->buttons())
                if (button->property("hmResult").isValid() && button->property("hmResult").toInt() == result)
                {
                    button->click();
                    return true;
                }
            return false;
        });
    }
    // A file dialog: the file chosen, or cancelled when empty.
    void File(const QString& path)
    {
        m_answers.push_back([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return false;
            if (path.isEmpty())
                dialog->reject();
            else
            {
                dialog->selectFile(path);
                // The whole path in the name field: while the dialog's folder
                // model is still loading, selectFile may leave only the bare
                // name there, which accept would look for in the wrong folder
                // and answer with a "File not found" box nobody closes.
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(path);
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
            return true;
        });
    }
    // Any other modal window: the function sees it and closes it, or
    // answers false when it is not the one expected.
    void Custom(std::function<bool(QWidget*)> answer) { m_answers.push_back(std::move(answer)); }
    // Starts watching; modal loops that begin later are answered as they come.
    void Arm()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { Poll(); });
        m_timer.start();
    }
    size_t Pending() const { return m_answers.size(); }
    const std::vector<SSeen>& Seen() const { return m_seen; }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || m_answers.empty() || modal == m_last)
            return;
        SSeen seen{modal->windowTitle(), QString(), QStringList(), QString()};
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen.text = box->text();
        if (auto* files = qobject_cast<QFileDialog*>(modal))
        {
            seen.filters = files->nameFilters();
            const QStringList chosen = files->selectedFiles();
            seen.offered = chosen.isEmpty() ? QString() : chosen.first().section('/', -1);
        }
        if (m_answers.front()(modal))
        {
            m_seen.push_back(seen);
            m_answers.erase(m_answers.begin());
            m_last = modal;
        }
    }

    QTimer m_timer;
    std::vector<std::function<bool(QWidget*)>> m_answers;
    std::vector<SSeen> m_seen;
    QPointer<QWidget> m_last;
};

// A main window in its own host; the core, the settings and the language
// start fresh with each one.
class CHmWindowUnderTest
{
public:
    explicit CHmWindowUnderTest(const QStringList& arguments = {"vellomar"})
    {
        HM_ResetOptions();
        m_pHost = std::make_unique<CHmTestHost>();
        // The program's own settings dialogs would otherwise decide the
        // file dialogs: the toolkit's dialog can be answered by a test.
        HM_GetOptions()->bAppUseCustomOpenSaveDlg = true;
        CHmMainWindow::SetDataFolder(CHmString(VELLOMAR_RESOURCES) + "/");
        m_pWindow = std::make_unique<CHmMainWindow>(nullptr, &arguments);
    }
    ~CHmWindowUnderTest()
    {
        m_pWindow.reset();
        delete g_pAppCore;
        g_pAppCore = nullptr;
        HM_ResetOptions();
        m_pHost.reset();
    }

    CHmMainWindow* operator->() const { return m_pWindow.get(); }
    CHmMainWindow* Window() const { return m_pWindow.get(); }
    CHmTestHost& Host() const { return *m_pHost; }
    static CHmAppCore* Core() { return HM_GetCore(); }
    static CHmProject* Project() { return HM_GetCore()->m_pProject; }

private:
    std::unique_ptr<CHmTestHost> m_pHost;
    std::unique_ptr<CHmMainWindow> m_pWindow;
};

inline CHmString HmTestDataPath(const char* name)
{
    return CHmString(VELLOMAR_TEST_DATA) + "/" + name;
}

// The widget point at the middle of an object of the current floor as the
// plan view shows it.
inline QPoint HmObjectCentre(CHmMainWindow* window, int index)
{
    CHmAppCore* core = HM_GetCore();
    CHmPart* part = core->m_pProject->GetFloor()->SafeGetPart(index);
    HmRECT rect{};
    part->GetCachedBoundingRect(&rect, core->m_nLeftMarginPix, core->m_nTopMarginPix, core->m_dZoom);
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2) + window->GetViewOrigin();
}

// The sample flat the program ships (two rooms, furnished).
inline QString HmSampleProjectPath()
{
    return QString(VELLOMAR_TEST_DATA) + "/../../resources/samples/Sample.vep";
}
