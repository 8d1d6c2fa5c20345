#pragma once

// CHmTransformDlg: shifts, scales, rotates, mirrors or flips the whole
// project, or converts it to another length unit. Each action is one core
// call and one undo step; the dialog closes after it, except for a scale
// factor too small to use.

#include <QDialog>
#include <QPixmap>
#include <QString>

#include <functional>

namespace Ui
{
class CHmTransformDlg;
}

class CHmTransformDlg : public QDialog
{
    Q_OBJECT

public:
    // The flip pictures come from the caller, scaled for the screen, when
    // it gives a source for them.
    explicit CHmTransformDlg(QWidget* parent, const std::function<QPixmap(const QString&)>& pixmap = {});
    ~CHmTransformDlg() override;

private Q_SLOTS:
    void BtnConvertClick();
    void BtnShiftClick();
    void BtnScaleClick();
    void BtnRotateClick();
    void BtnFlipClick();
    void BtnMirrorClick();
    void BtnHelpClick();

private:
    Ui::CHmTransformDlg* ui;
};
