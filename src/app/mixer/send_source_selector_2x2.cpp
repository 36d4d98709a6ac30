/*
 * Puts a Selector2x2Inner inside the full segment "send/<n>/input", so the send number comes from
 * the constructor and not from an enclosing segment.
 */
#include "send_source_selector_2x2.h"

#include "binding/osc_path_segment.h"
#include "selector_2x2_inner.h"

#include <QVBoxLayout>

SendSourceSelector2x2::SendSourceSelector2x2(int send, QWidget *parent) : QWidget(parent), _inner(new Selector2x2Inner)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OscPathSegment(QStringLiteral("send/%1/input").arg(send), _inner));
}
