#pragma once

// The file choosers and the one-line name prompt of every window. All file
// choosers start in the one remembered folder, follow the setting that picks
// the toolkit's own dialog or the desktop's, and a saved name gets the
// extension of the filter the user chose.

#include "foundation/hmString.h"

#include <QString>
#include <QStringList>

class QWidget;

class CHmFileDialog
{
public:
    enum EHmOption : unsigned
    {
        eNoOption = 0,
        // Browsing somewhere other than the working folder: the remembered
        // folder stays as it is.
        eKeepLastOpenFolder = 1,
    };

    static CHmString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter,
                                     EHmOption flags = eNoOption);
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& filter,
                                        EHmOption flags = eNoOption);
    static CHmString getSaveFileName(QWidget* parent, const QString& caption, const CHmString& fileName,
                                     const QString& filter, EHmOption flags = eNoOption);

    // After a file was chosen: its folder, with the final "/", becomes the
    // remembered one unless the flags keep it.
    static void RememberFolder(const QString& chosen, EHmOption flags);

    // The extension of a filter entry such as "PNG image (*.png)": ".png";
    // empty when the entry has no pattern in parentheses.
    static QString FilterExtension(const QString& selectedFilter);
    // The chosen name with the filter's extension appended, in lower case,
    // unless the name already ends in it (in any case).
    static CHmString WithFilterExtension(const CHmString& chosen, const QString& selectedFilter);
};

class CHmRenameDialog
{
public:
    // True when confirmed, with the text as typed in result; otherwise false
    // and result unchanged.
    static bool exec(QWidget* parent, const CHmString& title, const CHmString& label, const CHmString& initial,
                     CHmString& result);
};
