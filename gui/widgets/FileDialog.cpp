/*
 * Wraps the toolkit's file choosers and text prompt with the program's options and translations.
 * The choosers open at the folder held in the options, and a confirmed choice passes through
 * RememberFolder, which decides where the next one starts. Saving also completes the name from the
 * filter picked in the dialog. The rename prompt is separate and leaves that folder alone.
 */
#include "widgets/FileDialog.h"

#include "foundation/ALocalize.h"
#include "foundation/Options.h"

#include <QFileDialog>
#include <QInputDialog>

namespace {

QFileDialog::Options DialogOptions()
{
    // Read anew for each dialog, so a changed setting applies from the next one.
    return HM_GetOptions()->bAppUseCustomOpenSaveDlg ? QFileDialog::DontUseNativeDialog : QFileDialog::Options();
}

} // namespace

void CHmFileDialog::RememberFolder(const QString& chosen, EHmOption flags)
{
    // A cancelled dialog gives an empty name, which must not wipe the remembered folder.
    if (chosen.isEmpty() || (flags & eKeepLastOpenFolder))
        return;
    HM_GetOptions()->sLastOpenFolder = CHmString(chosen).ExtractFileFolder();
}

CHmString CHmFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& filter,
                                         EHmOption flags)
{
    const QString chosen = QFileDialog::getOpenFileName(parent, caption, QString(HM_GetOptions()->sLastOpenFolder),
                                                        filter, nullptr, DialogOptions());
    RememberFolder(chosen, flags);
    return CHmString(chosen);
}

QStringList CHmFileDialog::getOpenFileNames(QWidget* parent, const QString& caption, const QString& filter,
                                            EHmOption flags)
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        parent, caption, QString(HM_GetOptions()->sLastOpenFolder), filter, nullptr, DialogOptions());
    // first() needs a non-empty list, so a cancelled dialog has to be caught here, before
    // RememberFolder could test the name.
    if (!chosen.isEmpty())
        RememberFolder(chosen.first(), flags);
    return chosen;
}

CHmString CHmFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const CHmString& fileName,
                                         const QString& filter, EHmOption flags)
{
    // With a file name after the folder, the dialog opens there with that name already filled in.
    const QString start = QString(HM_GetOptions()->sLastOpenFolder) + QLatin1Char('/') + QString(fileName);
    QString selectedFilter;
    const QString chosen =
        QFileDialog::getSaveFileName(parent, caption, start, filter, &selectedFilter, DialogOptions());
    if (chosen.isEmpty())
        return CHmString();
    RememberFolder(chosen, flags);
    return WithFilterExtension(CHmString(chosen), selectedFilter);
}

// For "PNG image (*.png)" the parentheses are at 10 and 16, so four characters from 12 give
// ".png"; "(*.jpg *.jpeg)" gives ".jpg".
QString CHmFileDialog::FilterExtension(const QString& selectedFilter)
{
    const int open = selectedFilter.indexOf(QLatin1Char('('));
    const int close = selectedFilter.indexOf(QLatin1Char(')'));
    if (open < 1 || close <= open)
        return QString();
    // Past the "(" and the "*" of the pattern; of several patterns the first.
    return selectedFilter.mid(open + 2, close - open - 2).section(QLatin1Char(' '), 0, 0);
}

CHmString CHmFileDialog::WithFilterExtension(const CHmString& chosen, const QString& selectedFilter)
{
    const QString extension = FilterExtension(selectedFilter).toLower();
    // Without a usable pattern ("All files (*)", none at all) nothing is added.
    if (extension.isEmpty() || extension == QLatin1String(".*") || !extension.startsWith(QLatin1Char('.')))
        return chosen;
    if (QString(chosen.ExtractFileExt()).toLower() == extension)
        return chosen;
    // Appended, never substituted: "plan.txt" saved under a "*.png" filter becomes "plan.txt.png".
    return chosen + CHmString(extension);
}

bool CHmRenameDialog::exec(QWidget* parent, const CHmString& title, const CHmString& label,
                           const CHmString& initial, CHmString& result)
{
    QInputDialog dialog(parent);
    const CHmLocalize* loc = HM_GetLoc();
    if (loc->IsRightToLeft())
        dialog.setLayoutDirection(Qt::RightToLeft);
    Qt::WindowFlags flags = dialog.windowFlags();
    flags &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint);
    flags |= Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    // Set before exec(), because changing the flags of a visible window hides it.
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(QString(title));
    dialog.setLabelText(QString(label));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Normal);
    dialog.setTextValue(QString(initial));
    dialog.setOkButtonText(QString(loc->LocalizeMessage(1, CHmString("OK"))));
    dialog.setCancelButtonText(QString(loc->LocalizeMessage(2, CHmString("Cancel"))));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after OK; an emptied field is accepted too, so the caller must be ready for an
    // empty result.
    result = CHmString(dialog.textValue());
    return true;
}
