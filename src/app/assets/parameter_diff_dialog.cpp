/*
 * Builds the load question from a ParameterDiff: a summary line, a two-column tree of the rows to
 * send grouped by branch, and Cancel and Load buttons wired to reject and accept. Everything is
 * made in the constructor, and nothing is updated afterwards.
 */
#include "parameter_diff_dialog.h"

#include "controls/app_fonts.h"
#include "controls/cards/preset_dialog_frame.h"
#include "controls/theme_palette.h"

#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kArrow = QStringLiteral(" → ");

QString summaryText(const QString &fileName, const ParameterDiff &diff)
{
    QString text = fileName + QStringLiteral(": ") + diff.summary() + QLatin1Char('.');
    // The tail is chosen by case. With nothing changed or unknown, it says there is nothing to do.
    // When unknown addresses exist, it explains them. When only changed addresses exist, for
    // example 4 changed and 0 unknown, no sentence is added.
    if (diff.changed + diff.unknown == 0)
        text += QStringLiteral(" The device already holds every value of this file.");
    else if (diff.unknown > 0)
        text += QStringLiteral(" Unknown addresses have no value here yet; the load sets them too.");
    return text;
}

} // namespace

ParameterDiffDialog::ParameterDiffDialog(const QString &fileName, const ParameterDiff &diff, QWidget *parent)
    : QDialog(parent)
{
    // The frame supplies the body layout that holds the label and tree, and it adds the buttons
    // below.
    PresetDialogFrame frame(this, QStringLiteral("Load Configuration"));
    _summary = new QLabel(summaryText(fileName, diff));
    _summary->setTextFormat(Qt::PlainText); // the file's name is the user's
    _summary->setWordWrap(true);
    _summary->setFont(app_fonts::ui(14));
    _summary->setStyleSheet(theme::colorRule(theme::textLabel));
    frame.body()->addWidget(_summary);

    _tree = new QTreeWidget;
    _tree->setColumnCount(2);
    _tree->setHeaderLabels({QStringLiteral("Address"), QStringLiteral("Now") + kArrow + QStringLiteral("File")});
    _tree->setRootIsDecorated(true);
    _tree->setUniformRowHeights(true);
    _tree->setFont(app_fonts::ui(12));
    _tree->setFixedSize(kWidth, kTreeHeight);
    _tree->header()->setStretchLastSection(true);
    // The first column takes half of kWidth, which is 160 of 320 px, and the value column
    // stretches over the rest.
    _tree->setColumnWidth(0, kWidth / 2);
    _tree->setStyleSheet(QStringLiteral("QTreeWidget { background: %1; color: %2; border: 1px solid %3; }"
                                        "QHeaderView::section { background: %4; color: %5; border: none; padding: 4px; }")
                             .arg(theme::css(theme::well), theme::css(theme::textPrimary), theme::css(theme::border),
                                  theme::css(theme::controlFace), theme::css(theme::textMuted)));
    // Branches in the order the file first names them.
    QMap<QString, QTreeWidgetItem *> branches;
    QMap<QString, int> counts;
    for (const ParameterDiffRow *row : diff.rowsToSend()) {
        const QString branch = parameter_diff::branchOf(row->address);
        // This takes a reference into the map, so the first row of a branch creates its group item
        // and stores it in place; later rows reuse it.
        QTreeWidgetItem *&group = branches[branch];
        if (!group) {
            group = new QTreeWidgetItem(_tree);
            group->setFirstColumnSpanned(true);
            group->setForeground(0, theme::accent);
        }
        // The group title is rewritten for every row with a running count, so after the branch's
        // last row it reads, for example, "branch  (3)".
        group->setText(0, QStringLiteral("%1  (%2)").arg(branch).arg(++counts[branch]));
        auto *item = new QTreeWidgetItem(group);
        item->setText(0, row->address);
        item->setText(1, parameter_diff::valueText(row->current) + kArrow + parameter_diff::valueText(row->incoming));
        // Rows for addresses with no current value show their values muted.
        if (row->change == ParameterChange::unknown)
            item->setForeground(1, theme::textMuted);
    }
    // Up to three branches open expanded; with more, the groups stay collapsed.
    if (branches.size() <= 3)
        _tree->expandAll();
    // The tree is hidden when there is no row to send.
    _tree->setVisible(!branches.isEmpty());
    frame.body()->addWidget(_tree);

    _cancel = frame.addButton(QStringLiteral("Cancel"), false);
    _load = frame.addButton(QStringLiteral("Load"), true);
    // Load stays disabled in the same case where the summary says nothing would change.
    _load->setEnabled(diff.changed + diff.unknown > 0);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_load, &QPushButton::clicked, this, &QDialog::accept);
    // Because the dialog deletes itself once closed, the section's QPointer to it becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
}
