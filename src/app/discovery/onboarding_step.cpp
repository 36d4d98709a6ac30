/*
 * Builds one guide step as a row of three parts: a painted number badge, an icon column and a text
 * column. The icon column is pushed down so the icon lines up with the badge. The text column
 * stretches and holds a white bold title over a wrapping description. The badge is a small private
 * widget that paints its own ring and number. Nothing in the step changes after it is built.
 */
#include "onboarding_step.h"

#include "glyph_view.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// kBadgePx and kIconPx together give the icon's top offset: (26 − 20) / 2 = 3 px.
constexpr int kBadgePx = 26;
constexpr int kIconPx = 20;
constexpr qreal kTitlePx = 15;
constexpr qreal kTextPx = 13.5;

// The step's number in an amber ring.
class StepBadge : public QWidget {
public:
    StepBadge(int number, QWidget *parent) : QWidget(parent), _number(number) { setFixedSize(kBadgePx, kBadgePx); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ring is inset by half the 1.5 px pen width, so the stroke stays inside the 26 px
        // widget and is not clipped at the edge.
        const QRectF ring = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        p.setBrush(theme::withAlpha(theme::accent, 30));
        p.setPen(QPen(theme::accent, 1.5));
        p.drawEllipse(ring);
        p.setFont(app_fonts::ui(13, QFont::Bold));
        p.setPen(theme::accent);
        p.drawText(rect(), Qt::AlignCenter, QString::number(_number));
    }

private:
    int _number;
};

} // namespace

OnboardingStep::OnboardingStep(int number, ConnectionGlyph glyph, const QString &title, const QString &description,
                               QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // AlignTop keeps the badge at the top of the row when a long description makes the row taller.
    row->addWidget(new StepBadge(number, this), 0, Qt::AlignTop);
    // The icon sits level with the badge's middle, as the title does.
    auto *iconColumn = new QVBoxLayout;
    iconColumn->addSpacing((kBadgePx - kIconPx) / 2);
    iconColumn->addWidget(new GlyphView(glyph, theme::textLabel, kIconPx, this));
    // The stretch below the icon keeps it near the top when the text column grows tall.
    iconColumn->addStretch(1);
    row->addLayout(iconColumn);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 4, 0, 0);
    texts->setSpacing(3);
    auto *heading = new QLabel(title, this);
    heading->setFont(app_fonts::ui(kTitlePx, QFont::Bold));
    heading->setStyleSheet(QStringLiteral("color: white;"));
    texts->addWidget(heading);
    auto *text = new QLabel(description, this);
    text->setFont(app_fonts::ui(kTextPx));
    text->setStyleSheet(theme::colorRule(theme::textBody));
    text->setWordWrap(true);
    texts->addWidget(text);
    // Stretch factor 1 gives the text column all the spare width, so the description wraps to the
    // row's width instead of widening it.
    row->addLayout(texts, 1);
}
