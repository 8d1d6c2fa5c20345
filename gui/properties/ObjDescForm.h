#pragma once

// The description page of the object properties dialog: caption (kept equal
// with the main page's), identifier, link, price and comment.

#include <QWidget>

#include "widgets/ObjPropSync.h"

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class CHmObjDescForm : public QWidget, public CHmObjPropSync
{
    Q_OBJECT
public:
    explicit CHmObjDescForm(QWidget* parent);

    void RegisterSyncControls() override;
    void ReadFromPart(CHmPart* part, bool multi) override;
    void WriteToPart(CHmPart* part, bool multi) override;

    QLineEdit* edCaption = nullptr;
    QLineEdit* edID = nullptr;
    QLineEdit* edFileLink = nullptr;
    QLineEdit* edPrice = nullptr;
    QPlainTextEdit* edComment = nullptr;
    QToolButton* btnLinkDef = nullptr;
    QToolButton* btnLinkRun = nullptr;

public Q_SLOTS:
    void on_edCaption_textEdited(const QString& text);
    void on_btnLinkDef_clicked();
    void on_btnLinkRun_clicked();
};
