#pragma once
// The modal progress of a long flash transfer: the title over a bar, not dismissable by the user.

#include "assets/progress_host.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <chrono>
#include <functional>

class QLabel;
class StyledProgressBar;

class TransferProgressDialog : public QDialog {
    Q_OBJECT
public:
    TransferProgressDialog(const QString &title, QWidget *parent);

    void setFraction(double fraction);
    double fraction() const;
    QString title() const;

protected:
    void keyPressEvent(QKeyEvent *event) override; // Escape does not close it
    void closeEvent(QCloseEvent *event) override;  // nor does the window's close button

private:
    QLabel *_title;
    StyledProgressBar *_bar;
    bool _closing = false;
    friend class TransferProgressScope;
    friend class PageProgressHost;
};

// Shows the dialog for as long as the scope lives; the callback moves its bar while it exists.
class TransferProgressScope {
public:
    explicit TransferProgressScope(TransferProgressDialog *dialog);
    ~TransferProgressScope();
    TransferProgressScope(const TransferProgressScope &) = delete;
    TransferProgressScope &operator=(const TransferProgressScope &) = delete;

    std::function<void(double)> callback() const;

private:
    QPointer<TransferProgressDialog> _dialog;
};

// The progress display and notices of a page's flash flows. Shared by the flows that run, so it
// outlives a page that goes away while they do; it then opens and tells nothing.
class PageProgressHost : public ProgressHost {
public:
    PageProgressHost(QWidget *page, std::chrono::milliseconds noticeDuration);
    ~PageProgressHost() override;

    bool isAlive() const override { return !_page.isNull(); }
    void openProgress(const QString &title) override;
    void setProgress(double fraction) override;
    void closeProgress() override;
    void showNotice(const QString &text, bool success) override;

    TransferProgressDialog *dialog() const { return _dialog; }

private:
    QPointer<QWidget> _page;
    std::chrono::milliseconds _noticeDuration;
    QPointer<TransferProgressDialog> _dialog;
};
