#pragma once
// Every control of the kit on one page, with bound instances on a few device addresses, so that a
// person can see them and try them against a device (or the simulated one).

#include <QWidget>

class ControlGallery : public QWidget {
    Q_OBJECT
public:
    explicit ControlGallery(QWidget *parent = nullptr);
};
