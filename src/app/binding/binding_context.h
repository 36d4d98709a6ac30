#pragma once
// What bound controls and preset cards talk through: the registry and the link. Their owner (the
// window, a page, the gallery, a test) provides it on a widget, and every control inside that
// widget finds it when it binds, the same way it finds its address segments.


class Network;
class OscRegistry;
class QWidget;
class UndoJournal;

struct BindingContext {
    OscRegistry *registry = nullptr;
    Network *network = nullptr;     // none: values reach the registry and other views only
    UndoJournal *journal = nullptr; // none: nothing can be undone (the gallery, most tests)
};

// Controls anywhere inside root use context from now on (a context nearer the control wins).
void provideBindingContext(QWidget *root, BindingContext context);
// The nearest context provided on widget or one of its ancestors; a context without registry when
// nobody provides one.
BindingContext findBindingContext(const QWidget *widget);
