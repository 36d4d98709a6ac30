#pragma once
// A short message at the bottom of the window that goes away by itself after a set time; a new
// notice replaces the one shown. Card preset steps report through it.

#include <QString>
#include <QWidget>

#include <chrono>

// The notice's background: neutral, or green and red for how a long job ended.
enum class NoticeTone { neutral, success, failure };

class CardNotice : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultDuration{2000};

    // context: any widget of the window the notice belongs to.
    static void show(QWidget *context, const QString &text, std::chrono::milliseconds duration = kDefaultDuration,
                     NoticeTone tone = NoticeTone::neutral);
    // The notice shown in context's window, or empty.
    static QString visibleText(const QWidget *context);

    QString text() const { return _text; }
    NoticeTone tone() const { return _tone; }
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    CardNotice(QWidget *window, QString text, std::chrono::milliseconds duration, NoticeTone tone);
    void _place();
    QString _text;
    NoticeTone _tone;
};
