/*
 * Shows a bar along the bottom of a window with an icon coloured by tone and up to three lines of
 * message. The bar is a child of the window and lets mouse events through. It follows the window's
 * size through an event filter and deletes itself after a delay, which is longer for errors. Bars
 * are found by object name: showAppAlert hides and renames the current bar before creating the
 * next, and visibleAppAlertText reads the message of whichever bar has that name.
 */
#include "app_alert.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kSideMargin = 16;
constexpr int kBottomMargin = 18;
// How long a bar stays before deleting itself, in milliseconds; errors stay longer than successes.
constexpr int kSuccessMs = 2600;
constexpr int kErrorMs = 4200;
constexpr int kMaxLines = 3;
constexpr int kPadding = 14;
constexpr int kIconSize = 20;

class AppAlertBar : public QWidget {
public:
    AppAlertBar(QWidget *window, QString message, AppAlertTone tone)
        : QWidget(window), _message(std::move(message)), _tone(tone)
    {
        // currentBar finds the bar by this name; clearing the name removes a bar from that search.
        setObjectName(QStringLiteral("AppAlertBar"));
        // Mouse events pass through, so the bar never blocks clicks on the window beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        window->installEventFilter(this);
        _place();
        raise();
        show();
        // The timer takes this bar as its context, so the deletion is dropped if the bar is
        // deleted sooner.
        QTimer::singleShot(tone == AppAlertTone::error ? kErrorMs : kSuccessMs, this, &QObject::deleteLater);
    }
    QString message() const { return _message; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only resizes of the parent window move the bar; returning false leaves every event to
        // the window as normal.
        if (watched == parent() && event->type() == QEvent::Resize)
            _place();
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = _tone == AppAlertTone::error ? theme::alertRose : theme::accent;
        QPainterPath bar;
        // The half-pixel inset keeps the 1-pixel antialiased outline inside the widget's edges.
        bar.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        p.fillPath(bar, theme::noticeNeutral);
        p.setPen(QPen(theme::withAlpha(accent, 140), 1));
        p.drawPath(bar);
        // The icon is vertically centred, and sits kPadding in from the left edge.
        _paintIcon(p, QRectF(kPadding, (height() - kIconSize) / 2.0, kIconSize, kIconSize), accent);
        p.setPen(theme::textPrimary);
        p.setFont(app_fonts::ui(14));
        p.drawText(_textRect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, _elided());
    }

private:
    QRectF _textRect() const
    {
        const qreal left = kPadding + kIconSize + 12;
        // Text starts after the left padding, the icon and a 12-pixel gap, and keeps kPadding on
        // the other sides; at 400 wide it is 400 - 46 - 14 = 340 wide.
        return QRectF(left, kPadding, width() - left - kPadding, height() - 2 * kPadding);
    }

    // At most three lines; the last one cut with an ellipsis.
    QString _elided() const
    {
        const QFont font = app_fonts::ui(14);
        QTextLayout layout(_message, font);
        layout.beginLayout();
        QString out;
        const qreal w = _textRect().width();
        for (int lineNo = 0;; ++lineNo) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(w);
            // Lines before the third are taken as the layout broke them. On the third line, the
            // rest of the message is joined with simplified and cut with an ellipsis to the text
            // width. A message of one or two lines comes back whole.
            const QString text = _message.mid(line.textStart(), line.textLength());
            if (lineNo == kMaxLines - 1) {
                out += QFontMetricsF(font).elidedText(_message.mid(line.textStart()).simplified(), Qt::ElideRight, w);
                break;
            }
            out += text;
        }
        layout.endLayout();
        return out;
    }

    static void _paintIcon(QPainter &p, QRectF r, QColor accent)
    {
        p.setPen(QPen(accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        const QPointF c = r.center();
        // The mark follows from the colour: the rose accent gets an exclamation mark, and any
        // other colour gets a tick.
        if (accent == theme::alertRose) {
            p.drawLine(QPointF(c.x(), r.top() + 5), QPointF(c.x(), c.y() + 2));
            p.drawPoint(QPointF(c.x(), r.bottom() - 5));
        } else {
            QPainterPath tick;
            tick.moveTo(r.left() + 5.5, c.y());
            tick.lineTo(c.x() - 1, r.bottom() - 6);
            tick.lineTo(r.right() - 5, r.top() + 6.5);
            p.drawPath(tick);
        }
    }

    void _place()
    {
        const QWidget *window = parentWidget();
        const int w = window->width() - 2 * kSideMargin;
        const QFontMetricsF fm(app_fonts::ui(14));
        // The message is measured at the bar's width less three paddings and the icon, with no
        // height limit, and turned into a line count from 1 to 3. For example, 2.3 line spacings
        // gives 3 lines, and the height is then three line spacings rounded up plus 28.
        const QRectF text = fm.boundingRect(QRectF(0, 0, w - 3 * kPadding - kIconSize, 1e6), Qt::TextWordWrap, _message);
        const int lines = std::clamp(static_cast<int>(std::ceil(text.height() / fm.lineSpacing())), 1, kMaxLines);
        const int h = static_cast<int>(std::ceil(lines * fm.lineSpacing())) + 2 * kPadding;
        // The bar sits 16 pixels in from each side and 18 above the bottom of the window.
        setGeometry(kSideMargin, window->height() - kBottomMargin - h, w, h);
    }

    QString _message;
    AppAlertTone _tone;
};

AppAlertBar *currentBar(QWidget *window)
{
    // Only direct children of the window are searched, so bars inside nested widgets or other
    // windows are not found.
    return window ? window->findChild<AppAlertBar *>(QStringLiteral("AppAlertBar"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void showAppAlert(QWidget *context, const QString &message, AppAlertTone tone)
{
    // A null context shows nothing.
    if (!context)
        return;
    QWidget *window = context->window();
    if (AppAlertBar *old = currentBar(window)) {
        // Hiding the old bar at once keeps two bars from showing together until its deferred
        // deletion runs.
        old->hide();
        old->setObjectName(QString()); // a new alert replaces it at once
        old->deleteLater();
    }
    // The window owns the new bar; the bar places, shows and times itself in its constructor.
    new AppAlertBar(window, message, tone);
}

QString visibleAppAlertText(QWidget *context)
{
    AppAlertBar *bar = context ? currentBar(context->window()) : nullptr;
    // Empty when context is null or no bar is found.
    return bar ? bar->message() : QString();
}
