/*
 * Builds the address row: a caption, an inset box holding the line edit and a trailing slot shared
 * by a spinner and a rescan button, and a completer whose popup lists suggestions. Edits rebuild
 * the suggestion model from discovery's devices and the stored recents. Return or a chosen
 * suggestion starts _connectTo as a detached coroutine. Network changes swap the spinner and the
 * rescan button. Discovery changes refresh an open list and copy the connected label into the
 * field while the user is not in it. Only a connect call that returns without throwing stores the
 * endpoint among the recents.
 */
#include "network_connection_section.h"

#include "connection_error_dialog.h"
#include "connection_glyphs.h"
#include "endpoint_suggestions.h"
#include "small_spinner.h"

#include "controls/app_fonts.h"
#include "controls/surfaces/neumorphic_inset.h"
#include "controls/theme_palette.h"
#include "discovery/delvo_discovery.h"
#include "discovery/endpoint.h"
#include "link/network.h"
#include "registry/request_reply.h"
#include "support/delvo_error.h"
#include "support/detached.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kLabel = QStringLiteral("Network address");
const QString kHint = QStringLiteral("e.g. 192.168.10.27, or ") + QString::fromLatin1(kDefaultDeviceHostName)
                      + QStringLiteral(":9010");
const QString kInvalidHost = QStringLiteral("Enter a valid host");
const QString kTimedOut = QStringLiteral("Connection timed out");

constexpr qreal kCaptionPx = 11;
constexpr int kTrailingSize = 22;
constexpr int kSpinnerSize = 14;
constexpr int kIconSize = 15;

const QString kFieldStyle = QStringLiteral(
    "QLineEdit { color: %1; background: transparent; border: none; padding: 0;"
    " selection-background-color: %2; selection-color: %3; }")
    .arg(theme::css(theme::textBright), theme::css(theme::accent), theme::css(theme::inkOnAccent));
const QString kListStyle = QStringLiteral(
    "QListView { color: %1; background: %2; border: 1px solid %3; outline: 0; padding: 2px; }"
    "QListView::item { padding: 5px 6px; border: none; }"
    "QListView::item:selected { background: %4; color: %5; }")
    .arg(theme::css(theme::textPrimary), theme::css(theme::cardFace), theme::css(theme::border),
         theme::css(theme::listSelection), theme::css(theme::accent));
const QString kRescanStyle = QStringLiteral(
    "QToolButton { border: none; border-radius: 5px; background: transparent; }"
    "QToolButton:hover { background: %1; }"
    "QToolButton:pressed { background: %2; }")
    .arg(theme::css(theme::listSelection), theme::css(theme::toolPressed));

} // namespace

NetworkConnectionSection::NetworkConnectionSection(Network &network, DelvoDiscovery &discovery,
                                                   PreferenceStore &preferences, QWidget *parent)
    : QWidget(parent), _network(network), _discovery(discovery), _recents(preferences)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);

    auto *caption = new QLabel(kLabel, this);
    caption->setFont(app_fonts::ui(kCaptionPx));
    caption->setStyleSheet(theme::colorRule(theme::textMuted));
    column->addWidget(caption);

    _box = new NeumorphicInset(2, 7, theme::addressBox, QMargins(10, 4, 5, 4), this);
    auto *row = new QHBoxLayout(_box);
    row->setContentsMargins(0, 0, 0, 0); // the box's padding is the margin
    row->setSpacing(4);
    _field = new QLineEdit(_box);
    _field->setFont(app_fonts::ui(kFieldTextPx));
    _field->setPlaceholderText(kHint);
    _field->setToolTip(kHint); // the rail is narrower than the hint
    _field->setStyleSheet(kFieldStyle);
    _field->setAccessibleName(kLabel);
    // The buddy links the caption to the field, so activating the label moves focus to the line
    // edit.
    caption->setBuddy(_field);
    row->addWidget(_field, 1);

    _spinner = new SmallSpinner(kSpinnerSize, _box);
    _rescan = new QToolButton(_box);
    _rescan->setIcon(connection_glyphs::icon(ConnectionGlyph::refresh, theme::textMuted));
    _rescan->setIconSize(QSize(kIconSize, kIconSize));
    _rescan->setFixedSize(kTrailingSize, kTrailingSize);
    _rescan->setToolTip(QStringLiteral("Rescan for DELVO"));
    _rescan->setCursor(Qt::PointingHandCursor);
    _rescan->setStyleSheet(kRescanStyle);
    // The spinner takes the button's place, so the field does not jump when one replaces the other.
    auto *trailing = new QWidget(_box);
    trailing->setFixedSize(kTrailingSize, kTrailingSize);
    auto *stack = new QHBoxLayout(trailing);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(_spinner, 0, Qt::AlignCenter);
    stack->addWidget(_rescan, 0, Qt::AlignCenter);
    row->addWidget(trailing);
    column->addWidget(_box);

    _model = new QStringListModel(this);
    _completer = new QCompleter(_model, this);
    // Unfiltered mode shows the model's list exactly as given; the matching is done by
    // endpointSuggestions, not by the completer.
    _completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // Attached with setWidget rather than given to the line edit with setCompleter, so the field
    // does not drive completion itself. The popup opens only through _showSuggestions.
    _completer->setWidget(_field);
    _completer->popup()->setFont(app_fonts::ui(kFieldTextPx));
    _completer->popup()->setStyleSheet(kListStyle);

    connect(_field, &QLineEdit::textEdited, this, &NetworkConnectionSection::_onEdited);
    connect(_field, &QLineEdit::returnPressed, this, &NetworkConnectionSection::_onReturn);
    // qOverload selects the QString overload of activated, so _onChosen receives the chosen text.
    connect(_completer, qOverload<const QString &>(&QCompleter::activated), this, &NetworkConnectionSection::_onChosen);
    connect(_rescan, &QToolButton::clicked, this, [this] { _discovery.rescan(); });
    connect(&_discovery, &DelvoDiscovery::changed, this, &NetworkConnectionSection::_onDiscoveryChanged);
    connect(&_network, &Network::changed, this, &NetworkConnectionSection::_onNetworkChanged);

    // The field was just created, so only the recents decide whether it starts prefilled with the
    // most recent endpoint.
    if (_field->text().isEmpty() && !_recents.entries().isEmpty())
        _field->setText(_recents.entries().front());
    // Both handlers run once so the trailing slot and the field match the current state before any
    // signal fires.
    _onNetworkChanged();
    _onDiscoveryChanged();
}

