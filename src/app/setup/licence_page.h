#pragma once
// The page of open-source licences the about card opens: the program's name and version, the
// packages it ships or links with the licence text each came with (read from the licences folder
// installed with the program), and Qt's own page. A text that cannot be found is shown as a note
// where it would be.

#include <QCoreApplication>
#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

class LicencePage : public QDialog {
    Q_OBJECT
public:
    // programFolder: where the running program lies; the licences folder is looked for from there.
    LicencePage(const QString &versionLabel, const QString &programFolder, QWidget *parent = nullptr);

    QString heading() const { return _heading; }
    QListWidget *list() const { return _list; }
    QPlainTextEdit *textView() const { return _text; }
    QPushButton *qtButton() const { return _qt; }
    // Shows the licence at index (in the order of the list).
    void showLicence(int index);

private:
    QString _heading;
    QString _folder; // empty when none was found
    QString _missingFolderNote;
    QListWidget *_list;
    QPlainTextEdit *_text;
    QPushButton *_qt;
};

// Opens the page over context's window without blocking; it deletes itself when closed.
LicencePage *showDelvoLicensePage(QWidget *context, const QString &versionLabel,
                                  const QString &programFolder = QCoreApplication::applicationDirPath());
