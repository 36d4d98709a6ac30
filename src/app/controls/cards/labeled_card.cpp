/*
 * Lays out a card as a NeumorphicCard holding one column: a title row (title, hidden preset icons,
 * stretch, optional trailing widget), then the content box, then a stretch. Grid tokens set all
 * spacing, and they are applied again whenever a token-refresh event arrives. Setting a preset
 * path shows the save, load and reset icons. Save and load run as detached coroutines that open a
 * dialog, talk to the device through CardPresets and report through CardNotice, checking after
 * every wait that the card still exists.
 */
#include "labeled_card.h"

#include "binding/binding_context.h"
#include "undo/undo_journal.h"
#include "binding/osc_path_segment.h"
#include "card_notice.h"
#include "controls/grid/font_metrics.h"
#include "controls/grid/optical_left_text.h"
#include "controls/grid_tokens.h"
#include "controls/surfaces/neumorphic_card.h"
#include "load_preset_dialog.h"
#include "preset_icon.h"
#include "controls/theme_palette.h"
#include "registry/card_presets.h"
#include "save_preset_dialog.h"
#include "support/detached.h"
#include "support/one_shot.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace {

// Spacing of the card in grid units.
constexpr qreal kTitleGapU = 1.5;     // title row to content
constexpr qreal kContentPaddingU = 2; // content from the card's left, right and bottom edges
constexpr qreal kIconGapU = 0.6;      // title to the first icon
constexpr qreal kIconSpacingU = 0.4;  // between icons
// The title's capitals sit this fraction of its size higher than the cap-top alone would put them,
// which lines them up with the titles of panels beside the card.
constexpr qreal kTitleRaise = 0.183;

// The thin frame some cards draw over their face.
class CardFrame : public QWidget {
public:
    // The frame covers the whole card, ignores the mouse, follows the card's size through an event
    // filter, and is raised so it draws over the card's children.
    CardFrame(NeumorphicCard *card, QColor color) : QWidget(card), _card(card), _color(color)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        card->installEventFilter(this);
        setGeometry(card->rect());
        raise();
        show();
    }
    void setColor(QColor color)
    {
        _color = color;
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _card && event->type() == QEvent::Resize)
            setGeometry(_card->rect());
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The radius is half a pixel smaller than the card's to match the half-pixel inset, so the
        // line follows the card's rounded edge; it never goes below 0.
        const qreal r = std::max<qreal>(_card->cornerRadius() - 0.5, 0);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
        p.setPen(QPen(_color, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

private:
    NeumorphicCard *_card;
    QColor _color;
};

// Waits until the dialog closes (its result code) or is destroyed with its card (-1).
QCoro::Task<int> closed(QDialog *dialog)
{
    // done is the context of both connections, so they end with this coroutine frame and the
    // captured references never outlive it.
    OneShot done;
    int code = -1;
    QObject::connect(dialog, &QDialog::finished, &done, [&](int result) {
        code = result;
        done.fire();
    });
    // If the dialog is destroyed without finishing, code keeps its -1.
    QObject::connect(dialog, &QObject::destroyed, &done, [&] { done.fire(); });
    dialog->open();
    co_await done.wait(std::chrono::milliseconds{-1});
    co_return code;
}

// The card's presets live on the device its owner links it to; without a link there are none.
std::optional<CardPresets> devicePresets(const QWidget *card, std::chrono::milliseconds timeout)
{
    const BindingContext context = findBindingContext(card);
    // Both the registry and the network are needed; without either there are no presets, and the
    // callers then skip the device.
    if (!context.registry || !context.network)
        return std::nullopt;
    std::optional<CardPresets> presets(std::in_place, *context.network, *context.registry);
    presets->setReplyTimeout(timeout);
    return presets;
}

QString quoted(const QString &name)
{
    // For example, My look becomes "My look".
    return u'"' + name + u'"';
}

} // namespace