QAbstractItemView *NetworkConnectionSection::suggestionList() const
{
    return _completer->popup();
}

QStringList NetworkConnectionSection::suggestions() const
{
    return _model->stringList();
}

void NetworkConnectionSection::_onEdited(const QString &text)
{
    // The typed text is trimmed before matching, and endpointSuggestions lowercases both sides.
    // For example, typing " 192.168 " offers every announced device, then the recents that contain
    // "192.168".
    _showSuggestions(endpointSuggestions(_discovery.devices(), _recents.entries(), text.trimmed()));
}

void NetworkConnectionSection::_showSuggestions(const QStringList &suggestions)
{
    _model->setStringList(suggestions);
    if (suggestions.isEmpty()) {
        _completer->popup()->hide();
        return;
    }
    // Under the whole field box, as wide as it, rather than under the bare text.
    const QRect under(_field->mapFrom(_box, QPoint(0, 0)), _box->size());
    _completer->complete(under);
}

void NetworkConnectionSection::_onChosen(const QString &endpoint)
{
    _field->setText(endpoint);
    // runDetached starts the coroutine without waiting for it; the field already shows the choice
    // while it runs.
    runDetached(_connectTo(endpoint));
}

void NetworkConnectionSection::_onReturn()
{
    // Return does nothing while a connection is in progress, so pressing Enter again cannot start
    // a second attempt.
    if (_network.isConnecting())
        return;
    runDetached(_connectTo(_field->text().trimmed()));
}

void NetworkConnectionSection::_onDiscoveryChanged()
{
    // Only a list that is already open gets refreshed. The untrimmed text goes through _onEdited,
    // which trims it.
    if (_completer->popup()->isVisible())
        _onEdited(_field->text());
    const std::optional<QString> label = _discovery.connectedLabel();
    // The connected label replaces the text only when the field lacks focus and the text differs,
    // so someone typing keeps their input.
    if (label && !_field->hasFocus() && _field->text() != *label)
        _field->setText(*label);
}

void NetworkConnectionSection::_onNetworkChanged()
{
    const bool connecting = _network.isConnecting();
    _spinner->setVisible(connecting);
    _rescan->setVisible(!connecting);
}

QCoro::Task<> NetworkConnectionSection::_connectTo(QString text)
{
    // Taken before the first await so that a deletion during the await can be detected afterwards.
    QPointer<NetworkConnectionSection> self(this);
    const std::optional<Endpoint> endpoint = parseEndpoint(text);
    if (!endpoint) {
        // An address that does not parse fails at once, with a dialog and no connection attempt.
        ConnectionErrorDialog::showFor(this, kInvalidHost);
        co_return;
    }
    if (_network.isConnected())
        _network.disconnect();
    QString failure;
    try {
        co_await _network.connect(endpoint->host, endpoint->port, {.userInitiated = true});
    } catch (const TimeoutError &) {
        failure = kTimedOut;
    } catch (const DelvoError &error) {
        failure = error.message();
    }
    // If the section was deleted during the await, neither the dialog nor the recents may be
    // touched.
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        ConnectionErrorDialog::showFor(this, failure);
        co_return;
    }
    // Remembered once the socket is set up, whether or not the device ever answers.
    _recents.remember(*endpoint);
}
