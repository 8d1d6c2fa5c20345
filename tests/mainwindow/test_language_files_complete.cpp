// The shipped German and French files hold every text the window and its
// dialogs ask for: with a key recorder on, the window is relabelled, its
// context menus built and a row of dialogs opened and shown in each language,
// and every key looked up on the way must have a text in that file. Two German
// dialogs are kept as pictures in the artefacts.
//
// The keys the code names with literal numbers are checked without running
// anything by tools/extract_loc_keys.py --check (a CTest); this test covers
// the keys that only exist at run time (tables, loops, widget texts).
//
// A new dialog: add a line to OpenEveryDialog below; when the test then names
// missing keys, add them to tools/language-table.tsv (English, German,
// French) and run tools/gen_languages.py. tools/extract_loc_keys.py --missing
// --recorded <file> lists them with their English after a run with
// VELLOMAR_LOC_RECORD=<file> (see there).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/AppCore.h"
#include "document/Floor.h"
#include "foundation/ALocalize.h"
#include "foundation/LocKeyRecorder.h"
#include "mainwindow/EveryDialog.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "walls/PartTypeNames.h"
#include "print/PartListForm.h"

namespace
{
using SHmKey = std::pair<std::string, int>;

// The keys the files leave out on purpose: tools/language-left-out.tsv, where
// each line says why (the static check reads the same list).
std::set<SHmKey> LeftOut()
{
    std::set<SHmKey> keys;
    QFile file(QString(VELLOMAR_RESOURCES) + "/../tools/language-left-out.tsv");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << "the list of keys left out is there";
    while (!file.atEnd())
    {
        const QString line = QString::fromUtf8(file.readLine());
        const QStringList fields = line.split('\t');
        bool number = false;
        const int item = fields.size() > 1 ? fields[1].toInt(&number) : 0;
        if (!line.startsWith('#') && number)
            keys.insert({fields[0].toStdString(), item});
    }
    return keys;
}

// Every key looked up while it lives, with whether any lookup gave English.
class CHmRecordedKeys
{
public:
    CHmRecordedKeys()
    {
        m_Previous = HM_SetLocKeyRecorder([this](const CHmString& section, int item, const CHmString& english) {
            bool& withEnglish = m_Keys[{section.str(), item}];
            withEnglish = withEnglish || !english.IsEmpty();
        });
    }
    ~CHmRecordedKeys() { Stop(); }
    void Stop()
    {
        if (m_bOn)
            HM_SetLocKeyRecorder(std::move(m_Previous));
        m_bOn = false;
    }
    const std::map<SHmKey, bool>& Keys() const { return m_Keys; }

private:
    HmLocKeyRecorder m_Previous;
    std::map<SHmKey, bool> m_Keys;
    bool m_bOn = true;
};

void ShowAndClose(QDialog& dialog, const QString& picture = QString())
{
    dialog.show();
    QApplication::processEvents();
    if (!picture.isEmpty())
    {
        QDir().mkpath(VELLOMAR_ARTEFACTS);
        EXPECT_TRUE(dialog.grab().save(QString(VELLOMAR_ARTEFACTS) + "/" + picture)) << picture.toStdString();
    }
    dialog.reject();
    QApplication::processEvents();
}

// Opens and shows each dialog once; pictures named with prefix when given.
void OpenEveryDialog(const QString& prefix)
{
    const std::set<std::string> pictured = {"options_dlg", "project_properties_dlg", "print_dlg",
                                            "object_properties_dlg"};
    HmForEveryDialog([&](QDialog& dialog, const char* name) {
        ShowAndClose(dialog, prefix.isEmpty() || !pictured.count(name) ? QString() : prefix + name + ".png");
    });
    {
        CHmPartListForm form;
        form.show();
        QApplication::processEvents();
    }
}

class LanguageFilesComplete : public ::testing::TestWithParam<int>
{
};

} // namespace

TEST_P(LanguageFilesComplete, EveryKeyTheWindowAndItsDialogsAskForHasATextInTheFile)
{
    const int languageId = GetParam();
    CHmWindowUnderTest window;
    CHmLocalize* loc = HM_GetLoc();
    ASSERT_TRUE(loc->SelectLanguageID(languageId)) << languageId;
    CHmRecordedKeys recorded;
    window->LocalizeApp();
    window->RebuildContextMenu(-1);
    OpenEveryDialog(languageId == 1031 ? QString("german_") : QString());
    recorded.Stop();

    ASSERT_GT(recorded.Keys().size(), 300u) << "the recorder saw the lookups";
    const std::set<SHmKey> leftOut = LeftOut();
    ASSERT_FALSE(leftOut.empty());
    std::string missing;
    for (const auto& [key, withEnglish] : recorded.Keys())
    {
        // A lookup into a section the file lacks carries no name.
        if (key.first == "?")
        {
            missing += " [unknown section] Item" + std::to_string(key.second) + "\n";
            continue;
        }
        // Slots of the object library without an object: nothing to show.
        if (key.first == "Library" && !withEnglish)
            continue;
        if (leftOut.count(key))
            continue;
        CHmString text;
        if (!loc->LocalizeDlgStringEx(loc->GetDlgIndex(CHmString(key.first)), key.second, text))
            missing += " [" + key.first + "] Item" + std::to_string(key.second) + "\n";
    }
    EXPECT_TRUE(missing.empty()) << "language " << languageId << " lacks:\n" << missing;
}

INSTANTIATE_TEST_SUITE_P(GermanAndFrench, LanguageFilesComplete, ::testing::Values(1031, 1036));
