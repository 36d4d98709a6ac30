/*
 * Lays out the about content as a column: a title with the version label, each notice line as
 * selectable plain text, and a row with the licences button beside a caption. Fonts and spacing
 * come from the grid tokens and are applied again whenever an event refreshes them. setAppInfo may
 * be called later to replace the version in the title.
 */
#include "about_section.h"

#include "licence_page.h"

#include "controls/grid_tokens.h"
#include "controls/theme_palette.h"
#include "controls/widgets/app_button.h"
#include "platform/app_version_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kNoticeLines[] = {
    QStringLiteral("Copyright \u00a9 DELVO. All rights reserved."),
    QStringLiteral("Provided as is, without warranty of any kind. Open-source parts are used under their own "
                   "licences."),
};

const QString kLicencesNote =
    QStringLiteral("DELVO Controller includes the Qt toolkit and the open-source packages it is built from.");

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text shows any markup in a notice or version label literally instead of rendering it.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

AboutSection::AboutSection(std::optional<AppInfo> info, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _title = plainLabel(QString(), this);
    _title->setStyleSheet(QStringLiteral("color: white;"));
    column->addWidget(_title);
    for (const QString &line : kNoticeLines) {
        QLabel *notice = plainLabel(line, this);
        notice->setStyleSheet(theme::colorRule(theme::textBody));
        notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(notice);
        // Keeping the labels in order lets noticeLines return them as shown and lets _applyTokens
        // refont each one.
        _notices << notice;
    }

    _licences = new AppButton(this);
    _licences->setLabel(QStringLiteral("Third-Party Licences"));
    // The lambda reads _versionLabel when clicked, so the licence page gets the label from the
    // latest setAppInfo.
    _licences->setAction([this] { showDelvoLicensePage(this, _versionLabel); });
    _licencesNote = plainLabel(kLicencesNote, this);
    _licencesNote->setStyleSheet(theme::colorRule(theme::textMuted));
    auto *row = new QHBoxLayout;
    row->addWidget(_licences);
    row->addWidget(_licencesNote, 1);
    column->addLayout(row);

    setAppInfo(std::move(info));
    _applyTokens();
}

void AboutSection::setAppInfo(std::optional<AppInfo> info)
{
    // The title is rebuilt in full on each call, so an earlier version never remains in it.
    _versionLabel = appVersionLabel(info);
    _title->setText(QStringLiteral("DELVO Controller  ") + _versionLabel + QStringLiteral("  \u2022  beta"));
}

QString AboutSection::titleText() const
{
    return _title->text();
}

QStringList AboutSection::noticeLines() const
{
    QStringList lines;
    for (const QLabel *notice : _notices)
        lines << notice->text();
    return lines;
}

bool AboutSection::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void AboutSection::_applyTokens()
{
    const GridTokens tokens = GridTokens::of(this);
    const qreal u = tokens.u();
    _title->setFont(tokens.textHeading().font());
    for (QLabel *notice : _notices)
        notice->setFont(tokens.textBody().font());
    _licencesNote->setFont(tokens.textCaption().font());
    // The casts rely on the constructor's layout: this is the column, and its last item is the
    // button row added after the notices.
    auto *column = static_cast<QVBoxLayout *>(layout());
    // For u = 16 the lines in the column sit 8 px apart and the button and caption 16 px apart.
    column->setSpacing(int(std::lround(0.5 * u)));
    static_cast<QHBoxLayout *>(column->itemAt(column->count() - 1)->layout())->setSpacing(int(std::lround(u)));
}
