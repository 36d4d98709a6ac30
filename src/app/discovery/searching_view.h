#pragma once
// What the disconnected cover shows while discovery is still looking: the product spinner,
// "Searching for DELVO…" and the way into demo mode.

#include <QWidget>

class DelvoDiscovery;
class DvSpinner;

class SearchingView : public QWidget {
    Q_OBJECT
public:
    explicit SearchingView(DelvoDiscovery &discovery, QWidget *parent = nullptr);

    DvSpinner *spinner() const { return _spinner; }

private:
    DvSpinner *_spinner;
};
