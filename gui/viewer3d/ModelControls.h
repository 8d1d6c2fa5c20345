#pragma once

// The controls the model import and the advanced 3D properties share: small
// widget makers, the quarter-turn rotation choice and the list of the
// model's texture files with its add and remove buttons.

#include <QString>
#include <QStringList>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

QLabel* HmModelLabel(QWidget* parent, const char* name, const QString& text);
QLineEdit* HmModelEdit(QWidget* parent, const char* name, int maxWidth = 0, bool readOnly = false);
// A tool button; an icon is drawn at 12 px.
QToolButton* HmModelTool(QWidget* parent, const char* name, const QString& text, const char* icon = nullptr);

// "0˚", "90˚", "180˚", "270˚".
void HmAddQuarterTurnItems(QComboBox* combo);

struct SHmModelTextureControls
{
    QLabel* label = nullptr;           // LbWrlTextureFiles
    QListWidget* list = nullptr;       // LsWrlTextureFiles, several selectable
    QToolButton* add = nullptr;        // BtnWrlTexFileAdd
    QToolButton* remove = nullptr;     // BtnWrlTexFileRemove
    QVBoxLayout* buttons = nullptr;    // the two buttons, for the caller's grid
};
SHmModelTextureControls HmMakeModelTextureControls(QWidget* parent);

// The files the user picks for the texture list: caption, start folder and
// filter of both dialogs.
QStringList HmAskModelTextureFiles(QWidget* parent);
// Appends the texts not in the list yet, in their order.
void HmAppendNewItems(QListWidget* list, const QStringList& texts);
// Removes the selected items, from the last to the first.
void HmRemoveSelectedItems(QListWidget* list);

// The line under the model that says how its measuring goes: plain text (it
// carries the engine's words and paths), wrapped, hidden while empty.
QLabel* HmMakeModelMeasureLabel(QWidget* parent, const char* name);
// Shows the text (hiding the label for none) and, with fit, sizes the
// fixed-size dialog anew to it.
void HmShowModelMeasureText(QDialog* dialog, QLabel* label, const QString& text, bool fit);
