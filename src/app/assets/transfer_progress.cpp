/*
 * Provides a progress dialog that refuses Escape and the window's close button until a friend sets
 * _closing. TransferProgressScope closes the dialog when it is destroyed. PageProgressHost opens
 * and closes dialogs on request. Both hold the dialog through a QPointer, so once the dialog is
 * destroyed their calls do nothing.
 */
#include "transfer_progress.h"

#include "controls/theme_palette.h"
#include "firmware/styled_progress_bar.h"

#include "controls/app_fonts.h"
#include "controls/cards/card_notice.h"

#include <algorithm>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

TransferProgressDialog::TransferProgressDialog(const QString &title, QWidget *parent) : QDialog(parent)
{
    setModal(true);
    setWindowTitle(title);
    _title = new QLabel(title);
    _title->setFont(app_fonts::ui(14));
    QPalette palette = _title->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    _title->setPalette(palette);
    _bar = new StyledProgressBar;
    setAutoFillBackground(true);
    QPalette own = this->palette();
    own.setColor(QPalette::Window, theme::controlFace);
    setPalette(own);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(_title);
    layout->addWidget(_bar);
    setMinimumWidth(320);
}

void TransferProgressDialog::setFraction(double fraction) { _bar->setFraction(fraction); }
double TransferProgressDialog::fraction() const { return _bar->fraction(); }
QString TransferProgressDialog::title() const { return _title->text(); }

void TransferProgressDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape is ignored here instead of reaching QDialog's handler, which would reject and
        // close the dialog.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TransferProgressDialog::closeEvent(QCloseEvent *event)
{
    // A close that no owner asked for is refused.
    if (!_closing)
        event->ignore();
}

TransferProgressScope::TransferProgressScope(TransferProgressDialog *dialog) : _dialog(dialog) { dialog->show(); }

TransferProgressScope::~TransferProgressScope()
{
    if (_dialog) {
        // _closing must be set before close(), or closeEvent would refuse it; deleteLater frees
        // the dialog once control returns to the event loop.
        _dialog->_closing = true;
        _dialog->close();
        _dialog->deleteLater();
    }
}

std::function<void(double)> TransferProgressScope::callback() const
{
    // The lambda captures a copy of the QPointer, so calling it after the dialog is gone does
    // nothing.
    return [dialog = _dialog](double fraction) {
        if (dialog)
            dialog->setFraction(fraction);
    };
}

PageProgressHost::PageProgressHost(QWidget *page, std::chrono::milliseconds noticeDuration)
    : _page(page), _noticeDuration(noticeDuration)
{
}

PageProgressHost::~PageProgressHost() { closeProgress(); }

void PageProgressHost::openProgress(const QString &title)
{
    // Opening closes any previous dialog first, so a host shows at most one at a time.
    closeProgress();
    // Once the page is gone, nothing opens, and setProgress then has no dialog to move.
    if (!_page)
        return;
    _dialog = new TransferProgressDialog(title, _page);
    _dialog->show();
}

void PageProgressHost::setProgress(double fraction)
{
    if (_dialog)
        _dialog->setFraction(fraction);
}

void PageProgressHost::closeProgress()
{
    if (!_dialog)
        return;
    _dialog->_closing = true;
    _dialog->close();
    _dialog->deleteLater();
    // The pointer is cleared at once because deleteLater has not run yet.
    _dialog = nullptr;
}

void PageProgressHost::showNotice(const QString &text, bool success)
{
    // The notice only appears while the page exists.
    if (_page)
        CardNotice::show(_page, text, _noticeDuration, success ? NoticeTone::success : NoticeTone::failure);
}
