#pragma once
// What loading a parameter file would change, asked before anything happens: the counts of changed,
// unchanged and unknown addresses, and every address the load would send grouped under its branch,
// with the value now and the file's value. "Load" accepts, "Cancel" leaves everything as it is.
// Opened without blocking; deletes itself when closed.

#include "registry/parameter_diff.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class ParameterDiffDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 320; // the width of the dialog card's body
    static constexpr int kTreeHeight = 360;

    ParameterDiffDialog(const QString &fileName, const ParameterDiff &diff, QWidget *parent);

    QLabel *summaryLabel() const { return _summary; }
    QTreeWidget *tree() const { return _tree; }
    QPushButton *loadButton() const { return _load; }
    QPushButton *cancelButton() const { return _cancel; }

private:
    QLabel *_summary;
    QTreeWidget *_tree;
    QPushButton *_cancel;
    QPushButton *_load;
};
