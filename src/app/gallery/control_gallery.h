#pragma once
// Every control of the kit on one page, with bound instances on a few device addresses, so that a
// person can see them and try them against a device (or the simulated one).

#include "binding/binding_context.h"

#include <QWidget>

class ControlGallery : public QWidget {
    Q_OBJECT
public:
    // The bound instances talk through context.
    explicit ControlGallery(BindingContext context, QWidget *parent = nullptr);
};
