#pragma once
// Cards stacked top to bottom, 2u apart.

#include <QWidget>

class QVBoxLayout;

class CardColumn : public QWidget {
    Q_OBJECT
public:
    explicit CardColumn(QWidget *parent = nullptr);

    // Takes ownership of card and puts it below the others.
    void addCard(QWidget *card);
    // Pushes the cards added so far to the top; later room stays empty below them.
    void addStretch();

protected:
    bool event(QEvent *event) override;

private:
    void _applyTokens();
    QVBoxLayout *_layout;
};
