#pragma once
// The inner body of a card: its content padded by u on the left and right and by a given top.

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class CardBody : public QWidget {
    Q_OBJECT
public:
    // top: padding above the content in pixels.
    explicit CardBody(QWidget *content = nullptr, qreal top = 0, QWidget *parent = nullptr);

    void setContent(QWidget *content);
    QWidget *content() const { return _content; }
    void setTop(qreal top);

protected:
    bool event(QEvent *event) override;

private:
    void _applyTokens();
    QVBoxLayout *_layout;
    QPointer<QWidget> _content;
    qreal _top;
};
