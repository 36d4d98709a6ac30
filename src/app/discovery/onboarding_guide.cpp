/*
 * Builds the scrollable set-up guide that the scrim shows once searching has timed out. A cover
 * card sits centred in a transparent page. It holds an introduction, the numbered steps from
 * kSteps, a framed note on Internet Sharing, and a bottom row with a spinner, a "Still searching…"
 * label, a demo-mode button and a rescan button. Everything is built once in the constructor, and
 * both buttons act directly on discovery.
 */
#include "onboarding_guide.h"

#include "cover_card.h"
#include "demo_mode_button.h"
#include "glyph_view.h"
#include "onboarding_step.h"
#include "small_spinner.h"

#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "discovery/delvo_discovery.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr qreal kTextPx = 14;
constexpr qreal kSmallPx = 13;
constexpr int kSectionGap = 14;
constexpr int kMargin = 24;

// One guide step: its glyph and its UTF-16 title and description, turned into an OnboardingStep in
// array order.
struct Step {
    ConnectionGlyph glyph;
    const char16_t *title;
    const char16_t *description;
};

// The steps are numbered from 1 in array order when the guide is built.
const Step kSteps[] = {
    {ConnectionGlyph::ethernet, u"Connect over Ethernet",
     u"Plug the DELVO into your computer or router with an Ethernet cable."},
    {ConnectionGlyph::sameNetwork, u"Same network",
     u"The DELVO and this computer must be on the same network to find each other."},
    {ConnectionGlyph::autoConnect, u"It connects automatically",
     u"No need to do anything else — the app keeps looking and links up as soon as the DELVO appears. You can "
     u"also type its IP into “Network address” (top-left)."},
};

const char16_t kIntro[] = u"Couldn't find a DELVO on your network. It'll connect on its own the moment it's reachable — "
                          u"here's how to get it there.";
const char16_t kSharingTitle[] = u"macOS — Internet Sharing";
const char16_t kSharingText[] =
    u"No router? Open System Settings → General → Sharing → Internet Sharing. Set “Share your connection from: "
    u"Wi-Fi” and “To computers using: Ethernet” (the adapter the DELVO is plugged into), then turn Internet "
    u"Sharing on. Your Mac gives the DELVO an address on a shared network.";

// Every wrapped paragraph in the guide goes through this helper, so font, colour and word wrap
// stay consistent.
QLabel *wrappedText(const QString &text, qreal px, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(app_fonts::ui(px));
    label->setStyleSheet(theme::colorRule(color));
    label->setWordWrap(true);
    return label;
}

// The framed note for Macs without a router.
QFrame *sharingNote(QWidget *parent)
{
    auto *note = new QFrame(parent);
    // The object name limits the style sheet to the frame itself, so its border and background do
    // not spread to the child labels.
    note->setObjectName(QStringLiteral("sharingNote"));
    note->setStyleSheet(QStringLiteral("#sharingNote { border: 1px solid %1; border-radius: 10px; background: %2; }")
                            .arg(theme::css(theme::border), theme::css(theme::noteFace)));
    auto *row = new QHBoxLayout(note);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    // Top-aligned so the icon stays level with the title when the text wraps over several lines.
    row->addWidget(new GlyphView(ConnectionGlyph::laptop, theme::textLabel, 22, note), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel(QString::fromUtf16(kSharingTitle), note);
    title->setFont(app_fonts::ui(kTextPx, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: white;"));
    texts->addWidget(title);
    texts->addWidget(wrappedText(QString::fromUtf16(kSharingText), kSmallPx, theme::textBody, note));
    row->addLayout(texts, 1);
    return note;
}

} // namespace

OnboardingGuide::OnboardingGuide(DelvoDiscovery &discovery, QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // A resizable widget keeps the page as wide as the viewport. With the horizontal bar turned
    // off, content wraps instead of scrolling sideways.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("QScrollArea, #guidePage { background: transparent; }"));
    // With the viewport fill off and the page translucent, the scrim's fill behind shows through
    // the guide.
    viewport()->setAutoFillBackground(false);

    // Created without a parent; setWidget at the end hands it to the scroll area, which takes
    // ownership.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("guidePage"));
    page->setAttribute(Qt::WA_TranslucentBackground);
    auto *centre = new QVBoxLayout(page);
    centre->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    auto *card = new CoverCard(QStringLiteral("Connect your DELVO"), kMaxWidth, page);
    // The stretches above and below centre the card vertically when the page is taller than the
    // card. When the page is shorter, the area scrolls.
    centre->addStretch(1);
    centre->addLayout(card->centredRow());
    centre->addStretch(1);

    QVBoxLayout *body = card->body();
    body->setSpacing(kSectionGap);
    body->addWidget(wrappedText(QString::fromUtf16(kIntro), kTextPx, theme::textLabel, card));
    int number = 1;
    // number++ gives the three entries the numbers 1, 2 and 3.
    for (const Step &step : kSteps)
        body->addWidget(new OnboardingStep(number++, step.glyph, QString::fromUtf16(step.title),
                                           QString::fromUtf16(step.description), card));
    body->addWidget(sharingNote(card));

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    _spinner = new SmallSpinner(14, card);
    bottom->addWidget(_spinner);
    auto *still = new QLabel(QStringLiteral("Still searching…"), card);
    still->setFont(app_fonts::ui(kSmallPx));
    still->setStyleSheet(theme::colorRule(theme::textMuted));
    bottom->addWidget(still);
    bottom->addStretch(1);
    _demo = new DemoModeButton(discovery, card);
    _demo->setCompact(true);
    bottom->addWidget(_demo);
    _rescan = new AppButton(card);
    _rescan->setCompact(true);
    _rescan->setLabel(QStringLiteral("Rescan"));
    // Discovery is captured by reference, so it has to outlive the button for the action to be
    // valid.
    _rescan->setAction([&discovery] { discovery.rescan(); });
    bottom->addWidget(_rescan);
    body->addSpacing(4);
    body->addLayout(bottom);

    setWidget(page);
}
