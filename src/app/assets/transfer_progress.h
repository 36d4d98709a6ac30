#pragma once
// The modal progress of a long flash transfer: the title over a bar, not dismissable by the user.
// runWithProgress closes it when the job ends and tells the outcome in a transient notice.

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <chrono>
#include <functional>

class QLabel;
class QProgressBar;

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
    QProgressBar *_bar;
    bool _closing = false;
    friend class TransferProgressScope;
    friend QCoro::Task<bool> runWithProgress(QWidget *, QString, std::function<QCoro::Task<>(std::function<void(double)>)>,
                                             std::chrono::milliseconds);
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

// Runs job with a callback moving the bar; then, if context still exists, shows title + " — done"
// or title + " failed: " + the error's text. True when the job completed.
QCoro::Task<bool> runWithProgress(QWidget *context, QString title,
                                  std::function<QCoro::Task<>(std::function<void(double)>)> job,
                                  std::chrono::milliseconds noticeDuration);
