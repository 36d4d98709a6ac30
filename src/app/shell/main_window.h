#pragma once
// The controller's single window: 1200 x 800 at least. Until the real pages exist it shows the
// product name and the link state.

#include <QMainWindow>

class AppContext;
class QLabel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 1200;
    static constexpr int kMinimumHeight = 800;

    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);

    // The text of the link state line, e.g. "Connected to 127.0.0.1:9000".
    QString linkStateText() const;

private:
    void _refresh();

    AppContext &_context;
    QLabel *_state = nullptr;
};
