/*
 * Shows a placeholder screen with the product name above a line describing the link. That line is
 * rebuilt from the link's current state each time the link signals a change.
 */
#include "main_window.h"

#include "app_context.h"
#include "link/network.h"

#include <QLabel>
#include <QVBoxLayout>

MainWindow::MainWindow(AppContext &context, QWidget *parent) : QMainWindow(parent), _context(context)
{
    setWindowTitle(QStringLiteral("DELVO Controller"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // The window opens at the top-left corner, at exactly its minimum size.
    setGeometry(0, 0, kMinimumWidth, kMinimumHeight);

    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("placeholderPage"));
    // Dark only, like the rest of the product; amber marks values.
    page->setStyleSheet(QStringLiteral("#placeholderPage { background: #1b1c20; }"
                                       "QLabel { color: #e8e6e1; }"
                                       "#linkState { color: #f0b830; font-family: monospace; font-size: 14px; }"));
    auto *layout = new QVBoxLayout(page);
    auto *title = new QLabel(QStringLiteral("DELVO"), page);
    QFont titleFont = title->font();
    titleFont.setPointSize(36);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    _state = new QLabel(page);
    _state->setObjectName(QStringLiteral("linkState"));
    _state->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below keep the two labels centred vertically.
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(_state);
    layout->addStretch();
    setCentralWidget(page);

    // Connecting first and then refreshing once means the label is correct from the start and
    // after every later change.
    connect(&_context.network(), &Network::changed, this, &MainWindow::_refresh);
    _refresh();
}

QString MainWindow::linkStateText() const
{
    const Network &net = _context.network();
    // The endpoint text is built only when both address and port are known; otherwise it stays
    // empty.
    const QString where = net.deviceAddress() && net.devicePort()
                              ? QStringLiteral("%1:%2").arg(net.deviceAddress()->toString()).arg(*net.devicePort())
                              : QString();
    if (net.isConnected())
        return QStringLiteral("Connected to ") + where;
    if (net.deviceAddress())
        return QStringLiteral("Waiting for the device at ") + where;
    return QStringLiteral("Not connected");
}

void MainWindow::_refresh()
{
    _state->setText(linkStateText());
}
