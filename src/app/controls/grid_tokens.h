#pragma once
// The page grid: one unit u = clamp(page width x 0.01, 6, 20) from which every spacing and text size
// of a page derives. A GridProvider (usually the page) computes it from its width; views below it
// read it with GridTokens::of(this) when they lay out or paint.

#include "text_style.h"

#include <QWidget>

class GridTokens {
public:
    static constexpr qreal kDefaultWidth = 1200;

    static GridTokens forWidth(qreal pageWidth);
    // Tokens of the nearest enclosing GridProvider, else those of defaultWidth.
    static GridTokens of(const QWidget *widget, qreal defaultWidth = kDefaultWidth);
    // True when some ancestor provides tokens (rows then use a gutter of 2u).
    static bool isProvided(const QWidget *widget);

    qreal u() const { return _u; }
    qreal pagePadding() const { return 3 * _u; }
    qreal panelPadding() const { return 0.5 * _u; }
    qreal panelContentInset() const { return panelPadding() + 0.5 * _u; }
    qreal gutter() const { return 2 * _u; }
    qreal labelLineHeight() const { return textLabel().size * 1.45; }
    qreal labeledFieldTop() const { return labelLineHeight() + 0.5 * _u + 0.15 * _u; }
    qreal cardTitleAlignToPanelTitle() const { return 3 * _u; }

    TextStyle textLabel() const;
    TextStyle textCaption() const;
    TextStyle textPanelTitle() const;
    TextStyle textHeading() const;
    TextStyle textTitle() const;
    TextStyle textValue() const;
    TextStyle textBody() const;

    bool operator==(const GridTokens &other) const = default;

private:
    explicit GridTokens(qreal u) : _u(u) {}
    qreal _u;
};

// The events after which a view re-reads its tokens: it was polished, moved under another provider,
// or asked to lay out again (which a provider's change of u triggers).
bool refreshesGridTokens(const QEvent *event);

// Makes its GridTokens available to every widget inside it. The unit follows the provider's own
// width unless a fixed width is set; when u changes, every descendant is re-laid out and repainted.
class GridProvider : public QWidget {
    Q_OBJECT
public:
    explicit GridProvider(QWidget *parent = nullptr);
    GridTokens tokens() const { return _tokens; }
    // Computes tokens from this width instead of the provider's own (for pages inside scroll views).
    void setPageWidth(qreal width);

signals:
    void tokensChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _apply(GridTokens tokens);
    GridTokens _tokens = GridTokens::forWidth(GridTokens::kDefaultWidth);
    qreal _fixedWidth = 0;
};

// Optionally provides the gutter width for rows that have no grid tokens above them.
class GridGutterProvider : public QWidget {
    Q_OBJECT
public:
    explicit GridGutterProvider(qreal gutter, QWidget *parent = nullptr) : QWidget(parent), _gutter(gutter) {}
    qreal gutter() const { return _gutter; }
    static const GridGutterProvider *of(const QWidget *widget);

private:
    qreal _gutter;
};
