/*
 * Lays out one centred column of three parts: the spinner, the searching text and the demo-mode
 * button, with fixed gaps between them. Equal stretches above and below hold the group in the
 * vertical middle. The spinner pointer is kept so that callers can reach it through spinner().
 */
#include "searching_view.h"

#include "demo_mode_button.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "controls/widgets/dv_spinner.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr qreal kTextPx = 17;
constexpr int kSpinnerToText = 22;
constexpr int kTextToButton = 26;
} // namespace

SearchingView::SearchingView(DelvoDiscovery &discovery, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    _spinner = new DvSpinner(this);
    column->addWidget(_spinner, 0, Qt::AlignHCenter);
    column->addSpacing(kSpinnerToText);
    auto *text = new QLabel(QStringLiteral("Searching for DELVO…"), this);
    text->setFont(app_fonts::ui(kTextPx));
    text->setStyleSheet(theme::colorRule(theme::textPrimary));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addSpacing(kTextToButton);
    column->addWidget(new DemoModeButton(discovery, this), 0, Qt::AlignHCenter);
    column->addStretch(1);
}
