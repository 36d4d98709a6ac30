#pragma once
// Stands in for a part of a screen whose construction failed: the error's text, in the rose of errors.

#include <QWidget>

class ErrorView : public QWidget {
    Q_OBJECT
public:
    explicit ErrorView(const QString &message, QWidget *parent = nullptr);
    const QString &message() const { return _message; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _message;
};
