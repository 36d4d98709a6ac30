#include "cover_card.h"

#include "glyph_view.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kIconPx = 24;
constexpr int kTitleGap = 10;
constexpr int kTitleToBody = 10;
} // namespace

CoverCard::CoverCard(const QString &title, int maxPanelWidth, QWidget *parent) : Card(parent)
{
    setMaximumWidth(maxPanelWidth + 2 * shadowRoom());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0); // the card's own padding frames the content
    column->setSpacing(kTitleToBody);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(kTitleGap);
    titleRow->addWidget(new GlyphView(ConnectionGlyph::network, theme::accent, kIconPx, this));
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("coverTitle"));
    heading->setFont(app_fonts::ui(kTitlePx, QFont::Medium));
    heading->setStyleSheet(QStringLiteral("color: white;"));
    titleRow->addWidget(heading, 1);
    column->addLayout(titleRow);
    _body = new QVBoxLayout;
    _body->setSpacing(kTitleToBody);
    column->addLayout(_body);
}

QHBoxLayout *CoverCard::centredRow()
{
    // The card's large factor gives it every spare pixel up to its maximum width; the margins
    // share the rest.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(this, 1000);
    row->addStretch(1);
    return row;
}
