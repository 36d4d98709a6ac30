/*
 * Puts a SelectorInner inside the "input" address segment and lets the send page set its width and
 * height.
 */
#include "send_source_selector.h"

#include "binding/osc_path_segment.h"
#include "mixer/mixer_protocol.h"
#include "selector_inner.h"

#include <QVBoxLayout>

SendSourceSelector::SendSourceSelector(QWidget *parent) : QWidget(parent), _inner(new SelectorInner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OscPathSegment(mixer_protocol::kInputSegment, _inner));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Height-for-width tells the layout that the selector's height depends on the width it is
    // given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}