LabeledCard::LabeledCard(QString title, QWidget *content, QWidget *parent)
    : QWidget(parent), _title(std::move(title)), _replyTimeout(CardPresets::kDefaultReplyTimeout),
      _noticeDuration(CardNotice::kDefaultDuration)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _card = new NeumorphicCard(this);
    outer->addWidget(_card);

    _column = new QVBoxLayout(_card);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);

    _titleRow = new QWidget(_card);
    _titleLayout = new QHBoxLayout(_titleRow);
    _titleLayout->setSpacing(0);
    _titleText = new OpticalLeftText(_title, {}, _titleRow);
    _titleLayout->addWidget(_titleText, 0, Qt::AlignVCenter);
    _icons = new QWidget(_titleRow);
    auto *iconLayout = new QHBoxLayout(_icons);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    // Makes three icons in save, load, reset order, each calling the matching public method.
    for (PresetIcon::Kind kind : {PresetIcon::Kind::save, PresetIcon::Kind::load, PresetIcon::Kind::reset}) {
        auto *icon = new PresetIcon(kind, _icons);
        iconLayout->addWidget(icon);
        connect(icon, &PresetIcon::clicked, this, [this, kind] {
            if (kind == PresetIcon::Kind::save)
                savePreset();
            else if (kind == PresetIcon::Kind::load)
                loadPreset();
            else
                resetPreset();
        });
    }
    // The icons stay hidden until setPresetPath is given a non-empty path.
    _icons->hide();
    _titleLayout->addWidget(_icons, 0, Qt::AlignVCenter);
    _titleLayout->addStretch(1);
    _column->addWidget(_titleRow);

    _contentBox = new QWidget(_card);
    _contentLayout = new QVBoxLayout(_contentBox);
    _contentLayout->setSpacing(0);
    _column->addWidget(_contentBox);
    // setFill relies on this order in the column: title row at 0, content at 1, stretch at 2.
    _column->addStretch(1);

    setContent(content);
    // The tokens are applied once here and again on each refresh event.
    _applyTokens();
}

LabeledCard::~LabeledCard() = default;

void LabeledCard::setTitle(const QString &title)
{
    _title = title;
    _titleText->setText(title);
}

void LabeledCard::setContent(QWidget *content)
{
    // Setting the same widget again does nothing; without this check it would delete the widget it
    // is about to add.
    if (_content == content)
        return;
    // The previous content is deleted; a null content just leaves the box empty.
    delete _content;
    _content = content;
    if (content)
        _contentLayout->addWidget(content);
}

void LabeledCard::setTrailing(QWidget *trailing)
{
    if (_trailing == trailing)
        return;
    // The old trailing widget is deleted. The new one is added after the title row's stretch, so
    // it sits at the row's right end.
    delete _trailing;
    _trailing = trailing;
    if (trailing)
        _titleLayout->addWidget(trailing, 0, Qt::AlignVCenter);
}

void LabeledCard::setFill(bool fill)
{
    // Index 1 is the content, 2 the stretch below it that keeps unfilled content at the top.
    _column->setStretch(1, fill ? 1 : 0);
    _column->setStretch(2, fill ? 0 : 1);
}

void LabeledCard::setFrameColor(QColor color)
{
    _frameColor = color;
    // An invalid colour removes the frame; a valid one recolours the existing frame or creates a
    // new one.
    if (!color.isValid()) {
        delete _frame;
        _frame = nullptr;
    } else if (_frame) {
        static_cast<CardFrame *>(_frame)->setColor(color);
    } else {
        _frame = new CardFrame(_card, color);
    }
}

void LabeledCard::setCardColor(QColor color)
{
    // An invalid colour goes back to the theme's raised card colour.
    _card->setColor(color.isValid() ? color : theme::raisedCard);
}

void LabeledCard::setPresetPath(const QString &path)
{
    _presetPath = path;
    _updateIcons();
}

void LabeledCard::_updateIcons()
{
    _icons->setVisible(!_presetPath.isEmpty());
}

QString LabeledCard::presetPath() const
{
    if (_presetPath.isEmpty())
        return {};
    // Joins the stored preset path with the card's resolved segment path; the result is empty when
    // no preset path is set.
    return CardPresets::presetPath(_presetPath, OscPathSegment::resolvePath(this));
}

void LabeledCard::_applyTokens()
{
    const GridTokens tokens = GridTokens::of(this);
    const qreal u = tokens.u();
    TextStyle titleStyle = tokens.textTitle();
    titleStyle.lineHeight = 1;
    // Only the size is compared, so the title's style is replaced when its size changes.
    if (_titleText->style().size != titleStyle.size)
        _titleText->setStyle(titleStyle);

    const int side = int(std::lround(tokens.cardTitleAlignToPanelTitle()));
    // The top margin is the panel-title alignment minus the cap-top inset minus the raise. For
    // example, 20 - 4 - 0.183 × 16 ≈ 13.07 rounds to 13, and a negative result becomes 0.
    const qreal top = tokens.cardTitleAlignToPanelTitle() - FontMetrics::capTopInset(titleStyle) -
                      kTitleRaise * titleStyle.size;
    const QMargins titleMargins(side, int(std::lround(std::max<qreal>(top, 0))), side,
                                int(std::lround(kTitleGapU * u)));
    // Each setter runs only when its value changes, so a refresh that changes nothing causes no
    // relayout.
    if (_titleLayout->contentsMargins() != titleMargins)
        _titleLayout->setContentsMargins(titleMargins);
    const int iconGap = int(std::lround(kIconGapU * u));
    // Icon spacing is updated only when the icon gap changes, since both derive from the same u.
    if (_icons->contentsMargins().left() != iconGap) {
        _icons->setContentsMargins(iconGap, 0, 0, 0);
        static_cast<QBoxLayout *>(_icons->layout())->setSpacing(int(std::lround(kIconSpacingU * u)));
    }
    const int pad = int(std::lround(kContentPaddingU * u));
    const QMargins contentMargins(pad, 0, pad, pad);
    if (_contentLayout->contentsMargins() != contentMargins)
        _contentLayout->setContentsMargins(contentMargins);
}

