/*
 * Keeps a binding context on a widget as a hidden child object and finds it by climbing the parent
 * widgets, so the nearest provider wins. Providing twice on one widget overwrites the first
 * holder's context instead of adding a second holder.
 */
#include "binding_context.h"

#include <QWidget>

namespace {

// Carries the context as a child object of the widget that provides it.
class BindingContextHolder : public QObject {
    Q_OBJECT
public:
    BindingContextHolder(BindingContext context, QWidget *root) : QObject(root), context(context) {}
    BindingContext context;
};

BindingContextHolder *holderOf(const QWidget *widget)
{
    // Only direct children count, so a context provided inside a sibling's subtree is never found
    // from here.
    return widget->findChild<BindingContextHolder *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void provideBindingContext(QWidget *root, BindingContext context)
{
    if (BindingContextHolder *holder = holderOf(root))
        holder->context = context;
    else
        new BindingContextHolder(context, root);
}

BindingContext findBindingContext(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const BindingContextHolder *holder = holderOf(w))
            return holder->context;
    }
    return {};
}

#include "binding_context.moc"
