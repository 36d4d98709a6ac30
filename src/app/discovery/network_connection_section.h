#pragma once
// The device address field at the top of the navigation rail: type an address and press Enter, or
// pick an announced device or a recent endpoint from the list that opens while typing. Shows a
// spinner while a connection from here waits for the device, else a button that rescans.

#include "recent_endpoint_list.h"

#include <QCoroTask>
#include <QWidget>

class DelvoDiscovery;
class Network;
class PreferenceStore;
class QAbstractItemView;
class QCompleter;
class QLineEdit;
class QStringListModel;
class QToolButton;
class NeumorphicInset;
class SmallSpinner;

class NetworkConnectionSection : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kFieldTextPx = 13;

    NetworkConnectionSection(Network &network, DelvoDiscovery &discovery, PreferenceStore &preferences,
                             QWidget *parent = nullptr);

    QLineEdit *field() const { return _field; }
    QToolButton *rescanButton() const { return _rescan; }
    SmallSpinner *spinner() const { return _spinner; }
    // The list that opens under the field while typing; hidden when there is nothing to offer.
    QAbstractItemView *suggestionList() const;
    QStringList suggestions() const;
    QStringList recents() const { return _recents.entries(); }

private:
    void _onEdited(const QString &text);
    void _showSuggestions(const QStringList &suggestions);
    void _onChosen(const QString &endpoint);
    void _onReturn();
    void _onDiscoveryChanged();
    void _onNetworkChanged();
    QCoro::Task<> _connectTo(QString text);

    Network &_network;
    DelvoDiscovery &_discovery;
    RecentEndpointList _recents;
    NeumorphicInset *_box;
    QLineEdit *_field;
    QToolButton *_rescan;
    SmallSpinner *_spinner;
    QCompleter *_completer;
    QStringListModel *_model;
};
