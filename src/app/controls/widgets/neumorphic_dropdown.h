#pragma once
// A lit select button over a list of values: it shows the current value's text and opens a menu
// placed so the current row lies over the button. Choosing a row reports its index, even the current one.

#include <QPointer>
#include <QSizeF>
#include <QVariant>
#include <QWidget>

#include <functional>

class DropdownMenu;
class DropdownMenuLayer;
class GlobalRectTracking;

class NeumorphicDropdown : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kDefaultButtonHeight = 36;
    static constexpr qreal kDefaultButtonWidth = 160;
    static constexpr qreal kDefaultFontSize = 14;

    explicit NeumorphicDropdown(QString caption, QWidget *parent = nullptr);
    ~NeumorphicDropdown() override;

    void setItems(QVariantList items);
    void setCurrentIndex(int index);
    void setDisplayTextMap(std::function<QString(const QVariant &)> map);
    void setShowCaption(bool show);
    // A width of 0 or less fills the width the dropdown is given.
    void setButtonSize(QSizeF size);
    void setFontSize(qreal px);

    QString caption() const { return _caption; }
    QSizeF buttonSize() const { return _buttonSize; }
    const QVariantList &items() const { return _items; }
    int currentIndex() const { return _current; }
    QString itemText(int index) const;
    // The button within the widget (below the caption when it is shown).
    QRectF buttonRect() const;
    bool isButtonHovered() const { return _hovered; }

    // An item's text without a map: whole decimals without decimals, others with at most two.
    static QString displayText(const QVariant &item);

    bool isMenuOpen() const { return !_layer.isNull(); }
    DropdownMenu *menu() const;
    void openMenu();
    void closeMenu();

    QSize sizeHint() const override;

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    qreal _captionHeight() const;
    void _setHovered(bool hovered);
    void _choose(int index);

    QString _caption;
    QVariantList _items;
    int _current = -1;
    std::function<QString(const QVariant &)> _map;
    bool _showCaption = true;
    QSizeF _buttonSize{0, kDefaultButtonHeight};
    qreal _fontSize = kDefaultFontSize;
    bool _hovered = false;
    bool _pressed = false;
    QPointer<DropdownMenuLayer> _layer;
    GlobalRectTracking *_tracking;
};
