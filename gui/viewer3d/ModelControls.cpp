/*
 * Builds the widgets for a 3D model's texture files, rotation and measuring text, and does the
 * list work behind them. Each widget gets an object name and the given Qt parent, which owns it.
 * No state is kept here between calls: the caller connects the buttons, puts the widgets in its
 * own layout and hands the same list or label back to the later functions.
 */
#include "viewer3d/ModelControls.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/ALocalize.h"
#include "foundation/Options.h"
#include "widgets/FixedDialog.h"

QLabel* HmModelLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* HmModelEdit(QWidget* parent, const char* name, int maxWidth, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Zero, the default, sets no limit and leaves the width to the layout.
    if (maxWidth > 0)
        edit->setMaximumWidth(maxWidth);
    edit->setReadOnly(readOnly);
    return edit;
}

QToolButton* HmModelTool(QWidget* parent, const char* name, const QString& text, const char* icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    if (icon)
    {
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(12, 12));
    }
    return button;
}

void HmAddQuarterTurnItems(QComboBox* combo)
{
    // The order is part of the contract: the import dialog takes the item index times 90 as the
    // angle, so index 3 means 270.
    for (const char* item : {"0", "90", "180", "270"})
        combo->addItem(QString::fromLatin1(item) + QChar(0x02DA));
}

SHmModelTextureControls HmMakeModelTextureControls(QWidget* parent)
{
    SHmModelTextureControls c;
    c.label = HmModelLabel(parent, "LbWrlTextureFiles", "Textures for 3D model");
    HM_GetLoc()->LocalizeDlgItem(HM_GetLoc()->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], 22, c.label);
    c.list = new QListWidget(parent);
    c.list->setObjectName("LsWrlTextureFiles");
    c.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    c.list->setMaximumHeight(50);
    c.add = HmModelTool(parent, "BtnWrlTexFileAdd", "+", ":/icons/svg/LayerAdd.svg");
    c.remove = HmModelTool(parent, "BtnWrlTexFileRemove", QString(), ":/icons/svg/LayerRemove.svg");
    c.buttons = new QVBoxLayout;
    c.buttons->addWidget(c.add);
    c.buttons->addWidget(c.remove);
    return c;
}

QStringList HmAskModelTextureFiles(QWidget* parent)
{
    CHmLocalize* loc = HM_GetLoc();
    return QFileDialog::getOpenFileNames(
        parent,
        loc->LocalizeDlgString(loc->m_nSectionIdx[CHmLocalize::eObjectAdvancedPropertiesDlg], 22,
                               "Textures of 3D model"),
        QString(HM_GetOptions()->sLastOpenFolder), "All files (*.*)");
}

void HmAppendNewItems(QListWidget* list, const QStringList& texts)
{
    // The whole text is compared, so a path must come with the same separators each time. Items
    // added by this loop are found too, which drops duplicates within the texts.
    for (const QString& text : texts)
        if (list->findItems(text, Qt::MatchExactly).isEmpty())
            list->addItem(text);
}

void HmRemoveSelectedItems(QListWidget* list)
{
    // Taking a row moves the later ones up. Going forward with rows 1 and 2 selected, row 2 would
    // become row 1 and be skipped. takeItem also hands over ownership, hence the delete.
    for (int i = list->count() - 1; i >= 0; --i)
        if (list->item(i)->isSelected())
            delete list->takeItem(i);
}

QLabel* HmMakeModelMeasureLabel(QWidget* parent, const char* name)
{
    QLabel* label = HmModelLabel(parent, name, QString());
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setVisible(false);
    return label;
}

void HmShowModelMeasureText(QDialog* dialog, QLabel* label, const QString& text, bool fit)
{
    // isVisibleTo also works before the dialog is on screen, when isVisible would be false.
    // Leaving early spares a new fit when nothing changes.
    if (label->text() == text && label->isVisibleTo(dialog) == !text.isEmpty())
        return;
    label->setText(text);
    label->setVisible(!text.isEmpty());
    if (fit)
        HM_FitFixedDialog(dialog);
}

