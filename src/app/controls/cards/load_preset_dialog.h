#pragma once
// Offers the names of a card's saved presets; choosing one accepts the dialog with that name.

#include <QDialog>
#include <QStringList>

class QListWidget;

class LoadPresetDialog : public QDialog {
    Q_OBJECT
public:
    LoadPresetDialog(const QString &cardTitle, const QStringList &names, QWidget *parent = nullptr);

    QString chosenName() const { return _chosen; }
    QListWidget *list() const { return _list; }

private:
    QListWidget *_list;
    QString _chosen;
};
