#pragma once

// The mover pad: four arrow buttons that nudge the selected objects one view
// pixel at a time, repeating while an arrow is held, and two buttons that
// turn them by a quarter. It stays open for any number of moves.

#include <QDialog>

class QGridLayout;
class QPushButton;
class QTimer;

class Ui_CHmTouchMoverDlg
{
public:
    QGridLayout* gridLayout = nullptr;
    QPushButton* BtnRotL = nullptr;
    QPushButton* BtnUp = nullptr;
    QPushButton* BtnRotR = nullptr;
    QPushButton* BtnLeft = nullptr;
    QPushButton* BtnDown = nullptr;
    QPushButton* BtnRight = nullptr;

    void setupUi(QDialog* dialog);
};

class CHmTouchMoverDlg : public QDialog
{
    Q_OBJECT
public:
    // Ticks of the repeat timer between a press and the start of repeating.
    static constexpr int kPauseTicks = 4;
    static constexpr int kRepeatMs = 100;

    explicit CHmTouchMoverDlg(QWidget* parent);
    ~CHmTouchMoverDlg() override;

    Ui_CHmTouchMoverDlg* GetForm() const { return ui; }
    // The repeat timer; tests stop it and tick by hand.
    QTimer* GetRepeatTimer() const { return m_pRepeatTimer; }
    int GetHeldArrow() const { return m_nHeldArrow; }

public Q_SLOTS:
    void on_BtnUp_pressed();
    void on_BtnUp_released();
    void on_BtnUp_clicked();
    void on_MoveTimerFire();
    void on_BtnRotL_clicked();
    void on_BtnRotR_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(QObject* button);
    void MoveArrow(int arrow);

    Ui_CHmTouchMoverDlg* ui;
    int m_nHeldArrow = 0;  // EHmKey of the held arrow, 0 for none
    int m_nClickArrow = 0; // the arrow a mouse press on it would click
    int m_nStepCount = 0;
    QTimer* m_pRepeatTimer = nullptr;
};
