/*
 * Builds a dialog that lists third-party packages on the left and the selected licence's text on
 * the right. The constructor looks for the licences folder once. It keeps either the folder's path
 * or a note saying why none was found, and every later showLicence uses that. Selecting a row
 * calls showLicence through currentRowChanged. Calling showLicence with another index moves the
 * selection, so the same path runs. The free function at the end creates the page over a window
 * and opens it; WA_DeleteOnClose frees the page when it is closed.
 */
#include "licence_page.h"

#include "controls/app_fonts.h"
#include "controls/cards/preset_dialog_frame.h"
#include "controls/theme_palette.h"
#include "platform/third_party_licences.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("Third-Party Licences");
constexpr qreal kTextPx = 14;
constexpr qreal kLicencePx = 12;
constexpr int kListWidth = 210;
constexpr QSize kTextSize{560, 380};

// The theme colours are filled into the style once, when this string is first built.
const QString kTextStyle = QStringLiteral(
    "QPlainTextEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 6px; padding: 6px; }")
    .arg(theme::css(theme::textBody), theme::css(theme::well), theme::css(theme::border));

} // namespace

LicencePage::LicencePage(const QString &versionLabel, const QString &programFolder, QWidget *parent)
    : QDialog(parent), _heading(QStringLiteral("DELVO Controller  ") + versionLabel)
{
    // The frame supplies the title, and the body and button areas that the rest of the constructor
    // fills.
    PresetDialogFrame frame(this, kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *heading = new QLabel(_heading);
    // Plain text, so the version label is never read as rich-text markup.
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(app_fonts::ui(kTextPx, QFont::DemiBold));
    heading->setStyleSheet(theme::colorRule(theme::textPrimary));
    auto *intro = new QLabel(QStringLiteral("Built with Qt and the open-source packages below. Each licence is shown "
                                            "as the package the program was built from states it."));
    intro->setWordWrap(true);
    intro->setFont(app_fonts::ui(kTextPx - 1));
    intro->setStyleSheet(theme::colorRule(theme::textLabel));
    frame.body()->addWidget(heading);
    frame.body()->addWidget(intro);

    _list = new QListWidget;
    _list->setFont(app_fonts::ui(kTextPx));
    _list->setFixedWidth(kListWidth);
    _list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 4px 4px; }"));
    // Rows follow the order of third_party_licences::all(), so a row number is also an index into
    // that list, which showLicence relies on.
    for (const ThirdPartyLicence &licence : third_party_licences::all()) {
        auto *item = new QListWidgetItem(licence.name, _list);
        item->setToolTip(licence.use);
    }
    _text = new QPlainTextEdit;
    _text->setReadOnly(true);
    _text->setFont(app_fonts::mono(kLicencePx));
    _text->setStyleSheet(kTextStyle);
    _text->setMinimumSize(kTextSize);
    _text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *row = new QHBoxLayout;
    row->addWidget(_list);
    row->addWidget(_text, 1);
    frame.body()->addLayout(row);

    // Only one of _folder and _missingFolderNote is set here; an empty _folder is what later makes
    // showLicence show the note.
    if (const auto folder = third_party_licences::findFolder(programFolder))
        _folder = *folder;
    else
        _missingFolderNote = third_party_licences::missingFolderNote(programFolder);

    _qt = frame.addButton(QStringLiteral("Qt Licences\u2026"), false);
    // aboutQt opens Qt's own about box, with its licence, over this page.
    connect(_qt, &QPushButton::clicked, this, [this] { QMessageBox::aboutQt(this, QStringLiteral("About Qt")); });
    QPushButton *close = frame.addButton(QStringLiteral("Close"), true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Connecting before setCurrentRow(0) makes the first package's text appear as soon as the page
    // opens.
    connect(_list, &QListWidget::currentRowChanged, this, &LicencePage::showLicence);
    _list->setCurrentRow(0);
    // The frame's card keeps a minimum width of its own, narrower than the list and the text side
    // by side: the page takes the size its content asks for.
    resize(sizeHint());
}

void LicencePage::showLicence(int index)
{
    const auto &licences = third_party_licences::all();
    // An out-of-range index shows nothing; this includes the -1 that currentRowChanged sends when
    // no row is current.
    if (index < 0 || index >= licences.size())
        return;
    // For a row that is not current, only the selection moves; currentRowChanged then calls back
    // here with the two matching, and the text is set once.
    if (_list->currentRow() != index) {
        _list->setCurrentRow(index); // which shows it
        return;
    }
    const ThirdPartyLicence &licence = licences[index];
    // The header reads "name — use" followed by a blank line, above either the licence text or a
    // note.
    const QString header = licence.name + QStringLiteral(" \u2014 ") + licence.use + QStringLiteral("\n\n");
    if (_folder.isEmpty()) {
        _text->setPlainText(header + _missingFolderNote);
        return;
    }
    const third_party_licences::Text text = third_party_licences::read(_folder, licence);
    // A non-empty problem from read is shown in place of the licence text, under the same header.
    _text->setPlainText(header + (text.problem.isEmpty() ? text.text : text.problem));
}

LicencePage *showDelvoLicensePage(QWidget *context, const QString &versionLabel, const QString &programFolder)
{
    // The page's parent is the top-level window of context, or none when context is null.
    auto *page = new LicencePage(versionLabel, programFolder, context ? context->window() : nullptr);
    page->open();
    return page;
}
