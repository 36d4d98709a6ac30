#pragma once
// A row of chips (small latching buttons) of which one is the current: the sprite panel's region
// and pixel-scale choices. A chip can be closed with a reason, which dims it, shows the reason as
// its tooltip and a "forbidden" cursor; the whole row can be put out of use, dimmed less.

#include <QList>
#include <QStringList>
#include <QWidget>

class AppButton;
class QGraphicsOpacityEffect;

class SpriteChipRow : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kClosedOpacity = 0.35;
    static constexpr qreal kUnusableOpacity = 0.4;

    explicit SpriteChipRow(const QStringList &labels, QWidget *parent = nullptr);

    void setCurrent(int index);
    int current() const { return _current; }
    // An empty reason opens the chip again.
    void setClosed(int index, const QString &reason);
    bool isClosed(int index) const;
    void setUsable(bool usable);
    bool isUsable() const { return _usable; }

    int count() const { return int(_chips.size()); }
    AppButton *chip(int index) const { return _chips.value(index); }

signals:
    // An open chip was tapped while the row is usable.
    void chosen(int index);

private:
    void _refresh(int index);

    QList<AppButton *> _chips;
    QList<QGraphicsOpacityEffect *> _dims; // one per chip, on the holder that also keeps its shadow
    QStringList _reasons;
    QGraphicsOpacityEffect *_rowDim;
    int _current = -1;
    bool _usable = true;
};
