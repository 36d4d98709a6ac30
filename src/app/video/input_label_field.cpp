/*
 * Shows an input's name with a pencil mark and swaps in a QLineEdit while it is being edited. A
 * tap opens the editor. Enter, focus loss and Escape all close it through _finishEditing, which
 * hands the text to commit. commit sends the cleaned name over the network and keeps it only if
 * the send succeeded, then dispatches it through the registry. Names arriving through the watch
 * are ignored while an editor is open, so they cannot overwrite what is being typed.
 */
#include "input_label_field.h"

#include "binding/registry_watch.h"
#include "controls/app_fonts.h"
#include "controls/theme_palette.h"
#include "link/network.h"
#include "registry/osc_registry.h"
#include "video/format_values.h"
#include "video/video_format_protocol.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal kTextPx = 12;
constexpr qreal kPencilPx = 9;
constexpr qreal kHeightPx = 16;

} // namespace

InputLabelField::InputLabelField(int input, QWidget *parent)
    : QWidget(parent), _input(input), _address(video_format_protocol::inputAddress(input, video_format_protocol::kLabel)),
      _label(QStringLiteral("Input %1").arg(input)), _watch(new RegistryWatch(this))
{
    _watch->askDevice(); // the device reports these only when they change
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Rename input %1").arg(input));
    _watch->follow(_address, [this](const OscArgs &args) {
        // A report that format_values::inputLabel cleans down to empty leaves the current name in
        // place.
        if (args.isEmpty() || isEditing())
            return;
        const QString label = format_values::inputLabel(args.first().text());
        if (label.isEmpty())
            return;
        _label = label;
        update();
    });
}

QFont InputLabelField::_font() const { return app_fonts::ui(kTextPx * _scale, QFont::Bold); }

void InputLabelField::setScale(qreal scale)
{
    _scale = scale;
    if (_editor)
        _editor->setFont(_font());
    updateGeometry();
    update();
}

// The design size is 120 by 16, times the scale; at scale 1.5 that is 180 by 24.
QSize InputLabelField::sizeHint() const { return QSizeF(120 * _scale, kHeightPx * _scale).toSize(); }

void InputLabelField::paintEvent(QPaintEvent *)
{
    // The open editor covers the whole widget and shows the name itself, so nothing is painted
    // underneath.
    if (_editor)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(_font());
    painter.setPen(theme::textBright);
    const qreal pencil = kPencilPx * _scale;
    // Room for the pencil and a 4-unit gap is taken out before eliding, so a long name never
    // pushes the pencil off. At scale 1 and width 120, that leaves 107 px for the text.
    const QRectF textBox(0, 0, width() - pencil - 4 * _scale, height());
    const QString shown = painter.fontMetrics().elidedText(_label, Qt::ElideRight, int(textBox.width()));
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
    // A small pencil after the text: this name can be changed.
    const qreal x = painter.fontMetrics().horizontalAdvance(shown) + 4 * _scale;
    const qreal cy = height() / 2.0;
    painter.setPen(QPen(theme::textMuted, 1.2 * _scale, Qt::SolidLine, Qt::RoundCap));
    // The pencil is a diagonal stroke, pencil px wide and tall, plus a 2-unit base stroke from its
    // lower end.
    painter.drawLine(QPointF(x, cy + pencil / 2), QPointF(x + pencil, cy - pencil / 2));
    painter.drawLine(QPointF(x, cy + pencil / 2), QPointF(x + 2 * _scale, cy + pencil / 2));
}

void InputLabelField::mouseReleaseEvent(QMouseEvent *event)
{
    // Acting on release inside the rect means a press that is dragged off the widget opens
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        startEditing();
}

void InputLabelField::startEditing()
{
    // A second tap while editing keeps the existing editor and its text.
    if (_editor)
        return;
    _editor = new QLineEdit(_label, this);
    _editor->setMaxLength(video_format_protocol::kMaxLabelChars);
    _editor->setFont(_font());
    _editor->setFrame(false);
    _editor->setStyleSheet(QStringLiteral("QLineEdit { background: %1; %2 border-radius: 3px; }")
                               .arg(theme::css(theme::well), theme::colorRule(theme::textBright)));
    _editor->setGeometry(rect());
    _editor->installEventFilter(this);
    connect(_editor, &QLineEdit::returnPressed, this, &InputLabelField::_finishEditing);
    _editor->show();
    _editor->setFocus();
    _editor->selectAll();
    update();
}

bool InputLabelField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _editor && event->type() == QEvent::FocusOut)
        QMetaObject::invokeMethod(this, &InputLabelField::_finishEditing, Qt::QueuedConnection);
    if (watched == _editor && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Returning true below consumes the Escape key.
        _editor->setText(_label); // Escape leaves the name as it was
        _finishEditing();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void InputLabelField::_finishEditing()
{
    // This can be reached from Enter, a queued focus-out and Escape. Once _editor is null, any
    // later call does nothing.
    if (!_editor)
        return;
    const QString text = _editor->text();
    // The filter is removed first, so no further editor events, such as its focus-out when it goes
    // away, reach eventFilter.
    _editor->removeEventFilter(this);
    _editor->deleteLater();
    _editor = nullptr;
    commit(text);
    update();
}

void InputLabelField::commit(const QString &text)
{
    const QString label = format_values::inputLabel(text);
    // The comparison uses the cleaned name, so re-entering the current name sends nothing.
    if (label.isEmpty() || label == _label)
        return; // a blank name is never sent
    Network *network = _watch->network();
    if (!network || !network->sendOscMessage(_address, {label}))
        return; // the link did not take it: the old name stays
    _label = label;
    // After a successful send the new name is also registered and dispatched locally, so other
    // followers of this address get it without waiting for a device report.
    if (OscRegistry *registry = _watch->registry()) {
        registry->registerAddress(_address);
        registry->dispatchLocal(_address, {label});
    }
    update();
}
