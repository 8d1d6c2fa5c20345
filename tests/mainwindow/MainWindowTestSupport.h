#pragma once

// Shared by the main window's tests: a window built inside a private test
// host (its own home, settings and autosave folder), a fresh core for each
// window, and answers for the modal boxes and file dialogs the window runs.

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVariant>

#include <gtest/gtest.h>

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
#include "project/LanguageDlg.h"
#include "support/PrintPageFixture.h"
#include "support/TestHost.h"
#include "walls/PartTypeNames.h"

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
    // A file dialog: the file chosen, or cancelled when empty. The dialog
    // loads its folder in the background and leaves the name field alone
    // while that field has the focus, so whether selectFile reached the
    // field depends on timing: the name goes into the field itself. The
    // accept is queued, since it may ask about replacing a file in a modal
    // box of its own that a later answer closes.
    void File(const QString& path)
    {
        m_answers.push_back([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return false;
            if (path.isEmpty())
            {
                dialog->reject();
                return true;
            }
            dialog->selectFile(path);
            if (dialog->selectedFiles() != QStringList{path})
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        });
    }
    // The file dialog's own question whether to replace the file chosen: Yes.
    void ReplaceYes()
    {
        m_answers.push_back([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box || !box->button(QMessageBox::Yes))
                return false;
            box->button(QMessageBox::Yes)->click();
            return true;
        });
    }
    // A message box, taken as its default answer (OK).
    void Accept()
    {
        m_answers.push_back([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box)
                box->accept();
            return box != nullptr;
        });
    }
    // Any other modal window: the function sees it and closes it, or
    // answers false when it is not the one expected.
    void Custom(std::function<bool(QWidget*)> answer) { m_answers.push_back(std::move(answer)); }
    // Starts watching; modal loops that begin later are answered as they come.
    // A modal window that stays up unanswered (not the one expected, or one
    // that refuses the answer) fails the test and is closed, so the test goes
    // on instead of waiting for ever.
    void Arm()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { Poll(); });
        m_timer.start();
    }
    size_t Pending() const { return m_answers.size(); }
    const std::vector<SSeen>& Seen() const { return m_seen; }

    static constexpr int kGiveUpMs = 30000;
    // Time left to another answerer of the test (a timer of its own) before
    // a modal window nothing here expects fails the test.
    static constexpr int kUnexpectedMs = 5000;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
        {
            m_waiting.invalidate();
            return;
        }
        if (!m_waiting.isValid() || m_waitingFor != modal)
        {
            m_waiting.start();
            m_waitingFor = modal;
        }
        // One that was answered may take its time to close; one that no
        // answer fits is given up soon: the code under test waits in it, and
        // a test that went on would only answer the wrong window.
        if (m_waiting.hasExpired(modal == m_last ? kGiveUpMs : kUnexpectedMs))
        {
            GiveUp(modal);
            return;
        }
        if (modal == m_last || m_answers.empty())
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
    // The modal window is not the one expected, or it stayed up after its
    // answer: the test fails rather than waiting in it.
    void GiveUp(QWidget* modal)
    {
        ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString() << "\" ("
                      << modal->metaObject()->className() << ") "
                      << (modal == m_last ? "did not close after its answer" : "was not answered");
        m_waiting.invalidate();
        m_last = modal;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer m_timer;
    std::vector<std::function<bool(QWidget*)>> m_answers;
    std::vector<SSeen> m_seen;
    QPointer<QWidget> m_last;
    QPointer<QWidget> m_waitingFor;
    QElapsedTimer m_waiting;
};

// Answers the next modal window of the class with the function, which
// closes it.
template <class TDialog>
void HmAnswerModal(CHmModalAnswers& answers, std::function<void(TDialog*)> answer)
{
    answers.Custom([answer](QWidget* modal) {
        auto* dialog = qobject_cast<TDialog*>(modal);
        if (!dialog)
            return false;
        answer(dialog);
        return true;
    });
}