bool LabeledCard::event(QEvent *event)
{
    if (refreshesGridTokens(event))
        _applyTokens();
    return QWidget::event(event);
}

void LabeledCard::_notify(const QString &text)
{
    CardNotice::show(this, text, _noticeDuration);
}

void LabeledCard::savePreset()
{
    // Without a preset path this does nothing; the icons are hidden in that case as well.
    if (!_presetPath.isEmpty())
        runDetached(_save());
}

void LabeledCard::loadPreset()
{
    if (!_presetPath.isEmpty())
        runDetached(_load());
}

void LabeledCard::resetPreset()
{
    if (_presetPath.isEmpty())
        return;
    // Without device presets nothing is recorded or sent, but the callback and the notice below
    // still run.
    if (std::optional<CardPresets> presets = devicePresets(this, _replyTimeout)) {
        // The device resets the values itself: the card's values now are what an undo gives back.
        if (UndoJournal *journal = findBindingContext(this).journal)
            journal->recordSnapshot(_title + QStringLiteral(": reset to defaults"), presetPath());
        presets->reset(presetPath());
    }
    if (_resetCallback)
        _resetCallback();
    _notify(_title + QStringLiteral(": reset to defaults"));
}

// After every wait the card may be gone: `self` is checked and `this` is not touched before.
QCoro::Task<> LabeledCard::_save()
{
    // The title and path are copied before the first wait, so the report names the card as it was
    // when clicked.
    QPointer<LabeledCard> self(this);
    const QString title = _title;
    const QString path = presetPath();
    QPointer<SavePresetDialog> dialog = new SavePresetDialog(title, this);
    // The dialog is held by a QPointer because it may be destroyed with the card while this waits.
    const int result = co_await closed(dialog);
    if (!self || !dialog)
        co_return;
    const QString name = dialog->name();
    dialog->deleteLater();
    // Cancel, or an accepted dialog with an empty name, stops here without contacting the device.
    if (result != QDialog::Accepted || name.isEmpty())
        co_return;

    std::optional<CardPresets> presets = devicePresets(this, _replyTimeout);
    // Without presets the status stays kMissingReplyStatus and goes through the same status check
    // as a device reply.
    int status = CardPresets::kMissingReplyStatus;
    if (presets)
        status = co_await presets->save(path, name);
    if (!self)
        co_return;
    // After a wait only self is used, never this.
    if (status < 0)
        self->_notify(title + QStringLiteral(": save failed (%1)").arg(status));
    else
        self->_notify(title + QStringLiteral(": saved ") + quoted(name));
}

QCoro::Task<> LabeledCard::_load()
{
    QPointer<LabeledCard> self(this);
    const QString title = _title;
    const QString path = presetPath();
    std::optional<CardPresets> presets = devicePresets(this, _replyTimeout);
    QStringList names;
    if (presets)
        names = co_await presets->listNames(path);
    if (!self)
        co_return;
    if (names.isEmpty()) {
        self->_notify(title + QStringLiteral(": no saved presets"));
        co_return;
    }

    QPointer<LoadPresetDialog> dialog = new LoadPresetDialog(title, names, self);
    const int result = co_await closed(dialog);
    if (!self || !dialog)
        co_return;
    const QString name = dialog->chosenName();
    dialog->deleteLater();
    if (result != QDialog::Accepted || name.isEmpty())
        co_return;

    // Taken before the load, kept only when the device took it.
    UndoJournal *journal = findBindingContext(this).journal;
    std::optional<UndoStep> before;
    // The snapshot is taken before the load but recorded only when the device reports success, so
    // a failed load leaves no undo step.
    if (journal)
        before = journal->snapshot(title + QStringLiteral(": preset ") + quoted(name), path);
    // presets is set here, because names can only be non-empty when presets existed.
    const int status = co_await presets->load(name);
    if (!self)
        co_return;
    // before is set only when a journal was found, so journal is non-null whenever the step is
    // recorded.
    if (status >= 0 && before)
        journal->recordStep(std::move(*before));
    if (status < 0)
        self->_notify(title + QStringLiteral(": load failed (%1)").arg(status));
    else
        self->_notify(title + QStringLiteral(": loaded ") + quoted(name));
}
