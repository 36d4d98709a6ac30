/*
 * Renders a list of ANSI runs in a read-only, unwrapped text edit, turning each run into a
 * fragment with its bold flag and a colour from the diagnostics theme tables. setRuns and
 * setTextSize render again only when their value changes, and every render rebuilds the whole
 * document and then puts back the scroll position and selection. The background is transparent so
 * the surface behind shows through.
 */
#include "ansi_report_view.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kScrollBarPx = 8;

QString scrollBarStyle()
{
    // The first arg() fills %1 with the thumb and %2 with the slot, and the second fills the
    // remaining %3 with the bar width.
    return QStringLiteral(R"(
QScrollBar:vertical { background: transparent; width: %3px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: %3px; margin: 0; }
QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 24px; }
QScrollBar::handle:horizontal { background: %1; border-radius: 4px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: %2; }
)")
        .arg(theme::css(theme::slider::thumb), theme::css(theme::slider::slot))
        .arg(kScrollBarPx);
}

} // namespace

AnsiReportView::AnsiReportView(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::NoWrap);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Both bars are 8 px thick, matching the kScrollBarPx that contentHeight adds.
    verticalScrollBar()->setStyleSheet(scrollBarStyle());
    horizontalScrollBar()->setStyleSheet(scrollBarStyle());
    // The well behind shows through; selections keep the palette's highlight.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, theme::diagnostics::text);
    palette.setColor(QPalette::Highlight, theme::textSelection);
    palette.setColor(QPalette::HighlightedText, theme::textBright);
    setPalette(palette);
    document()->setDocumentMargin(6);
}

QColor AnsiReportView::colourOf(const AnsiStyle &style)
{
    QColor colour = theme::diagnostics::text;
    if (style.colour) {
        const auto &table = style.colour->bright ? theme::diagnostics::bright : theme::diagnostics::normal;
        // The index wraps around the table's size, so with n entries index n + 1 picks entry 1.
        colour = table[size_t(style.colour->index) % table.size()];
    }
    // Dimming sets alpha 0.6 on whichever colour was chosen, the base colour included.
    if (style.dim)
        colour.setAlphaF(float(kDimOpacity));
    return colour;
}

void AnsiReportView::setRuns(const QList<AnsiRun> &runs)
{
    // An identical report is not rendered again, so a repeated report leaves the view exactly as
    // it was.
    if (runs == _runs)
        return;
    _runs = runs;
    _render();
}

void AnsiReportView::setTextSize(qreal pixels)
{
    if (qFuzzyCompare(pixels, _textSize))
        return;
    _textSize = pixels;
    _render();
}

int AnsiReportView::contentHeight() const
{
    // The horizontal bar is always on, so its 8 px is added to keep the last line from being
    // covered.
    return int(std::ceil(document()->size().height())) + kScrollBarPx;
}

void AnsiReportView::_render()
{
    // A new report every few seconds must not take away what the reader scrolled to or selected.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    const QFont base = app_fonts::mono(_textSize);
    document()->setDefaultFont(base);
    // clear() resets the cursor and scroll position, which is why they were saved first.
    clear();
    QTextCursor cursor(document());
    for (const AnsiRun &run : _runs) {
        QTextCharFormat format;
        QFont font = base;
        font.setBold(run.style.bold);
        format.setFont(font);
        format.setForeground(colourOf(run.style));
        cursor.insertText(run.text, format);
    }
    QTextBlockFormat lines;
    // For a 12 px text size every line is 15.6 px high.
    lines.setLineHeight(kLineHeight * _textSize, QTextBlockFormat::FixedHeight); // 1.3 x the size, whatever the face's own spacing
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(lines);
    QTextCursor selection(document());
    // After selecting the whole document, selectionEnd is its end; clamping to it keeps the old
    // selection inside a shorter report.
    const int end = cursor.selectionEnd();
    selection.setPosition(std::min(anchor, end));
    selection.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    setTextCursor(selection);
    // Scroll values are restored only after the text is in place, once the bars have their new
    // ranges.
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}
