#include "project/AutoSaveThumbDlg.h"

#include "ui_AutoSaveThumbDlg.h"

#include <QPainter>
#include <QPixmap>

#include "app/AppCore.h"
#include "foundation/ALocalize.h"
#include "platform/DrawingQt.h"

CHmAutoSaveThumbreader::CHmAutoSaveThumbreader(const CHmString& path, const QSize& size)
    : QThread(nullptr), m_Size(size), m_sPath(path)
{
}

void CHmAutoSaveThumbreader::run()
{
    const int w = m_Size.width();
    const int h = m_Size.height();
    QImage image(4 * w, 4 * h, QImage::Format_ARGB32);
    image.fill(0x00FFFFFF);
    bool drawn = false;
    {
        QPainter painter(&image);
        CHmQtDC dc(&painter, true, false);
        // The drawing takes a plain flag of its own; a cancel from the GUI
        // thread is seen before the drawing and before the picture is sent.
        bool cancel = m_bCancel.load();
        drawn = !cancel && CHmAppCore::DrawProjectThumb(&dc, m_sPath, image.width(), image.height(), &cancel);
    }
    if (drawn && !m_bCancel.load())
        Q_EMIT thumbLoaded(image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

CHmAutoSaveThumbDlg::CHmAutoSaveThumbDlg(const CHmString& path, QWidget* parent)
    : QDialog(parent), ui(new Ui::CHmAutoSaveThumbDlg), m_sPath(path)
{
    ui->setupUi(this);
    CHmLocalize* loc = HM_GetLoc();
    ui->lbQuestion->setText(loc->LocalizeMessage(106, CHmString(ui->lbQuestion->text())));
    ui->btnLoadPreview->setText(loc->LocalizeMessage(222, CHmString(ui->btnLoadPreview->text())));
    ui->lbThumb->setText(QStringLiteral("(") + QString(loc->LocalizeMessage(182, "Loading")) + QStringLiteral(")"));
    loc->LocalizeButtonBox(ui->buttonBox);
    ui->lbThumb->hide();
    adjustSize();
}

CHmAutoSaveThumbDlg::~CHmAutoSaveThumbDlg()
{
    // A picture nobody will see is not finished; the reader deletes itself.
    // It draws through the core, so it must be done before the dialog's
    // caller can take the core or the program down.
    if (m_pReader)
    {
        m_pReader->Cancel();
        m_pReader->wait();
    }
    delete ui;
}

void CHmAutoSaveThumbDlg::on_btnLoadPreview_clicked()
{
    ui->btnLoadPreview->setEnabled(false);
    ui->btnLoadPreview->hide();
    ui->lbThumb->show();
    adjustSize();
    m_pReader = new CHmAutoSaveThumbreader(m_sPath, QSize(ui->lbThumb->width(), ui->lbThumb->height()));
    connect(m_pReader, &QThread::finished, m_pReader, &QObject::deleteLater);
    connect(m_pReader, &CHmAutoSaveThumbreader::thumbLoaded, this, &CHmAutoSaveThumbDlg::onThumbLoaded);
    m_pReader->start(QThread::InheritPriority);
}

void CHmAutoSaveThumbDlg::onThumbLoaded(const QImage& aImage)
{
    ui->lbThumb->setText(QString());
    ui->lbThumb->setPixmap(QPixmap::fromImage(aImage));
}