// A main window in its own host; the core, the settings and the language
// start fresh with each one.
class CHmWindowUnderTest
{
public:
    // beforeStart runs in the fresh host before the window is built: what a
    // user's earlier runs left there (a settings file) goes in there.
    explicit CHmWindowUnderTest(const QStringList& arguments = {"vellomar"},
                                const std::function<void(CHmTestHost&)>& beforeStart = {})
    {
        HM_ResetOptions();
        m_pHost = std::make_unique<CHmTestHost>();
        if (beforeStart)
            beforeStart(*m_pHost);
        // The program's own settings dialogs would otherwise decide the
        // file dialogs: the toolkit's dialog can be answered by a test.
        HM_GetOptions()->bAppUseCustomOpenSaveDlg = true;
        // A user who has chosen a country: later starts do not ask for it.
        HM_GetOptions()->sCountry = "US";
        CHmMainWindow::SetDataFolder(CHmString(VELLOMAR_RESOURCES) + "/");
        m_pWindow = std::make_unique<CHmMainWindow>(nullptr, &arguments);
        // A first run shows the language dialog once the window is up; a
        // test that does not look at it takes the system's choice.
        m_StartQuestions.setInterval(20);
        QObject::connect(&m_StartQuestions, &QTimer::timeout, [this]() {
            WatchModalWindows();
            if (!m_bAnswerStartQuestions || !m_pWindow || m_pWindow->IsLateStartDone())
                return;
            if (auto* dialog = qobject_cast<CHmLanguageDlg*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_StartQuestions.start();
    }
    ~CHmWindowUnderTest()
    {
        m_pWindow.reset();
        delete g_pAppCore;
        g_pAppCore = nullptr;
        HM_ResetOptions();
        m_pHost.reset();
    }

    // Closes the window and starts the program again in the same home, as a
    // user does: what the first run stored (options, recent files) is there.
    void Restart(const QStringList& arguments = {"vellomar"})
    {
        m_pWindow.reset();
        delete g_pAppCore;
        g_pAppCore = nullptr;
        HM_ResetOptions();
        HM_GetOptions()->bAppUseCustomOpenSaveDlg = true;
        HM_GetOptions()->sCountry = "US";
        m_Arguments = arguments;
        m_pWindow = std::make_unique<CHmMainWindow>(nullptr, &m_Arguments);
    }

    CHmMainWindow* operator->() const { return m_pWindow.get(); }
    CHmMainWindow* Window() const { return m_pWindow.get(); }
    CHmTestHost& Host() const { return *m_pHost; }
    // Leaves the start's language dialog to the test.
    void KeepStartQuestions() { m_bAnswerStartQuestions = false; }
    static CHmAppCore* Core() { return HM_GetCore(); }
    static CHmProject* Project() { return HM_GetCore()->m_pProject; }

    // A modal window that stays up this long while the window lives, with
    // no answers armed or past theirs, fails the test and is closed: the
    // test ends with a message instead of hanging.
    static constexpr int kModalWatchMs = CHmModalAnswers::kGiveUpMs + 10000;

private:
    void WatchModalWindows()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal != m_WatchedModal)
        {
            m_WatchedModal = modal;
            m_ModalSince.start();
            return;
        }
        if (!m_ModalSince.hasExpired(kModalWatchMs))
            return;
        ADD_FAILURE() << "the modal window \"" << modal->windowTitle().toStdString() << "\" ("
                      << modal->metaObject()->className() << ") stayed up unanswered"
                      << (qobject_cast<QMessageBox*>(modal) ? ": " + qobject_cast<QMessageBox*>(modal)->text().toStdString() : std::string());
        m_ModalSince.start();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    std::unique_ptr<CHmTestHost> m_pHost;
    std::unique_ptr<CHmMainWindow> m_pWindow;
    QPointer<QWidget> m_WatchedModal;
    QElapsedTimer m_ModalSince;
    QStringList m_Arguments;
    QTimer m_StartQuestions;
    bool m_bAnswerStartQuestions = true;
};

inline CHmString HmTestDataPath(const char* name)
{
    return CHmString(VELLOMAR_TEST_DATA) + "/" + name;
}

// A copy of the two rooms' project with its floor picture beside it, as a
// user's folder holds it: opening it finds every file it names, so no
// missing-files dialog comes up later inside another modal window.
inline CHmString HmCopyOfTwoRooms(const CHmString& folder, const char* name)
{
    const CHmString target = folder + name;
    QFile::remove(target);
    QFile::copy(HmTestDataPath("project-two-rooms.vep"), target);
    const CHmString picture = folder + "two-rooms-floor.png";
    if (!QFile::exists(picture))
        QFile::copy(HmTestDataPath("two-rooms-floor.png"), picture);
    return target;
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

// A movable, unlocked furniture object of some size on the current floor.
inline int HmFindFurniture()
{
    CHmFloor* floor = HM_GetCore()->m_pProject->GetFloor();
    int best = -1;
    double bestArea = 0.0;
    for (int i = 0; i < floor->m_nPartCount; ++i)
    {
        const CHmPart* part = floor->SafeGetPart(i);
        if (!part || !part->m_bUsed || part->m_nLibObjID == 0 || part->m_dRotation != 0.0)
            continue;
        const double area = part->m_dWidth * part->m_dHeight;
        if (area > bestArea)
        {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

// The sample flat the program ships (two rooms, furnished).
inline QString HmSampleProjectPath()
{
    return QString(VELLOMAR_TEST_DATA) + "/../../resources/samples/Sample.vep";
}

// Presses OK of a dialog whose button box is named "buttonBox"; false when
// it has none.
inline bool HmPressDialogOk(QWidget* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
    if (!buttons || !buttons->button(QDialogButtonBox::Ok))
        return false;
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}

// Answers the new project wizard with "One room" and OK.
inline void HmAnswerNewProjectWithOneRoom(CHmModalAnswers& answers)
{
    answers.Custom([](QWidget* modal) {
        auto* oneRoom = modal->findChild<QRadioButton*>("Rd1OneRoom");
        if (modal->objectName() != "CHmNewProjectDlg" || !oneRoom)
            return false;
        oneRoom->click();
        return HmPressDialogOk(modal);
    });
}

// Answers the control point dialog that a new terrain point brings up with
// the height.
inline void HmAnswerPointHeight(CHmModalAnswers& answers, const char* height)
{
    answers.Custom([height](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("EdFromZHeight");
        if (modal->objectName() != "CHmWallVertexDlg" || !edit)
            return false;
        edit->setText(height);
        return HmPressDialogOk(modal);
    });
}

// A box of the current floor, selected alone; its index.
inline int HmAddSelectedBox(CHmAppCore* core)
{
    int index = -1;
    CHmPart* part = core->m_pProject->GetFloor()->GetNewObject(&index, true);
    part->m_bUsed = true;
    part->m_nType = HM_PT_RECTANGLE;
    part->m_dPosX = 100;
    part->m_dPosY = 50;
    part->m_dWidth = 40;
    part->m_dHeight = 20;
    part->m_dZHeight = 30;
    core->SetSelection(index, false);
    return index;
}

// A triangle selected alone, for the polygon editor's command.
inline void HmSelectATriangle(CHmAppCore* core)
{
    int index = -1;
    CHmPart* part = core->m_pProject->GetFloor()->GetNewObject(&index, true);
    part->m_bUsed = true;
    part->m_nType = HM_PT_POLYGON;
    part->m_Polygon.m_Points = {CHmDPoint(0, 0), CHmDPoint(100, 0), CHmDPoint(50, 80)};
    core->ClearSelection(false);
    core->AddToSelection(index, false);
}
