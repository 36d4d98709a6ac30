/*
 * A margin-free wrapper that holds one content widget and one address piece. The static helpers
 * climb a widget's ancestors, collecting these pieces into a path or an address.
 */
#include "osc_path_segment.h"

#include <QVBoxLayout>

OscPathSegment::OscPathSegment(QString segment, QWidget *content, QWidget *parent)
    : QWidget(parent), _segment(std::move(segment))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content)
        setContent(content);
}

void OscPathSegment::setContent(QWidget *content)
{
    if (_content == content)
        return;
    if (_content) {
        layout()->removeWidget(_content);
        // The replaced content is deleted on a later turn of the event loop, not at once.
        _content->deleteLater();
    }
    _content = content;
    if (_content)
        layout()->addWidget(_content);
}

QStringList OscPathSegment::resolvePath(const QWidget *widget)
{
    QStringList segments;
    // The walk starts at the parent, so a segment widget never counts its own piece. For example,
    // content under the segments "send/2" and then "gain" resolves to ["send/2", "gain"], which
    // gives /send/2/gain.
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        const auto *segment = qobject_cast<const OscPathSegment *>(w);
        if (!segment)
            continue;
        // An absolute segment starts the address afresh, whatever encloses it.
        if (segment->segment().startsWith(QLatin1Char('/'))) {
            segments.prepend(segment->segment().mid(1));
            break;
        }
        segments.prepend(segment->segment());
    }
    return segments;
}

QString OscPathSegment::resolveAddress(const QWidget *widget)
{
    const QStringList segments = resolvePath(widget);
    return segments.isEmpty() ? QString() : QLatin1Char('/') + segments.join(QLatin1Char('/'));
}
