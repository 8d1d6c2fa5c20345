#pragma once

// CHmCommentsForm: the docked panel with the project's free-form comments.
// Every edit goes straight into the project and marks it modified, without
// an undo step; filling the panel from the project changes nothing.

#include <QWidget>

#include <memory>

#include "foundation/hmString.h"

class QPlainTextEdit;
class QVBoxLayout;

class CHmCommentsForm : public QWidget
{
    Q_OBJECT

public:
    explicit CHmCommentsForm(QWidget* parent = nullptr);
    ~CHmCommentsForm() override;

    static CHmCommentsForm* CreateAndAddToMainWindow();

    void SetCommentsText(const CHmString& text);
    bool IsVisible() const;
    void ShowDocker(bool show);
    void Localize();
    void SaveOptions();
    QSize sizeHint() const override;

    QPlainTextEdit* GetEditor() const { return m_pEdComments; }
    int GetStoredX() const { return m_nX; }
    int GetStoredY() const { return m_nY; }
    int GetDockState() const { return m_nDockState; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private Q_SLOTS:
    void on_EdComments_textChanged();

private:
    struct SUi
    {
        QVBoxLayout* verticalLayout = nullptr;
        QPlainTextEdit* EdComments = nullptr;
    };

    std::unique_ptr<SUi> m_pUi;
    QPlainTextEdit* m_pEdComments = nullptr;  // child of the form
    bool m_bUpdating = false;
    int m_nX = 0;
    int m_nY = 0;
    int m_nHeight = 190;
    int m_nDockState = 1;
};
