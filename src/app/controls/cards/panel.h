#pragma once
// An inset well grouping controls inside a card: an optional upper-cased title (with an optional
// warning icon) over its content. A reserved row count keeps panels of different content equally tall.

#include "controls/surfaces/neumorphic_inset.h"

#include <QPointer>

class OpticalCenterText;
class QHBoxLayout;
class QVBoxLayout;

class Panel : public NeumorphicInset {
    Q_OBJECT
public:
    static constexpr qreal kDepth = 3;
    static constexpr qreal kCornerRadius = 6;

    explicit Panel(const QString &title = {}, QWidget *content = nullptr, QWidget *parent = nullptr);

    // Empty: no title row.
    void setTitle(const QString &title);
    QString title() const { return _title; }
    // Shows the warning icon right of the title with this tooltip; empty hides it.
    void setWarning(const QString &tooltip);
    // Takes ownership; replaces (and deletes) the previous content.
    void setContent(QWidget *content);
    QWidget *content() const { return _content; }
    void setFill(bool fill);
    // Reserves the height of this many rows of knobs under the title (0: none).
    void setReservedRows(int rows);
    // Height reserved for the content at the current grid unit.
    qreal reservedHeight() const;

    OpticalCenterText *titleText() const { return _titleText; }
    QWidget *warningIcon() const { return _warning; }

protected:
    bool event(QEvent *event) override;

private:
    void _applyTokens();

    QString _title;
    int _reservedRows = 0;
    bool _fill = false;
    QVBoxLayout *_column;
    QWidget *_titleRow;
    QHBoxLayout *_titleLayout;
    OpticalCenterText *_titleText;
    QWidget *_warning;
    QWidget *_contentBox;
    QVBoxLayout *_contentLayout;
    QPointer<QWidget> _content;
};
