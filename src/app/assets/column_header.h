#pragma once
// A column title of the Files table: flat text in the table's dim colour. A sortable one takes a
// tap, brightens under the pointer and shows the sort direction when its column is the current one.

#include <QWidget>

#include <functional>
#include <optional>

class ColumnHeader : public QWidget {
public:
    explicit ColumnHeader(QString title, QWidget *parent = nullptr);

    // An empty action leaves the header a plain title.
    void setAction(std::function<void()> action);
    // Unsorted, or the current sort column in the given direction.
    void setSortMark(std::optional<bool> ascending);

    QString title() const { return _title; }
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString _title;
    std::function<void()> _action;
    std::optional<bool> _ascending;
    bool _hovered = false;
};
