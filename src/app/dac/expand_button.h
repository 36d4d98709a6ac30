#pragma once
// An outlined text button with an expand chevron that shows and hides a section below it: it reads
// its "show" label while the section is hidden and its "hide" label (chevron turned up) while shown.

#include <QWidget>

class ExpandButton : public QWidget {
    Q_OBJECT
public:
    ExpandButton(QString showLabel, QString hideLabel, QWidget *parent = nullptr);

    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded);
    QString label() const { return _expanded ? _hideLabel : _showLabel; }

    QSize sizeHint() const override;

signals:
    void toggled(bool expanded);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString _showLabel;
    QString _hideLabel;
    bool _expanded = false;
    bool _hovered = false;
};
