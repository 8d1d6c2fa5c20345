// A library archive of bombs in the user's download folder: entries that
// announce and hold far more than the archive's size could honestly give.
// The program starts without writing them out, says the archive is too
// large, and at the next start does not try the unchanged file again.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>

#include <zlib.h>

#include "foundation/Options.h"
#include "foundation/Utils.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "widgets/ToolkitTranslations.h"
#include "support/WaitFor.h"

namespace
{
// Zeros of the size, deflated as an archive entry holds them.
QByteArray DeflatedZeros(qint64 size)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
    static const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    for (qint64 left = size; left >= 0;)
    {
        const qint64 piece = std::min<qint64>(left, zeros.size());
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        zs.avail_in = static_cast<uInt>(piece);
        left -= piece;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int ret = Z_OK;
        do
        {
            zs.next_out = reinterpret_cast<Bytef*>(buffer);
            zs.avail_out = sizeof buffer;
            ret = deflate(&zs, flush);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - zs.avail_out));
        } while (zs.avail_out == 0);
        if (flush == Z_FINISH)
        {
            EXPECT_EQ(ret, Z_STREAM_END);
            break;
        }
    }
    deflateEnd(&zs);
    return out;
}

// Four entries of 256 MiB of zeros each, in about a megabyte, and the
// library text.
QByteArray BombArchive()
{
    constexpr qint64 kEntry = qint64(256) << 20;
    const QByteArray packed = DeflatedZeros(kEntry);
    QByteArray archive = "[LibSetup]\nFileVersion=1110\nEncoding=utf-8\nCompression=zlib\n\n";
    for (int i = 0; i < 4; ++i)
        archive += "[File]\nName=bomb" + QByteArray::number(i) + ".wrl\nUncpSize=" + QByteArray::number(kEntry) +
                   "\nDataSize=" + QByteArray::number(packed.size()) + "\n" + packed + "\n\n";
    const QByteArray text = "[LibSetup]\nFileVersion=1110\nLibName=Bombs\nPage0=Bombs\n";
    archive += "[File]\nName=bombs.vel\nDataSize=" + QByteArray::number(text.size()) + "\n" + text + "\n\n";
    return archive;
}

qint64 BytesBelow(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// A start of the program in the same home, every message answered; what
// the messages said.
QStringList StartAndHear(CHmWindowUnderTest& window)
{
    QStringList said;
    CHmModalAnswers answers;
    answers.Custom([&said](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        said << box->text();
        box->accept();
        return true;
    });
    answers.Arm();
    window.Restart();
    window->show();
    EXPECT_TRUE(HmWaitFor([&] { return window->IsLateStartDone(); }, 60000));
    HmWait(300);
    return said;
}

void PutIntoSharedFolder(const QByteArray& archive)
{
    const QString shared = QString(CHmUtils::GetUserAppDataPath()) + "Shared/";
    QDir().mkpath(shared);
    QFile file(shared + "bombs.vel");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(archive);
}
} // namespace

TEST(LibraryArchiveBombs, AnArchiveOfBombsIsRefusedAsTooLargeBeforeUnpackingAndNotTriedAgainUnchanged)
{
    const QByteArray archive = BombArchive();
    ASSERT_LT(archive.size(), 4 << 20);
    CHmWindowUnderTest window;
    PutIntoSharedFolder(archive);
    const QString unpacked = QString(CHmUtils::GetProjectsTempPath());
    QStringList said;
    auto start = [&] { said = StartAndHear(window); };
    start();
    ASSERT_EQ(said.size(), 1) << said.join("\n---\n").toStdString();
    EXPECT_TRUE(said[0].contains("too large")) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains("bombs.vel")) << said[0].toStdString();
    EXPECT_LT(BytesBelow(unpacked), qint64(64) << 20) << "bytes unpacked";
    EXPECT_EQ(HM_GetOptions()->listLibRefused.size(), 1u);

    // The next start leaves the same file alone, silently.
    said.clear();
    start();
    EXPECT_TRUE(said.isEmpty()) << said.join("\n---\n").toStdString();
}

// A user who chose German reads the refusal in German.
TEST(LibraryArchiveBombs, TheRefusalIsSaidInTheLanguageTheUserChose)
{
    // The start selects the language for the whole process: the tests after
    // this one get English back.
    struct SBackToEnglish
    {
        ~SBackToEnglish()
        {
            HM_ResetLoc();
            HM_LoadToolkitTranslations(QStringLiteral("en"));
        }
    } english;
    CHmWindowUnderTest window;
    PutIntoSharedFolder(BombArchive());
    // Chosen at an earlier start and stored.
    HM_GetOptions()->nLanguage = 1031;
    HM_GetOptions()->sCountry = "DE";
    HM_GetOptions()->SaveToRegistry();
    const QStringList said = StartAndHear(window);
    ASSERT_EQ(said.size(), 1) << said.join("\n---\n").toStdString();
    EXPECT_TRUE(said[0].startsWith("Die Bibliothek wurde übersprungen:\n")) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains("Das Bibliotheksarchiv ist zu groß zum Entpacken: Es würde mehr als "))
        << said[0].toStdString();
    EXPECT_TRUE(said[0].contains("bombs.vel")) << said[0].toStdString();
}

// The refusal is on disk while it is said: a run killed at that message (or
// any time after) does not meet the archive again at its next start.
TEST(LibraryArchiveBombs, TheRefusalIsStoredTheMomentItIsSaidSoAKilledRunKeepsIt)
{
    CHmWindowUnderTest window;
    PutIntoSharedFolder(BombArchive());
    std::string storedAtMessage;
    CHmModalAnswers answers;
    answers.Custom([&storedAtMessage](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        storedAtMessage = CHmTestHost::ReadFile(CHmOptions::GetSettingsFilePath());
        box->accept();
        return true;
    });
    answers.Arm();
    window.Restart();
    ASSERT_TRUE(HmWaitFor([&] { return answers.Pending() == 0; }, 60000));
    EXPECT_NE(storedAtMessage.find("LibRefused0="), std::string::npos) << storedAtMessage;
}
